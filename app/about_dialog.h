// The About box (dialog 100), also the start screen that closes itself after 5000 ms.
#pragma once

#include <string>

#include "platform/dialog_model.h"

class IHelpShower;
class ITimers;

class CAboutDialog : public CDialogModel {
public:
    static constexpr unsigned kStartScreenTimer = 291;
    static constexpr int kStartScreenMilliseconds = 5000;

    // As the start screen it ends itself with result 1 when the timer fires.
    CAboutDialog(IHelpShower& help, ITimers& timers, bool startScreen);
    // Stops the timer if the dialog did not end through OnEndDialog.
    ~CAboutDialog() override;
    unsigned TemplateId() const override;
    void OnInitDialog() override;
    // "About NorvoCAD".
    std::u16string Title() const;
    // The program's name and version.
    std::u16string VersionText() const;
    // Bitmap 229, or 262 on a high-resolution screen.
    static unsigned PictureId(bool highResolution);
    // A tap on the picture opens the contact page.
    void OnPictureTapped();
    // The dialog is closing, whichever way: its timer stops.
    void OnEndDialog();

private:
    IHelpShower& m_help;
    ITimers& m_timers;
    bool m_startScreen;
};
