// Undo and redo over many steps of random command sequences restore the drawing exactly: the
// bytes saved after each undo equal those saved before the step, and after each redo those
// saved after it. The sequences draw from every command that changes the drawing or the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "resources/command_table.h"
#include "tests/app/script_test.h"

namespace {

// Builds a script of random steps, each one command run, gesture or dialog's OK that changes the
// drawing or the view, with the drawing saved before each step and "check undo" after it, so that
// a step that records nothing, or more than one step, stops the script where it happened.
//
// Where things lie, so that a tap picks what the step means: the random entities keep to x 10 to
// 185, y 10 to 270; the lines a modify command works on lie at x 205 to 209, y 288 to 290 (and
// where the modify commands take them); the corners Chamfer cuts at x 170 to 190, y 270 to 290;
// the lines Match Properties starts from at x 205 to 209, y 275. The view is back at the whole
// sheet after every view step, so taps in drawing units always lie on the view.
class CReplayScript {
public:
    // One kind of step: the command it draws from (as scripts name it) and what makes it.
    struct CKind {
        const char* command;
        const char* label;
        void (CReplayScript::*make)();
    };
    static const std::vector<CKind>& Kinds();

    CReplayScript(unsigned seed, size_t levels) : m_random(seed), m_levels(levels) {}

    // steps random steps; with everyKind, then each kind once in a random order.
    std::string Build(size_t steps, bool everyKind) {
        m_text = "undo-levels " + std::to_string(m_levels) + "\n";
        while (m_steps < steps) Make(Kinds()[Pick(Kinds().size())]);
        if (everyKind) {
            std::vector<CKind> kinds = Kinds();
            std::shuffle(kinds.begin(), kinds.end(), m_random);
            for (const CKind& kind : kinds) Make(kind);
        }
        m_text += "save-as b" + std::to_string(m_steps) + ".NorvoDWG\n";
        const size_t back = std::min(m_steps, m_levels);
        for (size_t i = m_steps; i-- > m_steps - back;) {
            m_text += "command undo\nsave-as u" + std::to_string(i) + ".NorvoDWG\n";
            m_text += "check same-file b" + std::to_string(i) + ".NorvoDWG u" +
                      std::to_string(i) + ".NorvoDWG\n";
        }
        m_text += "check undo 0 " + std::to_string(back) + "\n";
        for (size_t i = m_steps - back; i < m_steps; ++i) {
            m_text += "command redo\nsave-as r" + std::to_string(i) + ".NorvoDWG\n";
            m_text += "check same-file b" + std::to_string(i + 1) + ".NorvoDWG r" +
                      std::to_string(i) + ".NorvoDWG\n";
        }
        return m_text;
    }

private:
    void Make(const CKind& kind) {
        m_text += "# " + std::string(kind.label) + "\n";
        (this->*kind.make)();
    }
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }
    static std::string At(double x, double y) {
        const auto number = [](double v) {
            std::string text = std::to_string(v);
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
            return text;
        };
        return number(x) + " " + number(y);
    }
    // A point on the grid snap's 2.5 steps in the random entities' part of the sheet, leaving
    // room for the offsets the drawing steps add.
    void NewPoint() {
        m_x = 10 + 5 * static_cast<double>(Pick(30));
        m_y = 10 + 5 * static_cast<double>(Pick(50));
    }
    std::string Tap(double dx = 0, double dy = 0) const {
        return "tap " + At(m_x + dx, m_y + dy) + "\n";
    }
    void Step(const std::string& text) {
        m_text += "save-as b" + std::to_string(m_steps) + ".NorvoDWG\n" + text;
        ++m_steps;
        m_text += "check undo " + std::to_string(std::min(m_steps, m_levels)) + " 0\n";
    }

