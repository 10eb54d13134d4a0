// The application profile: named values in sections, kept in an INI file in the
// user's configuration folder where the handheld kept them in its registry.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

inline constexpr std::u16string_view kProfileCompany = u"Quonta";
inline constexpr std::u16string_view kProfileApplication = u"NorvoCAD";

class CProfileStore {
public:
    // $XDG_CONFIG_HOME (else $HOME/.config) / Quonta / NorvoCAD.ini.
    static std::filesystem::path DefaultPath();

    CProfileStore() : CProfileStore(DefaultPath()) {}
    // Tests keep their profile in a folder of their own.
    explicit CProfileStore(std::filesystem::path path) : m_path(std::move(path)) {}

    // Sections and keys ignore letter case, as registry names do. A missing value,
    // an unreadable file or (for integers) a value that is not a number gives
    // defaultValue.
    int GetProfileInt(std::u16string_view section, std::u16string_view key, int defaultValue) const;
    std::u16string GetProfileString(std::u16string_view section, std::u16string_view key,
                                    std::u16string_view defaultValue = {}) const;

    // Rewrites the whole file through a temporary file beside it, so that a failed
    // write leaves the old profile as it was. False when it could not be written.
    bool WriteProfileInt(std::u16string_view section, std::u16string_view key, int value);
    bool WriteProfileString(std::u16string_view section, std::u16string_view key,
                            std::u16string_view value);

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
