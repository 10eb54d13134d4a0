// The soft-key menu bars: the texts users read in them.
#include <gtest/gtest.h>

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

}  // namespace