    // The drawing commands.
    void Line() {
        NewPoint();
        const std::string a = Tap();
        NewPoint();
        Step("command line\n" + a + Tap() + "button stop\n");
    }
    void ArcCentre() {
        NewPoint();
        Step("command arc-center-start-end\n" + Tap() + Tap(10, 0) + Tap(0, 10) + "button stop\n");
    }
    void ArcThreePoints() {
        NewPoint();
        Step("command arc-3-points\n" + Tap() + Tap(10, 10) + Tap(20, 0) + "button stop\n");
    }
    void CircleRadius() {
        NewPoint();
        Step("command circle-radius\n" + Tap() + Tap(5.0 * double(1 + Pick(2)), 0) +
             "button stop\n");
    }
    void CircleDiameter() {
        NewPoint();
        Step("command circle-diameter\n" + Tap() + Tap(10, 0) + "button stop\n");
    }
    void CircleThreePoints() {
        NewPoint();
        Step("command circle-3-points\n" + Tap() + Tap(10, 10) + Tap(20, 0) + "button stop\n");
    }
    void EllipseCentre() {
        NewPoint();
        Step("command ellipse-center-axis\n" + Tap() + Tap(10, 0) + Tap(0, 5) +
             "button default\nbutton default\nbutton stop\n");
    }
    void EllipseAxis() {
        NewPoint();
        Step("command ellipse-axis\n" + Tap() + Tap(20, 0) + Tap(10, 5) +
             "button default\nbutton default\nbutton stop\n");
    }
    void Polyline() {
        NewPoint();
        // Now and then with widths from the options panel.
        const std::string widths =
            Pick(2) ? "polyline-options start 1 end 2\nbutton dialog\n" : std::string();
        Step("command polyline\n" + Tap() + widths + Tap(10, 5) + Tap(20, 0) + "button default\n");
    }
    void Rectangle() {
        NewPoint();
        static const char* const kCorners[] = {"simple", "chamfer 1 1", "fillet 1"};
        Step("command rectangle\nrectangle-options 0 " + std::string(kCorners[Pick(3)]) +
             "\nbutton dialog\n" + Tap() + Tap(15, 10) + "button stop\n");
    }
    void Donut() {
        NewPoint();
        Step("donut-options 2 6\ncommand donut\n" + Tap() + "button stop\n");
    }
    void Solid() {
        NewPoint();
        Step("command solid\n" + Tap() + Tap(10, 0) + Tap(0, 10) + Tap(10, 10) + "button stop\n");
    }
    void Trace() {
        NewPoint();
        Step("command trace\n" + Tap() + Tap(0, 2.5) + Tap(20, 5) + "button stop\n");
    }
    void FreeLine() {
        NewPoint();
        Step("command free-line\nstroke " + At(m_x, m_y) + " " + At(m_x + 5, m_y + 5) + " " +
             At(m_x + 10, m_y) + "\nbutton stop\n");
    }
    void Text() {
        NewPoint();
        Step("text-dialog T" + std::to_string(m_steps) + " height 5 rotation 0\ncommand text\n" +
             Tap() + "button stop\n");
    }
    // The first insert brings the symbol into the drawing as a block; later ones take either.
    void Insert() {
        NewPoint();
        const std::string dialog =
            m_hasBlock && Pick(2) ? "block-dialog block Resistor scale-x 1 scale-y 1 rotation 0\n"
                                  : "symbol-dialog library Electrical select Resistor\n"
                                    "block-dialog scale-x 1 scale-y 1 rotation 0\n";
        Step(dialog + "command insert\n" + Tap() + "button stop\n");
        m_hasBlock = true;
    }
    void Chamfer() {
        const double y = 270 + 10 * static_cast<double>(m_steps % 2);
        Step("command line\ntap " + At(170, y) + "\ntap " + At(190, y) + "\ntap " +
             At(190, y + 7.5) + "\nbutton stop\n");
        Step("chamfer-options 2 2\ncommand chamfer\ntap " + At(175, y) + "\ntap " +
             At(190, y + 5) + "\nbutton stop\n");
    }

