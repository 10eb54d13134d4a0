// Starts programs as separate processes with an argument list, never through a shell; URLs
// go to the desktop's opener (xdg-open).
#pragma once

#include "platform/launcher.h"

class CProcessLauncher : public IProgramLauncher {
public:
    // Every URL handed over begins with a scheme, so the opener never reads it as an option.
    bool OpenUrl(const std::string& url) override;
    bool StartProgram(const std::string& program, const std::vector<std::string>& args) override;
};
