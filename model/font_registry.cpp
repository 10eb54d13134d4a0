// Font sharing by name.
#include "model/font_registry.h"

#include <system_error>

#include "model/process_state.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/utf16.h"

// Hands out shared fonts from a map whose entries live as long as their holder counts. Acquire,
// Find and Release upper-case the name before they touch the map, so a font's own name must keep
// leading to its key. The free functions at the end pass their calls to the registry in the
// process state.
std::filesystem::path DefaultFontFolder() {
    return ProgramFolder() / "FONTS";
}

CVectorFont* CFontRegistry::Acquire(const std::u16string& name) {
    auto [entry, inserted] = m_fonts.try_emplace(ToUpper(name));
    // Only a name already present is counted up, because a new font starts with its one holder.
    if (inserted) {
        entry->second = std::make_unique<CVectorFont>(name, m_fontFolder);
    } else {
        ++entry->second->refCount;
    }
    return entry->second.get();
}

void CFontRegistry::Release(CVectorFont* font) {
    if (font == nullptr) return;
    if (--font->refCount > 0) return;
    m_fonts.erase(ToUpper(font->name));
}

CVectorFont* CFontRegistry::Find(std::u16string_view name) const {
    const auto entry = m_fonts.find(ToUpper(name));
    return entry == m_fonts.end() ? nullptr : entry->second.get();
}

void CFontRegistry::WarnIfFolderMissing(const std::filesystem::path& folder) {
    if (m_missingFolderReported) return;
    // With an error code the test does not throw; a folder that cannot be examined counts as
    // missing.
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return;
    m_missingFolderReported = true;
    ProcessState().prompts->MessageBox(u"The font folder " + FromUtf8(folder.string()) +
                                           u" is missing; texts are drawn without letters.",
                                       MessageIcon::exclamation, MessageButtons::ok);
}

CVectorFont* AcquireFont(const std::u16string& name) {
    return ProcessState().fonts.Acquire(name);
}

void ReleaseFont(CVectorFont* font) {
    ProcessState().fonts.Release(font);
}
