// The text style dialog: working copies of the drawing's text styles, in which the user creates
// and renames styles, changes their font and values and picks the current one; OK hands them
// to the drawing as one change.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commands/keypad_dialog.h"

class CTextStyle;
class IUserPrompts;
template <class T>
class CNamedTable;

inline constexpr std::string_view kHelpTextStyles = "manage_styles";
// The width factors and slants a style takes.
inline constexpr double kMinStyleWidthFactor = 0.01;
inline constexpr double kMaxStyleWidthFactor = 100.0;
inline constexpr double kMaxStyleObliqueDegrees = 85.0;
// The longest name a DXF reader takes for a table record.
inline constexpr std::size_t kMaxStyleNameLength = 255;

// The stems ("SIMPLEX" of "SIMPLEX.ncdfnt") of the font files in folder whose glyph directory
// can be read, each once regardless of letter case, sorted without regard to case. A file that
// cannot be opened or holds no glyph is left out: a style could not draw with it.
std::vector<std::u16string> UsableFontNames(const std::filesystem::path& folder);

// Why name (already trimmed) cannot name a style: empty when it can. A name must not be empty,
// must be at most kMaxStyleNameLength long and hold none of the characters DXF refuses in a
// table record's name nor control characters, so that every style keeps its name in a DXF.
std::u16string StyleNameRefusal(std::u16string_view name);

class CTextStyleDialog : public CKeypadDialog {
public:
    // styles: the drawing's; current: the current style (or null); fontFolder: where the font
    // list comes from; prompts: asks whether pending changes are applied.
    CTextStyleDialog(const CNamedTable<CTextStyle>& styles, const CTextStyle* current,
                     const std::filesystem::path& fontFolder, IUserPrompts& prompts);
    ~CTextStyleDialog() override;

    unsigned TemplateId() const override;
    // OK with pending changes asks whether to apply them: Cancel stays, Yes applies (a refused
    // apply stays too), No drops them. Then the dialog ends with 1.
    void OnOK() override;
    // The soft keys, and the buttons "Apply changes" (IDC_STYLE_APPLY) and "New" (IDC_STYLE_NEW),
    // which do nothing while disabled.
    bool OnCommand(unsigned commandId) override;

    // The working styles' names and the font list, both sorted without regard to case.
    std::vector<std::u16string> StyleNames() const;
    const std::vector<std::u16string>& FontNames() const { return m_fontNames; }
    // The working style the fields show; empty when there is none.
    std::u16string SelectedName() const;
    // A style chosen in the list. With pending changes asks first: Cancel (or a refused apply)
    // keeps the selection and the pending changes and returns false.
    bool ChooseStyle(std::u16string_view name);

    // The fields as the front end shows them. The setters are the user's edits: typing a name
    // enables New and "Apply changes", any other edit "Apply changes".
    const std::u16string& NameText() const { return m_name; }
    const std::u16string& FontText() const { return m_font; }
    const std::u16string& HeightText() const { return m_height; }
    const std::u16string& WidthFactorText() const { return m_width; }
    const std::u16string& ObliqueText() const { return m_oblique; }
    bool UpsideDown() const { return m_upsideDown; }
    bool Backwards() const { return m_backwards; }
    void SetNameText(std::u16string text);
    void SetFontText(std::u16string text);
    void SetHeightText(std::u16string text);
    void SetWidthFactorText(std::u16string text);
    void SetObliqueText(std::u16string text);
    void SetUpsideDown(bool on);
    void SetBackwards(bool on);
    bool ApplyEnabled() const { return m_applyEnabled; }
    bool NewEnabled() const { return m_newEnabled; }

    // "Apply changes" and "New": false with ValidationMessage() saying why when refused, and
    // then nothing changed.
    bool ApplyChanges();
    bool CreateStyle();

    // After OK: the working set into the drawing's table. Styles keep their objects (texts that
    // use them follow), renamed ones are entered under their new names, new ones join, and the
    // current style becomes the one selected.
    void ApplyTo(CNamedTable<CTextStyle>& styles, CTextStyle*& current);

private:
    struct CWorking {
        CTextStyle* original;  // null for a style made here
        std::unique_ptr<CTextStyle> style;
    };
    struct CFields;

    void Select(std::size_t index);
    void ShowSelected();
    // The fields read and checked; false with the message set.
    bool ReadFields(CFields& fields);
    // Another working style than skip with the name, letter case ignored.
    bool NameTaken(std::u16string_view name, const CTextStyle* skip) const;
    // Pending changes on the selected style: asks; false when the caller must stop.
    bool SettlePending();

    IUserPrompts& m_prompts;
    std::vector<CWorking> m_working;
    std::size_t m_selected;
    std::vector<std::u16string> m_fontNames;
    std::u16string m_name;
    std::u16string m_font;
    std::u16string m_height;
    std::u16string m_width;
    std::u16string m_oblique;
    bool m_upsideDown = false;
    bool m_backwards = false;
    bool m_applyEnabled = false;
    bool m_newEnabled = false;
};
