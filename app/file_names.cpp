// Refusing names that name no file, with the string table's texts.
#include "app/file_names.h"

#include <string>

#include "platform/files.h"
#include "platform/utf16.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

// Asks CheckFileName for a verdict and, for a name it faults, sends one report through prompts
// before returning false, carrying both a short cause and a string-table text, with the name
// filled in where the fault is not an empty name.
bool AcceptFileName(const std::filesystem::path& name, CFileFailure::Operation operation,
                    IUserPrompts& prompts) {
    const FileNameFault fault = CheckFileName(name);
    if (fault == FileNameFault::none) return true;
    const std::u16string shown = FromUtf8(name.string());
    CFileFailure failure{operation, name, {}, {}, MessageIcon::exclamation, true};
    switch (fault) {
        case FileNameFault::empty:
            failure.cause = "no file name";
            failure.boxText = LoadString(IDS_MSG_EMPTY_FILE_NAME);
            break;
        case FileNameFault::folder:
            failure.cause = "is a directory";
            failure.boxText = FormatPositional(LoadString(IDS_MSG_FOLDER_NOT_FILE), {shown});
            break;
        case FileNameFault::notAFile:
        // The early return has already taken this value; it is listed so that the switch covers it
        // beside the faults.
        case FileNameFault::none:
            failure.cause = "not a regular file";
            failure.boxText = FormatPositional(LoadString(IDS_MSG_NOT_A_FILE), {shown});
            break;
    }
    prompts.ReportFileFailure(failure);
    return false;
}
