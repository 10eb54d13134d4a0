// The symbol dialog's model: the catalogue's lists, the preview, rename, delete and confirm.
#include "app/symbol_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "files/symbol_library.h"
#include "files/symbol_preview.h"
#include "platform/file_choice.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/profile_store.h"
#include "platform/utf16.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace fs = std::filesystem;

namespace {

constexpr std::u16string_view kSettings = u"SETTINGS";

// The root entry is identified by this text: it is the first item of the libraries list and also
// the value of m_library, so LibraryIndex finds it by comparing strings.
std::u16string RootLabel() {
    return std::u16string(LoadString(IDS_ROOT_SYMBOLS));
}

std::u16string PathText(const fs::path& path) {
    return FromUtf8(path.string());
}

// The user's data folder: $XDG_DATA_HOME, else ~/.local/share.
fs::path UserDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts; an unset, empty or relative value falls through to the home
    // folder.
    if (data && *data == '/') return data;
    const fs::path home = HomeFolder();
    // Without a home folder the result stays empty, and DefaultSymbolPlaces then leaves userCopy
    // empty rather than building a relative path.
    return home.empty() ? fs::path() : home / ".local" / "share";
}

// A remembered library that would lead out of the catalogue is forgotten.
std::u16string PlainLibrary(std::u16string library) {
    if (IsRootLibrary(library) || CheckSymbolName(library) == SymbolNameFault::none)
        return library;
    // With an empty library, OnInitDialog skips FillSymbols, so the symbols list stays empty until
    // a library is chosen.
    return {};
}

}  // namespace

CSymbolPlaces DefaultSymbolPlaces(const fs::path& documents) {
    const fs::path data = UserDataFolder();
    return {documents, ProgramFolder() / "Symbols",
            data.empty() ? fs::path() : data / ToUtf8(kProfileCompany) /
                                            ToUtf8(kProfileApplication) / "Symbols"};
}

CSymbolDialog::CSymbolDialog(bool saveMode, CProfileStore& profile, IUserPrompts& prompts,
                             IFileChooser& files, CSymbolPlaces places)
    : CKeypadDialog(saveMode ? IDR_MENUBAR_SAVE_SYMBOL : IDR_MENUBAR_OPEN_SYMBOL,
                    saveMode ? kHelpSaveSymbol : kHelpOpenSymbol),
      m_saveMode(saveMode),
      m_profile(profile),
      m_prompts(prompts),
      m_files(files),
      m_places(std::move(places)) {
    m_catalogue = ToUtf8(m_profile.GetProfileString(kSettings, kProfileSymbolCatalog));
    m_library = PlainLibrary(m_profile.GetProfileString(kSettings, kProfileSymbolLibrary));
    // Save mode ignores the remembered symbol and starts with an empty name.
    if (!m_saveMode) {
        const std::u16string symbol = m_profile.GetProfileString(kSettings, kProfileSymbol);
        // The check sees the trimmed text while the field keeps the stored one; OnInitDialog trims
        // it again before use.
        if (CheckSymbolName(Trim(symbol)) == SymbolNameFault::none) m_name = symbol;
    }
}

unsigned CSymbolDialog::TemplateId() const {
    return IDD_SYMBOL;
}

int CSymbolDialog::LibraryIndex() const {
    const auto found = std::find(m_libraries.begin(), m_libraries.end(), m_library);
    return found == m_libraries.end() ? -1 : static_cast<int>(found - m_libraries.begin());
}

fs::path CSymbolDialog::SymbolPath() const {
    // In open mode the name is used as it stands, so it must already carry its extension.
    const std::u16string name = m_saveMode ? WithSymbolExtension(m_name) : m_name;
    return LibraryFolder(m_catalogue, m_library) / ToUtf8(name);
}

void CSymbolDialog::SetPreviewSize(int width, int height) {
    // The size handed to the renderer is at least one pixel each way: 0 x 80 becomes 1 x 80.
    m_previewWidth = std::max(width, 1);
    m_previewHeight = std::max(height, 1);
}

bool CSymbolDialog::TakeNameFocus() {
    // Reading and clearing in one step makes each refusal move the focus once.
    return std::exchange(m_focusName, false);
}

