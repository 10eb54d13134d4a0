// The layer dialog's model: the working set and its sorted rows, the taps on the cells, the
// name field with New and Rename, and the names a layer may have.
#include "commands/layer_dialog.h"

#include <algorithm>

#include "model/shared_linetypes.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// Each layer is edited as a copy in m_working, and m_rows lists the slots of that vector in
// display order. Slots are flagged as deleted but not erased, so the indices in m_rows and
// m_current stay valid while rows come and go. A press and its release become a Tap, which changes
// a copy or the current slot. The name field goes through Trim and RefuseName before InsertRow
// puts the slot in its sorted place. RowOf and SortedPlace search by halves, so a name may change
// only while its slot is out of m_rows.
constexpr std::u16string_view kLayerZero = u"0";

// The list's order: by name with letter case ignored, then exactly, so that it is total.
bool SortsBefore(const std::u16string& a, const std::u16string& b) {
    // "a" sorts before "B" because "A" < "B", although the exact codes run the other way. "Walls"
    // and "WALLS" share a key, so the exact comparison decides and "WALLS" comes first.
    const std::u16string ua = ToUpper(a);
    const std::u16string ub = ToUpper(b);
    return ua != ub ? ua < ub : a < b;
}

}  // namespace

std::u16string LayerNameFault(std::u16string_view name) {
    if (name.empty()) return std::u16string(LoadString(IDS_MSG_LAYER_NAME_EMPTY));
    // The length counts UTF-16 units, so a character stored as a surrogate pair counts twice: 255
    // units pass, 256 are refused.
    if (name.size() > kMaxLayerNameLength) {
        return FormatPositional(LoadString(IDS_MSG_LAYER_NAME_TOO_LONG),
                                {FromUtf8(std::to_string(kMaxLayerNameLength))});
    }
    const bool bad = std::any_of(name.begin(), name.end(), [](char16_t c) {
        return c < 0x20 || c == 0x7F || kLayerNameForbidden.find(c) != std::u16string_view::npos;
    });
    return bad ? std::u16string(LoadString(IDS_MSG_LAYER_NAME_CHARACTERS)) : std::u16string();
}

CLayerDialog::CLayerDialog(const CNamedTable<CLayer>& layers, const CLayer* current,
                           StyleEditor editStyle)
    : CKeypadDialog(IDR_MENUBAR_DIALOG, kHelpLayers), m_editStyle(std::move(editStyle)) {
    m_working.reserve(layers.Count());
    for (const auto& entry : layers) {
        // The size before the push is the slot this copy is about to take. The match is by
        // address, so current must be a record of this very table.
        if (entry.record == current) m_current = m_working.size();
        m_working.push_back({entry.record, std::make_unique<CLayer>(*entry.record)});
    }
    // A drawing always has a current layer; one without (a damaged file) gets layer "0"'s row,
    // or the first.
    if (current == nullptr || layers.Lookup(current->name) != current) {
        // Slot 0 stands unless the loop finds a copy named exactly "0".
        m_current = 0;
        for (size_t i = 0; i < m_working.size(); ++i)
            if (m_working[i].copy->name == kLayerZero) m_current = i;
    }
    // Rows start as the slot numbers themselves and are then sorted by name: slots "Walls", "0",
    // "doors" give m_rows {1, 2, 0}.
    m_rows.resize(m_working.size());
    for (size_t i = 0; i < m_rows.size(); ++i) m_rows[i] = i;
    std::sort(m_rows.begin(), m_rows.end(), [this](size_t a, size_t b) {
        return SortsBefore(m_working[a].copy->name, m_working[b].copy->name);
    });
}

CLayerDialog::~CLayerDialog() = default;

unsigned CLayerDialog::TemplateId() const {
    return IDD_LAYERS;
}

// The row must lie within 0 to RowCount() - 1, as it is not checked here. The reference is to the
// heap copy, so it survives a growth of m_working.
const CLayer& CLayerDialog::RowLayer(int row) const {
    return *m_working[m_rows[static_cast<size_t>(row)]].copy;
}

