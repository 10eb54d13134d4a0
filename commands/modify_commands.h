// The modify commands, which act on the entities the user selects.
#pragma once

class CEntityList;
class CVelmarCADView;

// Whether any entity of the list is not erased: the modify commands have something to act on.
bool AnyLive(const CEntityList& entities);

// Runs a modify command by id inside its command bracket and one undo step; false for any
// other id.
bool RunModifyCommand(CVelmarCADView& view, unsigned commandId);
