// The bitmap options dialog of Save As (the picture's size and background) and the bitmap
// export that asks it first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/convert.h"
#include "commands/keypad_dialog.h"

class CVelmarCADDoc;
class IDialogRunner;
class IUserPrompts;
struct CBitmapOptions;

inline constexpr std::string_view kHelpBitmapOptions = "bmp_options_dialog";

class CBitmapOptionsDialog : public CKeypadDialog {
public:
    // The edits start at width x height (the screen's size), the background black.
    CBitmapOptionsDialog(uint32_t width, uint32_t height);

    unsigned TemplateId() const override;
    // OK: both edits must hold unsigned integers; otherwise ValidationMessage() says so and
    // the dialog stays open. Zero passes: the export refuses it.
    void OnOK() override;

    // The edits' texts, which the front end keeps current as the user types.
    const std::u16string& WidthText() const { return m_widthText; }
    const std::u16string& HeightText() const { return m_heightText; }
    void SetWidthText(std::u16string text) { m_widthText = std::move(text); }
    void SetHeightText(std::u16string text) { m_heightText = std::move(text); }
    // The radio group: false black (1136), true white (1137).
    bool WhiteBackground() const { return m_white; }
    void SetWhiteBackground(bool white) { m_white = white; }

    // What OK accepted (the defaults before).
    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }

private:
    uint32_t m_width;
    uint32_t m_height;
    bool m_white = false;
    std::u16string m_widthText;
    std::u16string m_heightText;
};

// The picture size and background of a dialog's answer. A size beyond what a picture can
// hold becomes one the picture refuses, so it is reported as too large for the memory.
CBitmapOptions BitmapOptionsOf(const CBitmapOptionsDialog& dialog);

// Save As's bitmap: shows the options dialog with the screen's size, then writes the picture
// (WritePicture). Cancel writes nothing and leaves any file at path as it was; true then, as
// when the file was written; false when the picture or the file failed (reported).
bool ExportBitmapAsked(const CVelmarCADDoc& document, const std::filesystem::path& path,
                       uint32_t screenWidth, uint32_t screenHeight, IDialogRunner& dialogs,
                       IUserPrompts& prompts, PictureFormat format = PictureFormat::bitmap);
