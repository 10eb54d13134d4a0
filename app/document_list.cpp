// The list of drawings in the documents folder, with opening, mailing and renaming.
#include "app/document_list.h"

#include <system_error>

#include "app/file_names.h"
#include "platform/file_choice.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/launcher.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace fs = std::filesystem;

namespace {

// Kept with its dot for listing files; the file dialog and WithExtension get it without, through
// substr(1).
constexpr std::u16string_view kDrawingExtension = u".NorvoDWG";

std::u16string NameOf(const fs::path& path) {
    return FromUtf8(path.filename().string());
}

}  // namespace

CDocumentList::CDocumentList(fs::path folder, IOwner& owner, IProgramLauncher& launcher,
                             IFileChooser& chooser, IUserPrompts& prompts)
    : m_owner(owner), m_launcher(launcher), m_chooser(chooser), m_prompts(prompts) {
    // Absolute, so that every path handed to another program begins with '/' and can never
    // be read as one of its options.
    std::error_code error;
    m_folder = fs::absolute(folder, error);
    // The folder was only read by fs::absolute, so after a failure it is still whole and is used
    // as given.
    if (error) m_folder = std::move(folder);
    Refresh();
}

// The selection holds indexes into m_files, which could mean other drawings once the list is read
// again, so it is emptied with it.
void CDocumentList::Refresh() {
    m_files = ListFiles(m_folder, kDrawingExtension);
    m_selected.clear();
}

// Refusing indexes past the end here, and clearing in Refresh, keeps every selected index valid;
// the mail and move commands index m_files without a further check.
void CDocumentList::Select(size_t index, bool selected) {
    if (index >= m_files.size()) return;
    if (selected)
        m_selected.insert(index);
    else
        m_selected.erase(index);
}

void CDocumentList::Open(size_t index) {
    if (index < m_files.size()) m_owner.OpenFromList(m_files[index]);
}

// True means the command belongs to the list, even when it is disabled and nothing happens. The
// rule is asked again here, so a command that arrives while disabled is not carried out.
bool CDocumentList::OnCommand(unsigned commandId) {
    bool enabled = true;
    switch (commandId) {
        case ID_FILE_NEW:
            m_owner.NewFromList();
            return true;
        case ID_FILE_SEND_MAIL:
            if (OnUpdateCommand(commandId, enabled) && enabled) SendViaEmail();
            return true;
        case ID_FILE_RENAME_MOVE:
            if (OnUpdateCommand(commandId, enabled) && enabled) RenameOrMove();
            return true;
        default:
            return false;
    }
}

// False leaves enabled untouched and means that the list has no rule for the command, as for
// ID_FILE_NEW.
bool CDocumentList::OnUpdateCommand(unsigned commandId, bool& enabled) const {
    switch (commandId) {
        case ID_FILE_SEND_MAIL:
            enabled = m_selected.size() == 1;
            return true;
        case ID_FILE_RENAME_MOVE:
            enabled = !m_selected.empty();
            return true;
        default:
            return false;
    }
}

// Needs a selected drawing, as the first index is read unchecked; OnCommand lets it through only
// with exactly one.
void CDocumentList::SendViaEmail() {
    const fs::path& file = m_files[*m_selected.begin()];
    if (!m_launcher.StartProgram("xdg-email", {"--attach", file.string()})) {
        m_prompts.MessageBox(FormatPositional(LoadString(IDS_MSG_MAIL_NOT_STARTED), {NameOf(file)}),
                             MessageIcon::stop, MessageButtons::ok);
    }
}

// One drawing gets a save dialog and may change both name and folder; several get a folder and
// keep their names. The moves are gathered first, so leaving either dialog changes nothing, the
// selection included.
void CDocumentList::RenameOrMove() {
    std::vector<std::pair<fs::path, fs::path>> moves;
    if (m_selected.size() == 1) {
        const fs::path& file = m_files[*m_selected.begin()];
        CFileDialogSpec spec;
        spec.title = u"Rename/Move";
        spec.filter = FilterOfEntries(LoadString(IDS_OPEN_FILTER), {0});
        spec.defaultExtension = kDrawingExtension.substr(1);
        spec.initialPath = file;
        spec.flags = kHideReadOnly | kPathMustExist;
        const std::optional<CFileChoice> choice = m_chooser.ChooseSaveFile(spec);
        if (!choice || !AcceptFileName(choice->path, CFileFailure::Operation::write, m_prompts))
            return;
        // A name typed without the drawing extension gets it, so the drawing stays in the list.
        moves.emplace_back(file, WithExtension(choice->path, kDrawingExtension.substr(1)));
    } else {
        const std::optional<fs::path> folder = m_chooser.ChooseFolder(u"Move to", m_folder);
        if (!folder) return;
        for (const size_t index : m_selected)
            moves.emplace_back(m_files[index], *folder / m_files[index].filename());
    }
    for (const auto& [from, to] : moves) {
        // Choosing the file's own name is no move at all.
        if (from == to) continue;
        // A failed move is reported and the remaining ones still go ahead, so some drawings may
        // have moved when others have not.
        if (!MoveFile(from, to)) {
            m_prompts.MessageBox(FormatPositional(LoadString(IDS_MSG_MOVE_FAILED),
                                                  {NameOf(from), FromUtf8(to.string())}),
                                 MessageIcon::stop, MessageButtons::ok);
        }
    }
    // Runs after failures too, so the list shows what the folder really holds; drawings moved
    // elsewhere drop out.
    Refresh();
}
