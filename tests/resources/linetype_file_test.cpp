// The shipped linetype definition file, read through the program's own loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/linetype.h"
#include "model/linetype_file.h"

namespace {

// Checks the linetype file that ships with the program by loading it with LoadLinetypeFile and
// inspecting the resulting objects. The fixture first looks at the raw bytes for the encoding
// mark, then loads the file afresh for each test. The tests cover the sign rule of the patterns,
// the names, the descriptions and a sample of exact lengths.
constexpr const char* kShippedFile = NORVOCAD_SOURCE_DIR "/resources/NorvoCAD.lts";

// A fatal failure in SetUp keeps the test body from running, so the tests can rely on a loaded,
// non-empty list.
class LinetypeFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(kShippedFile, std::ios::binary);
        ASSERT_TRUE(in) << "NorvoCAD.lts is missing";
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        // Text editors recognise the encoding by the byte-order mark.
        ASSERT_GE(bytes.size(), 2u);
        // Plain char may be signed, in which case 0xFF would read as -1 and never match without
        // the cast.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE);
        ASSERT_TRUE(LoadLinetypeFile(kShippedFile, m_linetypes));
        ASSERT_FALSE(m_linetypes.empty());
    }

    std::vector<std::unique_ptr<CLinetype>> m_linetypes;
};

// Elements alternate dash and gap, with gaps negative. A dash may be 0, which is a dot, as in
// DOTX2 {0.0, -12.7}; a gap may not, so no pattern has zero total length.
TEST_F(LinetypeFile, PatternsAreDashGapPairs) {
    for (const auto& linetype : m_linetypes) {
        const std::vector<double>& p = linetype->elements();
        EXPECT_GE(p.size(), 2u);
        EXPECT_EQ(p.size() % 2, 0u);
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (i % 2 == 0) {
                EXPECT_GE(p[i], 0.0) << "dash " << i;
            } else {
                EXPECT_LT(p[i], 0.0) << "gap " << i;
            }
        }
    }
}

TEST_F(LinetypeFile, NamesAreUniqueAndClearOfTheSharedLinetypes) {
    std::set<std::u16string> names;
    for (const auto& linetype : m_linetypes) {
        EXPECT_TRUE(names.insert(linetype->name).second) << "a name is used twice";
        EXPECT_FALSE(linetype->shared);
        // Only the ASCII letters a to z are refused; digits and other characters pass.
        for (const char16_t c : linetype->name) EXPECT_FALSE(c >= u'a' && c <= u'z');
    }
    for (const auto* shared : {u"CONTINUOUS", u"BYLAYER", u"BYBLOCK", u"SELECTED", u"DCL"})
        EXPECT_EQ(names.count(shared), 0u);
    // These must be present, but the file may define more. A set counts a name once at most, so
    // repeats are caught by the insertion above.
    for (const auto* drafters :
         {u"DASHED",    u"DASHED2",   u"DASHEDX2",  u"HIDDEN",    u"HIDDEN2",   u"HIDDENX2",
          u"CENTER",    u"CENTER2",   u"CENTERX2",  u"PHANTOM",   u"PHANTOM2",  u"PHANTOMX2",
          u"DOT",       u"DOT2",      u"DOTX2",     u"DASHDOT",   u"DASHDOT2",  u"DASHDOTX2",
          u"BORDER",    u"BORDER2",   u"BORDERX2",  u"DIVIDE",    u"DIVIDE2",   u"DIVIDEX2",
          u"ISO02W100", u"ISO03W100", u"ISO04W100", u"ISO05W100", u"ISO06W100", u"ISO07W100",
          u"ISO08W100", u"ISO09W100", u"ISO10W100", u"ISO11W100", u"ISO12W100", u"ISO13W100",
          u"ISO14W100", u"ISO15W100"})
        EXPECT_EQ(names.count(drafters), 1u);
}

// Every ordered pair is tried, since one text can begin another in one direction only. The
// pointers are compared, not the contents, so two linetypes with equal descriptions fail, and so
// does an empty description beside any other entry.
TEST_F(LinetypeFile, NoDescriptionBeginsAnother) {
    // The line type dialog selects the entry whose text begins with a linetype's description.
    for (const auto& a : m_linetypes)
        for (const auto& b : m_linetypes)
            if (a != b) {
                EXPECT_FALSE(b->description.starts_with(a->description));
            }
}

// Half an inch is 12.7 mm and a quarter is 6.35 mm, which gives DASHED its dash and gap. The
// vectors are compared without tolerance, so the loaded numbers must be exactly these doubles.
TEST_F(LinetypeFile, PatternsInMillimetres) {
    // Quarter-inch multiples for the classic ones, ISO 128 lengths for a 1 mm pen.
    const std::vector<std::pair<std::u16string, std::vector<double>>> expected = {
        {u"DASHED", {12.7, -6.35}},
        {u"HIDDEN2", {3.175, -1.5875}},
        {u"CENTER", {31.75, -6.35, 6.35, -6.35}},
        {u"DOTX2", {0.0, -12.7}},
        {u"ISO02W100", {12.0, -3.0}},
        {u"ISO03W100", {12.0, -18.0}},
        {u"ISO04W100", {24.0, -3.0, 0.5, -3.0}},
        {u"ISO09W100", {24.0, -3.0, 6.0, -3.0, 6.0, -3.0}},
    };
    for (const auto& entry : expected) {
        const auto found =
            std::find_if(m_linetypes.begin(), m_linetypes.end(),
                         [&](const auto& linetype) { return linetype->name == entry.first; });
        // Must stop the test here, because the next line dereferences the iterator.
        ASSERT_NE(found, m_linetypes.end());
        EXPECT_EQ((*found)->elements(), entry.second);
    }
}

}  // namespace
