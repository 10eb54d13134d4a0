// The main toolbar's buttons and the recent-command strip, and the desktop's fixed toolbar.
#include "app/toolbar_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "resources/command_ids.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"

namespace {

std::vector<unsigned> Commands(const CToolbarModel& toolbar) {
    std::vector<unsigned> commands;
    for (const CToolbarButton& button : toolbar.Buttons()) commands.push_back(button.command);
    return commands;
}

const std::vector<unsigned> kInitial = {57643, 57644, 32776, 32777, 32783, 32781,
                                        32778, 32785, 32790, 32861, 32826};

}  // namespace

TEST(ToolbarModel, StartsWithTheElevenButtonsAllButTheLastCheckButtons) {
    const CToolbarModel toolbar;
    ASSERT_EQ(Commands(toolbar), kInitial);
    for (size_t i = 0; i < toolbar.Buttons().size(); ++i) {
        const CToolbarButton& button = toolbar.Buttons()[i];
        EXPECT_EQ(button.image, static_cast<int>(i));
        EXPECT_EQ(button.checkButton, i + 1 < toolbar.Buttons().size()) << i;
        EXPECT_FALSE(button.checked);
    }
    EXPECT_FALSE(toolbar.HasRecentImages());
    EXPECT_EQ(toolbar.FindButton(32861), 9);
    EXPECT_EQ(toolbar.FindButton(32867), -1);
}

TEST(ToolbarModel, SetCheckedOnlyForCommandsWithAButton) {
    CToolbarModel toolbar;
    EXPECT_TRUE(toolbar.SetChecked(32776, true));
    EXPECT_TRUE(toolbar.Buttons()[2].checked);
    EXPECT_FALSE(toolbar.SetChecked(32867, true));
    EXPECT_TRUE(toolbar.SetChecked(32776, false));
    EXPECT_FALSE(toolbar.Buttons()[2].checked);
}

// Each case: the commands remembered in order, then the toolbar's commands.
TEST(ToolbarModel, RememberEdgeCases) {
    struct Case {
        const char* name;
        std::vector<unsigned> remembered;
        std::vector<unsigned> expected;
    };
    const Case cases[] = {
        {"Rectangle without a button drops the oldest (grid) and lands at n - 3",
         {32867},
         {57643, 57644, 32777, 32783, 32781, 32778, 32785, 32790, 32867, 32861, 32826}},
        {"a command already in the strip moves to n - 3 without a duplicate",
         {32778},
         {57643, 57644, 32776, 32777, 32783, 32781, 32785, 32790, 32778, 32861, 32826}},
        {"the newest stays where it is", {32790}, kInitial},
        {"moved, then replaced by newer ones",
         {32867, 32793, 32776},
         {57643, 57644, 32781, 32778, 32785, 32790, 32867, 32793, 32776, 32861, 32826}},
        {"the fixed buttons at both ends never move", {32861, 32826, 57643, 57644}, kInitial},
        {"an unknown command still takes n - 3",
         {40000},
         {57643, 57644, 32777, 32783, 32781, 32778, 32785, 32790, 40000, 32861, 32826}},
    };
    for (const Case& c : cases) {
        CToolbarModel toolbar;
        for (const unsigned command : c.remembered) toolbar.Remember(command);
        EXPECT_EQ(Commands(toolbar), c.expected) << c.name;
        EXPECT_TRUE(toolbar.HasRecentImages()) << c.name;
    }
}

TEST(ToolbarModel, NewestTakesItsStripImageAndIsACheckButton) {
    struct Case {
        unsigned command;
        int image;
    };
    // Rectangle is 11th of the strip's image table, Donut the 39th; Line's strip image is
    // the 6th; an id outside the table has none.
    const Case cases[] = {{32867, 11 + 11}, {32881, 11 + 39}, {32778, 11 + 6}, {40000, -1}};
    for (const Case& c : cases) {
        CToolbarModel toolbar;
        toolbar.Remember(c.command);
        const CToolbarButton& newest = toolbar.Buttons()[8];
        EXPECT_EQ(newest.command, c.command);
        EXPECT_EQ(newest.image, c.image) << c.command;
        EXPECT_TRUE(newest.checkButton);
        EXPECT_EQ(RecentCommandImage(c.command), c.image);
    }
}

// The shift carries every button whole, its checked state too, so a switch that is on
// still shows as on after the strip moved it.
TEST(ToolbarModel, ShiftCarriesCheckedStateWithEachButton) {
    CToolbarModel toolbar;
    toolbar.SetChecked(32777, true);  // grid snap on, position 3
    toolbar.SetChecked(32778, true);  // Line running, position 6
    toolbar.Remember(32867);
    const auto& buttons = toolbar.Buttons();
    EXPECT_EQ(buttons[2].command, 32777u);
    EXPECT_TRUE(buttons[2].checked);
    EXPECT_EQ(buttons[2].image, 3);
    EXPECT_EQ(buttons[5].command, 32778u);
    EXPECT_TRUE(buttons[5].checked);
    EXPECT_FALSE(buttons[3].checked);  // Zoom All, moved from 4
    EXPECT_FALSE(buttons[8].checked);  // Rectangle, new

    // A checked button moved to n - 3 stays checked.
    toolbar.Remember(32777);
    EXPECT_EQ(buttons[8].command, 32777u);
    EXPECT_TRUE(buttons[8].checked);
    EXPECT_EQ(buttons[7].command, 32867u);
    EXPECT_FALSE(buttons[7].checked);
}

TEST(ToolbarModel, TooltipsComeFromTheStringTable) {
    EXPECT_EQ(ToolbarTooltip(57643), u"Undo");
    EXPECT_EQ(ToolbarTooltip(40000), u"");
}

// Every Draw and Modify command of the drawing bar's menus, the switches and the zooms but In
// and Out (fixed at the main toolbar's end) are on the desktop toolbar once, with a picture
// and a tooltip.
TEST(ToolbarModel, TheDesktopToolbarHoldsEveryDrawingAndModifyCommandOnce) {
    std::multiset<unsigned> shown;
    for (const unsigned id : DesktopToolbarCommands()) {
        if (id == 0) continue;
        shown.insert(id);
        EXPECT_GE(RecentCommandImage(id), CToolbarModel::kMainImageCount) << id;
        EXPECT_FALSE(ToolbarTooltip(id).empty()) << id;
    }
    std::multiset<unsigned> expected = {ID_VIEW_GRID,     ID_SNAP_GRID,
                                        ID_SNAP_OBJECT,   ID_SNAP_INTERSECTION,
                                        ID_VIEW_ZOOM_ALL, ID_VIEW_ZOOM_EXTENTS,
                                        ID_VIEW_ZOOM_WINDOW};
    const SoftKeyBar* drawing = FindSoftKeyBar(IDR_MENUBAR_DRAWING);
    ASSERT_NE(drawing, nullptr);
    const std::function<void(const MenuItem&)> collect = [&](const MenuItem& item) {
        if (item.items.empty()) expected.insert(item.command);
        for (const MenuItem& child : item.items) collect(child);
    };
    for (const MenuItem& menu : drawing->left.items) {
        if (menu.caption == u"Draw" || menu.caption == u"Modify") collect(menu);
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(DesktopToolbarCommands().back(), 0u);
}
