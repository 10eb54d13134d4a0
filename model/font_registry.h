// The registry through which text styles share fonts: one font per name, regardless of
// letter case, kept alive by reference counting.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/vector_font.h"

class CFontRegistry {
public:
    CFontRegistry() = default;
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

private:
    // Keyed by the upper-cased name. A font leaves the map at its last release; fonts
    // still held when the registry itself ends go with it.
    std::unordered_map<std::u16string, std::unique_ptr<CVectorFont>> m_fonts;
};

// Acquire and Release on the process's registry.
CVectorFont* AcquireFont(const std::u16string& name);
void ReleaseFont(CVectorFont* font);
