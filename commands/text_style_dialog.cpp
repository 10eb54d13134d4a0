// The text style dialog's working set, its fields' rules and the font list of the font folder.
#include "commands/text_style_dialog.h"

#include <algorithm>
#include <numbers>
#include <optional>

#include "commands/coordinate_dialog.h"
#include "commands/number_field.h"
#include "model/named_table.h"
#include "model/text_style.h"
#include "model/vector_font.h"
#include "platform/file.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/utf16.h"
#include "render/font_file.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// The characters DXF refuses in a table record's name.
constexpr std::u16string_view kForbiddenInNames = u"<>/\\\":;?*|=,`";

// Cuts at the last dot only, so "A.B.ncdfnt" gives "A.B"; a name without a dot comes back whole.
std::u16string UpToLastDot(std::u16string_view name) {
    const std::size_t dot = name.rfind(u'.');
    return std::u16string(dot == std::u16string_view::npos ? name : name.substr(0, dot));
}

// Names that differ only in letter case compare as equal here, so a sort may leave them in either
// order.
bool LessNoCase(const std::u16string& a, const std::u16string& b) {
    return ToUpper(a) < ToUpper(b);
}

// The font's glyph directory can be read from its file.
bool FontFileUsable(const std::filesystem::path& folder, const std::u16string& stem) {
    // The file is looked up by its upper-case stem, while the font object keeps the stem as it was
    // given.
    const std::unique_ptr<CDiskFile> file = OpenFontFile(folder, ToUpper(stem));
    if (!file) return false;
    CVectorFont font(stem, folder);
    ReadFontDirectory(*file, font);
    return !font.glyphs.empty();
}

// The first spelling entered wins: with "Simplex" in the list, "SIMPLEX" is dropped. New names go
// to the end, so the caller sorts afterwards.
void AddOnce(std::vector<std::u16string>& names, std::u16string name) {
    const auto same = [&](const std::u16string& n) { return EqualsNoCase(n, name); };
    if (std::none_of(names.begin(), names.end(), same)) names.push_back(std::move(name));
}

// The inverse of the conversion in ReadFields: π/6 gives 30, up to rounding.
double Degrees(double radians) {
    return radians * (1 / std::numbers::pi) * 180;
}

}  // namespace

std::vector<std::u16string> UsableFontNames(const std::filesystem::path& folder) {
    std::vector<std::u16string> names;
    for (const std::filesystem::path& file : ListFiles(folder, FromUtf8(kFontFileExtension))) {
        std::u16string stem = UpToLastDot(FromUtf8(file.filename().string()));
        // Each file is opened and its glyph directory read, so building the list costs one read
        // per font file every time a dialog is constructed.
        if (FontFileUsable(folder, stem)) AddOnce(names, std::move(stem));
    }
    std::sort(names.begin(), names.end(), LessNoCase);
    return names;
}

std::u16string StyleNameRefusal(std::u16string_view name) {
    if (name.empty()) return std::u16string(LoadString(IDS_MSG_EMPTY_STYLE_NAME));
    // The length counts UTF-16 units: 255 pass, 256 are refused. A character outside the basic
    // plane counts as two.
    if (name.size() > kMaxStyleNameLength) {
        return std::u16string(LoadString(IDS_MSG_STYLE_NAME_TOO_LONG));
    }
    const bool bad = std::any_of(name.begin(), name.end(), [](char16_t c) {
        // Refuses the control codes 0 to 0x1F and 0x7F besides the listed punctuation. Spaces
        // inside the name and letters beyond ASCII pass.
        return c < 0x20 || c == 0x7F || kForbiddenInNames.find(c) != std::u16string_view::npos;
    });
    return bad ? std::u16string(LoadString(IDS_MSG_STYLE_NAME_CHARACTERS)) : std::u16string();
}

