// The shipped linetype definition file: its encoding, line ends and records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct LinetypeRecord {
    std::u16string name;
    std::u16string description;
    std::vector<double> pattern;
};

// The file decoded into lines; the byte-order mark and the CR LF ends are checked on the way.
class LinetypeFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(NORVOCAD_SOURCE_DIR "/resources/NorvoCAD.lts", std::ios::binary);
        ASSERT_TRUE(in) << "NorvoCAD.lts is missing";
        m_bytes.assign(std::istreambuf_iterator<char>(in), {});
        ASSERT_EQ(m_bytes.size() % 2, 0u) << "UTF-16 needs an even number of bytes";
        ASSERT_GE(m_bytes.size(), 2u);
        ASSERT_EQ(static_cast<unsigned char>(m_bytes[0]), 0xFF);
        ASSERT_EQ(static_cast<unsigned char>(m_bytes[1]), 0xFE);

        std::u16string text;
        for (std::size_t i = 2; i < m_bytes.size(); i += 2)
            text += static_cast<char16_t>(static_cast<unsigned char>(m_bytes[i]) |
                                          static_cast<unsigned char>(m_bytes[i + 1]) << 8);
        ASSERT_TRUE(text.ends_with(u"\r\n")) << "the last line is not ended";
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find(u"\r\n", start);
            const std::u16string line = text.substr(start, end - start);
            ASSERT_EQ(line.find_first_of(u"\r\n"), std::u16string::npos)
                << "a line ends without CR LF after line " << m_lines.size();
            m_lines.push_back(line);
            start = end + 2;
        }
    }

    std::vector<LinetypeRecord> Records() const {
        std::vector<LinetypeRecord> records;
        for (std::size_t i = 1; i + 2 < m_lines.size(); i += 3)
            records.push_back({m_lines[i], m_lines[i + 1], ParsePattern(m_lines[i + 2])});
        return records;
    }

    static std::vector<double> ParsePattern(const std::u16string& line) {
        std::string narrow;
        for (const char16_t c : line) narrow += c == u',' ? ' ' : static_cast<char>(c);
        std::vector<double> values;
        const char* p = narrow.c_str();
        for (char* end = nullptr;; p = end) {
            const double value = std::strtod(p, &end);
            if (end == p) break;
            values.push_back(value);
        }
        EXPECT_EQ(narrow.find_first_not_of(' ', p - narrow.c_str()), std::string::npos)
            << "pattern \"" << narrow << "\" has text that is not a number";
        return values;
    }

    std::string m_bytes;
    std::vector<std::u16string> m_lines;
};

TEST_F(LinetypeFile, HeaderThenRecordsOfThreeNonBlankLines) {
    ASSERT_FALSE(m_lines.empty());
    EXPECT_EQ((m_lines.size() - 1) % 3, 0u) << "a record is incomplete";
    for (std::size_t i = 1; i < m_lines.size(); ++i)
        EXPECT_NE(m_lines[i].find_first_not_of(u" \t"), std::u16string::npos)
            << "line " << i << " is blank";
}

TEST_F(LinetypeFile, PatternsAreDashGapPairs) {
    for (const LinetypeRecord& record : Records()) {
        const std::vector<double>& p = record.pattern;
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
    for (const LinetypeRecord& record : Records()) {
        EXPECT_TRUE(names.insert(record.name).second) << "a name is used twice";
        for (const char16_t c : record.name) EXPECT_FALSE(c >= u'a' && c <= u'z');
    }
    for (const auto* shared : {u"CONTINUOUS", u"BYLAYER", u"BYBLOCK", u"SELECTED", u"DCL"})
        EXPECT_EQ(names.count(shared), 0u);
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

TEST_F(LinetypeFile, NoDescriptionBeginsAnother) {
    // The line type dialog selects the entry whose text begins with a linetype's description.
    const auto records = Records();
    for (const LinetypeRecord& a : records)
        for (const LinetypeRecord& b : records)
            if (&a != &b) {
                EXPECT_FALSE(b.description.starts_with(a.description));
            }
}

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
    const auto records = Records();
    for (const auto& [name, pattern] : expected) {
        const auto found = std::find_if(records.begin(), records.end(),
                                        [&](const LinetypeRecord& r) { return r.name == name; });
        ASSERT_NE(found, records.end());
        EXPECT_EQ(found->pattern, pattern);
    }
}

}  // namespace
