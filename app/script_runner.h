// Replaying a script of user actions through the real application, frame, view and command
// engine, on a surface of a chosen size and without a window.
#pragma once

#include <filesystem>
#include <iosfwd>

class IVectorOutput;

// Runs the script file on a view of width x height pixels. Returns the exit status: 0 when
// every action ran and every check held, 1 otherwise, after "FILE:LINE: what happened" on err
// (or, for a view that cannot be made, a line that says so).
// PDF and SVG are written through vectors (null: refused as a failure to write).
int RunScriptFile(const std::filesystem::path& script, int width, int height, std::ostream& err,
                  IVectorOutput* vectors = nullptr);
