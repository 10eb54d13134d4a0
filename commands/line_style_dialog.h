// The line style dialog: a linetype, a colour, a lineweight and a linetype scale, for the
// drawing's current properties (the Line Type/Width/Color command) and for one layer (the
// layer dialog's cells). The dialog edits a set of values and hands it back; the caller applies
// it and brings a linetype of the definition file into the drawing with AdoptLinetype.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commands/colour_picker.h"
#include "commands/keypad_dialog.h"
#include "model/property_markers.h"

class CDrawingSettings;
class CLayer;
class CLinetype;
class CLinetypeTable;
class CVelmarCADDoc;
class CVelmarCADView;

inline constexpr std::string_view kHelpLineStyle = "change_current_line_type";

// What the caller may forbid: the ByLayer and ByBlock choices of the colour, of the linetype,
// of the lineweight. A layer forbids all three.
inline constexpr unsigned kNoByColour = 1;
inline constexpr unsigned kNoByLinetype = 2;
inline constexpr unsigned kNoByLineweight = 4;
inline constexpr unsigned kLayerRestrictions = kNoByColour | kNoByLinetype | kNoByLineweight;

// The ranges OK holds the numbers to. Weights beyond the list's largest have no standard
// weight to be written as; a scale beyond 1e15 makes dash offsets that lose their fractions.
inline constexpr double kMaxLineweight = 2.11;
inline constexpr double kMinLinetypeScale = 1e-15;
inline constexpr double kMaxLinetypeScale = 1e15;

// The values the dialog edits. A linetype scale of 0 hides the scale field (a layer has none).
struct CLineStyleValues {
    int16_t colour = kColourByLayer;  // 1 to 255, or a marker
    double lineweight = kLineweightByLayer;
    const CLinetype* linetype = nullptr;
    double linetypeScale = 0.0;

    // The drawing's current properties and linetype scale.
    static CLineStyleValues Current(const CDrawingSettings& settings);
    // A layer's colour, linetype and lineweight, without a scale.
    static CLineStyleValues OfLayer(const CLayer& layer);
    bool operator==(const CLineStyleValues&) const = default;
};

// An entry of the linetype list: its text and the linetype it stands for.
struct CLinetypeChoice {
    std::u16string text;
    const CLinetype* linetype;
};

// An entry of the lineweight list: its text and its weight in millimetres or a marker.
struct CLineweightChoice {
    std::u16string text;
    double lineweight;
};

class CLineStyleDialog : public CKeypadDialog {
public:
    // table: the drawing's linetypes; fileLinetypes: those of the definition file, which the
    // dialog keeps (the chosen one lives as long as the dialog); highResolution: the picker's
    // size.
    CLineStyleDialog(const CLinetypeTable& table,
                     std::vector<std::unique_ptr<CLinetype>> fileLinetypes,
                     const CLineStyleValues& values, unsigned restrictions, bool highResolution);
    ~CLineStyleDialog() override;

    unsigned TemplateId() const override;
    // OK: the colour field, when not empty, an integer 1 to 255; the lineweight a list text or
    // a number from 0 to kMaxLineweight; the scale, when shown, a number in its range. A
    // refusal leaves its message and the control to focus, and the dialog open.
    void OnOK() override;

    // The linetype list and the entry chosen; -1 when none holds the linetype passed in, which
    // OK then keeps.
    const std::vector<CLinetypeChoice>& Linetypes() const { return m_linetypes; }
    int LinetypeIndex() const { return m_linetypeIndex; }
    void ChooseLinetype(int index);

    // The lineweight list (a weight passed in that no entry holds gets an entry of its own) and
    // the entry chosen; the text is the list's, or what a script typed.
    const std::vector<CLineweightChoice>& Lineweights() const { return m_lineweights; }
    int LineweightIndex() const { return m_lineweightIndex; }
    void ChooseLineweight(int index);
    const std::u16string& LineweightText() const { return m_lineweightText; }
    void SetLineweightText(std::u16string text);

    // The scale field, hidden when the values came without a scale.
    bool ScaleShown() const { return m_scaleShown; }
    static const std::array<std::u16string_view, 6>& ScaleChoices();
    const std::u16string& ScaleText() const { return m_scaleText; }
    void SetScaleText(std::u16string text) { m_scaleText = std::move(text); }

    // The colour: its field, the two check boxes (disabled with kNoByColour) and the picker.
    const std::u16string& ColourText() const { return m_colourText; }
    void SetColourText(std::u16string text) { m_colourText = std::move(text); }
    bool ByLayerChecked() const { return m_colour == kColourByLayer; }
    bool ByBlockChecked() const { return m_colour == kColourByBlock; }
    bool ByChecksEnabled() const { return (m_restrictions & kNoByColour) == 0; }
    void CheckByLayer();
    void CheckByBlock();
    // A tap on the picker, in its pixels: a colour under it becomes the colour. True then.
    bool TapPicker(int x, int y);
    const CColourPicker& Picker() const { return m_picker; }
    // The colour field lost the focus: text in it is read and checked, and the picker shows
    // it; false (with the message) when it is not a colour.
    bool LeaveColourField();

    // After OK: the values chosen; without the scale field the scale is 1.
    const CLineStyleValues& Values() const { return m_values; }
    // The control a refusal puts the focus in; 0 when none was refused.
    unsigned RefusedControl() const { return m_refusedControl; }

private:
    void Refuse(unsigned controlId, std::u16string message);
    // The colour field's number, or the refusal's message.
    std::optional<int16_t> ReadColour();
    void ShowColour();

    std::vector<std::unique_ptr<CLinetype>> m_fileLinetypes;
    CLineStyleValues m_values;
    unsigned m_restrictions;
    std::vector<CLinetypeChoice> m_linetypes;
    int m_linetypeIndex = -1;
    std::vector<CLineweightChoice> m_lineweights;
    int m_lineweightIndex = -1;
    std::u16string m_lineweightText;
    bool m_scaleShown;
    std::u16string m_scaleText;
    int16_t m_colour;
    std::u16string m_colourText;
    CColourPicker m_picker;
    unsigned m_refusedControl = 0;
};

// The linetype of the drawing that stands for linetype: a shared one itself, one of the table
// by its name, otherwise a copy entered into the table and recorded in the open undo step.
CLinetype* AdoptLinetype(CVelmarCADDoc& document, const CLinetype& linetype);

// Line Type/Width/Color: the dialog for the current properties; OK sets them as one undo step
// (joining a running command's step), Cancel and an OK that changes nothing leave the drawing
// and its undo alone.
void ChangeLineStyle(CVelmarCADView& view);
