// The string table: well-formed for binary search, and holding the texts the program shows.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// Checks the string table from both sides: the order and completeness of its entries, and what
// LoadString and HasString return for known and unknown ids. Texts are pinned by literal number in
// some tests and by named constant in others, so a renumbered constant shows up as a mismatch.
// Several texts hold newline-separated fields; the helper here cuts them into views of the
// original text, keeping empty fields.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(u'\n', start);
        fields.push_back(text.substr(start, end - start));
        if (end == std::u16string_view::npos) return fields;
        start = end + 1;
    }
}

TEST(StringTable, IdsAscendWithoutRepeatsAndEveryTextIsFound) {
    const auto entries = StringTableEntries();
    ASSERT_FALSE(entries.empty());
    // Starts at 1 to compare each entry with the one before; equal ids fail too.
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_LT(entries[i - 1].id, entries[i].id) << "entry " << i << " is out of order";
    for (const StringEntry& entry : entries) {
        // LoadString answers an unknown id with an empty text, so a stored empty text would look
        // like a missing one.
        EXPECT_FALSE(entry.text.empty()) << "id " << entry.id;
        EXPECT_EQ(LoadString(entry.id), entry.text) << "id " << entry.id;
    }
}

TEST(StringTable, KnownTexts) {
    struct Case {
        unsigned id;
        std::u16string_view text;
    };
    // The texts are compared in full, including placeholders such as %s and %1, doubled spaces and
    // line breaks.
    const Case cases[] = {
        {105, u"Start?"},  // the short and the long prompt of the line start
        {111, u"Enter the line start point:"},
        {104, u"%6.2lf, %6.2lf"},
        {106, u"End? <%g,%g to close>"},
        {211, u"Do you really want to create zero length line?"},
        {169, u"Distance between points must be greater than zero."},
        {172, u"Invalid end point of arc."},
        {180, u"Invalid third point of circle."},
        {212, u"The block %s is already defined!\n\nDo you want to reload it?"},
        {253, u"Layer name \"%s\" is already in use."},
        {263, u"Cannot rename file  '%s'  to '%s'!"},
        {269, u" *** Root Symbols ***"},
        {57344, u"NorvoCAD"},
        {61444, u"Save Drawing As"},
        {61699, u"Save changes to %1?"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadString(c.id), c.text) << "id " << c.id;
}

TEST(StringTable, NamedIdsLoadTheirTexts) {
    EXPECT_EQ(LoadString(IDS_LINE_START), u"Start?");
    EXPECT_EQ(LoadString(IDS_LINE_START_LONG), u"Enter the line start point:");
    // Both sides would also agree if both were empty; the content of 128 is pinned by
    // DocumentTemplateHasSevenFields.
    EXPECT_EQ(LoadString(IDS_DOCUMENT_TEMPLATE), LoadString(128));
    EXPECT_EQ(LoadString(IDS_MSG_UNDETERMINED_ELEMENT_CODE), u"Undetermined element code: %d");
}

TEST(StringTable, CommandTextsAreKeyedByCommandId) {
    EXPECT_EQ(LoadString(57643), u"Undo the last action\nUndo");
    EXPECT_EQ(LoadString(ID_EDIT_UNDO), u"Undo the last action\nUndo");
    EXPECT_EQ(LoadString(32826), u"Launch the command palette");
    EXPECT_EQ(LoadString(32824), u"Manage drawing Layers");
    EXPECT_EQ(LoadString(32787), u"Select line style, color, width\nand linetype scale");
}

// Fields are compared by position, so a missing, extra or swapped one fails even if the rest are
// right.
TEST(StringTable, DocumentTemplateHasSevenFields) {
    const auto fields = SplitLines(LoadString(128));
    const std::vector<std::u16string_view> expected = {
        u"NorvoCAD",  u"NorvoCAD Drawing",  u"CAD Drawing",      u"NorvoCAD Drawings",
        u".NorvoDWG", u"NorvoCAD.Document", u"NorvoCAD.Document"};
    EXPECT_EQ(fields, expected);
}

TEST(StringTable, NonAsciiTextKeepsItsCodeUnit) {
    // The zoom-out prompt carries an en dash, one UTF-16 code unit.
    const std::u16string_view text = LoadString(251);
    EXPECT_EQ(text, u"Center of View (\u2013)? <Zoom In>");
    // The dash counts as one of the 29 units. Were its three UTF-8 bytes widened one by one, the
    // length would be 31.
    EXPECT_EQ(text.size(), 29u);
}

TEST(StringTable, UnknownIdsAreEmpty) {
    // Several of these sit just below a real entry, such as 103 before 104, 179 before 180 and 268
    // before 269. A search that stops at the next higher id must still notice that it differs.
    for (const unsigned id : {0u, 1u, 103u, 144u, 179u, 268u, 32877u, 57645u, 99999u}) {
        EXPECT_TRUE(LoadString(id).empty()) << "id " << id;
        EXPECT_FALSE(HasString(id)) << "id " << id;
    }
    // The counter-check: a HasString that always said no would pass the loop above.
    EXPECT_TRUE(HasString(105));
}

}  // namespace