// The typed texts converted to a style's values. ReadFields fills it before any style is touched,
// so a refusal halfway through leaves only this scratch copy partly set.
struct CTextStyleDialog::CFields {
    std::u16string name;
    std::u16string font;
    double height = 0;
    double widthFactor = 1;
    double oblique = 0;  // radians
};

CTextStyleDialog::CTextStyleDialog(const CNamedTable<CTextStyle>& styles, const CTextStyle* current,
                                   const std::filesystem::path& fontFolder, IUserPrompts& prompts)
    : CKeypadDialog(IDR_MENUBAR_DIALOG, kHelpTextStyles),
      m_prompts(prompts),
      m_fontNames(UsableFontNames(fontFolder)) {
    // Each entry pairs the drawing's own record with a copy. All edits go to the copy; the pointer
    // to the record is kept for ApplyTo, so the table's records must outlive the dialog's use of
    // them.
    for (const auto& entry : styles) {
        m_working.push_back({entry.record, std::make_unique<CTextStyle>(*entry.record)});
        // A style naming a font without a file still shows its font.
        const std::u16string font = UpToLastDot(entry.record->FontName());
        if (!font.empty()) AddOnce(m_fontNames, font);
    }
    // The fonts added from the styles were appended at the end, so the list is sorted a second
    // time.
    std::sort(m_fontNames.begin(), m_fontNames.end(), LessNoCase);
    // An index equal to the size means that no style is selected; the other methods test for it
    // with m_selected >= m_working.size().
    m_selected = m_working.size();
    for (std::size_t i = 0; i < m_working.size(); ++i) {
        if (m_working[i].original == current) m_selected = i;
    }
    // A null current style, or one that is not in the table, falls back to the first entry. Only
    // an empty table leaves nothing selected.
    if (m_selected == m_working.size() && !m_working.empty()) m_selected = 0;
    ShowSelected();
}

CTextStyleDialog::~CTextStyleDialog() = default;

unsigned CTextStyleDialog::TemplateId() const {
    return IDD_TEXT_STYLES;
}

std::vector<std::u16string> CTextStyleDialog::StyleNames() const {
    std::vector<std::u16string> names;
    for (const CWorking& working : m_working) names.push_back(working.style->name);
    std::sort(names.begin(), names.end(), LessNoCase);
    return names;
}

std::u16string CTextStyleDialog::SelectedName() const {
    return m_selected < m_working.size() ? m_working[m_selected].style->name : std::u16string();
}

// Loads the fields from the selected working copy, which discards whatever was typed and not
// applied. The flags are cleared first, so they are off even when there is no style to show.
void CTextStyleDialog::ShowSelected() {
    m_applyEnabled = false;
    m_newEnabled = false;
    if (m_selected >= m_working.size()) return;
    const CTextStyle& style = *m_working[m_selected].style;
    m_name = style.name;
    m_font = UpToLastDot(style.FontName());
    m_height = FormatNumber(style.height);
    m_width = FormatNumber(style.widthFactor);
    m_oblique = FormatNumber(Degrees(style.obliqueAngle));
    m_upsideDown = style.upsideDown != 0;
    m_backwards = style.backwards != 0;
}

void CTextStyleDialog::Select(std::size_t index) {
    m_selected = index;
    ShowSelected();
}

// The edit is stored as typed, without a check; ReadFields judges it when the user applies or
// creates. The flags go on even if the text equals the old one.
void CTextStyleDialog::SetNameText(std::u16string text) {
    m_name = std::move(text);
    m_newEnabled = true;
    m_applyEnabled = true;
}
void CTextStyleDialog::SetFontText(std::u16string text) {
    m_font = std::move(text);
    m_applyEnabled = true;
}
void CTextStyleDialog::SetHeightText(std::u16string text) {
    m_height = std::move(text);
    m_applyEnabled = true;
}
void CTextStyleDialog::SetWidthFactorText(std::u16string text) {
    m_width = std::move(text);
    m_applyEnabled = true;
}
void CTextStyleDialog::SetObliqueText(std::u16string text) {
    m_oblique = std::move(text);
    m_applyEnabled = true;
}
void CTextStyleDialog::SetUpsideDown(bool on) {
    m_upsideDown = on;
    m_applyEnabled = true;
}
void CTextStyleDialog::SetBackwards(bool on) {
    m_backwards = on;
    m_applyEnabled = true;
}

