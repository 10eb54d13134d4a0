// The modify commands, which act on the entities the user selects.
#pragma once

class CVelmarCADView;

// Runs a modify command by id inside its command bracket and one undo step; false for any
// other id.
bool RunModifyCommand(CVelmarCADView& view, unsigned commandId);
