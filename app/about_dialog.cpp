// The About box, which is also the start screen that closes itself.
#include "app/about_dialog.h"

#include "app/help.h"
#include "platform/timers.h"
#include "platform/utf16.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

CAboutDialog::CAboutDialog(IHelpShower& help, ITimers& timers, bool startScreen)
    : m_help(help), m_timers(timers), m_startScreen(startScreen) {}

CAboutDialog::~CAboutDialog() {
    // A timer left running would call back into a dialog that no longer exists.
    OnEndDialog();
}

unsigned CAboutDialog::TemplateId() const {
    return IDD_ABOUT;
}

void CAboutDialog::OnInitDialog() {
    if (!m_startScreen) return;
    m_timers.SetTimer(kStartScreenTimer, kStartScreenMilliseconds, [this] {
        OnEndDialog();
        EndDialog(1);
    });
}

std::u16string CAboutDialog::Title() const {
    return u"About " + std::u16string(LoadString(IDS_APP_TITLE));
}

std::u16string CAboutDialog::VersionText() const {
    // NORVOCAD_VERSION comes from the project version in CMakeLists.txt.
    return std::u16string(LoadString(IDS_APP_TITLE)) + u" " + FromUtf8(NORVOCAD_VERSION);
}

unsigned CAboutDialog::PictureId(bool highResolution) {
    return highResolution ? IDB_ABOUT_HIRES : IDB_ABOUT;
}

void CAboutDialog::OnPictureTapped() {
    m_help.ShowHelp(kHelpContactPage);
}

void CAboutDialog::OnEndDialog() {
    if (m_startScreen) m_timers.KillTimer(kStartScreenTimer);
}
