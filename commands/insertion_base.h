// The Insertion Base command, which sets the drawing's base point and then opens the drawing
// settings, and the drawing settings command it posts.
#pragma once

class CVelmarCADView;

// Insertion Base (32875) and Drawing Settings (32794); false for other commands.
bool RunInsertionBaseCommand(CVelmarCADView& view, unsigned commandId);
