// Starting other programs: the desktop's opener for help pages, and programs with their
// arguments (the mail composer). Never through a shell: each argument reaches the program
// as it stands.
#pragma once

#include <string>
#include <vector>

class IProgramLauncher {
public:
    virtual ~IProgramLauncher() = default;
    // Opens a URL (file:///...#anchor) with the desktop's opener. False when it could not start.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Starts program (looked up on PATH) with args and does not wait for it.
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& args) = 0;
};
