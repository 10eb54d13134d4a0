// The symbol library's folders, names and the starter catalogue's copy.
#include "files/symbol_library.h"

#include <system_error>

#include "platform/files.h"
#include "platform/utf16.h"

namespace fs = std::filesystem;

namespace {

std::u16string FileNameOf(const fs::path& path) {
    return FromUtf8(path.filename().string());
}

// The path of a folder as a chosen one is compared: without a trailing separator or "." steps.
fs::path Tidy(const fs::path& folder) {
    fs::path tidy = folder.lexically_normal();
    if (tidy.has_relative_path() && tidy.filename().empty()) tidy = tidy.parent_path();
    return tidy;
}

}  // namespace

bool IsRootLibrary(std::u16string_view library) {
    return library.find(u'*') != std::u16string_view::npos;
}

fs::path LibraryFolder(const fs::path& catalogue, std::u16string_view library) {
    if (library.empty() || IsRootLibrary(library)) return catalogue;
    return catalogue / ToUtf8(library);
}

std::vector<std::u16string> LibraryNames(const fs::path& catalogue) {
    std::vector<std::u16string> names;
    if (catalogue.empty()) return names;
    for (const fs::path& folder : ListFolders(catalogue)) {
        std::u16string name = FileNameOf(folder);
        // A folder the dialog could not name back (hidden, or holding a "*") is left out.
        if (CheckSymbolName(name) == SymbolNameFault::none && !IsRootLibrary(name))
            names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::u16string> SymbolNames(const fs::path& folder) {
    std::vector<std::u16string> names;
    if (folder.empty()) return names;
    for (const fs::path& file : ListFiles(folder, kSymbolExtension)) {
        const std::u16string name = FileNameOf(file);
        std::u16string label = name.substr(0, name.rfind(u'.'));
        // ".NorvoDWG" alone, or a hidden file: no label that names it back.
        if (CheckSymbolName(label) == SymbolNameFault::none) names.push_back(std::move(label));
    }
    return names;
}

SymbolNameFault CheckSymbolName(std::u16string_view name) {
    if (name.empty()) return SymbolNameFault::empty;
    if (name.front() == u'.') return SymbolNameFault::leadingDot;
    for (const char16_t c : name) {
        // Either separator: a name from a handheld's profile must not become a path here.
        if (c == u'/' || c == u'\\') return SymbolNameFault::separator;
        if (c < 0x20 || c == 0x7F) return SymbolNameFault::control;
    }
    return SymbolNameFault::none;
}

std::u16string WithSymbolExtension(std::u16string_view name) {
    if (name.size() >= kSymbolExtension.size() &&
        EqualsNoCase(name.substr(name.size() - kSymbolExtension.size()), kSymbolExtension))
        name.remove_suffix(kSymbolExtension.size());
    return std::u16string(name) + std::u16string(kSymbolExtension);
}

bool IsPlainFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

CCatalogueChoice ResolveChosenFolder(const fs::path& chosen, const fs::path& documents,
                                     std::u16string_view rootLabel) {
    const fs::path folder = Tidy(chosen);
    const fs::path parent = folder.parent_path();
    const bool hasParent = folder.has_relative_path() && !parent.empty();
    if (hasParent && !documents.empty() && parent == Tidy(documents))
        return {parent, FileNameOf(folder)};
    if (!hasParent || !ListFolders(folder).empty()) return {folder, std::u16string(rootLabel)};
    return {parent, FileNameOf(folder)};
}

fs::path OfferStarterCatalogue(const fs::path& shipped, const fs::path& userCopy) {
    std::error_code error;
    if (fs::is_directory(userCopy, error)) return userCopy;
    if (shipped.empty() || !fs::is_directory(shipped, error)) return {};
    // Copied beside its place and moved there whole, so that an interrupted copy is never
    // taken for the user's own.
    const fs::path partial = userCopy.parent_path() / (userCopy.filename().string() + ".partial");
    fs::remove_all(partial, error);
    error.clear();
    fs::create_directories(partial, error);
    if (!error) fs::copy(shipped, partial, fs::copy_options::recursive, error);
    if (!error) fs::rename(partial, userCopy, error);
    if (error) {
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        return {};
    }
    return userCopy;
}
