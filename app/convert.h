// The batch conversion of `norvocad --convert IN OUT`, and the picture writing it shares
// with Save As.
#pragma once

#include <filesystem>
#include <memory>

#include "app/command_line.h"

class IUserPrompts;
class IVectorOutput;
class CVelmarCADDoc;
struct CBitmapOptions;

enum class PictureFormat { bitmap, png };

// Writes a picture of the drawing, as the conversion and Save As do: warns once when the font
// folder is missing, then exports. Failures are reported through prompts.
bool WritePicture(const CVelmarCADDoc& document, const std::filesystem::path& path,
                  const CBitmapOptions& options, PictureFormat format, IUserPrompts& prompts);

// Opens path as the document: a ".dxf" name (any letter case) is read as DXF unless the file
// is one of the program's drawings under that name; every other name as a drawing. Failures
// are reported through prompts and leave the document cleared.
bool OpenDrawingOrDxf(CVelmarCADDoc& document, const std::filesystem::path& path,
                      IUserPrompts& prompts);

// Reads the drawing line.input and writes line.output in the kind its extension names.
// Failures are reported through prompts; nothing is written then. Returns the exit status:
// 0 on success, 1 when reading or writing failed (also for a name that names no file: a
// folder, a device), 2 for an output kind that is not known.
// PDF and SVG go through vectors, the back-ends main() provides; without them such an output
// is refused as a failure to write. kept, when given, receives the drawing read instead of its
// being freed here: a process that ends with the conversion need not free it (EndConversion).
int RunConvert(const CCommandLine& line, IUserPrompts& prompts, IVectorOutput* vectors = nullptr,
               std::unique_ptr<CVelmarCADDoc>* kept = nullptr);

// Ends the process of a conversion with its status once RunConvert has closed the output:
// flushes the standard streams and leaves with _exit, without freeing the drawing, whose
// memory the system takes back at once where freeing a large drawing first would take a
// while. Builds with AddressSanitizer free it and return the status instead, so that their
// leak check still sees every block freed.
int EndConversion(int status, std::unique_ptr<CVelmarCADDoc> drawing);
