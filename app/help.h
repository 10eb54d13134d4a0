// Help: a topic of the help page, or a page of its own, opened in the user's browser.
#pragma once

#include <filesystem>
#include <string_view>

class IProgramLauncher;

// A topic of a page of its own: "*" and the page's file name.
inline constexpr std::string_view kHelpContactPage = "*NorvoCAD_SM2DT.HTM";

class IHelpShower {
public:
    virtual ~IHelpShower() = default;
    // Opens the topic; false when the viewer could not be started.
    virtual bool ShowHelp(std::string_view topic) = 0;
};

// ShowHelp: "*PAGE" opens folder/PAGE, any other topic folder/NorvoCAD.htm#TOPIC, as a file
// URL through the launcher's opener.
class CHelpLauncher : public IHelpShower {
public:
    // folder holds the help pages ("help" beside the program).
    CHelpLauncher(IProgramLauncher& launcher, std::filesystem::path folder);
    bool ShowHelp(std::string_view topic) override;

private:
    IProgramLauncher& m_launcher;
    std::filesystem::path m_folder;
};

// The folder of the help pages: "help" beside the program.
std::filesystem::path HelpFolder();
