// The parts of entity records that the drawing file's format defines, for the entities whose
// fields refer to other records of the file: entity lists (each record refers to the file's
// linetypes and layers), text styles by their position, and counted strings.
#pragma once

#include <cstdint>
#include <string>

class CArchive;
class CEntityList;
class CTextStyle;

// The count of entities that are not erased, its bitwise complement, then the record of
// each such entity in list order.
void WriteEntityList(CArchive& archive, const CEntityList& list);
// Reads a list in that form and appends its entities to list; a complement that does not
// match, or a bad record, raises the archive error of a damaged file.
void ReadEntityList(CArchive& archive, CEntityList& list);

// The position of the style in the text style section of the drawing file written through
// archive; a style the file does not hold raises a generic archive error.
uint32_t TextStyleIndexInFile(const CArchive& archive, const CTextStyle* style);
// The style at a position of the text style section of the drawing file read through archive;
// a position past the styles read is a damaged record (bad class).
CTextStyle* TextStyleInFile(const CArchive& archive, uint32_t index);

// The length in code units and its complement, then the string in the archive's form; a
// string of another length than counted is a damaged record (bad class). These are the
// format's own primitives (files/native_primitives.h).
void WriteCountedString(CArchive& archive, const std::u16string& text);
std::u16string ReadCountedString(CArchive& archive);
