// The base of the coordinate dialog and of the option and settings dialogs: a soft-key bar of
// its own, context help and an on-screen keypad for devices without a keyboard.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/dialog_model.h"
#include "platform/surface_types.h"
#include "resources/resource_ids.h"

// One keypad button: it types its character into the focused control, or, with character 0,
// presses the key virtualKey there.
struct CKeypadKey {
    unsigned id;
    char16_t character;
    unsigned virtualKey;
    std::u16string_view caption;
};

// Where a keypad button sits in the dialog's client area; hidden buttons have no place.
struct CKeypadButtonPlace {
    unsigned id;
    CDeviceRect rect;
    bool visible;
};

inline constexpr unsigned kKeypadKeyCount = 15;
inline constexpr char16_t kKeypadBackspace = 8;
inline constexpr unsigned kVirtualKeyLeft = 37;
inline constexpr unsigned kVirtualKeyRight = 39;
// Angles are typed and shown in degrees.
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

using CKeypadLayout = std::array<CKeypadButtonPlace, kKeypadKeyCount>;

class CKeypadDialog : public CDialogModel {
public:
    // menuBarId: the soft-key bar the dialog installs; helpTopic: what "This is..." opens.
    explicit CKeypadDialog(unsigned menuBarId = IDR_MENUBAR_DIALOG,
                           std::string_view helpTopic = {});

    unsigned MenuBarId() const { return m_menuBarId; }
    std::string_view HelpTopic() const { return m_helpTopic; }

    // The fifteen buttons 1900-1914, in id order.
    static const std::array<CKeypadKey, kKeypadKeyCount>& Keys();
    // The buttons of a dialog of width x height pixels, in id order: squares of 28 pixels (56 on
    // a high-resolution screen) in two centred rows at the bottom when the dialog is narrower than
    // tall, three columns centred at the right edge when wider, none when square.
    static CKeypadLayout LayOutKeypad(int width, int height, bool highResolution);

    // The runner opens help topics: "This is..." hands it HelpTopic().
    void SetHelpHandler(std::function<void(std::string_view)> help) { m_help = std::move(help); }

    // A soft key or menu entry of the dialog's bar: OK, Cancel or "This is...". False for a
    // command the dialog does not know.
    virtual bool OnCommand(unsigned commandId);
    virtual void OnOK() { EndDialog(1); }
    virtual void OnCancel() { EndDialog(2); }

    // The numeric exchange of the dialogs' edits. A number is a decimal floating-point text with
    // an optional sign and exponent, blanks around it allowed; nothing else, and nothing that is
    // not finite (NaN, infinities, values beyond the double range), is one.
    static std::optional<double> ParseNumber(std::u16string_view text);
    // The exchange of a count of pixels or items: decimal digits only, blanks around them
    // allowed, at most UINT32_MAX; no sign, no fraction.
    static std::optional<uint32_t> ParseUnsigned(std::u16string_view text);
    // Fifteen significant digits: what a double shows without noise.
    static std::u16string FormatNumber(double value);

    // Why the last command kept the dialog open (a field that is not good); empty when it
    // did not. The front end shows it in a box.
    const std::u16string& ValidationMessage() const { return m_message; }

protected:
    void SetValidationMessage(std::u16string message) { m_message = std::move(message); }

private:
    unsigned m_menuBarId;
    std::string_view m_helpTopic;
    std::function<void(std::string_view)> m_help;
    std::u16string m_message;
};
