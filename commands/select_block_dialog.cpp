// The Select Drawing Block dialog's list, boxes and values: filled from the drawing's blocks
// and the program's choices, a symbol file added from the library, checked on OK.
#include "commands/select_block_dialog.h"

#include <algorithm>
#include <utility>

#include "model/block_definition.h"
#include "model/named_table.h"
#include "platform/utf16.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// The list's order: letter case ignored first, then as written, block names before files of
// the same text.
bool ListsBefore(const CBlockChoice& a, const CBlockChoice& b) {
    // Text and kind together form the sort key, so two entries compare equal only when both match;
    // Enter's binary search relies on that. For example, "ARC" comes before "Door", and "Door"
    // before "door", because the upper-case forms tie and the plain comparison puts "D" first.
    const std::u16string upperA = ToUpper(a.text);
    const std::u16string upperB = ToUpper(b.text);
    if (upperA != upperB) return upperA < upperB;
    if (a.text != b.text) return a.text < b.text;
    return a.symbolFile < b.symbolFile;
}

}  // namespace

std::u16string CBlockChoice::BlockName() const {
    if (!symbolFile) return text;
    const size_t slash = text.find_last_of(u"/\\");
    std::u16string name = slash == std::u16string::npos ? text : text.substr(slash + 1);
    // The dot is searched for after the folder is cut off, so a dot in a folder's name cannot
    // shorten the result. Only the last extension goes: "lib/door.v2.sym" gives "door.v2", while
    // ".sym" stays whole because its dot is at position 0.
    const size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos && dot > 0) name.erase(dot);
    return name;
}

// The names are copied out of blocks, but choices is kept by reference and must outlive the
// dialog. The boxes work on copies, so leaving without OK changes nothing in choices.
CSelectBlockDialog::CSelectBlockDialog(const CNamedTable<CBlockDefinition>& blocks,
                                       CInsertChoices& choices, Browser browser)
    : CKeypadDialog(IDR_MENUBAR_DIALOG, kHelpSelectBlockDialog),
      m_choices(choices),
      m_browser(std::move(browser)),
      m_scaleGiven(choices.scaleGiven),
      m_rotationGiven(choices.rotationGiven),
      m_scaleXText(FormatNumber(choices.scaleX)),
      m_scaleYText(FormatNumber(choices.scaleY)),
      m_rotationText(FormatNumber(choices.rotationDegrees)) {
    for (const auto& entry : blocks) {
        const std::u16string& name = entry.record->name;
        if (!name.empty() && name.front() != u'*') m_entries.push_back({name, false});
    }
    // Sorting comes before the search below because m_selected is an index into the sorted list.
    std::sort(m_entries.begin(), m_entries.end(), ListsBefore);
    // The match is exact, including letter case. After a symbol file, lastName holds its bare
    // name, so a block of that name is preselected if the drawing has one; otherwise m_selected
    // stays -1.
    const auto remembered = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) {
        return e.text == choices.lastName;
    });
    if (remembered != m_entries.end()) {
        m_selected = static_cast<int>(remembered - m_entries.begin());
    }
}

unsigned CSelectBlockDialog::TemplateId() const {
    return IDD_SELECT_BLOCK;
}

void CSelectBlockDialog::OnInitDialog() {
    if (m_entries.empty()) Browse();
}

bool CSelectBlockDialog::OnCommand(unsigned commandId) {
    if (commandId == IDC_BLOCK_BROWSE) {
        Browse();
        return true;
    }
    return CKeypadDialog::OnCommand(commandId);
}

void CSelectBlockDialog::Select(int index) {
    // -1 clears the selection; any other index outside the list leaves the present one in place.
    if (index >= -1 && index < static_cast<int>(m_entries.size())) m_selected = index;
}

void CSelectBlockDialog::Browse() {
    if (!m_browser) return;
    // No answer, or an empty path, keeps the list and the selection as they were.
    if (const std::optional<std::u16string> path = m_browser(); path && !path->empty()) {
        ChooseSymbolFile(*path);
    }
}

void CSelectBlockDialog::ChooseSymbolFile(const std::u16string& path) {
    // An insertion can shift the entry selected before, so the index is always replaced by the one
    // Enter returns.
    m_selected = Enter({path, true});
}

int CSelectBlockDialog::Enter(CBlockChoice entry) {
    // An equal entry can only stand at the lower bound, so one comparison there finds a duplicate.
    const auto place = std::lower_bound(m_entries.begin(), m_entries.end(), entry, ListsBefore);
    if (place != m_entries.end() && place->text == entry.text &&
        place->symbolFile == entry.symbolFile) {
        return static_cast<int>(place - m_entries.begin());
    }
    // The insertion may move the entries: their start is taken after it.
    const auto inserted = m_entries.insert(place, std::move(entry));
    return static_cast<int>(inserted - m_entries.begin());
}

void CSelectBlockDialog::Refuse(unsigned controlId, unsigned stringId) {
    m_refusedControl = controlId;
    SetValidationMessage(std::u16string(LoadString(stringId)));
}

void CSelectBlockDialog::OnOK() {
    SetValidationMessage({});
    m_refusedControl = 0;
    // The sign is tested first, so -1 never becomes an index.
    if (m_selected < 0 || m_entries[static_cast<size_t>(m_selected)].text.empty()) {
        Refuse(IDC_BLOCK_NAME, IDS_MSG_EMPTY_BLOCK_NAME);
        return;
    }
    // Only the values of the boxes ticked are used, so only they must be numbers.
    struct CNumberField {
        bool used;
        unsigned id;
        const std::u16string* text;
        double* value;
    };
    // Numbers are parsed into locals that start from the present choices. An unticked box thus
    // keeps its earlier number, and a refusal at the rotation leaves m_choices untouched even if
    // both scales were read.
    double scaleX = m_choices.scaleX;
    double scaleY = m_choices.scaleY;
    double rotation = m_choices.rotationDegrees;
    const CNumberField fields[] = {{m_scaleGiven, IDC_BLOCK_SCALE_X, &m_scaleXText, &scaleX},
                                   {m_scaleGiven, IDC_BLOCK_SCALE_Y, &m_scaleYText, &scaleY},
                                   {m_rotationGiven, IDC_BLOCK_ROTATION, &m_rotationText, &rotation}};
    // The first bad field in array order is the one refused: X scale, Y scale, then rotation.
    for (const CNumberField& field : fields) {
        if (!field.used) continue;
        const std::optional<double> number = ParseNumber(*field.text);
        if (!number) {
            Refuse(field.id, IDS_MSG_ENTER_NUMBER);
            return;
        }
        *field.value = *number;
    }
    m_chosen = m_entries[static_cast<size_t>(m_selected)];
    m_choices.scaleGiven = m_scaleGiven;
    m_choices.rotationGiven = m_rotationGiven;
    m_choices.scaleX = scaleX;
    m_choices.scaleY = scaleY;
    m_choices.rotationDegrees = rotation;
    // This needs m_chosen set above; the next dialog's constructor looks the name up to preselect
    // it.
    m_choices.lastName = m_chosen.BlockName();
    EndDialog(1);
}
