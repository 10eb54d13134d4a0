/*
 * Runs the caller's writer over an archive inside the ReplaceFile callback, then turns a file or
 * archive exception into one failure report and a false result; other exceptions pass through to
 * the caller.
 */
#include "platform/archive_save.h"

#include <string>

#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/host.h"
#include "platform/platform_messages.h"
#include "platform/replace_file.h"
#include "platform/utf16.h"

bool SaveThroughArchive(const std::filesystem::path& path,
                        const std::function<void(CArchive&)>& write, IUserPrompts& prompts) {
    CFileFailure failure{CFileFailure::Operation::write, path, {}, {}};
    try {
        ReplaceFile(path, [&write](CFile& file) {
            CArchive archive(file, CArchive::Mode::store);
            write(archive);
            // The archive's destructor swallows errors, so without this call a failed last write
            // would go unnoticed and an incomplete file could replace the target.
            archive.Flush();
        });
        return true;
    } catch (const CFileException& e) {
        // A folder that does not exist makes the name itself invalid.
        const std::u16string_view fallback =
            e.cause() == CFileException::fileNotFound ? kInvalidFileName : kFailedToSaveDocument;
        failure.boxText =
            FileSaveErrorText(e.cause(), FromUtf8(path.filename().string()), fallback);
        failure.cause = FileFailureCause(e, CFileFailure::Operation::write);
    } catch (const CArchiveException& e) {
        failure.boxText = kFailedToSaveDocument;
        failure.cause = ArchiveFailureCause(e);
    }
    prompts.ReportFileFailure(failure);
    return false;
}
