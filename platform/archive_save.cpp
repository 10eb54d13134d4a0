/*
 * Runs a caller's writer over a storing archive on the file that ReplaceFile supplies, and turns
 * file and archive exceptions into one report and a false result. Exceptions of other types pass
 * through to the caller.
 */
#include "platform/archive_save.h"

#include <string>

#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/host.h"
#include "platform/platform_messages.h"
#include "platform/replace_file.h"

bool SaveThroughArchive(const std::filesystem::path& path,
                        const std::function<void(CArchive&)>& write, IUserPrompts& prompts) {
    CFileFailure failure{CFileFailure::Operation::write, path, {}, {}};
    try {
        ReplaceFile(path, [&write](CFile& file) {
            CArchive archive(file, CArchive::Mode::store);
            write(archive);
            // Flushed explicitly because the archive's destructor swallows errors; a failed last
            // write has to throw inside the callback to reach the handlers below.
            archive.Flush();
        });
        return true;
    } catch (const CFileException& e) {
        failure.boxText = FileSaveErrorText(e, path);
        failure.cause = FileFailureCause(e, CFileFailure::Operation::write);
    } catch (const CArchiveException& e) {
        failure.boxText = kFailedToSaveDocument;
        // Storing raises archive errors only for what the writer cannot store, which it names.
        failure.cause = e.detail().empty() ? "it cannot be stored" : e.detail();
    }
    prompts.ReportFileFailure(failure);
    return false;
}
