// The About box and the start screen that closes itself.
#include "app/about_dialog.h"

#include <gtest/gtest.h>

#include "platform/scripted_host.h"
#include "platform/utf16.h"
#include "recording_face.h"

// Drives the About box with scripted timers and dialogs, so no window opens and no real time
// passes. The constructor's last argument makes it the start screen: initialising then starts
// timer 291, and the timer must be stopped whether it fires, the user ends the dialog or the
// object is destroyed.
TEST(AboutDialog, ShowsTemplateTitleVersionAndPicture) {
    CRecordingHelp help;
    CScriptedTimers timers;
    const CAboutDialog about(help, timers, false);
    EXPECT_EQ(about.TemplateId(), 100u);
    EXPECT_EQ(about.Title(), u"About NorvoCAD");
    EXPECT_EQ(about.VersionText(), u"NorvoCAD " + FromUtf8(NORVOCAD_VERSION));
    EXPECT_EQ(CAboutDialog::PictureId(false), 229u);
    EXPECT_EQ(CAboutDialog::PictureId(true), 262u);
}

TEST(AboutDialog, PictureTapOpensTheContactPage) {
    CRecordingHelp help;
    CScriptedTimers timers;
    CAboutDialog about(help, timers, false);
    about.OnPictureTapped();
    EXPECT_EQ(help.topics, std::vector<std::string>{"*NorvoCAD_SM2DT.HTM"});
}

TEST(AboutDialog, StartScreenTimerEndsTheDialogWithOneAndStops) {
    CRecordingHelp help;
    CScriptedTimers timers;
    CScriptedDialogs dialogs;
    CAboutDialog about(help, timers, true);
    // The callback runs while the dialog is modal, so the timer is already going and can be fired
    // by hand.
    dialogs.Answer([&](CDialogModel&) {
        EXPECT_EQ(timers.Interval(291), 5000);
        EXPECT_TRUE(timers.Fire(291));
        return 2;
    });
    // The timer's 1 stands, although the scripted answer returns 2 after it.
    EXPECT_EQ(dialogs.DoModal(about), 1);
    EXPECT_FALSE(timers.IsRunning(291));
}

TEST(AboutDialog, TimerStopsWhenTheUserEndsTheStartScreen) {
    CRecordingHelp help;
    CScriptedTimers timers;
    CAboutDialog about(help, timers, true);
    about.OnInitDialog();
    ASSERT_TRUE(timers.IsRunning(291));
    about.EndDialog(1);
    about.OnEndDialog();
    EXPECT_FALSE(timers.IsRunning(291));

    // Forgotten OnEndDialog: the dialog's end of life stops it all the same.
    {
        CAboutDialog again(help, timers, true);
        again.OnInitDialog();
        ASSERT_TRUE(timers.IsRunning(291));
    }
    EXPECT_FALSE(timers.IsRunning(291));
}

TEST(AboutDialog, WithoutStartScreenNoTimer) {
    CRecordingHelp help;
    CScriptedTimers timers;
    CAboutDialog about(help, timers, false);
    about.OnInitDialog();
    EXPECT_FALSE(timers.IsRunning(291));
}
