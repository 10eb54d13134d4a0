// The line style dialog's model: its lists, the colour's field, check boxes and picker, and the
// reading of the values on OK.
#include "commands/line_style_dialog.h"

#include <algorithm>
#include <cmath>

#include "model/drawing_settings.h"
#include "model/layer.h"
#include "model/linetype.h"
#include "model/linetype_table.h"
#include "model/shared_linetypes.h"
#include "platform/utf16.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// The standard weights, 0.50 among them.
constexpr double kStandardLineweights[] = {0.00, 0.05, 0.09, 0.13, 0.15, 0.18, 0.20, 0.25,
                                           0.30, 0.35, 0.40, 0.50, 0.53, 0.60, 0.70, 0.80,
                                           0.90, 1.00, 1.06, 1.20, 1.40, 1.58, 2.00, 2.11};
// These are suggestions for the scale field; OnOK reads whatever text the field holds and checks
// it against the full range.
constexpr std::array<std::u16string_view, 6> kScaleChoices = {u"0.01", u"0.1", u"0.2",
                                                              u"0.25", u"0.5", u"1"};
constexpr int16_t kFirstColour = 1;
constexpr int16_t kLastColour = 255;
// Weights closer than this are the same entry: a weight read back from a file may carry noise.
constexpr double kSameWeight = 1e-9;

// The text has two decimals, so 0.5 reads "0.50" and 0.123 reads "0.12". The exact weight stays in
// the list entry beside it.
std::u16string WeightText(double lineweight) {
    if (lineweight == kLineweightByLayer) return std::u16string(LoadString(IDS_LINEWEIGHT_BY_LAYER));
    if (lineweight == kLineweightByBlock) return std::u16string(LoadString(IDS_LINEWEIGHT_BY_BLOCK));
    if (lineweight == kLineweightDefault) return std::u16string(LoadString(IDS_LINEWEIGHT_DEFAULT));
    return FormatString(u"%4.2f", {lineweight});
}

// A linetype without a description is listed by its name, never as a blank entry.
std::u16string ChoiceText(const CLinetype& linetype) {
    return linetype.description.empty() ? linetype.name : linetype.description;
}

std::u16string Decimal(int value) {
    return FromUtf8(std::to_string(value));
}

}  // namespace

CLineStyleValues CLineStyleValues::Current(const CDrawingSettings& settings) {
    return {settings.colourIndex, settings.lineweight, settings.linetype, settings.linetypeScale};
}

CLineStyleValues CLineStyleValues::OfLayer(const CLayer& layer) {
    return {layer.GetColourIndex(), layer.lineweight, layer.linetype, 0.0};
}

