// One page of the drawing as a PDF or SVG file, saved like every file; the page painted on
// any painter for printing and the preview.
#include "output/vector_file.h"

#include <QPainter>

#include <vector>

#include "model/velmar_cad_doc.h"
#include "output/page_stream.h"
#include "output/painter_sink.h"
#include "platform/archive.h"
#include "platform/archive_save.h"
#include "platform/host.h"
#include "platform/utf16.h"
#include "render/vector_pass.h"

namespace {

// The file of the page through the vector pass; empty when the page is not usable.
std::string PageFile(const CVelmarCADDoc& document, VectorFormat format, const CVectorPage& page,
                     const CPrintOptions& options) {
    if (!IsUsablePage(page)) return {};
    CPageStreamSink sink(format, page, options);
    const std::vector<const CDrawEntity*> entities(document.Entities().begin(),
                                                   document.Entities().end());
    RenderVectors(sink, document.Settings(), entities, page);
    std::string text = sink.Finish();
    return format == VectorFormat::pdf ? PdfFile(page.width, page.height, text) : text;
}

// The file of the page the options lay out, or a reason in error.
std::string OptionsFile(const CVelmarCADDoc& document, VectorFormat format,
                        const CPrintOptions& options, std::string& error) {
    const std::optional<CVectorPage> page = LayOutPage(options, document, error);
    return page ? PageFile(document, format, *page, options) : std::string();
}

QByteArray Bytes(const std::string& file) {
    return QByteArray(file.data(), static_cast<qsizetype>(file.size()));
}

}  // namespace

bool PaintDrawingPage(QPainter& painter, double deviceUnitsPerMillimetre,
                      const CVelmarCADDoc& document, const CVectorPage& page,
                      const CPrintOptions& options) {
    if (!IsUsablePage(page)) return false;
    // Paper is white; what a back-end leaves transparent is white once printed, but a viewer
    // showing an SVG on a dark page would lose the black lines.
    painter.fillRect(QRectF(0, 0, page.width * deviceUnitsPerMillimetre,
                            page.height * deviceUnitsPerMillimetre),
                     Qt::white);
    CPainterSink sink(painter, page, deviceUnitsPerMillimetre, options);
    const std::vector<const CDrawEntity*> entities(document.Entities().begin(),
                                                   document.Entities().end());
    const bool drawn = RenderVectors(sink, document.Settings(), entities, page);
    sink.Finish();
    return drawn;
}

QByteArray VectorPageBytes(const CVelmarCADDoc& document, VectorFormat format,
                           const CVectorPage& page, const CPrintOptions& options) {
    return Bytes(PageFile(document, format, page, options));
}

QByteArray VectorFileBytes(const CVelmarCADDoc& document, VectorFormat format,
                           const CPrintOptions& options, std::string& error) {
    return Bytes(OptionsFile(document, format, options, error));
}

bool CVectorFileOutput::Write(const CVelmarCADDoc& document, const std::filesystem::path& path,
                              VectorFormat format, const CPrintOptions& options,
                              IUserPrompts& prompts) {
    std::string error;
    const std::string bytes = OptionsFile(document, format, options, error);
    if (bytes.empty()) {
        if (error.empty()) error = "the page could not be drawn";
        prompts.ReportFileFailure({CFileFailure::Operation::write, path, error,
                                   u"Cannot write " + FromUtf8(path.filename().string()) + u": " +
                                       FromUtf8(error) + u".",
                                   MessageIcon::exclamation, true});
        return false;
    }
    return SaveThroughArchive(
        path,
        [&bytes](CArchive& archive) {
            archive.WriteBytes(bytes.data(), bytes.size());
        },
        prompts);
}
