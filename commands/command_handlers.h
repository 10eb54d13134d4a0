// The handler half of the command registry: what the view runs for a command and when the
// command is enabled. The facts half (names, texts, images, interlock, menu bar) is the
// command table of resources/; each handler is bound to its record there by id.
#pragma once

#include <span>

class CVelmarCADView;

// How the handler runs its body.
enum class CommandBracket {
    // In the command bracket and one undo step, with the command table's menu bar.
    command,
    // As command, and a selection the body did not act on is given up at the end.
    modify,
    // The body brackets itself (or needs none): zooms, switches, settings.
    own,
};

struct CCommandHandler {
    unsigned id;
    CommandBracket bracket;
    // Null for a command that is enabled by its rule but not built yet: it is not handled.
    void (*body)(CVelmarCADView&);
    // Whether the command can be chosen now; null when it always can.
    bool (*enabling)(const CVelmarCADView&) = nullptr;
};

// Every handler, ascending by id.
std::span<const CCommandHandler> CommandHandlers();
// Null when the view has no handler for the id.
const CCommandHandler* FindCommandHandler(unsigned commandId);

// Runs the command's handler; false when the id has none (or no body).
bool RunCommandHandler(CVelmarCADView& view, unsigned commandId);
// The command's enabling rule; false when it has none, so other rules decide.
bool UpdateCommandHandler(const CVelmarCADView& view, unsigned commandId, bool& enabled);