// The lists are filled in display order and the passed values are then looked up in them. Their
// entries hold plain pointers into the shared linetypes, the table and m_fileLinetypes, so the
// table must outlive the dialog's use of them.
CLineStyleDialog::CLineStyleDialog(const CLinetypeTable& table,
                                   std::vector<std::unique_ptr<CLinetype>> fileLinetypes,
                                   const CLineStyleValues& values, unsigned restrictions,
                                   bool highResolution)
    : CKeypadDialog(IDR_MENUBAR_DIALOG, kHelpLineStyle),
      m_fileLinetypes(std::move(fileLinetypes)),
      m_values(values),
      m_restrictions(restrictions),
      m_scaleShown(values.linetypeScale != 0.0),
      m_colour(values.colour),
      m_picker(highResolution) {
    // m_scaleShown was settled from the value passed in, so replacing the 0 here does not bring
    // the field back.
    if (!m_scaleShown) m_values.linetypeScale = 1.0;
    m_scaleText = FormatNumber(m_values.linetypeScale);

    CSharedLinetypes& shared = SharedLinetypes();
    if ((restrictions & kNoByLinetype) == 0) {
        m_linetypes.push_back({ChoiceText(shared.byLayer), &shared.byLayer});
        m_linetypes.push_back({ChoiceText(shared.byBlock), &shared.byBlock});
    }
    m_linetypes.push_back({ChoiceText(shared.continuous), &shared.continuous});
    table.ForEach([&](const CLinetype* linetype) {
        // Shared linetypes were entered above, or left out by the restrictions, so those of the
        // table are skipped.
        if (!linetype->shared) m_linetypes.push_back({ChoiceText(*linetype), linetype});
    });
    for (const std::unique_ptr<CLinetype>& linetype : m_fileLinetypes) {
        // The drawing's own definition wins over one of the same name in the file, as it does in
        // AdoptLinetype, which looks the name up in the table first.
        if (!table.Lookup(linetype->name)) {
            m_linetypes.push_back({ChoiceText(*linetype), linetype.get()});
        }
    }
    // The entry that carries the linetype itself: descriptions begin alike ("Dashed",
    // "Dashed (.5x)"), so a text would pick the wrong one.
    for (size_t i = 0; i < m_linetypes.size(); ++i) {
        if (m_linetypes[i].linetype == values.linetype) m_linetypeIndex = static_cast<int>(i);
    }

    if ((restrictions & kNoByLineweight) == 0) {
        m_lineweights.push_back({WeightText(kLineweightByLayer), kLineweightByLayer});
        m_lineweights.push_back({WeightText(kLineweightByBlock), kLineweightByBlock});
    }
    // The markers come before the numbers, and the standard weights follow in rising order. The
    // insertion below relies on both.
    m_lineweights.push_back({WeightText(kLineweightDefault), kLineweightDefault});
    for (const double weight : kStandardLineweights) {
        m_lineweights.push_back({WeightText(weight), weight});
    }
    // A weight off by 1e-12 selects the standard entry and takes its value on OK, instead of
    // adding a second entry with the same text.
    const auto same = [&](const CLineweightChoice& c) {
        return std::abs(c.lineweight - values.lineweight) < kSameWeight;
    };
    auto found = std::find_if(m_lineweights.begin(), m_lineweights.end(), same);
    // A marker the restrictions left out, or a weight that is not finite, gets no entry: the index
    // stays -1 and the text blank.
    if (found == m_lineweights.end() && std::isfinite(values.lineweight) &&
        values.lineweight >= 0.0) {
        // A weight set elsewhere keeps its exact value, in its place among the numbers.
        found = std::find_if(m_lineweights.begin(), m_lineweights.end(), [&](const auto& c) {
            return c.lineweight > values.lineweight;
        });
        // The entry goes before the first larger weight: 0.45 lands between 0.40 and 0.50, and
        // 2.50 goes to the end. Inserting may move the vector's storage, so the iterator is taken
        // anew and the index is computed afterwards.
        found = m_lineweights.insert(found, {WeightText(values.lineweight), values.lineweight});
    }
    if (found != m_lineweights.end()) {
        m_lineweightIndex = static_cast<int>(found - m_lineweights.begin());
        m_lineweightText = found->text;
    }
    ShowColour();
}

CLineStyleDialog::~CLineStyleDialog() = default;

unsigned CLineStyleDialog::TemplateId() const {
    return IDD_LINE_STYLE;
}

const std::array<std::u16string_view, 6>& CLineStyleDialog::ScaleChoices() {
    return kScaleChoices;
}

void CLineStyleDialog::ChooseLinetype(int index) {
    // An index out of range, such as -1 from an empty selection, leaves the choice as it was.
    if (index >= 0 && index < static_cast<int>(m_linetypes.size())) m_linetypeIndex = index;
}

void CLineStyleDialog::ChooseLineweight(int index) {
    if (index < 0 || index >= static_cast<int>(m_lineweights.size())) return;
    m_lineweightIndex = index;
    // Index and text are set together; OnOK compares them to tell a chosen entry from typed text.
    m_lineweightText = m_lineweights[static_cast<size_t>(index)].text;
}

void CLineStyleDialog::SetLineweightText(std::u16string text) {
    // The index stays on the old entry. Once the text differs from that entry's, OnOK reads it as
    // typed.
    m_lineweightText = std::move(text);
}

void CLineStyleDialog::ShowColour() {
    // Brings the field and the picker in line with m_colour. A value below 1 has no number to
    // show, and OnOK and LeaveColourField take the empty field to mean that m_colour stands.
    m_colourText = m_colour < kFirstColour ? std::u16string() : Decimal(m_colour);
    m_picker.Select(m_colour);
}

void CLineStyleDialog::CheckByLayer() {
    // With the choice forbidden the call does nothing. Otherwise ShowColour also replaces whatever
    // number was typed in the field.
    if (!ByChecksEnabled()) return;
    m_colour = kColourByLayer;
    ShowColour();
}

void CLineStyleDialog::CheckByBlock() {
    if (!ByChecksEnabled()) return;
    m_colour = kColourByBlock;
    ShowColour();
}

bool CLineStyleDialog::TapPicker(int x, int y) {
    // A tap that hits no colour leaves the field and m_colour alone.
    if (!m_picker.Tap(x, y)) return false;
    m_colour = static_cast<int16_t>(m_picker.Selected());
    ShowColour();
    return true;
}

