// Every drafting command the palette, the Drawing menu and the main toolbar offer, run in a
// script as a user runs it: each must be enabled on a drawing with entities and do its work,
// which the row's checks see; a command offered without a row fails.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/command_palette.h"
#include "app/script_runner.h"
#include "app/toolbar_model.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "tests/app/script_test.h"

namespace {

// The offered commands: every palette cell, the Drawing menu's items and the toolbar's buttons.
std::set<unsigned> OfferedCommands() {
    std::set<unsigned> ids;
    for (const unsigned id : PaletteLayout(PaletteOrientation::landscape).commands) ids.insert(id);
    const std::function<void(const MenuItem&)> collect = [&](const MenuItem& item) {
        if (item.items.empty()) ids.insert(item.command);
        for (const MenuItem& child : item.items) collect(child);
    };
    collect(FindSoftKeyBar(IDR_MENUBAR_DRAWING)->left);
    const CToolbarModel toolbar;
    for (const CToolbarButton& button : toolbar.Buttons()) ids.insert(button.command);
    ids.erase(0);
    return ids;
}

// A corner of two lines, (20, 20) to (100, 20) to (100, 80), saved: the modify commands and
// Chamfer have something to work on, and "check modified" sees any change after it.
const std::string kCorner =
    "command line\ntap 20 20\ntap 100 20\ntap 100 80\nbutton stop\ncheck entities 2\n"
    "save-as corner.NorvoDWG\ncheck modified no\n";

struct Row {
    // Answers given before the command starts (its first dialog's).
    const char* before;
    // What the user does once it runs, and the checks that see its work.
    const char* after;
};

constexpr const char* kZoomedIn = "command zoom-in\ntap 60 60\nbutton stop\n";

// By script name.
const std::map<std::string, Row> kRows = {
    {"line", {"", "tap 20 100\ntap 60 100\nbutton stop\ncheck entities 3\ncheck entity 2 line 20 100 60 100\n"}},
    {"arc-center-start-end", {"", "tap 60 120\ntap 80 120\ntap 60 140\nbutton stop\ncheck entity 2 arc\n"}},
    {"arc-3-points", {"", "tap 40 120\ntap 60 140\ntap 80 120\nbutton stop\ncheck entity 2 arc\n"}},
    {"circle-radius", {"", "tap 60 120\ntap 80 120\nbutton stop\ncheck entity 2 circle 60 120 20\n"}},
    {"circle-diameter", {"", "tap 40 120\ntap 80 120\nbutton stop\ncheck entity 2 circle 60 120 20\n"}},
    {"circle-3-points", {"", "tap 40 120\ntap 60 140\ntap 80 120\nbutton stop\ncheck entity 2 circle 60 120 20\n"}},
    {"ellipse-center-axis", {"", "tap 60 120\ntap 90 120\ntap 60 130\nbutton default\nbutton default\nbutton stop\ncheck entity 2 ellipse\n"}},
    {"ellipse-axis", {"", "tap 30 120\ntap 90 120\ntap 60 130\nbutton default\nbutton default\nbutton stop\ncheck entity 2 ellipse\n"}},
    {"polyline", {"", "tap 20 100\ntap 60 100\ntap 60 140\nbutton default\ncheck entity 2 polyline open 2\n"}},
    {"rectangle", {"", "tap 20 100\ntap 60 140\nbutton stop\ncheck entity 2 polyline closed 4\n"}},
    {"donut", {"donut-options 2 6\n", "tap 60 120\nbutton stop\ncheck entities 3\ncheck entity 2 polyline closed\n"}},
    {"solid", {"", "tap 20 100\ntap 60 100\ntap 20 140\ntap 60 140\nbutton stop\ncheck entity 2 solid\n"}},
    {"trace", {"", "tap 20 100\ntap 20 102.5\ntap 60 100\nbutton stop\ncheck entity 2 trace\n"}},
    {"free-line", {"", "stroke 20 100 40 110 60 100\nbutton stop\ncheck entities 3\n"}},
    {"text", {"text-dialog Hello height 5 rotation 0\n", "tap 20 100\nbutton stop\ncheck entity 2 text\n"}},
    {"insert", {"symbol-dialog library Electrical select Resistor\nblock-dialog scale-x 1 scale-y 1 rotation 0\n",
                "tap 60 120\nbutton stop\ncheck entities 3\ncheck reference 2 Resistor 60 120 1 1 0\n"}},
    {"line-type", {"line-style-dialog colour 1\n", "check properties 1 BYLAYER by-layer 1\n"}},
    {"chamfer", {"chamfer-options 5 5\n", "tap 80 20\ntap 100 40\nbutton stop\ncheck entities 3\n"}},
    {"erase", {"", "tap 60 20\nbutton default\ncheck entities 1\n"}},
    {"move", {"", "tap 60 20\nbutton default\ntap 0 0\ntap 0 10\ncheck entities 2\ncheck modified yes\n"}},
    {"copy", {"", "tap 60 20\nbutton default\ntap 0 0\ntap 0 100\nbutton stop\ncheck entities 3\n"}},
    {"rotate", {"answer yes\n", "tap 60 20\nbutton default\ntap 20 20\ntap 20 100\ncheck entities 2\ncheck modified yes\n"}},
    {"scale", {"", "tap 60 20\nbutton default\ntap 20 20\ntap 40 20\ncheck entities 2\ncheck modified yes\n"}},
    {"mirror", {"answer no\n", "tap 60 20\nbutton default\ntap 0 40\ntap 200 40\ncheck entities 3\n"}},
    {"bring-to-front", {"", "tap 60 20\nbutton default\ncheck entity 1 line 20 20 100 20\n"}},
    {"send-to-back", {"", "tap 100 50\nbutton default\ncheck entity 0 line 100 20 100 80\n"}},
    {"match-properties", {"", "tap 60 20\ntap 100 50\nbutton stop\ncheck modified yes\n"}},
    // The zooms start from the whole sheet, 0 0 210 297, or from the view Zoom In made.
    {"zoom-all", {kZoomedIn, "check view 0 0 210 297\n"}},
    {"zoom-extents", {"", "check view 16 -8.85232068 88 117.704641\n"}},
    {"zoom-window", {"", "tap 20 20\ntap 100 80\ncheck view 20 20 80 60\n"}},
    {"zoom-in", {"", "tap 60 60\nbutton stop\ncheck view 4.48817035 0 111.023659 148.5\n"}},
    {"zoom-out", {kZoomedIn, "tap 60 60\nbutton stop\ncheck view 0 0 210 297\n"}},
    {"zoom-in-out", {"", "tap 60 60\nbutton stop\ncheck view 4.48817035 0 111.023659 148.5\n"}},
    {"grid", {"", "check switch grid on\n"}},
    {"snap", {"", "check switch snap off\n"}},
    {"object-snap", {"", "check switch object-snap on\n"}},
    {"intersection-snap", {"", "check switch intersection-snap on\n"}},
    // Insertion Base posts the drawing settings dialog, cancelled here.
    {"insertion-base", {"dialog cancel\n", "tap 50 50\ncheck base 50 50\n"}},
    {"drawing-settings", {"settings-dialog grid 5\n", "check settings 0 0 210 297 5\n"}},
    {"text-styles", {"style-dialog name Notes new\n", "check style Notes TXT\n"}},
    {"layers", {"layer-dialog new Walls current Walls\n", "check current-layer Walls\n"}},
    {"undo", {"", "check entities 0\n"}},
    {"redo", {"command undo\n", "check entities 2\n"}},
    {"command-palette", {"palette grid\n", "check switch grid on\n"}},
    {"new", {"", "check entities 0\n"}},
    {"save-as", {"file-choice copy.NorvoDWG\n", "new\nopen copy.NorvoDWG\ncheck entities 2\n"}},
};

using EveryCommand = CScriptTest;

TEST_F(EveryCommand, EachOfferedCommandRunsAndDoesItsWork) {
    const auto palette = PaletteLayout(PaletteOrientation::landscape).commands;
    for (const unsigned id : OfferedCommands()) {
        const CommandRecord* record = FindCommand(id);
        ASSERT_NE(record, nullptr) << id;
        const std::string name(record->scriptName);
        const bool inPalette = std::find(palette.begin(), palette.end(), id) != palette.end();
        // A cell of the palette is tapped there, anything else chosen from its menu; the
        // palette's answer comes first, as the palette shows before the command's dialogs.
        auto start = [&](const char* before) {
            return inPalette ? "palette " + name + "\n" + before + "command command-palette\n"
                             : before + ("command " + name + "\n");
        };
        std::string err;
        const auto row = kRows.find(name);
        if (row == kRows.end()) {
            ADD_FAILURE() << name << " is offered and has no row";
            continue;
        }
        EXPECT_EQ(Run(kCorner + start(row->second.before) + row->second.after, err), 0)
            << name << (inPalette ? " from the palette" : " from its menu") << "\n" << err;
    }
}

}  // namespace
