// The batch conversion of `norvocad --convert IN OUT`.
#pragma once

#include "app/command_line.h"

class IUserPrompts;

// Reads the drawing line.input and writes line.output in the kind its extension names.
// Failures are reported through prompts; nothing is written then. Returns the exit status:
// 0 on success, 1 when reading or writing failed, 2 for an output kind that is not known.
int RunConvert(const CCommandLine& line, IUserPrompts& prompts);
