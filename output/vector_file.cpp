// One page of the drawing through QPdfWriter or QSvgGenerator, saved like every file.
#include "output/vector_file.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>
#include <vector>

#include "model/velmar_cad_doc.h"
#include "output/painter_sink.h"
#include "platform/archive.h"
#include "platform/archive_save.h"
#include "platform/host.h"
#include "platform/utf16.h"
#include "render/vector_pass.h"

namespace {

// Device units of the PDF writer: 25400 to the inch are micrometres. Points are rounded to
// them (within a thousandth of a millimetre), since Qt writes every digit of a fraction and
// its compression of the page then takes most of the time of a large drawing.
constexpr int kPdfResolution = 25400;
constexpr double kPdfUnitsPerMillimetre = kPdfResolution / 25.4;
// The SVG drawing's size in the same units, so that its width and height in millimetres are
// exact; its view box and coordinates are millimetres.
constexpr int kSvgResolution = 2540;
constexpr double kSvgSizeUnitsPerMillimetre = kSvgResolution / 25.4;

QByteArray PdfBytes(const CVelmarCADDoc& document, const CVectorPage& page,
                    const CPrintOptions& options) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("NorvoCAD"));
        writer.setTitle(QStringLiteral("NorvoCAD drawing"));
        const bool wide = page.width > page.height;
        const QPageSize size(QSizeF(std::min(page.width, page.height), std::max(page.width, page.height)),
                             QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(), QPageLayout::Millimeter));
        writer.setResolution(kPdfResolution);
        QPainter painter(&writer);
        PaintDrawingPage(painter, kPdfUnitsPerMillimetre, document, page, options, true);
        painter.end();
    }
    return bytes;
}

QByteArray SvgBytes(const CVelmarCADDoc& document, const CVectorPage& page,
                    const CPrintOptions& options) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(kSvgResolution);
    generator.setSize(QSize(static_cast<int>(std::lround(page.width * kSvgSizeUnitsPerMillimetre)),
                            static_cast<int>(std::lround(page.height * kSvgSizeUnitsPerMillimetre))));
    generator.setViewBox(QRectF(0, 0, page.width, page.height));
    generator.setTitle(QStringLiteral("NorvoCAD drawing"));
    QPainter painter(&generator);
    PaintDrawingPage(painter, 1.0, document, page, options);
    painter.end();
    return bytes;
}

}  // namespace

bool PaintDrawingPage(QPainter& painter, double deviceUnitsPerMillimetre,
                      const CVelmarCADDoc& document, const CVectorPage& page,
                      const CPrintOptions& options, bool wholeUnits) {
    if (!IsUsablePage(page)) return false;
    // Paper is white; what a back-end leaves transparent is white once printed, but a viewer
    // showing an SVG on a dark page would lose the black lines.
    painter.fillRect(QRectF(0, 0, page.width * deviceUnitsPerMillimetre,
                            page.height * deviceUnitsPerMillimetre),
                     Qt::white);
    CPainterSink sink(painter, page, deviceUnitsPerMillimetre, options, wholeUnits);
    const std::vector<const CDrawEntity*> entities(document.Entities().begin(),
                                                   document.Entities().end());
    const bool drawn = RenderVectors(sink, document.Settings(), entities, page);
    sink.Finish();
    return drawn;
}

QByteArray VectorPageBytes(const CVelmarCADDoc& document, VectorFormat format,
                           const CVectorPage& page, const CPrintOptions& options) {
    if (!IsUsablePage(page)) return {};
    return format == VectorFormat::pdf ? PdfBytes(document, page, options)
                                       : SvgBytes(document, page, options);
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
