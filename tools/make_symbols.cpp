// Writes the starter symbol catalogue that is installed with the program, every symbol a
// drawing made here through the model:
//   norvocad_make_symbols FOLDER
// FOLDER gets the libraries Fasteners, Electrical and Architecture, and a title block among
// the catalogue's own symbols. Each symbol's insertion point is the drawing's origin, and its
// sheet and view fit it, so that it opens ready to edit.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <system_error>
#include <utility>
#include <vector>

#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/draw_box.h"
#include "model/line_entity.h"
#include "model/process_state.h"
#include "model/text_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/console_prompts.h"

namespace fs = std::filesystem;

namespace {

constexpr double kPi = std::numbers::pi;

// One symbol drawing: lines, circles, arcs and texts on layer "0" in its colour.
class CSymbolDrawing {
public:
    CSymbolDrawing() { m_doc.OnNewDocument(); }

    void Line(double x1, double y1, double x2, double y2) {
        m_doc.Add(std::make_unique<CLineEntity>(x1, y1, x2, y2, m_doc.Settings()));
    }
    // Lines through the points in turn; closed back to the first when asked.
    void Lines(const std::vector<CDrawPoint>& points, bool closed) {
        for (size_t i = 0; i + 1 < points.size(); ++i)
            Line(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
        if (closed && points.size() > 2)
            Line(points.back().x, points.back().y, points.front().x, points.front().y);
    }
    void Rectangle(double x1, double y1, double x2, double y2) {
        Lines({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, true);
    }
    void Circle(double x, double y, double radius) {
        m_doc.Add(std::make_unique<CCircleEntity>(CDrawPoint(x, y), radius, m_doc.Settings()));
    }
    // Counter-clockwise from start to end, in radians.
    void Arc(double x, double y, double radius, double start, double end) {
        m_doc.Add(std::make_unique<CArcEntity>(CDrawPoint(x, y), radius, start, end,
                                               m_doc.Settings()));
    }
    void Text(double x, double y, double height, const char16_t* text) {
        m_doc.Add(std::make_unique<CTextEntity>(CDrawPoint(x, y), height, 0.0, 1.0, 0.0, text,
                                                m_doc.Settings()));
    }
    // A regular polygon of corners around (x, y), the first at angle.
    void Polygon(double x, double y, double radius, int corners, double angle) {
        std::vector<CDrawPoint> points;
        for (int i = 0; i < corners; ++i) {
            const double a = angle + 2 * kPi * i / corners;
            points.push_back({x + radius * std::cos(a), y + radius * std::sin(a)});
        }
        Lines(points, true);
    }

    // Fits the sheet and the view around what was drawn, with a tenth of its size around it.
    bool Save(const fs::path& path) {
        CDrawBox box;
        if (m_doc.Entities().GetExtents(box)) {
            const CDrawPoint size = box.max - box.min;
            const double margin = std::max(size.x, size.y) * 0.1;
            CDrawingSettings& settings = m_doc.Settings();
            settings.limitsLowerLeft = box.min - CDrawPoint(margin, margin);
            settings.limitsUpperRight = box.max + CDrawPoint(margin, margin);
            settings.viewOrigin = settings.limitsLowerLeft;
            settings.viewSize = {settings.limitsUpperRight.x - settings.limitsLowerLeft.x,
                                 settings.limitsUpperRight.y - settings.limitsLowerLeft.y};
        }
        CConsolePrompts prompts;
        return m_doc.OnSaveDocument(path, prompts);
    }

private:
    CVelmarCADDoc m_doc;
};

// Fasteners and bearings, in millimetres, seen from above or in section.
void HexBolt(CSymbolDrawing& d) {  // M10, top view: head across flats 16
    d.Polygon(0, 0, 16 / std::sqrt(3.0), 6, 0);
    d.Circle(0, 0, 8);
    d.Circle(0, 0, 5);
}
void HexNut(CSymbolDrawing& d) {  // M10, top view
    d.Polygon(0, 0, 16 / std::sqrt(3.0), 6, kPi / 6);
    d.Circle(0, 0, 8);
    d.Arc(0, 0, 5, 0, 1.5 * kPi);  // the thread's outer line, three quarters round
    d.Circle(0, 0, 4.25);
}
void Washer(CSymbolDrawing& d) {  // M10
    d.Circle(0, 0, 10);
    d.Circle(0, 0, 5.3);
}
void SocketScrew(CSymbolDrawing& d) {  // M8 cap screw, top view
    d.Circle(0, 0, 6.5);
    d.Polygon(0, 0, 6 / std::sqrt(3.0), 6, 0);
}
void BallBearing(CSymbolDrawing& d) {  // 6204 in section: bore 20, outside 47, width 14
    d.Rectangle(-7, 10, 7, 23.5);
    d.Rectangle(-7, -23.5, 7, -10);
    for (const double y : {16.75, -16.75}) {
        d.Circle(0, y, 3.9);
        d.Line(-7, y + (y > 0 ? 3 : -3), 7, y + (y > 0 ? 3 : -3));
    }
    d.Line(-10, 0, 10, 0);  // the axis
}

// Electrical symbols on a 2.5 mm grid, connections at both ends on the x axis.
void Resistor(CSymbolDrawing& d) {
    d.Line(-10, 0, -5, 0);
    d.Rectangle(-5, -2, 5, 2);
    d.Line(5, 0, 10, 0);
}
void Capacitor(CSymbolDrawing& d) {
    d.Line(-10, 0, -1, 0);
    d.Line(-1, -4, -1, 4);
    d.Line(1, -4, 1, 4);
    d.Line(1, 0, 10, 0);
}
void Diode(CSymbolDrawing& d) {
    d.Line(-10, 0, -3, 0);
    d.Lines({{-3, -3}, {3, 0}, {-3, 3}}, true);
    d.Line(3, -3, 3, 3);
    d.Line(3, 0, 10, 0);
}
void Lamp(CSymbolDrawing& d) {
    d.Line(-10, 0, -4, 0);
    d.Circle(0, 0, 4);
    const double c = 4 / std::sqrt(2.0);
    d.Line(-c, -c, c, c);
    d.Line(-c, c, c, -c);
    d.Line(4, 0, 10, 0);
}
void Switch(CSymbolDrawing& d) {
    d.Line(-10, 0, -4, 0);
    d.Line(-4, 0, 4, 4);
    d.Line(4, 0, 10, 0);
}
void Ground(CSymbolDrawing& d) {
    d.Line(0, 0, 0, -5);
    d.Line(-4, -5, 4, -5);
    d.Line(-2.5, -6.5, 2.5, -6.5);
    d.Line(-1, -8, 1, -8);
}
void Battery(CSymbolDrawing& d) {
    d.Line(-10, 0, -1, 0);
    d.Line(-1, -4, -1, 4);
    d.Line(1, -2, 1, 2);
    d.Line(1, 0, 10, 0);
}

// Plan symbols in millimetres: openings along the x axis, a wall 100 thick below it.
void Door(CSymbolDrawing& d) {  // 900 single leaf, hinged at the left
    d.Line(0, 0, 0, 900);
    d.Arc(0, 0, 900, 0, kPi / 2);
    d.Line(0, 0, 0, -100);
    d.Line(900, 0, 900, -100);
}
void DoubleDoor(CSymbolDrawing& d) {  // 1600, two leaves of 800
    d.Line(0, 0, 0, 800);
    d.Arc(0, 0, 800, 0, kPi / 2);
    d.Line(1600, 0, 1600, 800);
    d.Arc(1600, 0, 800, kPi / 2, kPi);
    d.Line(0, 0, 0, -100);
    d.Line(1600, 0, 1600, -100);
}
void Window(CSymbolDrawing& d) {  // 1200 in a wall of 100
    d.Rectangle(0, -100, 1200, 0);
    d.Line(0, -40, 1200, -40);
    d.Line(0, -60, 1200, -60);
}
void Column(CSymbolDrawing& d) {  // 300 x 300 with its cross
    d.Rectangle(-150, -150, 150, 150);
    d.Line(-150, -150, 150, 150);
    d.Line(-150, 150, 150, -150);
}

// A title block of 180 x 32 for the lower right corner of an A4 sheet.
void TitleBlock(CSymbolDrawing& d) {
    d.Rectangle(0, 0, 180, 32);
    d.Line(0, 16, 180, 16);
    d.Line(110, 0, 110, 32);
    d.Line(145, 0, 145, 16);
    d.Line(110, 8, 180, 8);
    d.Text(2, 27, 2.5, u"Title");
    d.Text(2, 11, 2.5, u"Company");
    d.Text(112, 27, 2.5, u"Drawing no.");
    d.Text(112, 11, 2.5, u"Drawn");
    d.Text(112, 3, 2.5, u"Date");
    d.Text(147, 11, 2.5, u"Scale");
    d.Text(147, 3, 2.5, u"Sheet");
}

struct CSymbol {
    const char* library;  // empty: the catalogue's own
    const char* name;
    void (*draw)(CSymbolDrawing&);
};

const CSymbol kSymbols[] = {
    {"Fasteners", "Hex bolt M10", HexBolt},
    {"Fasteners", "Hex nut M10", HexNut},
    {"Fasteners", "Washer M10", Washer},
    {"Fasteners", "Socket screw M8", SocketScrew},
    {"Fasteners", "Ball bearing 6204", BallBearing},
    {"Electrical", "Resistor", Resistor},
    {"Electrical", "Capacitor", Capacitor},
    {"Electrical", "Diode", Diode},
    {"Electrical", "Lamp", Lamp},
    {"Electrical", "Switch", Switch},
    {"Electrical", "Ground", Ground},
    {"Electrical", "Battery", Battery},
    {"Architecture", "Door 900", Door},
    {"Architecture", "Double door 1600", DoubleDoor},
    {"Architecture", "Window 1200", Window},
    {"Architecture", "Column 300", Column},
    {"", "Title block A4", TitleBlock},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    // The texts' line spacing is the font's, which lies in the build.
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    for (const CSymbol& symbol : kSymbols) {
        const fs::path library = folder / symbol.library;
        std::error_code error;
        fs::create_directories(library, error);
        CSymbolDrawing drawing;
        symbol.draw(drawing);
        if (!drawing.Save(library / (std::string(symbol.name) + ".NorvoDWG"))) return 1;
    }
    return 0;
}
