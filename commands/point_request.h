// Point requests: the options a command gives, the results it reads, and the requests that
// wait for the pen, the keys or a typed point inside a nested message loop.
#pragma once

#include <cfloat>

#include "model/draw_point.h"

class CVelmarCADView;

// The raw point while the pointer is outside the view.
inline constexpr CDrawPoint kNoPoint = {DBL_MAX, DBL_MAX};

enum PointRequestFlags : unsigned {
    NoBase = 0x01,
    NoDefault = 0x02,
    AngleValue = 0x04,
    DistanceValue = 0x08,
    Continuous = 0x10,
    NoDialog = 0x20,
    DefaultIsAction = 0x40,
};

// Commands compare these as numbers: below 4 no point, 4 and 5 a value, 2 and 9 ask again.
enum PointResult : int {
    Moved = 2,
    Finished = 3,
    PointGiven = 4,
    DefaultChosen = 5,
    Cancelled = 7,
    Reprompt = 9,
};

// The view's input state while requests run.
enum class InputState : int {
    Idle = 0,
    Waiting = 1,
    Moved = 2,
    Finished = 3,
    PointGiven = 4,
    DefaultChosen = 5,
    DialogRequested = 6,
    Stopped = 7,
    LeftView = 9,
};

// Asks for a point with a prompt pair (short for the prompt bar, long for the coordinate
// dialog) and returns a PointResult (or the raw state of an aborted loop: 0, 1).
int RequestPoint(CVelmarCADView& view, const CDrawPoint& base, const CDrawPoint& defaultPoint,
                 CDrawPoint& out, unsigned shortPrompt, unsigned longPrompt, unsigned flags);
// RequestPoint with base = default = (0, 0) and NoBase | NoDefault added.
int RequestFirstPoint(CVelmarCADView& view, CDrawPoint& out, unsigned shortPrompt,
                      unsigned longPrompt, unsigned flags);

// The nested message loop of a request: pumps messages until a handler has changed the
// input state from Waiting. Returns at once, with the state still Waiting, when the program
// is quitting.
void WaitForInput(CVelmarCADView& view);