    // The modify commands, each on a line drawn where nothing else lies (the pick point is its
    // own).
    void Modify(const std::string& command) {
        const std::string y = std::to_string(290 - m_steps % 3);
        const std::string pick = "tap 207 " + y + "\nbutton default\n";
        Step("command line\ntap 205 " + y + "\ntap 209 " + y + "\nbutton stop\n");
        if (command == "erase") Step("command erase\n" + pick);
        if (command == "move") Step("command move\n" + pick + "tap 100 100\ntap 20 95\n");
        if (command == "copy")
            Step("command copy\n" + pick + "tap 150 100\ntap 20 90\nbutton stop\n");
        if (command == "rotate")
            Step("answer no\ncommand rotate\n" + pick + "tap 207 " + y + "\ntap 207 200\n");
        if (command == "scale")
            Step("command scale\n" + pick + "tap 207 " + y + "\ntap 210 " + y + "\n");
        if (command == "mirror")
            Step("answer no\ncommand mirror\n" + pick + "tap 0 200\ntap 200 200\n");
        if (command == "send-to-back") Step("command send-to-back\n" + pick);
        if (command == "bring-to-front") Step("command bring-to-front\n" + pick);
        if (command == "select-window") {
            // The first default goes back to single picks, the second ends the selection.
            Step("command erase\ncommand select-window\ntap 202.5 285\ntap 212.5 292.5\n"
                 "button default\nbutton default\n");
        }
    }
    void Erase() { Modify("erase"); }
    void Move() { Modify("move"); }
    void Copy() { Modify("copy"); }
    void Rotate() { Modify("rotate"); }
    void Scale() { Modify("scale"); }
    void Mirror() { Modify("mirror"); }
    void SendToBack() { Modify("send-to-back"); }
    void BringToFront() { Modify("bring-to-front"); }
    void SelectWindow() { Modify("select-window"); }
    // A line of another colour, whose properties then go to a modify command's line.
    void MatchProperties() {
        const std::string y = std::to_string(290 - m_steps % 3);
        Step("command line\ntap 205 " + y + "\ntap 209 " + y + "\nbutton stop\n");
        Step("line-style-dialog colour " + std::to_string(1 + m_steps % 250) +
             "\ncommand line-type\n");
        Step("command line\ntap 205 275\ntap 209 275\nbutton stop\n");
        Step("command match-properties\ntap 207 275\ntap 207 " + y + "\nbutton stop\n");
    }

    // The view: each change is a step, and Zoom All after it brings the whole sheet back.
    void View(const std::string& change) {
        Step(change);
        Step("command zoom-all\n");
    }
    static constexpr const char* kZoomIn = "command zoom-in\ntap 60 60\nbutton stop\n";
    void ZoomAll() { View(kZoomIn); }
    void ZoomIn() { View(kZoomIn); }
    void ZoomOut() {
        Step(kZoomIn);
        View("command zoom-out\ntap 60 60\nbutton stop\n");
    }
    void ZoomInOut() {
        Step(kZoomIn);
        View("command zoom-in-out\ntap 60 60\nbutton stop\n");
    }
    void ZoomWindow() { View("command zoom-window\ntap 40 40\ntap 120 160\n"); }
    // With a line first, so that there is something to fit the view to.
    void ZoomExtents() {
        Line();
        View("command zoom-extents\n");
    }
    void Wheel() { View("wheel 60 60 " + std::to_string(1 + Pick(3)) + "\n"); }
    void Pinch() { View("pinch 60 60 1.5\n"); }
    void Pan() {
        Step(kZoomIn);
        View("pan 10 -15\n");
    }

    // The switches, each toggled twice, so that object and intersection snap never move the
    // taps of later steps.
    void Switch(const std::string& command) {
        Step(command);
        Step(command);
    }
    void Grid() { Switch("command grid\n"); }
    void Snap() { Switch("command snap\n"); }
    void ObjectSnap() { Switch("command object-snap\n"); }
    void IntersectionSnap() { Switch("command intersection-snap\n"); }
    void Palette() { Switch("palette grid\ncommand command-palette\n"); }

