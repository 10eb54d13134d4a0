// The profile store: values in an INI file that survive damage and failed writes.
#include "platform/profile_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Checks a store that keeps sections, keys and values in an INI file, each test on a path of its
// own. Values go in through the store's write calls or, to imitate damage, straight into the file
// with WriteText. They are read back through the store or as raw bytes with ReadText. Two rules
// run through the tests: a read that finds nothing usable gives the caller's default, and a write
// that cannot finish returns false and leaves what was on disk.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets an environment variable for one scope and puts the old value back.
class CScopedEnv {
public:
    // The old value is copied into a string before the change, since setenv and unsetenv may make
    // the pointer from getenv invalid. A null value removes the variable for the scope.
    CScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // An empty m_old means the variable was not set before, so it is removed again. That differs
    // from a variable that was set to an empty string.
    ~CScopedEnv() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(ProfileStore, DefaultPathIsInTheConfigFolder) {
    {
        // The inner block ends this override before the next one starts, so the second half begins
        // from the real environment.
        const CScopedEnv config("XDG_CONFIG_HOME", "/tmp/config");
        EXPECT_EQ(CProfileStore::DefaultPath(), fs::path("/tmp/config/Quonta/NorvoCAD.ini"));
        EXPECT_EQ(CProfileStore().path(), fs::path("/tmp/config/Quonta/NorvoCAD.ini"));
    }
    // Without XDG_CONFIG_HOME the path falls back to .config under HOME, so both variables must be
    // controlled here.
    const CScopedEnv config("XDG_CONFIG_HOME", nullptr);
    const CScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(CProfileStore::DefaultPath(), fs::path("/home/someone/.config/Quonta/NorvoCAD.ini"));
}

TEST(ProfileStore, MissingFileGivesDefaults) {
    const CTempFolder folder;
    // Neither the file nor its folder exists, and reading must still give the defaults.
    const CProfileStore store(folder / "Quonta" / "NorvoCAD.ini");
    EXPECT_EQ(store.GetProfileInt(u"SETTINGS", u"WHITEBCKG", 0), 0);
    EXPECT_EQ(store.GetProfileInt(u"SETTINGS", u"WHITEBCKG", 5), 5);
    EXPECT_EQ(store.GetProfileString(u"SETTINGS", u"Symbol"), u"");
    EXPECT_EQ(store.GetProfileString(u"SETTINGS", u"Symbol", u"none"), u"none");
}

TEST(ProfileStore, WritesAndReadsIgnoringLetterCase) {
    const CTempFolder folder;
    const fs::path path = folder / "Quonta" / "NorvoCAD.ini";
    CProfileStore store(path);
    // The Quonta folder is not there yet, so the first write has to create it.
    ASSERT_TRUE(store.WriteProfileInt(u"SETTINGS", u"WHITEBCKG", 1));
    ASSERT_TRUE(store.WriteProfileString(u"SETTINGS", u"SymbolCatalog", u"/data/Symbols"));
    ASSERT_TRUE(store.WriteProfileInt(u"Other", u"Count", -12));
    EXPECT_TRUE(fs::is_regular_file(path));

    // A second store on the same file sees everything; names ignore letter case.
    const CProfileStore reader(path);
    EXPECT_EQ(reader.GetProfileInt(u"settings", u"whitebckg", 0), 1);
    EXPECT_EQ(reader.GetProfileString(u"Settings", u"SYMBOLCATALOG"), u"/data/Symbols");
    EXPECT_EQ(reader.GetProfileInt(u"OTHER", u"count", 0), -12);
    EXPECT_EQ(reader.GetProfileInt(u"Other", u"WHITEBCKG", 7), 7);  // wrong section

    // Writing under another letter case replaces the value instead of adding one.
    ASSERT_TRUE(store.WriteProfileString(u"settings", u"symbolcatalog", u"/other"));
    // The reader was made, and had already read this key, before the last write. It must still see
    // the new value, so a copy kept from an earlier read would not do.
    EXPECT_EQ(reader.GetProfileString(u"SETTINGS", u"SymbolCatalog"), u"/other");
    const std::string text = ReadText(path);
    EXPECT_EQ(text.find("/data/Symbols"), std::string::npos) << text;
    EXPECT_EQ(text.find("symbolcatalog"), std::string::npos) << text;  // the first spelling stays
}

TEST(ProfileStore, AwkwardValuesRoundTrip) {
    const CTempFolder folder;
    CProfileStore store(folder / "NorvoCAD.ini");
    // Each value strains the line format: line breaks must be escaped, a backslash before n must
    // not turn into one, outer spaces must outlast trimming, and only the first equals sign may
    // split key from value. The last value holds a character outside the basic plane, two char16_t
    // units long.
    const std::u16string values[] = {
        u"two\nlines",
        u"C:\\Symbols\\Lib\\",
        u"\\n is not a newline",
        u"cr\r\nlf",
        u"  spaced  ",
        u"a=b=c",
        u"[not a section]",
        u"",
        u"\u00C4\u20AC\U0001F600",
    };
    int index = 0;
    for (const std::u16string& value : values) {
        // The index gives KeyA, KeyB and so on up to KeyI, and is reset before the second loop so
        // that it asks for the same keys.
        const std::u16string key = u"Key" + std::u16string(1, char16_t(u'A' + index++));
        ASSERT_TRUE(store.WriteProfileString(u"SETTINGS", key, value));
    }
    index = 0;
    for (const std::u16string& value : values) {
        const std::u16string key = u"Key" + std::u16string(1, char16_t(u'A' + index++));
        // The default "missing" tells a lost key from the value that is really empty.
        EXPECT_EQ(store.GetProfileString(u"SETTINGS", key, u"missing"), value);
    }
}

TEST(ProfileStore, DamagedLinesAreIgnored) {
    const CTempFolder folder;
    const fs::path path = folder / "NorvoCAD.ini";
    // Good and bad lines are mixed, with both kinds of line end, so one bad line must not stop the
    // reading of those after it. The spaces around WHITEBCKG and its value have to be trimmed.
    WriteText(path,
              "Orphan=before any section\r\n"
              "; a comment\n"
              "garbage without equals\n"
              "[SETTINGS]\r\n"
              "  WHITEBCKG = 1 \r\n"
              "=no key\n"
              "Symbol=door\n"
              "Number=12abc\n"
              "Huge=99999999999\n"
              "[\n"
              "\x80\xFF=\xFE\n"
              "[Other]\n"
              "Symbol=window");
    CProfileStore store(path);
    EXPECT_EQ(store.GetProfileInt(u"SETTINGS", u"WHITEBCKG", 0), 1);
    EXPECT_EQ(store.GetProfileString(u"SETTINGS", u"Symbol"), u"door");
    EXPECT_EQ(store.GetProfileString(u"Other", u"Symbol"), u"window");  // no final newline
    EXPECT_EQ(store.GetProfileString(u"SETTINGS", u"Orphan", u"-"), u"-");
    EXPECT_EQ(store.GetProfileString(u"SETTINGS", u"", u"-"), u"-");
    // A number must fill the whole value: "12abc" is not read as 12. The next one, 99999999999,
    // does not fit a 32-bit int, so it gives the default too.
    EXPECT_EQ(store.GetProfileInt(u"SETTINGS", u"Number", 4), 4);
    EXPECT_EQ(store.GetProfileInt(u"SETTINGS", u"Huge", 4), 4);

    // Writing keeps what could be read.
    ASSERT_TRUE(store.WriteProfileString(u"SETTINGS", u"SymbolLibrary", u"doors"));
    EXPECT_EQ(store.GetProfileInt(u"SETTINGS", u"WHITEBCKG", 0), 1);
    EXPECT_EQ(store.GetProfileString(u"SETTINGS", u"Symbol"), u"door");
    EXPECT_EQ(store.GetProfileString(u"Other", u"Symbol"), u"window");
    EXPECT_EQ(store.GetProfileString(u"SETTINGS", u"SymbolLibrary"), u"doors");
}

TEST(ProfileStore, FailedWriteLeavesTheOldFile) {
    const CTempFolder folder;

    // The folder of the profile cannot be created: a file stands in its way.
    WriteText(folder / "Quonta", "not a folder");
    CProfileStore blocked(folder / "Quonta" / "NorvoCAD.ini");
    EXPECT_FALSE(blocked.WriteProfileInt(u"SETTINGS", u"WHITEBCKG", 1));
    EXPECT_EQ(ReadText(folder / "Quonta"), "not a folder");

    // The profile's name is taken by a folder: nothing can replace it.
    const fs::path taken = folder / "NorvoCAD.ini";
    // The inner folder makes the target non-empty, so it can be neither replaced by a file nor
    // removed as an empty folder.
    fs::create_directories(taken / "busy");
    CProfileStore store(taken);
    EXPECT_FALSE(store.WriteProfileInt(u"SETTINGS", u"WHITEBCKG", 0));
    EXPECT_TRUE(fs::is_directory(taken / "busy"));
    // The two entries are the file Quonta and the folder NorvoCAD.ini; a third would be a leftover
    // of one of the failed writes.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2)
        << "a temporary file was left behind";
}

// A profile that exists but cannot be read must not be replaced by one that holds
// only the value being written. Reading /proc/self/mem at offset 0 always fails.
TEST(ProfileStore, UnreadableProfileIsNotOverwritten) {
    const CTempFolder folder;
    const fs::path path = folder / "NorvoCAD.ini";
    fs::create_symlink("/proc/self/mem", path);
    CProfileStore store(path);
    // A read that fails gives the default, just as an absent file does; only the write has to tell
    // the two apart.
    EXPECT_EQ(store.GetProfileInt(u"SETTINGS", u"WHITEBCKG", 3), 3);
    EXPECT_FALSE(store.WriteProfileInt(u"SETTINGS", u"WHITEBCKG", 1));
    // is_symlink looks at the link itself, so it would be false had a regular file been renamed
    // over it.
    EXPECT_TRUE(fs::is_symlink(path));
}

}  // namespace