// Checks name, font, height, width factor and slant in that order and stops at the first refusal,
// so the message concerns one field. The old message is cleared first, so a successful read leaves
// none behind.
bool CTextStyleDialog::ReadFields(CFields& fields) {
    SetValidationMessage({});
    fields.name = Trim(m_name);
    if (std::u16string refusal = StyleNameRefusal(fields.name); !refusal.empty()) {
        SetValidationMessage(std::move(refusal));
        return false;
    }
    fields.font = Trim(m_font);
    if (fields.font.empty()) {
        SetValidationMessage(std::u16string(LoadString(IDS_MSG_EMPTY_FONT_NAME)));
        return false;
    }
    std::u16string message;
    // Each number is read only if the one before it was accepted. A refusal passes down the chain
    // as nullopt, so testing oblique alone covers all three, and message still holds the text of
    // the first refusal.
    const std::optional<double> height = ExchangeNumber(m_height, 0, kMaxTypedCoordinate, message);
    const std::optional<double> width =
        height ? ExchangeNumber(m_width, kMinStyleWidthFactor, kMaxStyleWidthFactor, message)
               : std::nullopt;
    const std::optional<double> oblique =
        width
            ? ExchangeNumber(m_oblique, -kMaxStyleObliqueDegrees, kMaxStyleObliqueDegrees, message)
            : std::nullopt;
    if (!oblique) {
        SetValidationMessage(std::move(message));
        return false;
    }
    fields.height = *height;
    fields.widthFactor = *width;
    // The field is in degrees and the style stores radians: 30 becomes about 0.5236.
    fields.oblique = *oblique * std::numbers::pi * (1.0 / 180);
    return true;
}

bool CTextStyleDialog::NameTaken(std::u16string_view name, const CTextStyle* skip) const {
    return std::any_of(m_working.begin(), m_working.end(), [&](const CWorking& working) {
        return working.style.get() != skip && EqualsNoCase(working.style->name, name);
    });
}

// Both the field checks and the name check come before the first assignment, which is what keeps a
// refused apply from changing the style halfway.
bool CTextStyleDialog::ApplyChanges() {
    if (m_selected >= m_working.size()) return false;
    CFields fields;
    if (!ReadFields(fields)) return false;
    CTextStyle& style = *m_working[m_selected].style;
    // The style itself is skipped in the search, so changing only the case of its own name,
    // "Notes" to "NOTES", is accepted.
    if (fields.name != style.name && NameTaken(fields.name, &style)) {
        SetValidationMessage(FormatString(LoadString(IDS_MSG_STYLE_NAME_IN_USE), {fields.name}));
        return false;
    }
    style.SetFont(fields.font);
    style.height = fields.height;
    style.widthFactor = fields.widthFactor;
    style.obliqueAngle = fields.oblique;
    style.upsideDown = m_upsideDown ? 1 : 0;
    style.backwards = m_backwards ? 1 : 0;
    style.name = fields.name;
    // Reloads the fields from the stored values, so trimmed and reformatted texts replace the
    // typed ones, and turns both buttons off.
    ShowSelected();
    return true;
}

// Builds a new style from the same fields that "Apply changes" reads. The style selected until now
// keeps its values; the edits go into the new one only.
bool CTextStyleDialog::CreateStyle() {
    CFields fields;
    if (!ReadFields(fields)) return false;
    // No style is skipped, so the selected style's own name is refused too: the user has to type
    // another name before New succeeds.
    if (NameTaken(fields.name, nullptr)) {
        SetValidationMessage(FormatString(LoadString(IDS_MSG_STYLE_NAME_IN_USE), {fields.name}));
        return false;
    }
    // The null original marks the style as made here; ApplyTo adds such entries to the table
    // instead of writing them back to a record.
    m_working.push_back({nullptr, std::make_unique<CTextStyle>(
                                      fields.name, fields.font, fields.height, fields.widthFactor,
                                      fields.oblique, m_upsideDown ? 1 : 0, m_backwards ? 1 : 0)});
    Select(m_working.size() - 1);
    return true;
}

