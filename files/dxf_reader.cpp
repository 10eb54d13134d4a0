// Opening a DXF file as the drawing: the read, its failures with their lines, and the one
// account of what the drawing could not take.
#include "files/dxf_reader.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "files/dxf_import.h"
#include "model/velmar_cad_doc.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/host.h"
#include "platform/platform_messages.h"
#include "platform/thread_pool.h"
#include "platform/utf16.h"

namespace {

// The pieces of a read on this many threads: a few for each, so that one slow piece holds up
// little, and none smaller than the cost of starting one is worth.
size_t PieceBytesFor(unsigned threads) {
    if (threads <= 1) return 0;
    return size_t{256} << 10;
}

// The rest of the file in memory: a memory file's own bytes, or, when the read is to be in
// pieces, a file large enough for them and small enough to hold read whole; false (and the
// file where it was) for any other, which is read through a buffer.
bool HoldInMemory(CFile& file, size_t pieceBytes, std::vector<char>& held,
                  std::string_view& bytes) {
    const uint64_t start = file.GetPosition();
    if (const auto* memory = dynamic_cast<const CMemFile*>(&file)) {
        const std::vector<uint8_t>& all = memory->bytes();
        const size_t from = static_cast<size_t>(std::min<uint64_t>(start, all.size()));
        bytes = std::string_view(reinterpret_cast<const char*>(all.data()) + from,
                                 all.size() - from);
        return true;
    }
    const uint64_t length = file.GetLength();
    if (pieceBytes == 0 || length < start || length - start < 2 * pieceBytes ||
        length - start > kMaxDxfBytesInMemory)
        return false;
    held.resize(static_cast<size_t>(length - start) + 1);
    size_t got = 0;
    while (got < held.size()) {
        const size_t n = file.Read(held.data() + got, held.size() - got);
        if (n == 0) break;
        got += n;
    }
    if (got == held.size()) {
        // The file grew while being read: it is read as it comes.
        file.Seek(static_cast<int64_t>(start), CFile::SeekFrom::begin);
        held.clear();
        return false;
    }
    held.resize(got);
    bytes = std::string_view(held.data(), held.size());
    return true;
}

}  // namespace

CDxfReadReport ReadDxfFile(CFile& file, CVelmarCADDoc& document, const CDxfReadOptions& options) {
    document.DeleteContents();
    if (options.piecesRead != nullptr) *options.piecesRead = 0;
    try {
        const size_t pieceBytes =
            !options.pieces ? 0
            : options.pieceBytes > 0 ? options.pieceBytes
                                     : PieceBytesFor(ProcessThreadPool().ThreadCount());
        std::vector<char> held;
        std::string_view bytes;
        if (!HoldInMemory(file, pieceBytes, held, bytes)) {
            CDxfImporter importer(document);
            importer.Read(file);
            return importer.Report();
        }
        if (pieceBytes > 0) {
            try {
                CDxfImporter importer(document, pieceBytes);
                importer.Read(bytes);
                if (options.piecesRead != nullptr) *options.piecesRead = importer.PiecesRead();
                return importer.Report();
            } catch (const CDxfPiecesFailed&) {
                // Read again in order, which stops where the damage is and says so.
                document.DeleteContents();
            }
        }
        CDxfImporter importer(document);
        importer.Read(bytes);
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
