// The "Drawing Symbol" dialog: browsing a symbol catalogue's libraries with a preview of the
// selected symbol, renaming and deleting symbol files, and naming the symbol to open or to
// save. Its Qt face shows it; tests and scripts drive it directly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/keypad_dialog.h"
#include "platform/surface.h"

class CProfileStore;
class IFileChooser;
class IUserPrompts;

inline constexpr std::string_view kHelpOpenSymbol = "open_symbol_dialog";
inline constexpr std::string_view kHelpSaveSymbol = "save_symbol_dialog";

// The profile values of the library (section "SETTINGS").
inline constexpr std::u16string_view kProfileSymbolCatalog = u"SymbolCatalog";
inline constexpr std::u16string_view kProfileSymbolLibrary = u"SymbolLibrary";
inline constexpr std::u16string_view kProfileSymbol = u"Symbol";

// Where a catalogue comes from when the profile holds none.
struct CSymbolPlaces {
    // The personal documents folder, which the folder choice's rule compares with.
    std::filesystem::path documents;
    // The starter catalogue installed with the program (may be missing), and where the
    // user's own copy of it is made on first use.
    std::filesystem::path shipped;
    std::filesystem::path userCopy;
};

// The installed starter catalogue (beside the program) and the user's copy (in the user's
// data folder).
CSymbolPlaces DefaultSymbolPlaces(const std::filesystem::path& documents);

class CSymbolDialog : public CKeypadDialog {
public:
    // Reads the catalogue and library from the profile, and in open mode the symbol.
    CSymbolDialog(bool saveMode, CProfileStore& profile, IUserPrompts& prompts,
                  IFileChooser& files, CSymbolPlaces places);

    unsigned TemplateId() const override;
    // Fills the lists (choosing a catalogue first when there is none; none chosen cancels the
    // dialog), previews the symbol name and selects its item.
    void OnInitDialog() override;
    // Open or Save: checks the name, asks before replacing a file in save mode, and in open
    // mode remembers catalogue, library and symbol in the profile.
    void OnOK() override;

    bool SaveMode() const { return m_saveMode; }
    const std::filesystem::path& Catalogue() const { return m_catalogue; }
    const std::u16string& Library() const { return m_library; }
    // The libraries list: the root entry first, then the catalogue's sub-folders.
    const std::vector<std::u16string>& Libraries() const { return m_libraries; }
    // The entry of Library() in Libraries(); -1 when it is not there.
    int LibraryIndex() const;
    // The symbols of the selected library, sorted; changes of the list change the revision.
    const std::vector<std::u16string>& Symbols() const { return m_symbols; }
    uint64_t SymbolsRevision() const { return m_symbolsRevision; }
    // The selected item of Symbols(); -1 for none. Delete and Rename need one.
    int SelectedSymbol() const { return m_selected; }
    bool CanDeleteOrRename() const { return m_selected >= 0; }

    // The name field: blanks at both ends are removed whenever the dialog reads it.
    const std::u16string& SymbolName() const { return m_name; }
    void SetSymbolName(std::u16string name) { m_name = std::move(name); }
    // catalogue / library / name; in save mode the name ends in ".NorvoDWG".
    std::filesystem::path SymbolPath() const;

    // The preview control's client size, which the face gives before the dialog shows.
    void SetPreviewSize(int width, int height);
    // The picture of the selected symbol; null while the preview is hidden or empty.
    const CSurface* Preview() const { return m_preview ? &*m_preview : nullptr; }
    // True once after a refused confirmation sent the focus to the name field.
    bool TakeNameFocus();

    // The libraries list's selection changed.
    void OnLibraryChanged(int index);
    // A list item became selected (-1: none is).
    void OnSymbolSelected(int index);
    // "...": a folder choice, which the catalogue rule turns into catalogue and library.
    void OnChooseCatalogue();
    // "Delete": the selected item's file, after the question.
    void OnDelete();
    // The selected item's label edit ended with label (none: cancelled). True when the file
    // was renamed and the list shows the new label.
    bool OnLabelEdited(std::optional<std::u16string> label);

private:
    void ReadFields();
    void FillLibraries();
    void FillSymbols();
    void ShowSymbolPreview(const std::u16string& fileName);
    void ClearPreview() { m_preview.reset(); }
    // The file of the selected item.
    std::filesystem::path SelectedFile() const;
    // A name that could not be used has been refused with a message.
    bool RefuseName(std::u16string_view name);
    void SelectLibrary(std::u16string library);

    bool m_saveMode;
    CProfileStore& m_profile;
    IUserPrompts& m_prompts;
    IFileChooser& m_files;
    CSymbolPlaces m_places;
    std::filesystem::path m_catalogue;
    std::u16string m_library;
    std::u16string m_name;
    std::vector<std::u16string> m_libraries;
    std::vector<std::u16string> m_symbols;
    uint64_t m_symbolsRevision = 0;
    int m_selected = -1;
    int m_previewWidth = 100;
    int m_previewHeight = 100;
    std::optional<CSurface> m_preview;
    bool m_focusName = false;
};
