// The document's linetype table. Shared linetypes are entered by pointer: the table
// never deletes them and copies of the table hold the same shared objects.
#pragma once

#include "model/linetype.h"
#include "model/named_table.h"

class CLinetypeTable : public CNamedTableBase<CLinetype, CLinetypeTable> {
public:
    static bool OwnsRecord(const CLinetype& linetype) { return !linetype.shared; }
};
