// The linetype definition file beside the program, from which the user loads further
// linetypes.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

class CLinetype;

// The file's place: "NorvoCAD.lts" in the program's folder.
std::filesystem::path LinetypeFilePath();

// Appends the file's linetypes, in file order, to out as non-shared linetypes. The file
// is UTF-16 (little-endian) text: a header line, then records of three non-blank lines
// (name, description, pattern). False when the file cannot be opened or read to its
// end; what was read before the failure stays in out. No message is shown.
bool LoadLinetypeFile(const std::filesystem::path& path,
                      std::vector<std::unique_ptr<CLinetype>>& out);
