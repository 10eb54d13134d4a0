// The bodies of the modify commands: each runs inside the command bracket and the one undo step
// that the command bracket opens, selecting with the selection bar and acting on the selection.
#pragma once

class CVelmarCADView;

void EraseObjects(CVelmarCADView& view);
void MoveObjects(CVelmarCADView& view);
void CopyObjects(CVelmarCADView& view);
void RotateObjects(CVelmarCADView& view);
void ScaleObjects(CVelmarCADView& view);
void MirrorObjects(CVelmarCADView& view);
void BringObjectsToFront(CVelmarCADView& view);
void SendObjectsToBack(CVelmarCADView& view);
void MatchProperties(CVelmarCADView& view);
