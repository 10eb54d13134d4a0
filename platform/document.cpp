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

void ReportFailure(IUserPrompts& prompts, const std::u16string& text) {
    prompts.MessageBox(text, MessageIcon::exclamation, MessageButtons::ok);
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
        file.emplace(path, CDiskFile::Mode::read);
    } catch (const CFileException&) {
        // Nothing was read: the document stays as it was.
        ReportFailure(prompts, std::u16string(kFailedToOpenDocument));
        return false;
    }
    DeleteContents();
    m_modified = false;
    std::u16string failure;
    try {
        CArchive archive(*file, CArchive::Mode::load);
        Serialize(archive);
    } catch (const CArchiveException& e) {
        failure = ArchiveErrorText(e.cause(), FileNameOf(path));
    } catch (const CFileException&) {
        failure = kFailedToOpenDocument;
    } catch (const CInvalidArgException&) {
        failure = kFailedToOpenDocument;
    }
    if (!failure.empty()) {
        DeleteContents();
        ReportFailure(prompts, failure);
        return false;
    }
    m_modified = false;
    SetPathName(path);
    return true;
}

bool CDocument::OnSaveDocument(const std::filesystem::path& path, IUserPrompts& prompts) {
    if (!SaveThroughArchive(
            path, [this](CArchive& archive) { Serialize(archive); }, prompts))
        return false;
    m_modified = false;
    SetPathName(path);
    return true;
}
