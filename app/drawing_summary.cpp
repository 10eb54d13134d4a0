// Writes the tables, settings and entity count of a drawing as text.
#include "app/drawing_summary.h"

#include <sstream>
#include <string>

#include "model/velmar_cad_doc.h"
#include "platform/utf16.h"

namespace {

std::string Text(const std::u16string& text) {
    return ToUtf8(text);
}

std::string OnOff(bool on) {
    return on ? "on" : "off";
}

// A layer or the settings may have no linetype, so null is a normal value here and is written as
// "(none)".
std::string NameOf(const CLinetype* linetype) {
    return linetype ? Text(linetype->name) : "(none)";
}

// The two special values are tested first, or they would be printed as plain numbers.
std::string ColourName(int16_t index) {
    if (index == kColourByLayer) return "ByLayer";
    if (index == kColourByBlock) return "ByBlock";
    return std::to_string(index);
}

// The three special values are matched exactly before anything is printed as a width; other values
// are written as millimetres. The stream's default format keeps up to six significant digits and
// drops trailing zeros, so 0.25 gives "0.25 mm" and 1.0 gives "1 mm".
std::string LineweightName(double lineweight) {
    if (lineweight == kLineweightByLayer) return "ByLayer";
    if (lineweight == kLineweightByBlock) return "ByBlock";
    if (lineweight == kLineweightDefault) return "Default";
    // A stream of its own keeps the number's format independent of the flags set on the caller's
    // stream.
    std::ostringstream text;
    text << lineweight << " mm";
    return text.str();
}

void WritePoint(std::ostream& out, const CDrawPoint& p) {
    out << '(' << p.x << ", " << p.y << ')';
}

}  // namespace

void WriteDrawingSummary(const CVelmarCADDoc& document, std::ostream& out) {
    // The headings of the three tables are written even when a table is empty, so the sections
    // stay in the same order in the output.
    out << "Linetypes:\n";
    for (const auto& entry : document.Linetypes())
        out << "  " << Text(entry.record->name) << " \"" << Text(entry.record->description)
            << "\", " << entry.record->elements().size() << " pattern elements\n";

    out << "Layers:\n";
    for (const auto& entry : document.Layers()) {
        const CLayer& layer = *entry.record;
        // The words for off and locked are added only when they apply; for other layers the line
        // ends after the lineweight.
        out << "  " << Text(layer.name) << ": colour " << ColourName(layer.GetColourIndex())
            << ", linetype " << NameOf(layer.linetype) << ", lineweight "
            << LineweightName(layer.lineweight) << (layer.IsOff() ? ", off" : "")
            << ((layer.flags & CLayer::flagLocked) ? ", locked" : "") << '\n';
    }

    out << "Text styles:\n";
    for (const auto& entry : document.TextStyles()) {
        const CTextStyle& style = *entry.record;
        out << "  " << Text(style.name) << ": font " << Text(style.FontName()) << ", height "
            << style.height << ", width factor " << style.widthFactor << ", oblique "
            << style.obliqueAngle << '\n';
    }

    // Blocks and entities are given as totals only, without names or details.
    out << "Blocks: " << document.Blocks().Count() << '\n';
    out << "Entities: " << document.Entities().CountLive() << '\n';

    const CDrawingSettings& s = document.Settings();
    // WritePoint returns nothing and cannot stand inside a chain of <<, which is why the settings
    // are written in pieces around its calls.
    out << "Settings:\n  limits ";
    WritePoint(out, s.limitsLowerLeft);
    out << " to ";
    WritePoint(out, s.limitsUpperRight);
    out << "\n  view ";
    WritePoint(out, s.viewOrigin);
    out << " size " << s.viewSize.width << " x " << s.viewSize.height << "\n  base point ";
    WritePoint(out, s.basePoint);
    // The steps are written whether or not their switches are on, so a grid step of 10 that is
    // switched off reads "grid 10 off". The current layer and text style may be null and then read
    // "(none)", as NameOf writes for a linetype.
    out << "\n  grid " << s.gridStep << ' ' << OnOff(s.gridOn) << ", snap " << s.snapStep << ' '
        << OnOff(s.snapOn) << ", object snap " << OnOff(s.objectSnapOn) << ", intersection snap "
        << OnOff(s.intersectionSnapOn) << '\n'
        << "  linetype scale " << s.linetypeScale << '\n'
        << "  current layer " << (s.layer ? Text(s.layer->name) : "(none)") << ", colour "
        << ColourName(s.colourIndex) << ", linetype " << NameOf(s.linetype) << ", lineweight "
        << LineweightName(s.lineweight) << ", text style "
        << (s.textStyle ? Text(s.textStyle->name) : "(none)") << '\n';
}
