// Opening a DXF file as the drawing: the read, its failures with their lines, and the one
// account of what the drawing could not take.
#include "files/dxf_reader.h"

#include <optional>

#include "files/dxf_import.h"
#include "model/velmar_cad_doc.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/host.h"
#include "platform/platform_messages.h"
#include "platform/utf16.h"

CDxfReadReport ReadDxfFile(CFile& file, CVelmarCADDoc& document) {
    document.DeleteContents();
    try {
        CDxfImporter importer(document);
        importer.Read(file);
        return importer.Report();
    } catch (...) {
        document.DeleteContents();
        throw;
    }
}

namespace {

// The kinds that are not DXF record names, as one and as several.
std::string KindText(const std::string& kind, int count) {
    static const std::pair<const char*, const char*> kPlurals[] = {
        {"paper space", "entity of paper space"},
        {"external reference", "external reference"},
    };
    for (const auto& [key, one] : kPlurals) {
        if (kind != key) continue;
        if (count == 1) return one;
        return kind == "paper space" ? "entities of paper space" : std::string(one) + "s";
    }
    return kind;
}

}  // namespace

std::u16string DxfReadReportText(const CDxfReadReport& report, std::u16string_view fileName) {
    if (report.IsEmpty()) return {};
    std::string text;
    if (!report.leftOut.empty()) {
        size_t i = 0;
        int total = 0;
        for (const auto& [what, count] : report.leftOut) {
            if (i > 0) text += i + 1 == report.leftOut.size() ? " and " : ", ";
            text += std::to_string(count) + " " + KindText(what, count);
            total += count;
            ++i;
        }
        text += total == 1 ? " was left out of " : " were left out of ";
        text += ToUtf8(fileName) + ".";
    }
    if (!report.changed.empty()) {
        text += text.empty() ? ToUtf8(fileName) + " was read with changes: " : " Changes: ";
        size_t i = 0;
        for (const auto& [what, count] : report.changed) {
            if (i++ > 0) text += "; ";
            text += what + " (" + std::to_string(count) + ")";
        }
        text += ".";
    }
    return FromUtf8(text);
}

bool HasDxfExtension(const std::filesystem::path& path) {
    const std::string text = path.filename().string();
    const size_t dot = text.rfind('.');
    return dot != std::string::npos && EqualsNoCase(FromUtf8(text.substr(dot)), u".DXF");
}

bool OpenDxfDocument(CVelmarCADDoc& document, const std::filesystem::path& path,
                     IUserPrompts& prompts) {
    const auto fail = [&](std::string cause) {
        // The box names the file; the cause with its line follows on a line of its own.
        prompts.ReportFileFailure({CFileFailure::Operation::open, path, std::move(cause),
                                   FromUtf8(path.filename().string()) + u" could not be read.",
                                   MessageIcon::exclamation, false});
        return false;
    };
    std::optional<CDiskFile> file;
    try {
        file.emplace(path, CDiskFile::Mode::read);
    } catch (const CFileException& e) {
        return fail(FileFailureCause(e, CFileFailure::Operation::open));
    }
    CDxfReadReport report;
    try {
        report = ReadDxfFile(*file, document);
    } catch (const CDxfReadError& e) {
        return fail(e.Cause());
    } catch (const CArchiveException& e) {
        return fail(ArchiveFailureCause(e));
    } catch (const CFileException& e) {
        return fail(FileFailureCause(e, CFileFailure::Operation::open));
    } catch (const std::bad_alloc&) {
        document.DeleteContents();
        return fail("not enough memory");
    }
    document.SetModifiedFlag(false);
    document.SetPathName(path);
    const std::u16string text =
        DxfReadReportText(report, FromUtf8(path.filename().string()));
    if (!text.empty()) prompts.MessageBox(text, MessageIcon::exclamation, MessageButtons::ok);
    return true;
}
