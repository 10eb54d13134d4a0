// Entity lists in the drawing file, as the drawing, block definitions and the children of
// references and polylines store them. Defined in files/native_entities.cpp.
#pragma once

#include <unordered_set>

class CArchive;
class CDrawEntity;
class CEntityList;

// The count of entities that are not erased, its bitwise complement, then the record of
// each such entity in list order; the entities in leftOut are left out too.
void WriteEntityList(CArchive& archive, const CEntityList& list,
                     const std::unordered_set<const CDrawEntity*>* leftOut = nullptr);
// Reads a list in that form and appends its entities to list; a complement that does not
// match, or a bad record, raises the archive error of a damaged file.
void ReadEntityList(CArchive& archive, CEntityList& list);
