// The way app/ reaches the PDF and SVG back-ends, which link Qt's painting and so live above it:
// main() hands the conversion (and the window its Save As) an implementation from output/.
#pragma once

#include <filesystem>

class CVelmarCADDoc;
class IUserPrompts;
struct CPrintOptions;

enum class VectorFormat { pdf, svg };

class IVectorOutput {
public:
    virtual ~IVectorOutput() = default;
    // Writes the drawing to path as one page laid out by the options, through a temporary
    // file that replaces any file there only when complete. Failures (options that make no
    // page, a file that cannot be written) are reported through prompts; false then, and any
    // earlier file at path is as it was.
    virtual bool Write(const CVelmarCADDoc& document, const std::filesystem::path& path,
                       VectorFormat format, const CPrintOptions& options,
                       IUserPrompts& prompts) = 0;
};

// Printing, which needs the window's toolkit: the system's print dialog, then the page on the
// printer chosen, laid out by the options on the printer's paper of the options' size.
class IPagePrinter {
public:
    virtual ~IPagePrinter() = default;
    // False when the page could not be printed (reported); true when printed or cancelled.
    virtual bool Print(const CVelmarCADDoc& document, const CPrintOptions& options,
                       IUserPrompts& prompts) = 0;
};
