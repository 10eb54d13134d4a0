// Help URLs: topics of the help page and pages of their own, and the names refused.
#include "app/help.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/scripted_host.h"

// The help launcher turns a topic into one file URL and hands it to the system launcher. A plain
// topic becomes the fragment of the main help page, while a leading star names a page of its own
// in the help folder. Names that do not fit are refused before anything is launched. Loops build a
// new launcher for each case, so the launch count belongs to that case alone.
TEST(HelpLauncher, TopicsAndPagesBecomeFileUrls) {
    struct Case {
        std::string_view topic;
        std::string url;
    };
    const Case cases[] = {
        {"Main_Contents", "file:///opt/norvo%20cad/help/NorvoCAD.htm#Main_Contents"},
        {"create_lines", "file:///opt/norvo%20cad/help/NorvoCAD.htm#create_lines"},
        {"*NorvoCAD_SM2DT.HTM", "file:///opt/norvo%20cad/help/NorvoCAD_SM2DT.HTM"},
    };
    for (const Case& c : cases) {
        CScriptedLauncher launcher;
        // The "." step must vanish from the URL and the space become %20.
        CHelpLauncher help(launcher, "/opt/norvo cad/./help");
        EXPECT_TRUE(help.ShowHelp(c.topic));
        ASSERT_EQ(launcher.Launches().size(), 1u);
        EXPECT_EQ(launcher.Launches()[0].program, "");
        EXPECT_EQ(launcher.Launches()[0].args, std::vector<std::string>{c.url});
    }
}

TEST(HelpLauncher, PathIsMadeAbsoluteAndEncoded) {
    CScriptedLauncher launcher;
    // The accented letter is two UTF-8 bytes, encoded one by one as %C3%A9. The characters #, ?
    // and % must be encoded too, or the folder name would be read as a fragment, a query or an
    // escape.
    CHelpLauncher help(launcher, "/tmp/h\xc3\xa9lp#?%");
    EXPECT_TRUE(help.ShowHelp("*page.htm"));
    EXPECT_EQ(launcher.Launches().at(0).args.at(0), "file:///tmp/h%C3%A9lp%23%3F%25/page.htm");

    CScriptedLauncher relative;
    CHelpLauncher relativeHelp(relative, "help");
    EXPECT_TRUE(relativeHelp.ShowHelp("new"));
    // Only the two ends are checked, because the middle depends on the working folder.
    const std::string url = relative.Launches().at(0).args.at(0);
    EXPECT_TRUE(url.starts_with("file:///")) << url;
    EXPECT_TRUE(url.ends_with("/help/NorvoCAD.htm#new")) << url;
}

TEST(HelpLauncher, NamesThatCouldLeaveTheFolderAreRefused) {
    const std::string_view refused[] = {"",      "*",          "*..",          "*.",
                                        "*../x", "*a/b.htm",   "*a b",         "x#y",
                                        "a?b=c", "*p.htm#top", "-dangerous\n", "*%2e%2e"};
    for (const std::string_view topic : refused) {
        CScriptedLauncher launcher;
        CHelpLauncher help(launcher, "/opt/help");
        EXPECT_FALSE(help.ShowHelp(topic)) << topic;
        EXPECT_TRUE(launcher.Launches().empty()) << topic;
    }
}

TEST(HelpLauncher, ResultIsTheLaunchers) {
    CScriptedLauncher launcher;
    launcher.SetResult(false);
    CHelpLauncher help(launcher, "/opt/help");
    EXPECT_FALSE(help.ShowHelp("Main_Contents"));
    // The launch was attempted, which separates a failed launcher from a refused topic: both
    // return false.
    EXPECT_EQ(launcher.Launches().size(), 1u);
}

TEST(HelpFolder, IsHelpBesideTheProgram) {
    EXPECT_EQ(HelpFolder(), ProgramFolder() / "help");
    EXPECT_FALSE(ProgramFolder().empty());
}
