// The open, save and folder choosers: what the program asks for and what the user chose.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum FileDialogFlags : unsigned {
    kHideReadOnly = 0x1,
    kFileMustExist = 0x2,
    kOverwritePrompt = 0x4,
    kPathMustExist = 0x8,
};

struct CFileDialogSpec {
    std::u16string title;  // empty: the host's own
    // "Description|*.ext|Description|*.ext||", as the string table holds filters.
    std::u16string filter;
    std::u16string defaultExtension;    // without the dot
    std::filesystem::path initialPath;  // a folder, or a proposed file
    unsigned flags = 0;
};

struct CFileChoice {
    std::filesystem::path path;
    int filterIndex = 1;  // 1 for the first entry of the filter
};

struct CFileFilterEntry {
    std::u16string description;
    std::vector<std::u16string> patterns;  // "*.NorvoDWG"; several when separated by ';'
};

// The entries of a filter string, up to the first empty field; a description without
// patterns is dropped.
std::vector<CFileFilterEntry> ParseFileFilter(std::u16string_view filter);
// A filter string of the chosen entries of filter, in their order; indexes past its end are
// left out.
std::u16string FilterOfEntries(std::u16string_view filter, const std::vector<std::size_t>& chosen);

class IFileChooser {
public:
    virtual ~IFileChooser() = default;
    // None when the user cancelled.
    virtual std::optional<CFileChoice> ChooseOpenFile(const CFileDialogSpec& spec) = 0;
    virtual std::optional<CFileChoice> ChooseSaveFile(const CFileDialogSpec& spec) = 0;
    virtual std::optional<std::filesystem::path> ChooseFolder(
        const std::u16string& title, const std::filesystem::path& initial) = 0;
};