bool CTextStyleDialog::SettlePending() {
    if (m_selected >= m_working.size() || !m_applyEnabled) return true;
    const MessageAnswer answer =
        m_prompts.MessageBox(std::u16string(LoadString(IDS_MSG_APPLY_STYLE_CHANGES)),
                             MessageIcon::question, MessageButtons::yesNoCancel);
    if (answer == MessageAnswer::yes) return ApplyChanges();
    if (answer == MessageAnswer::no) {
        // Only the flag is dropped here; the fields still hold the typed texts. ChooseStyle
        // reloads them through Select, and OnOK ends the dialog.
        m_applyEnabled = false;
        return true;
    }
    return false;
}

bool CTextStyleDialog::ChooseStyle(std::u16string_view name) {
    // The match is exact, letter case included, so the name must be spelled as StyleNames gives
    // it.
    const auto found = std::find_if(m_working.begin(), m_working.end(),
                                    [&](const CWorking& w) { return w.style->name == name; });
    if (found == m_working.end()) return false;
    const CTextStyle* chosen = found->style.get();
    if (!SettlePending()) return false;
    // Applying may have renamed the previous style, but the chosen one is the same object.
    for (std::size_t i = 0; i < m_working.size(); ++i) {
        if (m_working[i].style.get() == chosen) Select(i);
    }
    return true;
}

bool CTextStyleDialog::OnCommand(unsigned commandId) {
    switch (commandId) {
        case IDC_STYLE_APPLY:
            // A refusal shows only through the validation message. True is returned even when the
            // button is disabled, so these two ids never reach CKeypadDialog.
            if (m_applyEnabled) ApplyChanges();
            return true;
        case IDC_STYLE_NEW:
            if (m_newEnabled) CreateStyle();
            return true;
        default:
            return CKeypadDialog::OnCommand(commandId);
    }
}

void CTextStyleDialog::OnOK() {
    if (!SettlePending()) return;
    m_applyEnabled = false;
    m_newEnabled = false;
    EndDialog(1);
}

// Writes the working set back in two passes and then empties it, so it can do its work only once
// per dialog.
void CTextStyleDialog::ApplyTo(CNamedTable<CTextStyle>& styles, CTextStyle*& current) {
    // Taken first, because the loop below releases the working copies from which SelectedName
    // reads.
    const std::u16string selected = SelectedName();
    // A style whose key changes leaves the table under its old key first, so that two styles
    // that swapped names never meet under one key.
    std::vector<CTextStyle*> rekeyed;
    for (CWorking& working : m_working) {
        if (!working.original) continue;
        // The keys are compared before the assignment below overwrites the old name. A change of
        // case alone leaves the key as it is, so the record stays in the table.
        if (ToUpper(working.original->name) != ToUpper(working.style->name)) {
            styles.Remove(working.original, false);
            rekeyed.push_back(working.original);
        }
        *working.original = *working.style;
        working.style.reset();
    }
    // Runs after every removal: if A and B swapped names, both old keys are already free when the
    // first of them is entered again.
    for (CTextStyle* style : rekeyed) styles.Add(style);
    for (CWorking& working : m_working) {
        // Styles made in the dialog join last, so they can take a name that a renamed style has
        // given up. The dialog gives up ownership here.
        if (!working.original) styles.Add(working.style.release());
    }
    m_working.clear();
    // Looked up by name because a style made here had no record in the table before; if nothing is
    // found, current keeps its value.
    if (CTextStyle* chosen = styles.Lookup(selected)) current = chosen;
}