void CSymbolDialog::OnInitDialog() {
    if (m_catalogue.empty()) {
        // A first use: the starter catalogue, copied where the user may change it.
        m_catalogue = OfferStarterCatalogue(m_places.shipped, m_places.userCopy);
        // A new starter catalogue opens at its root entry, whatever library the profile named.
        if (!m_catalogue.empty()) m_library = RootLabel();
    }
    if (!m_catalogue.empty())
        FillLibraries();
    else
        OnChooseCatalogue();
    // Still empty here means the folder choice was cancelled too. The dialog ends with 2, while
    // OnOK ends it with 1.
    if (m_catalogue.empty()) {
        EndDialog(2);
        return;
    }
    if (!m_library.empty()) FillSymbols();
    const std::u16string name = Trim(m_name);
    ShowSymbolPreview(name);
    // List items carry no extension, so the part from the last dot is cut before the search:
    // "door.NorvoDWG" gives "door". A name without a dot is kept whole, because rfind then returns
    // npos.
    const std::u16string label = name.substr(0, name.rfind(u'.'));
    const auto found = std::find(m_symbols.begin(), m_symbols.end(), label);
    // The index is set directly, since going through OnSymbolSelected would render the preview a
    // second time.
    if (found != m_symbols.end()) m_selected = static_cast<int>(found - m_symbols.begin());
}

void CSymbolDialog::ReadFields() {
    m_name = Trim(m_name);
}

void CSymbolDialog::FillLibraries() {
    m_libraries.assign(1, RootLabel());
    const std::vector<std::u16string> names = LibraryNames(m_catalogue);
    m_libraries.insert(m_libraries.end(), names.begin(), names.end());
    // The old symbols and the index into them belong to the previous catalogue, so both go
    // together. Callers refill the list with FillSymbols once a library is known.
    m_symbols.clear();
    m_selected = -1;
    ++m_symbolsRevision;
}

void CSymbolDialog::FillSymbols() {
    m_symbols = m_catalogue.empty() ? std::vector<std::u16string>()
                                    : SymbolNames(LibraryFolder(m_catalogue, m_library));
    // The old index means nothing in the new list; a caller that wants an item selected must look
    // it up again afterwards, as OnLabelEdited does.
    m_selected = -1;
    ++m_symbolsRevision;
}

void CSymbolDialog::OnLibraryChanged(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_libraries.size()) return;
    m_library = m_libraries[index];
    // The name belonged to a symbol of the library being left.
    m_name.clear();
    ClearPreview();
    FillSymbols();
}

void CSymbolDialog::OnSymbolSelected(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_symbols.size()) {
        m_selected = -1;
        return;
    }
    m_selected = index;
    // This also puts the full file name, extension included, into the name field.
    ShowSymbolPreview(m_symbols[index] + std::u16string(kSymbolExtension));
}

void CSymbolDialog::ShowSymbolPreview(const std::u16string& fileName) {
    // Clearing first means that every early return below leaves the preview hidden.
    ClearPreview();
    if (fileName.empty()) return;
    // This must come before SymbolPath, which builds the path from m_name.
    m_name = fileName;
    const fs::path path = SymbolPath();
    if (!IsPlainFile(path)) return;
    CSymbolPreview preview = RenderSymbolPreview(path, m_previewWidth, m_previewHeight);
    // Only a lack of memory is reported; for any other result the picture is taken as it came.
    if (preview.result == SymbolPreviewResult::noMemory) {
        m_prompts.MessageBox(std::u16string(LoadString(IDS_MSG_OUT_OF_MEMORY)), MessageIcon::stop,
                             MessageButtons::ok);
        return;
    }
    m_preview = std::move(preview.picture);
}

void CSymbolDialog::SelectLibrary(std::u16string library) {
    m_library = std::move(library);
    // A library missing from the list leaves the symbols empty, as FillLibraries has just cleared
    // them.
    if (LibraryIndex() >= 0) FillSymbols();
}

void CSymbolDialog::OnChooseCatalogue() {
    const std::optional<fs::path> chosen = m_files.ChooseFolder({}, m_catalogue);
    // A cancelled choice changes nothing.
    if (!chosen || chosen->empty()) return;
    const CCatalogueChoice choice = ResolveChosenFolder(*chosen, m_places.documents, RootLabel());
    // The order matters: FillLibraries reads m_catalogue, and SelectLibrary searches the list it
    // builds.
    m_catalogue = choice.catalogue;
    FillLibraries();
    SelectLibrary(choice.library);
    ClearPreview();
}

fs::path CSymbolDialog::SelectedFile() const {
    if (m_selected < 0) return {};
    return LibraryFolder(m_catalogue, m_library) /
           ToUtf8(m_symbols[m_selected] + std::u16string(kSymbolExtension));
}

