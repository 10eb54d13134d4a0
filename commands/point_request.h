// Point requests: the options a command gives, the results it reads, and the requests that
// wait for the pen, the keys or a typed point inside a nested message loop.
#pragma once

#include <cfloat>

#include "model/draw_point.h"

class CVelmarCADView;
class IOptionsPanel;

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

// What ended a request. The codes are those of the input states that end the wait; commands
// read them through the predicates below, never as numbers.
enum class PointResult : int {
    // The wait was ended without an input: the "Window" soft key turned the selection to a
    // window (the input state went back to Idle).
    Interrupted = 0,
    // The program is quitting: the loop ended with the state still Waiting, or a request was
    // made after the quit.
    Quit = 1,
    Moved = 2,
    Finished = 3,
    PointGiven = 4,
    DefaultChosen = 5,
    Cancelled = 7,
    Reprompt = 9,
};

// A point or the default was given: the answer's point is the value.
constexpr bool GivesValue(PointResult result) {
    return result == PointResult::PointGiven || result == PointResult::DefaultChosen;
}
// The pointer moved or left the view: the command asks again.
constexpr bool AsksAgain(PointResult result) {
    return result == PointResult::Moved || result == PointResult::Reprompt;
}
// Stop, Cancel in the dialog, or a loop that ended under the request: the command ends at once,
// where Finished may still go on with a point it has.
constexpr bool StopsCommand(PointResult result) {
    return result == PointResult::Cancelled || result == PointResult::Interrupted ||
           result == PointResult::Quit;
}

// A request's result with its point: the cursor point for Moved, the point given, or the
// default passed in for DefaultChosen; for the others the cursor point of the last move the
// request saw, (0, 0) without one. True when it gives a value.
struct CPointAnswer {
    PointResult result = PointResult::Quit;
    CDrawPoint point{0, 0};

    explicit operator bool() const { return GivesValue(result); }
    const CDrawPoint& operator*() const { return point; }
    const CDrawPoint* operator->() const { return &point; }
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

// What a request asks with: the base the prompt measures from, the default, the prompt pair
// (short for the prompt bar, long for the coordinate dialog), its PointRequestFlags, and the
// options the command shows inside the coordinate dialog (null for none; the command keeps
// owning it, and the dialog of each "Dialog..." of the request shows it).
struct CPointRequest {
    CDrawPoint base{0, 0};
    CDrawPoint defaultPoint{0, 0};
    unsigned shortPrompt = 0;
    unsigned longPrompt = 0;
    unsigned flags = 0;
    IOptionsPanel* panel = nullptr;

    // What the request offers: "Enter default value" and "Dialog...".
    bool OffersDefault() const { return (flags & NoDefault) == 0 || (flags & DefaultIsAction); }
    bool OffersDialog() const { return (flags & NoDialog) == 0; }
};

// Asks for a point and waits for the answer.
CPointAnswer RequestPoint(CVelmarCADView& view, const CPointRequest& request);
// The request of these values, without an options panel.
CPointAnswer RequestPoint(CVelmarCADView& view, const CDrawPoint& base,
                          const CDrawPoint& defaultPoint, unsigned shortPrompt, unsigned longPrompt,
                          unsigned flags);
// RequestPoint with base = default = (0, 0) and NoBase | NoDefault added.
CPointAnswer RequestFirstPoint(CVelmarCADView& view, unsigned shortPrompt, unsigned longPrompt,
                               unsigned flags);

// The nested message loop of a request: pumps messages until a handler has changed the
// input state from Waiting. Returns at once, with the state still Waiting, when the program
// is quitting.
void WaitForInput(CVelmarCADView& view);
