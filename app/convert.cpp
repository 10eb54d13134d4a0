// The batch conversion: a drawing read, then written as a drawing or as a bitmap picture.
#include "app/convert.h"

#include "files/bitmap_export.h"
#include "model/velmar_cad_doc.h"
#include "platform/host.h"
#include "platform/utf16.h"

namespace {

enum class OutputKind { drawing, bitmap, unknown };

OutputKind KindOf(const std::filesystem::path& path) {
    const std::u16string extension = FromUtf8(path.extension().string());
    if (EqualsNoCase(extension, u".NorvoDWG")) return OutputKind::drawing;
    if (EqualsNoCase(extension, u".bmp")) return OutputKind::bitmap;
    return OutputKind::unknown;
}

}  // namespace

int RunConvert(const CCommandLine& line, IUserPrompts& prompts) {
    const OutputKind kind = KindOf(line.output);
    if (kind == OutputKind::unknown) {
        prompts.MessageBox(u"Cannot write " + FromUtf8(line.output.filename().string()) +
                               u": the output must end in .NorvoDWG or .bmp.",
                           MessageIcon::stop, MessageButtons::ok);
        return 2;
    }
    CVelmarCADDoc document;
    if (!document.OnOpenDocument(line.input, prompts)) return 1;
    if (kind == OutputKind::bitmap) {
        const CBitmapOptions options{line.width, line.height, line.whiteBackground};
        return ExportBitmap(document, line.output, options, prompts) ? 0 : 1;
    }
    return document.OnSaveDocument(line.output, prompts) ? 0 : 1;
}