std::optional<int16_t> CLineStyleDialog::ReadColour() {
    const std::optional<uint32_t> number = ParseUnsigned(m_colourText);
    // Both ends are accepted, while 0 and 256 are refused. The check comes before the narrowing
    // cast, so the number fits an int16_t.
    if (!number || *number < kFirstColour || *number > kLastColour) {
        Refuse(IDC_STYLE_COLOUR, FormatPositional(LoadString(IDS_MSG_ENTER_INTEGER_RANGE),
                                                  {Decimal(kFirstColour), Decimal(kLastColour)}));
        return std::nullopt;
    }
    return static_cast<int16_t>(*number);
}

bool CLineStyleDialog::LeaveColourField() {
    // An earlier refusal is cleared first, so its message does not outlive a corrected entry. If
    // the new text fails too, m_colour and the text stay as they are.
    SetValidationMessage({});
    m_refusedControl = 0;
    if (m_colourText.empty()) return true;
    const std::optional<int16_t> colour = ReadColour();
    if (!colour) return false;
    m_colour = *colour;
    ShowColour();
    return true;
}

void CLineStyleDialog::Refuse(unsigned controlId, std::u16string message) {
    m_refusedControl = controlId;
    SetValidationMessage(std::move(message));
}

void CLineStyleDialog::OnOK() {
    // The fields are read into locals and m_values is written after the last check, so a refusal
    // changes none of the values. Checking stops at the first fault, in the order colour,
    // lineweight, scale.
    SetValidationMessage({});
    m_refusedControl = 0;
    int16_t colour = m_colour;
    // The text is read again because OK can come before LeaveColourField has taken it over.
    if (!m_colourText.empty()) {
        const std::optional<int16_t> typed = ReadColour();
        if (!typed) return;
        colour = *typed;
    }

    double lineweight = 0.0;
    const CLineweightChoice* chosen =
        m_lineweightIndex < 0 ? nullptr : &m_lineweights[static_cast<size_t>(m_lineweightIndex)];
    // An untouched entry gives its exact weight. Parsing its text instead would turn 0.123, shown
    // as "0.12", into 0.12.
    if (chosen && chosen->text == m_lineweightText) {
        lineweight = chosen->lineweight;
    } else {
        // Typed: a marker's text in any letter case (one the list offers), or a number.
        const std::u16string typed = ToUpper(m_lineweightText);
        // The search covers this dialog's own list, so the text of a marker the restrictions left
        // out finds no match and is tried as a number.
        const auto marker = std::find_if(m_lineweights.begin(), m_lineweights.end(),
                                         [&](const CLineweightChoice& c) {
                                             return c.lineweight < 0 && ToUpper(c.text) == typed;
                                         });
        if (marker != m_lineweights.end()) {
            lineweight = marker->lineweight;
        } else {
            const std::optional<double> number = ParseNumber(m_lineweightText);
            if (!number) {
                Refuse(IDC_STYLE_LINEWEIGHT, std::u16string(LoadString(IDS_MSG_ENTER_NUMBER)));
                return;
            }
            // Both ends are allowed, and a typed weight is kept as it is: 0.45 is not moved to a
            // standard weight.
            if (*number < 0.0 || *number > kMaxLineweight) {
                Refuse(IDC_STYLE_LINEWEIGHT,
                       FormatPositional(LoadString(IDS_MSG_ENTER_NUMBER_RANGE),
                                        {FormatNumber(0.0), FormatNumber(kMaxLineweight)}));
                return;
            }
            lineweight = *number;
        }
    }

    // With the field hidden this is the 1 set by the constructor.
    double scale = m_values.linetypeScale;
    if (m_scaleShown) {
        const std::optional<double> number = ParseNumber(m_scaleText);
        // The lower end is excluded and the upper one included: 1e-15 is refused, 1e15 accepted.
        if (!number || *number <= kMinLinetypeScale || *number > kMaxLinetypeScale) {
            Refuse(IDC_STYLE_SCALE,
                   FormatPositional(LoadString(IDS_MSG_ENTER_NUMBER_RANGE),
                                    {FormatNumber(kMinLinetypeScale),
                                     FormatNumber(kMaxLinetypeScale)}));
            return;
        }
        scale = *number;
    }

    m_values.colour = colour;
    m_values.lineweight = lineweight;
    // Without a chosen entry the linetype passed in stays in m_values.
    if (m_linetypeIndex >= 0) {
        m_values.linetype = m_linetypes[static_cast<size_t>(m_linetypeIndex)].linetype;
    }
    m_values.linetypeScale = scale;
    // Ending the dialog comes last, so the caller finds the complete set in Values().
    EndDialog(1);
}
