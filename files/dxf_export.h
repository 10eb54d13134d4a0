// Writing the drawing as an ASCII DXF file of release 14, for other CAD programs: the skeleton
// of the file walked line by line, its placeholders filled from the document's settings,
// tables, blocks and entities. The reader of DXF files is files/dxf_reader.h.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "files/dxf_writer.h"

class CArchive;
class CVelmarCADDoc;
class IUserPrompts;

// Streams the whole file into archive. Handles count from 0x700 afresh for every call; a first
// pass that writes nothing counts them, so that $HANDSEED lies above every handle of the file.
// A value without DXF form (no finite number) in the header or the tables raises the archive
// error; an entity holding one is left out, as is a reference that would place a block inside
// itself. The result counts what was left out.
CDxfLeftOut WriteDxfFile(CArchive& archive, const CVelmarCADDoc& document);

// What the user is told about what an export left out of fileName: one line per reason.
std::u16string DxfLeftOutText(const CDxfLeftOut& leftOut, std::u16string_view fileName);

// Writes the file at path through a temporary file that replaces any file there only when
// complete. A failure is reported through prompts with the platform's save texts ("Failed to
// save document." when writing fails) and leaves an earlier file at path as it was. A file
// written without some entities says so once, as a warning (DxfLeftOutText).
bool ExportDxf(const CVelmarCADDoc& document, const std::filesystem::path& path,
               IUserPrompts& prompts);
