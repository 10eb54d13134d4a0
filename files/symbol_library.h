// The symbol library on disk: a catalogue folder whose sub-folders are libraries of symbol
// drawings, with the symbols of the catalogue itself under the root entry. There is no index:
// the library is what the folders hold.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::u16string_view kSymbolExtension = u".NorvoDWG";

// A library value names the root entry (the catalogue's own symbols) when it holds a "*".
bool IsRootLibrary(std::u16string_view library);
// The folder of a library: the catalogue itself for the root entry.
std::filesystem::path LibraryFolder(const std::filesystem::path& catalogue,
                                    std::u16string_view library);

// The library names of a catalogue (its sub-folders), sorted without regard to case.
std::vector<std::u16string> LibraryNames(const std::filesystem::path& catalogue);
// The symbols of a library folder: the names of its ".NorvoDWG" files (any case) up to their
// last ".", sorted without regard to case. Nothing is read from the files.
std::vector<std::u16string> SymbolNames(const std::filesystem::path& folder);

// Why a name typed or remembered for a symbol or a library cannot be used: it must be a plain
// file name inside its folder, so that no name reaches a file outside the catalogue.
enum class SymbolNameFault { none, empty, separator, leadingDot, control };
SymbolNameFault CheckSymbolName(std::u16string_view name);

// The name with ".NorvoDWG" as its extension: one already there (any case) is replaced, so
// "Pump" and "Pump.norvodwg" give "Pump.NorvoDWG" and "Pump.old" gives "Pump.old.NorvoDWG".
std::u16string WithSymbolExtension(std::u16string_view name);

// A regular file (symbolic links followed): no folder, device or pipe, whose reading could
// block or never end.
bool IsPlainFile(const std::filesystem::path& path);

// What a folder chosen with "..." makes of catalogue and library. A folder whose parent is the
// documents folder is a library of the documents folder; otherwise a folder with sub-folders
// is a catalogue shown at its root entry; otherwise (drawings only) it is a library of its
// parent. rootLabel is the root entry's text.
struct CCatalogueChoice {
    std::filesystem::path catalogue;
    std::u16string library;
};
CCatalogueChoice ResolveChosenFolder(const std::filesystem::path& chosen,
                                     const std::filesystem::path& documents,
                                     std::u16string_view rootLabel);

// The catalogue shipped with the program offered to a user who has none: the copy in
// userCopy, made from shipped when userCopy does not exist yet (an existing copy is the
// user's, with what they renamed and deleted, and is never written over). Empty when there is
// neither a copy nor a shipped catalogue, or the copy could not be made.
std::filesystem::path OfferStarterCatalogue(const std::filesystem::path& shipped,
                                            const std::filesystem::path& userCopy);