    // The dialogs.
    void DrawingSettings() {
        Step("settings-dialog grid " + std::to_string(1 + m_steps % 97) +
             "\ncommand drawing-settings\n");
    }
    // The base point with the settings it posts, taken or cancelled, in one step.
    void InsertionBase() {
        NewPoint();
        const std::string answer = Pick(2) ? "settings-dialog snap 5\n" : "dialog cancel\n";
        Step(answer + "command insertion-base\n" + Tap());
    }
    std::string NewLayerName() { return "L" + std::to_string(m_steps); }
    // The layer table as the steps left it, so that a rename or deletion the dialog ignored
    // fails here rather than passing as a step that changed something else.
    void CheckLayers() {
        m_text += "check table layers 0";
        for (const std::string& name : m_layers) m_text += " " + name;
        for (const std::string& name : m_emptyLayers) m_text += " " + name;
        m_text += "\n";
    }
    void NewLayer() {
        const std::string name = NewLayerName();
        if (Pick(2)) {
            Step("layer-dialog new " + name + " current " + name + "\ncommand layers\n");
            m_layers.push_back(name);
            CheckLayers();
        } else {
            // Left empty: a layer a later step can delete.
            Step("layer-dialog new " + name + "\ncommand layers\n");
            m_emptyLayers.push_back(name);
            CheckLayers();
        }
    }
    void RenameLayer() {
        if (m_layers.empty() && m_emptyLayers.empty()) NewLayer();
        std::vector<std::string>& list = m_layers.empty() ? m_emptyLayers : m_layers;
        std::string& name = list[Pick(list.size())];
        const std::string renamed = "R" + std::to_string(m_steps);
        Step("layer-dialog select " + name + " rename " + renamed + "\ncommand layers\n");
        name = renamed;
        CheckLayers();
    }
    void DeleteLayer() {
        if (m_emptyLayers.empty()) {
            const std::string name = NewLayerName();
            Step("layer-dialog new " + name + "\ncommand layers\n");
            m_emptyLayers.push_back(name);
        }
        const size_t i = Pick(m_emptyLayers.size());
        Step("layer-dialog delete " + m_emptyLayers[i] + "\ncommand layers\n");
        m_emptyLayers.erase(m_emptyLayers.begin() + static_cast<std::ptrdiff_t>(i));
        CheckLayers();
    }
    void TextStyles() {
        Step("style-dialog name S" + std::to_string(m_steps) + " new\ncommand text-styles\n");
    }
    void LineType() {
        static const char* const kFields[] = {"colour 3", "weight 0.5", "scale 2",
                                              "linetype CONTINUOUS colour by-layer"};
        Step("line-style-dialog " + std::string(kFields[Pick(4)]) + "\ncommand line-type\n");
    }

    std::mt19937 m_random;
    size_t m_levels;
    size_t m_steps = 0;
    std::string m_text;
    double m_x = 0;
    double m_y = 0;
    bool m_hasBlock = false;
    // Layers made by the steps: in use or current, and left empty.
    std::vector<std::string> m_layers;
    std::vector<std::string> m_emptyLayers;
};

const std::vector<CReplayScript::CKind>& CReplayScript::Kinds() {
    using R = CReplayScript;
    static const std::vector<CKind> kinds = {
        {"line", "line", &R::Line},
        {"arc-center-start-end", "arc-center-start-end", &R::ArcCentre},
        {"arc-3-points", "arc-3-points", &R::ArcThreePoints},
        {"circle-radius", "circle-radius", &R::CircleRadius},
        {"circle-diameter", "circle-diameter", &R::CircleDiameter},
        {"circle-3-points", "circle-3-points", &R::CircleThreePoints},
        {"ellipse-center-axis", "ellipse-center-axis", &R::EllipseCentre},
        {"ellipse-axis", "ellipse-axis", &R::EllipseAxis},
        {"polyline", "polyline", &R::Polyline},
        {"rectangle", "rectangle", &R::Rectangle},
        {"donut", "donut", &R::Donut},
        {"solid", "solid", &R::Solid},
        {"trace", "trace", &R::Trace},
        {"free-line", "free-line", &R::FreeLine},
        {"text", "text", &R::Text},
        {"insert", "insert", &R::Insert},
        {"chamfer", "chamfer", &R::Chamfer},
        {"erase", "erase", &R::Erase},
        {"move", "move", &R::Move},
        {"copy", "copy", &R::Copy},
        {"rotate", "rotate", &R::Rotate},
        {"scale", "scale", &R::Scale},
        {"mirror", "mirror", &R::Mirror},
        {"send-to-back", "send-to-back", &R::SendToBack},
        {"bring-to-front", "bring-to-front", &R::BringToFront},
        {"select-window", "select-window", &R::SelectWindow},
        {"match-properties", "match-properties", &R::MatchProperties},
        {"zoom-all", "zoom-all", &R::ZoomAll},
        {"zoom-in", "zoom-in", &R::ZoomIn},
        {"zoom-out", "zoom-out", &R::ZoomOut},
        {"zoom-in-out", "zoom-in-out", &R::ZoomInOut},
        {"zoom-window", "zoom-window", &R::ZoomWindow},
        {"zoom-extents", "zoom-extents", &R::ZoomExtents},
        {"", "wheel", &R::Wheel},
        {"", "pinch", &R::Pinch},
        {"", "pan", &R::Pan},
        {"grid", "grid", &R::Grid},
        {"snap", "snap", &R::Snap},
        {"object-snap", "object-snap", &R::ObjectSnap},
        {"intersection-snap", "intersection-snap", &R::IntersectionSnap},
        {"command-palette", "command-palette", &R::Palette},
        {"drawing-settings", "drawing-settings", &R::DrawingSettings},
        {"insertion-base", "insertion-base", &R::InsertionBase},
        {"layers", "layers new", &R::NewLayer},
        {"layers", "layers rename", &R::RenameLayer},
        {"layers", "layers delete", &R::DeleteLayer},
        {"text-styles", "text-styles", &R::TextStyles},
        {"line-type", "line-type", &R::LineType},
    };
    return kinds;
}

