// The soft-key menu bars: the texts users read in them.
#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <vector>

#include "resources/command_ids.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"

namespace {

// The captions of every item, submenus walked, that runs command.
void CollectCaptions(const MenuItem& item, unsigned command,
                     std::vector<std::u16string_view>& out) {
    if (item.command == command) out.push_back(item.caption);
    for (const MenuItem& child : item.items) CollectCaptions(child, command, out);
}

// The document list once spelt its contact item "Contuct us...".
TEST(Menus, EveryContactItemReadsContactUs) {
    std::vector<std::u16string_view> captions;
    for (const SoftKeyBar& bar : SoftKeyBars()) {
        CollectCaptions(bar.left, ID_HELP_CONTACT_US, captions);
        CollectCaptions(bar.right, ID_HELP_CONTACT_US, captions);
    }
    const SoftKeyBar* documentList = FindSoftKeyBar(IDR_MENUBAR_DOCUMENT_LIST);
    ASSERT_NE(documentList, nullptr);
    std::vector<std::u16string_view> inDocumentList;
    CollectCaptions(documentList->right, ID_HELP_CONTACT_US, inDocumentList);
    EXPECT_EQ(inDocumentList.size(), 1u);
    ASSERT_GE(captions.size(), 2u);
    for (const std::u16string_view caption : captions) EXPECT_EQ(caption, u"Contact us...");
}

// How many items run each command, submenus walked.
void CountCommands(const MenuItem& item, std::map<unsigned, int>& out) {
    if (item.items.empty()) ++out[item.command];
    for (const MenuItem& child : item.items) CountCommands(child, out);
}

std::map<unsigned, int> CountCommands(const std::vector<MenuItem>& menus) {
    std::map<unsigned, int> counts;
    for (const MenuItem& menu : menus) CountCommands(menu, counts);
    return counts;
}

// The desktop's menu bar parts the drawing window's menus without losing or doubling an item,
// adds Open and the four switches, and gives every bar of a waiting command the switches.
TEST(Menus, TheDesktopMenuBarHoldsTheSoftKeysItemsWithOpenAndTheSwitches) {
    const unsigned switches[] = {ID_VIEW_GRID, ID_SNAP_GRID, ID_SNAP_OBJECT,
                                 ID_SNAP_INTERSECTION};
    for (const SoftKeyBar& bar : SoftKeyBars()) {
        SCOPED_TRACE(bar.id);
        std::map<unsigned, int> expected = CountCommands({bar.left, bar.right});
        const std::vector<MenuItem> desktop = DesktopMenuBar(bar);
        const bool drawing = bar.id == IDR_MENUBAR_DRAWING;
        const bool waiting =
            bar.id == IDR_MENUBAR_POINT_REQUEST || bar.id == IDR_MENUBAR_SELECTION;
        if (drawing) ++expected[ID_FILE_OPEN];
        if (drawing || waiting) {
            for (const unsigned id : switches) ++expected[id];
        }
        EXPECT_EQ(CountCommands(desktop), expected);
        if (drawing) {
            std::vector<std::u16string_view> titles;
            for (const MenuItem& menu : desktop) titles.push_back(menu.caption);
            EXPECT_EQ(titles, (std::vector<std::u16string_view>{u"File", u"Drawing", u"Snap",
                                                                 u"Help"}));
        }
    }
}

}  // namespace
