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

// The page's text through the vector pass, then the file around it.
QByteArray PageBytes(const CVelmarCADDoc& document, VectorFormat format, const CVectorPage& page,
                     const CPrintOptions& options) {
    CPageStreamSink sink(format, page, options);
    const std::vector<const CDrawEntity*> entities(document.Entities().begin(),
                                                   document.Entities().end());
    RenderVectors(sink, document.Settings(), entities, page);
    const std::string& text = sink.Finish();
    const std::string file = format == VectorFormat::pdf ? PdfFile(page.width, page.height, text)
                                                         : SvgFile(page.width, page.height, text);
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
    if (!IsUsablePage(page)) return {};
    return PageBytes(document, format, page, options);
}

QByteArray VectorFileBytes(const CVelmarCADDoc& document, VectorFormat format,
                           const CPrintOptions& options, std::string& error) {
    const std::optional<CVectorPage> page = LayOutPage(options, document, error);
    if (!page) return {};
    return VectorPageBytes(document, format, *page, options);
}

bool CVectorFileOutput::Write(const CVelmarCADDoc& document, const std::filesystem::path& path,
                              VectorFormat format, const CPrintOptions& options,
                              IUserPrompts& prompts) {
    std::string error;
    const QByteArray bytes = VectorFileBytes(document, format, options, error);
    if (bytes.isEmpty()) {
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
            archive.WriteBytes(bytes.constData(), static_cast<size_t>(bytes.size()));
        },
        prompts);
}
