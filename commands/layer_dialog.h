// The layer dialog: working copies of the drawing's layers in a list of rows with five tappable
// cells each (colour, off, lock, current, delete), the name field with New and Rename, and the
// rules of the current layer. Nothing reaches the drawing until OK; the Layers command then
// applies the working set as one undo step (ApplyLayerDialog).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/keypad_dialog.h"
#include "model/layer.h"
#include "model/named_table.h"

class CVelmarCADDoc;
class CVelmarCADView;

inline constexpr std::string_view kHelpLayers = "manage_layers";

// The cells of a row, left to right, each a square as high as the row; then the name.
enum class LayerCell { colour, off, lock, current, erase, none };
inline constexpr int kLayerCellCount = 5;

// Names DXF can hold as they are: no control characters, none of these, at most this long.
inline constexpr std::u16string_view kLayerNameForbidden = u"<>/\\\":;?*|=,`";
inline constexpr size_t kMaxLayerNameLength = 255;

// Why a name (trimmed already) cannot be a layer's; empty when it can.
std::u16string LayerNameFault(std::u16string_view name);

class CLayerDialog : public CKeypadDialog {
public:
    // Opens the line style dialog for a working layer; true when it changed the layer.
    using StyleEditor = std::function<bool(CLayer& layer)>;

    // A copy of every layer of the table, the copy of current being the working current.
    CLayerDialog(const CNamedTable<CLayer>& layers, const CLayer* current, StyleEditor editStyle);
    ~CLayerDialog() override;

    unsigned TemplateId() const override;

    // The rows, sorted by name (letter case ignored), and the layer each shows.
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    const CLayer& RowLayer(int row) const;
    // The row of the layer of that name (any letter case), or -1.
    int RowOf(std::u16string_view name) const;
    bool IsCurrentRow(int row) const;
    // The delete cell shows in the selected row only, and never for the current layer or "0";
    // a tap where it would be is ignored in the same cases.
    bool ShowsDeleteCell(int row) const;

    int SelectedRow() const { return m_selected; }
    // Selects the row (-1: none); the name field shows the selected layer's name.
    void Select(int row);

    // The cell under x pixels from the row's left edge, for rows rowHeight pixels high.
    static LayerCell CellAt(int x, int rowHeight);
    // A press and a release in the same cell of the same row are a tap on that cell; a press
    // outside the cells selects its row, as in any list.
    void Press(int row, int x, int rowHeight);
    void Release(int row, int x, int rowHeight);
    // The tap itself; false when the cell ignores it (the off cell of the current layer, the
    // delete cell where it does not show, a row that is not there).
    bool Tap(int row, LayerCell cell);

    // The name field, trimmed whenever it is read.
    const std::u16string& NameText() const { return m_name; }
    void SetNameText(std::u16string text);
    bool NewEnabled() const { return m_newEnabled; }
    bool RenameEnabled() const { return m_renameEnabled; }
    // A name in use or one a layer cannot have leaves its message (ValidationMessage) and
    // changes nothing: false then.
    bool New();
    bool Rename();

    bool OnCommand(unsigned commandId) override;

    // What OK hands to the drawing: for each layer of the table, its working copy or null when
    // deleted; the layers created; the name of the working current layer.
    struct CWorking {
        const CLayer* original;  // null for a layer created in the dialog
        std::unique_ptr<CLayer> copy;
        bool deleted = false;
    };
    const std::vector<CWorking>& Working() const { return m_working; }
    const CLayer& Current() const { return *m_working[m_current].copy; }

private:
    // The index into m_rows where the working layer belongs by its name.
    size_t SortedPlace(size_t working) const;
    void InsertRow(size_t working);
    void UpdateButtons();
    // A name in use by a working layer other than except (letter case ignored).
    bool NameInUse(std::u16string_view name, const CLayer* except) const;
    bool RefuseName(const std::u16string& name, const CLayer* except);

    std::vector<CWorking> m_working;
    std::vector<size_t> m_rows;  // indices into m_working
    size_t m_current = 0;
    int m_selected = -1;
    std::u16string m_name;
    bool m_newEnabled = false;
    bool m_renameEnabled = false;
    StyleEditor m_editStyle;
    int m_pressedRow = -1;
    LayerCell m_pressedCell = LayerCell::none;
};

// Layers…: the dialog on the drawing's layers; OK applies it as one undo step (joining a
// running command's step), Cancel leaves the layers as they were.
void ManageLayers(CVelmarCADView& view);

// Applies the working set of a dialog ended with OK: changed layers take their copies' values,
// deleted ones go with their entities, created ones are added, the current layer follows, all
// recorded in the open undo step. False when nothing differed.
bool ApplyLayerDialog(CVelmarCADDoc& document, const CLayerDialog& dialog);
