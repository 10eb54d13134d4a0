// PDF and SVG files of the drawing, and the page painting that printing and the preview share.
#pragma once

#include <QByteArray>

#include "app/print_options.h"
#include "app/vector_output.h"

class QPainter;

// Paints the drawing on the painter, whose device has deviceUnitsPerMillimetre units to a
// millimetre of paper with the page's top-left corner at (0, 0): a white page and every entity
// through the vector pass (CPainterSink). False when the page cannot be made.
bool PaintDrawingPage(QPainter& painter, double deviceUnitsPerMillimetre,
                      const CVelmarCADDoc& document, const CVectorPage& page,
                      const CPrintOptions& options);

// The bytes of a one-page PDF or SVG of the drawing on the page given (its size the paper's),
// written by CPageStreamSink; empty when the page is not usable.
QByteArray VectorPageBytes(const CVelmarCADDoc& document, VectorFormat format,
                           const CVectorPage& page, const CPrintOptions& options);

// The bytes of a one-page PDF or SVG of the drawing laid out by the options; empty with a
// reason in error when no page can be made.
QByteArray VectorFileBytes(const CVelmarCADDoc& document, VectorFormat format,
                           const CPrintOptions& options, std::string& error);

// The back-ends as app/ reaches them.
class CVectorFileOutput : public IVectorOutput {
public:
    bool Write(const CVelmarCADDoc& document, const std::filesystem::path& path,
               VectorFormat format, const CPrintOptions& options, IUserPrompts& prompts) override;
};
