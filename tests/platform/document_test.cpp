// The platform's document base: path, title, modified flag and New.
#include "platform/document.h"

#include <gtest/gtest.h>

namespace {

class CCountingDocument : public CDocument {
public:
    void DeleteContents() override { ++deleted; }
    int deleted = 0;
};

TEST(Document, PathGivesTheTitleAndNewClearsEverything) {
    CCountingDocument document;
    document.SetPathName("/data/Pl\xC3\xA4ne/house.NorvoDWG");
    document.SetModifiedFlag(true);
    EXPECT_EQ(document.GetTitle(), u"house.NorvoDWG");
    EXPECT_TRUE(document.IsModified());

    EXPECT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.deleted, 1);
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(document.GetPathName().empty());
    EXPECT_EQ(document.GetTitle(), u"");

    document.SetPathName("/data/\xC3\xA9t\xC3\xA9.dxf");
    EXPECT_EQ(document.GetTitle(), u"\u00E9t\u00E9.dxf");
}

}  // namespace
