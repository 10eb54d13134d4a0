// Help: topics and pages of the help folder, opened as file URLs in the user's browser.
#include "app/help.h"

#include <algorithm>
#include <system_error>

#include "platform/files.h"
#include "platform/launcher.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHelpFile = "NorvoCAD.htm";

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

// Topics come from tables and dialogs, but a page name must never reach outside the help
// folder or bring a query or another anchor along: letters, digits, '_', '.', '-' only, and
// not a name of dots alone ("..").
bool IsSafeName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), IsNameCharacter) &&
           name.find_first_not_of('.') != std::string_view::npos;
}

// Percent-encodes every byte of the path but the unreserved characters and '/'.
std::string EncodePath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsNameCharacter(c) || c == '~' || c == '/') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

}  // namespace

CHelpLauncher::CHelpLauncher(IProgramLauncher& launcher, fs::path folder)
    : m_launcher(launcher), m_folder(std::move(folder)) {}

bool CHelpLauncher::ShowHelp(std::string_view topic) {
    const bool ownPage = topic.starts_with('*');
    const std::string_view name = ownPage ? topic.substr(1) : topic;
    if (!IsSafeName(name)) return false;
    std::error_code error;
    const fs::path folder = fs::absolute(m_folder, error).lexically_normal();
    if (error) return false;
    const fs::path page = folder / (ownPage ? name : kHelpFile);
    std::string url = "file://" + EncodePath(page.string());
    if (!ownPage) url += "#" + std::string(name);
    return m_launcher.OpenUrl(url);
}

fs::path HelpFolder() {
    return ProgramFolder() / "help";
}