int CLayerDialog::RowOf(std::u16string_view name) const {
    const std::u16string key = ToUpper(name);
    // The rows are sorted by the upper-case name: a binary search finds the first of that key.
    const auto found = std::lower_bound(m_rows.begin(), m_rows.end(), key,
                                        [this](size_t row, const std::u16string& k) {
                                            return ToUpper(m_working[row].copy->name) < k;
                                        });
    // Without a match the search still gives the place where the name would go, hence the second
    // comparison. A deleted layer has no row, so its name counts as free again.
    if (found == m_rows.end() || ToUpper(m_working[*found].copy->name) != key) return -1;
    return static_cast<int>(found - m_rows.begin());
}

bool CLayerDialog::IsCurrentRow(int row) const {
    return row >= 0 && row < RowCount() && m_rows[static_cast<size_t>(row)] == m_current;
}

bool CLayerDialog::ShowsDeleteCell(int row) const {
    // The test for row >= 0 comes first because -1 would equal m_selected when nothing is
    // selected, and RowLayer needs a real row.
    return row >= 0 && row == m_selected && !IsCurrentRow(row) && RowLayer(row).name != kLayerZero;
}

void CLayerDialog::Select(int row) {
    // A row out of range clears the selection but leaves the text of the name field as it was.
    m_selected = row >= 0 && row < RowCount() ? row : -1;
    if (m_selected >= 0) m_name = RowLayer(m_selected).name;
    UpdateButtons();
}

LayerCell CLayerDialog::CellAt(int x, int rowHeight) {
    // Integer division rounds toward zero, so without this test x = -5 would land in the first
    // cell. A height of 0 would divide by zero.
    if (x < 0 || rowHeight <= 0) return LayerCell::none;
    // With rows 20 pixels high, x = 45 gives 2, the lock cell, and x = 100 gives 5, which is past
    // the cells. The enumerators must keep the order of the cells on screen.
    const int cell = x / rowHeight;
    return cell < kLayerCellCount ? static_cast<LayerCell>(cell) : LayerCell::none;
}

void CLayerDialog::Press(int row, int x, int rowHeight) {
    m_pressedRow = row;
    m_pressedCell = CellAt(x, rowHeight);
    // Outside the cells (and on the delete cell, which shows only in the selected row) the
    // press selects as in any list; the cells of another row act on the release.
    if (m_pressedCell == LayerCell::none) Select(row);
}

void CLayerDialog::Release(int row, int x, int rowHeight) {
    const LayerCell cell = CellAt(x, rowHeight);
    // Sliding off to another cell or row before letting go cancels the tap. The pressed state is
    // cleared before Tap runs, as Tap may open the style editor, and a second release then finds
    // nothing to match.
    const bool tap = row == m_pressedRow && cell == m_pressedCell && cell != LayerCell::none;
    m_pressedRow = -1;
    m_pressedCell = LayerCell::none;
    if (tap) Tap(row, cell);
}

bool CLayerDialog::Tap(int row, LayerCell cell) {
    if (row < 0 || row >= RowCount()) return false;
    const size_t working = m_rows[static_cast<size_t>(row)];
    CLayer& layer = *m_working[working].copy;
    switch (cell) {
        case LayerCell::colour:
            // An empty editor makes the cell do nothing. The editor gets the working copy, so its
            // changes stay within the dialog.
            return m_editStyle && m_editStyle(layer);
        case LayerCell::off:
            // The current layer cannot be switched off, and making a layer current clears its off
            // flag below, so no tap leaves the current layer off.
            if (working == m_current) return false;
            layer.flags ^= CLayer::flagOff;
            return true;
        case LayerCell::lock:
            layer.flags ^= CLayer::flagLocked;
            return true;
        case LayerCell::current:
            if (working == m_current) return false;
            m_current = working;
            // The complement is computed as an int; the cast brings it back to the width of the
            // flags.
            layer.flags &= static_cast<uint8_t>(~CLayer::flagOff);
            return true;
        case LayerCell::erase: {
            // The icon's rule holds for the tap: no delete where no icon shows.
            if (!ShowsDeleteCell(row)) return false;
            // The slot stays, so the other indices hold and the caller of Working() can see the
            // deletion.
            m_working[working].deleted = true;
            m_rows.erase(m_rows.begin() + row);
            // The name field keeps its text, so UpdateButtons may enable New for the name just
            // freed.
            m_selected = -1;
            UpdateButtons();
            return true;
        }
        case LayerCell::none:
            return false;
    }
    return false;
}

