// A plain-text account of what a drawing holds: its tables, settings and entities.
#pragma once

#include <ostream>

class CVelmarCADDoc;

void WriteDrawingSummary(const CVelmarCADDoc& document, std::ostream& out);
