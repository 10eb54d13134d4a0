// The batch conversion: a drawing read, then written as a drawing or as a picture.
#include "app/convert.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <system_error>

#include "app/file_names.h"
#include "app/vector_output.h"
#include "files/bitmap_export.h"
#include "files/dxf_export.h"
#include "files/dxf_reader.h"
#include "files/native_format.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/host.h"
#include "platform/utf16.h"

namespace fs = std::filesystem;

namespace {

// Pictures, PDF and SVG, DXF and drawings each take their own way out of ConvertInto; unknown is
// refused before the input is read.
enum class OutputKind { drawing, dxf, bitmap, png, pdf, svg, unknown };

// Only the part from the last dot counts, in any letter case: "plan.v2.PDF" is pdf. A name without
// an extension, and also a bare ".dxf", whose leading dot starts no extension, is unknown.
OutputKind KindOf(const fs::path& path) {
    const std::u16string extension = FromUtf8(path.extension().string());
    if (EqualsNoCase(extension, u".NorvoDWG")) return OutputKind::drawing;
    if (EqualsNoCase(extension, u".dxf")) return OutputKind::dxf;
    if (EqualsNoCase(extension, u".bmp")) return OutputKind::bitmap;
    if (EqualsNoCase(extension, u".png")) return OutputKind::png;
    if (EqualsNoCase(extension, u".pdf")) return OutputKind::pdf;
    if (EqualsNoCase(extension, u".svg")) return OutputKind::svg;
    return OutputKind::unknown;
}

// A file too short for the magic opens as a new drawing; whoever converts it should know
// that the output shows nothing of it.
void WarnIfNoDrawingInside(const fs::path& input, IUserPrompts& prompts) {
    std::error_code error;
    const uintmax_t size = fs::file_size(input, error);
    // A size that cannot be read gives no warning, and a file of exactly the magic's length is not
    // too short.
    if (error || size >= kNativeMagicSize) return;
    const std::string bytes = std::to_string(size) + (size == 1 ? " byte" : " bytes");
    prompts.MessageBox(FromUtf8(input.string() + " holds no drawing (" + bytes +
                                "); an empty drawing is written."),
                       MessageIcon::exclamation, MessageButtons::ok);
}

// The file begins with the magic of a drawing of this program (either version).
bool HoldsNativeDrawing(const fs::path& path) {
    try {
        CDiskFile file(path, CDiskFile::Mode::read);
        char magic[kNativeMagicSize] = {};
        // A file shorter than the magic cannot be a native drawing, so one with a DXF name goes on
        // to the DXF reader.
        if (file.Read(magic, kNativeMagicSize) != kNativeMagicSize) return false;
        // The length is given because the bytes read have no terminating zero.
        const std::string_view head(magic, kNativeMagicSize);
        return head == kNativeMagic || head == kOlderNativeMagic;
    } catch (const CFileException&) {
        return false;  // the open that follows says why
    }
}

}  // namespace

// The content is looked at only when the name says DXF; any other name goes straight to the native
// reader.
bool OpenDrawingOrDxf(CVelmarCADDoc& document, const fs::path& path, IUserPrompts& prompts) {
    if (HasDxfExtension(path) && !HoldsNativeDrawing(path))
        return OpenDxfDocument(document, path, prompts);
    return document.OnOpenDocument(path, prompts);
}

bool WritePicture(const CVelmarCADDoc& document, const fs::path& path,
                  const CBitmapOptions& options, PictureFormat format, IUserPrompts& prompts) {
    // A picture without fonts draws texts without letters; say so before drawing starts.
    ProcessState().fonts.WarnIfFolderMissing(ProcessState().fonts.FontFolder());
    return format == PictureFormat::png ? ExportPng(document, path, options, prompts)
                                        : ExportBitmap(document, path, options, prompts);
}

