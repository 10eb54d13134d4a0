// What the core needs from the running program, as small interfaces the front end
// (Qt) and the scripted test host implement.
#pragma once

#include <filesystem>
#include <string>

enum class MessageIcon { none, stop, question, exclamation, information };
enum class MessageButtons { ok, okCancel, yesNo, yesNoCancel, retryCancel };
enum class MessageAnswer { ok, cancel, yes, no, retry };

// A file that could not be read or written: the platform's message box for it, and the
// file and the cause for a host that has no box to show.
struct CFileFailure {
    enum class Operation { open, write };

    Operation operation;
    std::filesystem::path path;
    // Short and lower case: "no such file", "damaged (read past the end)".
    std::string cause;
    std::u16string boxText;
    MessageIcon boxIcon = MessageIcon::exclamation;
    // True when boxText says all the cause says; otherwise the box adds the cause.
    bool boxNamesCause = false;
};

class IUserPrompts {
public:
    virtual ~IUserPrompts() = default;
    virtual MessageAnswer MessageBox(const std::u16string& text, MessageIcon icon,
                                     MessageButtons buttons) = 0;
    // Shows the failure's message box (FileFailureBoxText); a host without boxes names the file
    // and the cause.
    virtual void ReportFileFailure(const CFileFailure& failure);
};

// The text of a file failure's box: boxText, then the cause as a sentence on a line of its own
// ("Failed to save document.\nNo space left on device."), unless boxText names it already.
std::u16string FileFailureBoxText(const CFileFailure& failure);

// The answer of a box's first button, which a box without a user takes.
MessageAnswer DefaultAnswer(MessageButtons buttons);
