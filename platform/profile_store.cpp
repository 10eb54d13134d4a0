// CProfileStore: the profile as an INI file, rewritten whole on every change.
#include "platform/profile_store.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/files.h"
#include "platform/replace_file.h"
#include "platform/utf16.h"

namespace fs = std::filesystem;

namespace {

// Keeps settings as UTF-8 text made of [section] headers and key=value lines. No profile stays in
// memory between calls: a read loads and parses the file, and a write loads it, changes or adds
// one value and saves the whole text again. Sections and values sit in vectors, so their order
// survives a rewrite, while lines the parser drops are gone after it. Integers take the same path
// as strings and are converted at the edges.
struct ProfileValue {
    std::u16string key;
    std::u16string value;
};

struct ProfileSection {
    std::u16string name;
    std::vector<ProfileValue> values;
};

using Profile = std::vector<ProfileSection>;

// Values are single lines: backslash, line feed and carriage return are escaped.
std::string Escape(std::u16string_view value) {
    std::string out;
    // Working on single UTF-8 bytes is enough: the bytes of a multi-byte character all have the
    // top bit set, so none can be taken for a backslash or a line end.
    for (char c : ToUtf8(value)) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::u16string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it stands.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        // Characters other than n and r stand for themselves. That turns a doubled backslash back
        // into one, and an unknown escape loses its backslash: a\qb reads as aqb.
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return FromUtf8(out);
}

// Lines that are neither a section header nor key=value (comments, damage) are
// dropped; values before the first header have no section and are ignored.
Profile ParseProfile(std::string_view text) {
    Profile profile;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Without a line feed, end is npos and substr takes all that is left, so a last line
        // without a line end still counts.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Accepts files with CRLF line ends. A carriage return that belongs to a value is not lost
        // here, because Escape writes it as a backslash and an r.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            profile.push_back({Trim(FromUtf8(line.substr(1, line.size() - 2))), {}});
            continue;
        }
        // The first equals sign splits the line, so a value may contain more of them: a=b=c gives
        // key a and value b=c. The key is trimmed but the value is not, which preserves its
        // leading and trailing spaces.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || profile.empty()) continue;
        const std::u16string key = Trim(FromUtf8(line.substr(0, equals)));
        if (!key.empty()) profile.back().values.push_back({key, Unescape(line.substr(equals + 1))});
    }
    return profile;
}

// No file is an empty profile; a file that exists but cannot be read gives nothing,
// so that a write never replaces values it could not see.
std::optional<Profile> LoadProfile(const fs::path& path) {
    if (!FileExists(path)) return Profile();
    try {
        const std::vector<uint8_t> bytes = ReadFileBytes(path);
        return ParseProfile(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const CFileException&) {
        return std::nullopt;
    }
}

std::string FormatProfile(const Profile& profile) {
    std::string text;
    for (const ProfileSection& section : profile) {
        text += "[" + ToUtf8(section.name) + "]\n";
        for (const ProfileValue& entry : section.values) {
            text += ToUtf8(entry.key) + "=" + Escape(entry.value) + "\n";
        }
    }
    return text;
}

// The first match wins if a section appears twice. The pointer leads into the profile's vector and
// holds only until sections are added or removed.
ProfileSection* FindSection(Profile& profile, std::u16string_view name) {
    for (ProfileSection& section : profile) {
        if (EqualsNoCase(section.name, name)) return &section;
    }
    return nullptr;
}

// An unreadable file, a missing section and a missing key all give nullopt, and the getters then
// use their default. A key with an empty value is found and gives an empty string.
std::optional<std::u16string> FindValue(const fs::path& path, std::u16string_view section,
                                        std::u16string_view key) {
    std::optional<Profile> profile = LoadProfile(path);
    if (!profile) return std::nullopt;
    ProfileSection* found = FindSection(*profile, section);
    if (!found) return std::nullopt;
    for (const ProfileValue& entry : found->values) {
        if (EqualsNoCase(entry.key, key)) return entry.value;
    }
    return std::nullopt;
}

bool SaveProfile(const fs::path& path, const Profile& profile) {
    std::error_code error;
    // The overload with an error code reports a failure without throwing. The code is not
    // examined; whether the write below succeeds decides the result.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    try {
        const std::string text = FormatProfile(profile);
        ReplaceFile(path, [&](CFile& file) { file.Write(text.data(), text.size()); });
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

}  // namespace

fs::path CProfileStore::DefaultPath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A variable that is set but empty counts as unset, as the XDG base directory convention asks.
    const fs::path base =
        configHome && *configHome ? fs::path(configHome) : HomeFolder() / ".config";
    return base / ToUtf8(kProfileCompany) / (ToUtf8(kProfileApplication) + ".ini");
}

int CProfileStore::GetProfileInt(std::u16string_view section, std::u16string_view key,
                                 int defaultValue) const {
    const std::optional<std::u16string> value = FindValue(m_path, section, key);
    if (!value) return defaultValue;
    const std::string digits = ToUtf8(Trim(*value));
    int number = 0;
    // from_chars stops at the first character that does not fit, so the end must be checked as
    // well. "-5" is accepted, while "12abc", "+5" and a number too large for int give the default.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size() && !digits.empty()
               ? number
               : defaultValue;
}

std::u16string CProfileStore::GetProfileString(std::u16string_view section, std::u16string_view key,
                                               std::u16string_view defaultValue) const {
    return FindValue(m_path, section, key).value_or(std::u16string(defaultValue));
}

bool CProfileStore::WriteProfileInt(std::u16string_view section, std::u16string_view key,
                                    int value) {
    return WriteProfileString(section, key, FromUtf8(std::to_string(value)));
}

bool CProfileStore::WriteProfileString(std::u16string_view section, std::u16string_view key,
                                       std::u16string_view value) {
    std::optional<Profile> profile = LoadProfile(m_path);
    if (!profile) return false;
    ProfileSection* found = FindSection(*profile, section);
    if (!found) {
        profile->push_back({std::u16string(section), {}});
        // The pointer is taken after push_back, which may move the sections to new storage.
        found = &profile->back();
    }
    // Changing the entry in place keeps its position and the stored spelling of its key: writing
    // "width" over "Width" leaves "Width". This is the same first match that FindValue reads, so
    // the new value is the one found later.
    for (ProfileValue& entry : found->values) {
        if (EqualsNoCase(entry.key, key)) {
            entry.value = value;
            return SaveProfile(m_path, *profile);
        }
    }
    found->values.push_back({std::u16string(key), std::u16string(value)});
    return SaveProfile(m_path, *profile);
}