namespace {

// Whether the leak check of AddressSanitizer runs when the process ends.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeaksChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of the sanitizer through __has_feature. The test is nested because a preprocessor
// without __has_feature could not parse the call, even behind a defined() in the same condition.
constexpr bool kLeaksChecked = true;
#else
constexpr bool kLeaksChecked = false;
#endif
#else
constexpr bool kLeaksChecked = false;
#endif

// Gives the exit status and fills the caller's document, which therefore may hold a drawing even
// when writing failed. The cheap checks of names and kind come before the read, so a mistyped
// output costs no loading of a large drawing.
int ConvertInto(CVelmarCADDoc& document, const CCommandLine& line, IUserPrompts& prompts,
                IVectorOutput* vectors) {
    // A name that names no file fails before anything is read or written.
    if (!AcceptFileName(line.input, CFileFailure::Operation::open, prompts) ||
        !AcceptFileName(line.output, CFileFailure::Operation::write, prompts))
        return 1;
    const OutputKind kind = KindOf(line.output);
    if (kind == OutputKind::unknown) {
        prompts.ReportFileFailure(
            {CFileFailure::Operation::write, line.output,
             "unknown kind of output (the name must end in .NorvoDWG, .dxf, .bmp, .png, .pdf "
             "or .svg)",
             u"Cannot write " + FromUtf8(line.output.filename().string()) +
                 u": the output must end in .NorvoDWG, .dxf, .bmp, .png, .pdf or .svg.",
             MessageIcon::exclamation, true});
        return 2;
    }
    if (!OpenDrawingOrDxf(document, line.input, prompts)) return 1;
    // Asked only after a successful open, so a missing file is reported once, as a failure. DXF
    // names are left out because a short file of that name went to the DXF reader.
    if (!HasDxfExtension(line.input)) WarnIfNoDrawingInside(line.input, prompts);
    if (kind == OutputKind::dxf) return ExportDxf(document, line.output, prompts) ? 0 : 1;
    if (kind == OutputKind::pdf || kind == OutputKind::svg) {
        // Tested after the read, so an input that cannot be opened is reported ahead of the
        // missing back-ends.
        if (!vectors) {
            prompts.ReportFileFailure({CFileFailure::Operation::write, line.output,
                                       "PDF and SVG output is not built into this program",
                                       u"PDF and SVG output is not built into this program.",
                                       MessageIcon::stop, true});
            return 1;
        }
        // Texts without fonts have no letters on paper either.
        ProcessState().fonts.WarnIfFolderMissing(ProcessState().fonts.FontFolder());
        const VectorFormat format = kind == OutputKind::pdf ? VectorFormat::pdf : VectorFormat::svg;
        return vectors->Write(document, line.output, format, line.print, prompts) ? 0 : 1;
    }
    // Only bitmap, png and drawing are left here; the first two use the pixel size and background
    // of the command line.
    if (kind != OutputKind::drawing) {
        const CBitmapOptions options{line.width, line.height, line.whiteBackground};
        const PictureFormat format =
            kind == OutputKind::png ? PictureFormat::png : PictureFormat::bitmap;
        return WritePicture(document, line.output, options, format, prompts) ? 0 : 1;
    }
    return document.OnSaveDocument(line.output, prompts) ? 0 : 1;
}

}  // namespace

// The document lives on the heap so that it can be handed over whole. With kept given it is passed
// on whatever the status, also after a failure; otherwise it is freed on return.
int RunConvert(const CCommandLine& line, IUserPrompts& prompts, IVectorOutput* vectors,
               std::unique_ptr<CVelmarCADDoc>* kept) {
    auto document = std::make_unique<CVelmarCADDoc>();
    const int status = ConvertInto(*document, line, prompts, vectors);
    if (kept) *kept = std::move(document);
    return status;
}

// Without the leak check this does not return: no caller's destructors, static destructors or
// atexit handlers run, so whatever must reach the disk has to be written before the call.
int EndConversion(int status, std::unique_ptr<CVelmarCADDoc> drawing) {
    if constexpr (kLeaksChecked) {
        drawing.reset();
        return status;
    }
    // _exit flushes nothing itself. The C++ streams go first because they may pass their text on
    // to the C streams, which fflush(nullptr) then empties.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(status);
}
