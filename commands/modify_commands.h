// The modify commands, which act on the entities the user selects.
#pragma once

class CEntityList;
class CVelmarCADView;

// Whether any entity of the list is not erased: the modify commands have something to act on.
bool AnyLive(const CEntityList& entities);
