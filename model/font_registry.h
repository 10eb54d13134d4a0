// The registry through which text styles share fonts: one font per name, regardless of
// letter case, kept alive by reference counting.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "model/vector_font.h"

// The folder "FONTS" beside the program, where fonts are looked for unless a registry is
// told otherwise.
std::filesystem::path DefaultFontFolder();

class CFontRegistry {
public:
    CFontRegistry() : m_fontFolder(DefaultFontFolder()) {}
    explicit CFontRegistry(std::filesystem::path fontFolder)
        : m_fontFolder(std::move(fontFolder)) {}
    CFontRegistry(const CFontRegistry&) = delete;
    CFontRegistry& operator=(const CFontRegistry&) = delete;

    // The registered font of the name, with one holder more, or a new unloaded font with
    // one holder. Opens no file.
    CVectorFont* Acquire(const std::u16string& name);
    // One holder less; the last release destroys the font and its glyphs. Null is ignored.
    void Release(CVectorFont* font);
    // The registered font of the name, or null; the holders stay as they are.
    CVectorFont* Find(std::u16string_view name) const;
    size_t Count() const { return m_fonts.size(); }

    // The folder that fonts made from now on read their files from; fonts already made
    // keep theirs.
    const std::filesystem::path& FontFolder() const { return m_fontFolder; }
    // Also lets a missing folder be reported again.
    void SetFontFolder(std::filesystem::path folder) {
        m_fontFolder = std::move(folder);
        m_missingFolderReported = false;
    }

    // When folder does not exist, says so through the process's prompts (a warning naming
    // it), the first time only: a program without its fonts would otherwise draw every text
    // without letters and never tell why.
    void WarnIfFolderMissing(const std::filesystem::path& folder);

private:
    // Keyed by the upper-cased name. A font leaves the map at its last release; fonts
    // still held when the registry itself ends go with it.
    std::unordered_map<std::u16string, std::unique_ptr<CVectorFont>> m_fonts;
    std::filesystem::path m_fontFolder;
    bool m_missingFolderReported = false;
};

// Acquire and Release on the process's registry.
CVectorFont* AcquireFont(const std::u16string& name);
void ReleaseFont(CVectorFont* font);
