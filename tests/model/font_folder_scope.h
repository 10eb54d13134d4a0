// Points the process's fonts at a folder while it lives and puts the earlier folder back after;
// fonts loaded meanwhile keep theirs.
#pragma once

#include <filesystem>

#include "model/process_state.h"

class CFontFolderScope {
public:
    explicit CFontFolderScope(const std::filesystem::path& folder)
        : m_saved(ProcessState().fonts.FontFolder()) {
        ProcessState().fonts.SetFontFolder(folder);
    }
    ~CFontFolderScope() { ProcessState().fonts.SetFontFolder(m_saved); }
    CFontFolderScope(const CFontFolderScope&) = delete;
    CFontFolderScope& operator=(const CFontFolderScope&) = delete;

private:
    std::filesystem::path m_saved;
};
