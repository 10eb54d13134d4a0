// The platform's document base.
#include "platform/document.h"

#include <optional>

#include "platform/archive.h"
#include "platform/archive_save.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/host.h"
#include "platform/platform_messages.h"
#include "platform/utf16.h"

namespace {

std::u16string FileNameOf(const std::filesystem::path& path) {
    return FromUtf8(path.filename().string());
}

// Hands over both wordings of a failure: cause for a plain report and boxText for a message box,
// with boxNamesCause telling whether the box text should carry the cause.
void ReportOpenFailure(IUserPrompts& prompts, const std::filesystem::path& path, std::string cause,
                       std::u16string boxText, bool boxNamesCause = false) {
    prompts.ReportFileFailure({CFileFailure::Operation::open, path, std::move(cause),
                               std::move(boxText), MessageIcon::exclamation, boxNamesCause});
}

}  // namespace

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_modified = false;
    m_path.clear();
    m_title.clear();
    return true;
}

void CDocument::SetPathName(const std::filesystem::path& path) {
    m_path = path;
    m_title = FromUtf8(path.filename().string());
}

bool CDocument::OnOpenDocument(const std::filesystem::path& path, IUserPrompts& prompts) {
    std::optional<CDiskFile> file;
    try {
        // Opened in a try block of its own, ahead of DeleteContents, so that a missing or refused
        // file does not cost the user the current drawing.
        file.emplace(path, CDiskFile::Mode::read);
    } catch (const CFileException& e) {
        // Nothing was read: the document stays as it was.
        ReportOpenFailure(prompts, path, FileFailureCause(e, CFileFailure::Operation::open),
                          std::u16string(kFailedToOpenDocument));
        return false;
    }
    DeleteContents();
    m_modified = false;
    std::optional<std::string> cause;
    std::u16string boxText(kFailedToOpenDocument);
    bool boxNamesCause = false;
    try {
        // Declared inside the try block, so the archive is gone before any handler runs, while the
        // file it refers to outlives it.
        CArchive archive(*file, CArchive::Mode::load);
        Serialize(archive);
    } catch (const CArchiveException& e) {
        cause = ArchiveFailureCause(e);
        boxText = ArchiveErrorText(e.cause(), FileNameOf(path));
        // "needs more memory than the program allows" is all there is to say.
        boxNamesCause = e.cause() == CArchiveException::tooLarge;
    } catch (const CFileException& e) {
        // The box keeps the general text set above; only the reported cause is specific.
        cause = FileFailureCause(e, CFileFailure::Operation::open);
    } catch (const CInvalidArgException& e) {
        cause = std::string("damaged (") + e.what() + ")";
    }
    if (cause) {
        // Serialize may have filled part of the document before it threw, so that part is removed
        // before the user is told.
        DeleteContents();
        ReportOpenFailure(prompts, path, std::move(*cause), std::move(boxText), boxNamesCause);
        return false;
    }
    // Cleared a second time because Serialize is virtual and may have set the flag while loading.
    m_modified = false;
    SetPathName(path);
    return true;
}

bool CDocument::OnSaveDocument(const std::filesystem::path& path, IUserPrompts& prompts) {
    // The same Serialize serves loading and saving, and the archive's mode tells it which. The
    // flag, path and title change only after the save succeeds, so a failed one leaves the
    // document marked as modified if it was.
    if (!SaveThroughArchive(
            path, [this](CArchive& archive) { Serialize(archive); }, prompts))
        return false;
    m_modified = false;
    SetPathName(path);
    return true;
}