// The commands that change neither the drawing nor the view as an undo step: the prompt bar's
// and dialogs' keys (parts of other commands' steps), undo itself, the file and program
// commands (which start, replace or leave the drawing, or write it elsewhere) and help.
const std::set<std::string> kNoUndoStep = {
    "ok",        "cancel",         "on-screen",   "dialog",      "enter-default", "stop",
    "undo",      "redo",           "new",         "open",        "save",          "save-as",
    "print",     "export-page",    "save-as-symbol", "edit-symbol", "send-mail",  "rename-move",
    "about",     "exit",           "help-contents", "this-is",   "contact-us",
};

// The script's lines before the one the program stopped at ("test.script:N:" in err), to show
// which steps led there.
std::string LinesBefore(const std::string& script, const std::string& err) {
    const size_t at = err.find(".script:");
    if (at == std::string::npos) return {};
    const size_t line = std::stoul(err.substr(at + 8));
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = script.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(script.substr(start, end - start));
    std::string shown;
    for (size_t i = line > 16 ? line - 16 : 0; i < std::min(line, lines.size()); ++i)
        shown += std::to_string(i + 1) + ": " + lines[i] + "\n";
    return shown;
}

using UndoReplay = CScriptTest;

TEST_F(UndoReplay, UndoAndRedoOfRandomSequencesRestoreTheSavedBytes) {
    // More steps than levels: the oldest go, and the last ones come back exactly. The last
    // cases take every kind of step once after their random ones, all within their levels.
    struct Case {
        unsigned seed;
        size_t levels;
        size_t steps;
        bool everyKind;
    };
    for (const Case& c : {Case{1, 100, 110, false}, Case{2, 100, 60, false}, Case{3, 1, 12, false},
                          Case{4, 5, 30, false}, Case{5, 10000, 20, true}, Case{6, 200, 0, true}}) {
        std::string err;
        const std::string script = CReplayScript(c.seed, c.levels).Build(c.steps, c.everyKind);
        EXPECT_EQ(Run(script, err), 0)
            << "seed " << c.seed << "\n" << err << LinesBefore(script, err);
    }
}

// A command added to the table must join the random sequences, or be said to make no step.
TEST(UndoReplayKinds, EveryCommandThatMakesAnUndoStepIsDrawnFrom) {
    std::set<std::string> drawn;
    for (const CReplayScript::CKind& kind : CReplayScript::Kinds()) drawn.insert(kind.command);
    for (const CommandRecord& record : CommandRecords()) {
        if (record.scriptName.empty()) continue;
        const std::string name(record.scriptName);
        EXPECT_NE(drawn.count(name) + kNoUndoStep.count(name), 0u)
            << name << " is neither drawn from nor said to make no undo step";
        EXPECT_FALSE(drawn.count(name) && kNoUndoStep.count(name)) << name;
    }
}

}  // namespace