void CLayerDialog::SetNameText(std::u16string text) {
    m_name = std::move(text);
    UpdateButtons();
}

bool CLayerDialog::NameInUse(std::u16string_view name, const CLayer* except) const {
    const int row = RowOf(name);
    // The exception is compared by address: renaming "walls" to "Walls" finds the layer's own row
    // and is allowed. With null, any row found counts.
    return row >= 0 && &RowLayer(row) != except;
}

void CLayerDialog::UpdateButtons() {
    const std::u16string name = Trim(m_name);
    // Forbidden characters and excess length do not disable the button; RefuseName reports them
    // when New runs.
    m_newEnabled = !name.empty() && !NameInUse(name, nullptr);
    // The selection is tested first because RowLayer cannot take -1. The comparison is exact, so a
    // change of letter case alone enables Rename.
    m_renameEnabled = m_selected >= 0 && name != RowLayer(m_selected).name &&
                      !NameInUse(name, &RowLayer(m_selected));
}

// True means refused, with the message already set.
bool CLayerDialog::RefuseName(const std::u16string& name, const CLayer* except) {
    if (NameInUse(name, except)) {
        SetValidationMessage(FormatString(LoadString(IDS_MSG_LAYER_NAME_IN_USE), {name}));
        return true;
    }
    std::u16string fault = LayerNameFault(name);
    if (fault.empty()) return false;
    SetValidationMessage(std::move(fault));
    return true;
}

// The slot must not be in m_rows yet. Among "0", "doors", "Walls" the name "Grid" gets place 2.
size_t CLayerDialog::SortedPlace(size_t working) const {
    const std::u16string& name = m_working[working].copy->name;
    return static_cast<size_t>(
        std::lower_bound(m_rows.begin(), m_rows.end(), name,
                         [this](size_t row, const std::u16string& n) {
                             return SortsBefore(m_working[row].copy->name, n);
                         }) -
        m_rows.begin());
}

void CLayerDialog::InsertRow(size_t working) {
    const size_t place = SortedPlace(working);
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(place), working);
    m_selected = static_cast<int>(place);
}

bool CLayerDialog::New() {
    SetValidationMessage({});
    const std::u16string name = Trim(m_name);
    if (RefuseName(name, nullptr)) return false;
    // The null original marks the layer as created here. It goes into m_working first, since
    // InsertRow reads the name through the slot.
    m_working.push_back({nullptr, std::make_unique<CLayer>(name, 0, &SharedLinetypes().continuous, 7,
                                                           kLineweightDefault)});
    InsertRow(m_working.size() - 1);
    m_name = name;
    // Both wait for the next change of the name.
    m_newEnabled = m_renameEnabled = false;
    return true;
}

bool CLayerDialog::Rename() {
    SetValidationMessage({});
    if (m_selected < 0) return false;
    const std::u16string name = Trim(m_name);
    const size_t working = m_rows[static_cast<size_t>(m_selected)];
    CLayer& layer = *m_working[working].copy;
    // An unchanged name ends quietly, without a message.
    if (name == layer.name) return false;
    if (RefuseName(name, &layer)) return false;
    // Layer "0" is every drawing's and every DXF file's: it keeps its name.
    if (layer.name == kLayerZero) {
        SetValidationMessage(std::u16string(LoadString(IDS_MSG_LAYER_ZERO_RENAMED)));
        return false;
    }
    // The row leaves the list before the name changes, so the search in InsertRow runs over rows
    // still in order. InsertRow then sets m_selected to the new place; m_current needs no change,
    // as it names a slot and not a row.
    m_rows.erase(m_rows.begin() + m_selected);
    layer.name = name;
    InsertRow(working);
    m_name = name;
    m_newEnabled = m_renameEnabled = false;
    return true;
}

bool CLayerDialog::OnCommand(unsigned commandId) {
    switch (commandId) {
        case IDC_LAYER_NEW:
            // The command counts as handled even when the name is refused; the validation message
            // tells the user.
            New();
            return true;
        case IDC_LAYER_RENAME:
            Rename();
            return true;
        default:
            return CKeypadDialog::OnCommand(commandId);
    }
}
