// The Select Drawing Block dialog of the Insert command: a block of the drawing or a symbol
// file from the symbol library, and the scale and rotation typed instead of shown on screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/insert_choices.h"
#include "commands/keypad_dialog.h"

class CBlockDefinition;
template <class T>
class CNamedTable;

inline constexpr std::string_view kHelpSelectBlockDialog = "select_block_dialog";

// One entry of the "Symbol:" list: a block of the drawing by its name, or a symbol file by its
// full path. Where it came from, not the look of its text, tells the two apart: a block's name
// read from a file may hold "/" or "\".
struct CBlockChoice {
    std::u16string text;
    bool symbolFile = false;

    // The block the entry stands for: a block's name, or a symbol file's name without its
    // folder and extension.
    std::u16string BlockName() const;
};

class CSelectBlockDialog : public CKeypadDialog {
public:
    // The library's answer to "...": the symbol file chosen, or nothing.
    using Browser = std::function<std::optional<std::u16string>()>;

    // blocks: the drawing's; those whose names begin with "*" are not offered. choices: the
    // program's, read now and written at OK.
    CSelectBlockDialog(const CNamedTable<CBlockDefinition>& blocks, CInsertChoices& choices,
                       Browser browser);

    unsigned TemplateId() const override;
    // A drawing without blocks to offer opens the library at once.
    void OnInitDialog() override;
    // "..." (IDC_BLOCK_BROWSE) opens the library; then the soft keys.
    bool OnCommand(unsigned commandId) override;
    // OK: a name must be chosen ("Please enter name of block."), and the values of the boxes
    // ticked must be numbers. A refusal leaves its message and the control to focus. Otherwise
    // the choices are written and the dialog ends with 1.
    void OnOK() override;

    // The list, sorted without regard to letter case; Selected() is -1 when nothing is chosen.
    const std::vector<CBlockChoice>& Entries() const { return m_entries; }
    int Selected() const { return m_selected; }
    void Select(int index);
    // Opens the library; a symbol chosen there is added (unless listed) and selected.
    void Browse();
    // What the library's choice does: the file's entry, added unless listed, is selected.
    void ChooseSymbolFile(const std::u16string& path);

    bool ScaleGiven() const { return m_scaleGiven; }
    bool RotationGiven() const { return m_rotationGiven; }
    void SetScaleGiven(bool given) { m_scaleGiven = given; }
    void SetRotationGiven(bool given) { m_rotationGiven = given; }
    const std::u16string& ScaleXText() const { return m_scaleXText; }
    const std::u16string& ScaleYText() const { return m_scaleYText; }
    const std::u16string& RotationText() const { return m_rotationText; }
    void SetScaleXText(std::u16string text) { m_scaleXText = std::move(text); }
    void SetScaleYText(std::u16string text) { m_scaleYText = std::move(text); }
    void SetRotationText(std::u16string text) { m_rotationText = std::move(text); }

    // After OK: the entry chosen.
    const CBlockChoice& Chosen() const { return m_chosen; }
    // The control a refusal puts the focus in; 0 when none was refused.
    unsigned RefusedControl() const { return m_refusedControl; }

private:
    // The entry's place, added in sorted order unless an entry of its text and kind is there.
    int Enter(CBlockChoice entry);
    void Refuse(unsigned controlId, unsigned stringId);

    CInsertChoices& m_choices;
    Browser m_browser;
    std::vector<CBlockChoice> m_entries;
    int m_selected = -1;
    bool m_scaleGiven;
    bool m_rotationGiven;
    std::u16string m_scaleXText;
    std::u16string m_scaleYText;
    std::u16string m_rotationText;
    CBlockChoice m_chosen;
    unsigned m_refusedControl = 0;
};