void CSymbolDialog::OnDelete() {
    ReadFields();
    const fs::path path = SelectedFile();
    // An empty path means no item is selected; the file may also have vanished since the list was
    // filled.
    if (path.empty() || !IsPlainFile(path)) return;
    const std::u16string text = PathText(path);
    if (m_prompts.MessageBox(FormatString(LoadString(IDS_MSG_DELETE_SYMBOL), {text}),
                             MessageIcon::exclamation, MessageButtons::yesNo) != MessageAnswer::yes)
        return;
    if (!DeleteFile(path)) {
        m_prompts.MessageBox(FormatString(LoadString(IDS_MSG_DELETE_SYMBOL_FAILED), {text}),
                             MessageIcon::stop, MessageButtons::ok);
        return;
    }
    // The name no longer names a symbol that could be opened.
    if (EqualsNoCase(m_name, FromUtf8(path.filename().string()))) m_name.clear();
    ClearPreview();
    FillSymbols();
}

bool CSymbolDialog::RefuseName(std::u16string_view name) {
    if (CheckSymbolName(name) == SymbolNameFault::none) return false;
    m_prompts.MessageBox(FormatString(LoadString(IDS_MSG_BAD_SYMBOL_NAME), {std::u16string(name)}),
                         MessageIcon::stop, MessageButtons::ok);
    return true;
}

bool CSymbolDialog::OnLabelEdited(std::optional<std::u16string> label) {
    if (!label || m_selected < 0) return false;
    const std::u16string old = m_symbols[m_selected];
    // A change of case alone counts as no change.
    if (EqualsNoCase(*label, old)) return false;
    // The label is the name without the extension, which a typed name may repeat.
    std::u16string newName = WithSymbolExtension(*label);
    const std::u16string newLabel = newName.substr(0, newName.size() - kSymbolExtension.size());
    // The second comparison catches a typed extension: for the item "Door", the text
    // "Door.NorvoDWG" passes the first test but yields the label "Door" again. RefuseName comes
    // last, so its message appears only for a real change.
    if (EqualsNoCase(newLabel, old) || RefuseName(newLabel)) return false;
    const fs::path folder = LibraryFolder(m_catalogue, m_library);
    const fs::path from = folder / ToUtf8(old + std::u16string(kSymbolExtension));
    const fs::path to = folder / ToUtf8(newName);
    if (!MoveFile(from, to)) {
        m_prompts.MessageBox(
            FormatString(LoadString(IDS_MSG_RENAME_SYMBOL_FAILED), {PathText(from), PathText(to)}),
            MessageIcon::stop, MessageButtons::ok);
        return false;
    }
    FillSymbols();
    // The list is sorted, so the renamed item may stand elsewhere and is found by its text.
    const auto found = std::find(m_symbols.begin(), m_symbols.end(), newLabel);
    OnSymbolSelected(found == m_symbols.end() ? -1 : static_cast<int>(found - m_symbols.begin()));
    return true;
}

void CSymbolDialog::OnOK() {
    ReadFields();
    // ReadFields has trimmed the name, so one of blanks only is refused here.
    if (m_name.empty()) {
        m_prompts.MessageBox(std::u16string(LoadString(IDS_MSG_EMPTY_SYMBOL_NAME)),
                             m_saveMode ? MessageIcon::none : MessageIcon::stop,
                             MessageButtons::ok);
        m_focusName = true;
        return;
    }
    if (RefuseName(m_name)) {
        m_focusName = true;
        return;
    }
    if (m_saveMode) {
        const fs::path path = SymbolPath();
        std::error_code error;
        // The path includes the added extension, so typing "door" asks about "door.NorvoDWG". The
        // error_code overload returns false on failure instead of throwing.
        if (fs::exists(path, error) &&
            m_prompts.MessageBox(
                FormatString(LoadString(IDS_MSG_REPLACE_SYMBOL), {PathText(path)}),
                MessageIcon::exclamation, MessageButtons::yesNo) != MessageAnswer::yes)
            return;
    } else {
        // The profile is written only after the name has passed both checks, so a refused
        // confirmation leaves the remembered values alone.
        m_profile.WriteProfileString(kSettings, kProfileSymbolCatalog, PathText(m_catalogue));
        m_profile.WriteProfileString(kSettings, kProfileSymbolLibrary, m_library);
        m_profile.WriteProfileString(kSettings, kProfileSymbol, m_name);
    }
    EndDialog(1);
}
