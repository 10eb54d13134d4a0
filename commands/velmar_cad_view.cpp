// The drawing view's window handling: paint through the back buffer, the background from the
// profile, the command bracket, the view's own commands and their enabling, Undo and Redo.
#include "commands/velmar_cad_view.h"

#include <algorithm>

#include "commands/command_handlers.h"
#include "commands/command_scope.h"
#include "commands/gestures.h"
#include "commands/scrolling.h"
#include "commands/selection.h"
#include "commands/undo_limits.h"
#include "model/draw_entity.h"
#include "model/geometry.h"
#include "model/undo_journal.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/message_loop.h"
#include "platform/profile_store.h"
#include "render/render_context.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "resources/resource_ids.h"

namespace {

// The toolbar-state message's code for the main toolbar.
constexpr unsigned kMainToolbarCode = IDR_TOOLBAR_MAIN;

// The strip shows a command by its record's image: one without a record stays out too.
bool StaysOutOfRecentStrip(unsigned commandId) {
    const CommandRecord* record = FindCommand(commandId);
    return !record || record->staysOutOfRecentStrip;
}

}  // namespace

CVelmarCADView::CVelmarCADView(CVelmarCADDoc& document, IFrame& frame, IViewOwner& owner,
                               CViewHost host, const CProfileStore& profile,
                               const CSurface* busyPicture)
    : m_document(document),
      m_frame(frame),
      m_owner(owner),
      m_host(host),
      m_busyPicture(busyPicture),
      m_whiteBackground(profile.GetProfileInt(kProfileSettings, kProfileWhiteBackground, 0) != 0),
      m_profile(profile) {
    m_cursor.apertureHalfSize = host.highResolution ? kApertureHalfSizeHigh : kApertureHalfSize;
    m_cursor.pickBoxHalfSize = host.highResolution ? kPickBoxHalfSizeHigh : kPickBoxHalfSize;
}

// The document's pointer is cleared only while it still names this view, so a view registered in
// the meantime keeps its place.
CVelmarCADView::~CVelmarCADView() {
    if (m_document.GetView() == this) m_document.SetView(nullptr);
}

void CVelmarCADView::AttachWindow(IPaintWindow* window) {
    // A cursor drawn on the old window went with it.
    m_cursor.shown = false;
    m_window = window;
    m_paint.reset();
    if (window) {
        m_paint =
            std::make_unique<CViewPaint>(m_document, *window, m_whiteBackground, m_busyPicture);
        m_paint->SetOverlay(&m_drawnAgain);
    }
}

void CVelmarCADView::SetOverlay(IViewOverlay* overlay) {
    m_overlay = overlay;
}

void CVelmarCADView::OnDraw() {
    if (!m_paint) return;
    m_paint->Paint();
    UpdateScrollBars(*this);
}

void CVelmarCADView::OnSize(int sizeType, int width, int height) {
    if (m_paint) m_paint->OnSize(sizeType, width, height);
}

// A picture that no longer shows the drawing is never left on the screen.
void CVelmarCADView::DiscardBackBuffer() {
    if (m_paint) m_paint->DiscardBackBuffer();
    InvalidateView();
}

// The paint draws the new entity into its picture, or renders when it cannot.
void CVelmarCADView::EntityAppended() {
    if (m_paint) m_paint->NoteAppended();
    InvalidateView();
}

void CVelmarCADView::InvalidateView() {
    if (m_window) m_window->Invalidate();
}

// The grid and snap switches live in the settings that undo and redo exchange.
void CVelmarCADView::OnSettingsChanged() {
    SyncSnapButtons(*this);
}

void CVelmarCADView::SetCommandButton(unsigned commandId, bool pressed) {
    SendToolbarState(m_frame, commandId, kMainToolbarCode, pressed);
}

bool CVelmarCADView::StoreWhiteBackground(bool white) {
    SetWhiteBackground(white);
    // A run without a profile (a script's) has nowhere to keep it and nothing to report.
    if (m_profile.path().empty()) return true;
    return m_profile.WriteProfileInt(kProfileSettings, kProfileWhiteBackground, white ? 1 : 0);
}

bool CVelmarCADView::StoreUndoLimits(const CUndoLimits& limits) {
    m_document.Journal().SetLimits(limits.levels, limits.bytes);
    if (m_profile.path().empty()) return true;
    return WriteUndoLimits(m_profile, limits);
}

void CVelmarCADView::SetWhiteBackground(bool white) {
    m_whiteBackground = white;
    if (m_paint) m_paint->SetWhiteBackground(white);
    InvalidateView();
}

void CVelmarCADView::BeginCommand(unsigned commandId, unsigned menuBarId) {
    if (!StaysOutOfRecentStrip(commandId)) m_frame.RememberCommand(commandId);
    m_currentCommand = commandId;
    // A command between the one that posted the settings and their opening ends that step.
    m_settingsJoinStep = false;
    SetCommandButton(commandId, true);
    m_frame.SetMenuBar(menuBarId != 0 ? menuBarId : IDR_MENUBAR_POINT_REQUEST);
}

void CVelmarCADView::EndCommand() {
    // The button is released first because its id is still in m_currentCommand, which is cleared
    // last.
    SetCommandButton(m_currentCommand, false);
    m_frame.SetMenuBar(IDR_MENUBAR_DRAWING);
    m_frame.SetPromptText({});
    m_currentCommand = 0;
}

CDeviceRect CVelmarCADView::ClientRect() const {
    return m_window ? m_window->GetClientRect() : CDeviceRect{};
}

CDrawPoint CVelmarCADView::PixelToWorld(const CDevicePoint& p) const {
    // The mapping is built afresh for each call from the current client rectangle and settings, so
    // no stored scale can go stale after a zoom, scroll or resize. CSnapper maps the pointer in
    // the same way.
    return CViewMapping(ClientRect(), m_document.Settings()).PixelToWorld(p);
}

CDevicePoint CVelmarCADView::WorldToPixel(const CDrawPoint& p) const {
    return CViewMapping(ClientRect(), m_document.Settings()).WorldToPixel(p);
}

bool CVelmarCADView::IsInsideClient(const CDevicePoint& p) const {
    // The right and bottom bounds are excluded: a client from 0 to 200 takes x from 0 to 199.
    const CDeviceRect client = ClientRect();
    return p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom;
}

// A call that asks for the state the cursor already has does nothing, so moving a visible cursor
// takes a hide and then a show. Hiding draws the stored figure a second time at its old place,
// which is why the figure is kept and not worked out again.
void CVelmarCADView::UpdateCursor(bool show, const CDevicePoint& position) {
    if (show == m_cursor.shown) return;
    if (show) {
        // ComputeCursorPoint reads the view's cursor position and writes m_rawPoint and
        // m_cursorPoint, so the position must be set before it and both points are fresh for the
        // figure below.
        m_cursorPosition = position;
        ComputeCursorPoint(*this);
        // With grid snap the aperture and the pick box jump from grid point to grid point.
        m_cursorPosition = WorldToPixel(m_rawPoint);
        const CDrawingSettings& settings = m_document.Settings();
        m_cursor.figure = CCursorFigure{m_cursor.style,
                                        m_cursorPosition,
                                        WorldToPixel(m_cursorPoint),
                                        settings.objectSnapOn || settings.intersectionSnapOn,
                                        m_cursor.apertureHalfSize,
                                        m_cursor.pickBoxHalfSize,
                                        ClientRect()};
    }
    // The flag and the paint object's cursor change even when there is no window or no surface to
    // draw on, so the record of what is shown stays in step with later calls.
    m_cursor.shown = show;
    if (m_paint) m_paint->SetCursor(show ? &m_cursor : nullptr);
    if (!m_window) return;
    if (CSurface* surface = m_window->GetWindowSurface()) {
        DrawCursorFigure(*surface, m_cursor.figure);
        m_window->ReleaseWindowSurface();
    }
}

void CVelmarCADView::OnPointer(const CPointerMessage& message) {
    switch (message.action) {
        case PointerAction::down:
            OnStylusDown(message.position, message.fromKeys);
            break;
        case PointerAction::move:
            OnStylusMove(message.position);
            break;
        case PointerAction::up:
            OnStylusUp(message.position, message.fromKeys);
            break;
    }
}

void CVelmarCADView::ReleaseCapture() {
    // m_capture pairs this with the hiding of the system cursor in OnStylusDown, so a call without
    // a capture leaves the system cursor alone.
    if (!m_capture) return;
    m_capture = false;
    if (m_window) m_window->ShowSystemCursor(true);
}

void CVelmarCADView::OnStylusDown(const CDevicePoint& position, bool fromKeys) {
    if (!fromKeys) {
        m_keyMoved = false;
        m_keyDown = false;
    }
    if (m_inputState != InputState::Waiting) return;
    m_capture = true;
    if (m_window) m_window->ShowSystemCursor(false);
    // A cursor the keys left elsewhere moves to the tap.
    UpdateCursor(false);
    UpdateCursor(true, position);
    m_inputState = InputState::Moved;
}

void CVelmarCADView::OnStylusMove(const CDevicePoint& position) {
    if (m_inputState != InputState::Waiting) return;
    // Outside the client the raw point stays kNoPoint; inside, UpdateCursor(true) works it out
    // again. The cursor is hidden first, since a show while it is visible would be ignored.
    m_rawPoint = kNoPoint;
    UpdateCursor(false);
    if (IsInsideClient(position)) {
        UpdateCursor(true, position);
        // While an arrow key is held the state stays Waiting, so its repeated moves only shift the
        // cursor; OnKeyUp then reports the move.
        if (!m_keyDown) m_inputState = InputState::Moved;
    } else {
        m_inputState = InputState::LeftView;
    }
}

void CVelmarCADView::OnStylusUp(const CDevicePoint& position, bool fromKeys) {
    if (!fromKeys) m_keyMoved = false;
    if (m_inputState != InputState::Waiting || !m_capture) return;
    UpdateCursor(false);
    ReleaseCapture();
    m_inputState = IsInsideClient(position) ? InputState::PointGiven : InputState::LeftView;
}

bool CVelmarCADView::OnKeyDown(unsigned key) {
    const bool arrow = key >= kKeyLeft && key <= kKeyDown;
    const bool enter = key == kKeyEnter || key == kKeySpace;
    if (!arrow && !enter) return false;
    IMessageLoop& loop = m_host.loop;
    if (m_inputState == InputState::Idle) {
        if (enter) {
            loop.PostCommand(ID_COMMAND_PALETTE);
        } else {
            const bool horizontal = key == kKeyLeft || key == kKeyRight;
            const bool back = key == kKeyLeft || key == kKeyUp;
            loop.PostScroll(horizontal ? ScrollBarKind::horizontal : ScrollBarKind::vertical,
                            back ? kScrollLineBack : kScrollLineForward);
        }
        return true;
    }

    const CDrawingSettings& settings = m_document.Settings();
    const CDeviceRect client = ClientRect();
    CDevicePoint position = m_cursorPosition;
    if (position == kNoCursorPosition)
        position = {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    // The cursor stays over the sheet.
    const CDevicePoint lowerLeft = WorldToPixel(settings.limitsLowerLeft);
    const CDevicePoint upperRight = WorldToPixel(settings.limitsUpperRight);
    position.x = std::clamp(position.x, std::min(lowerLeft.x, upperRight.x),
                            std::max(lowerLeft.x, upperRight.x));
    position.y = std::clamp(position.y, std::min(lowerLeft.y, upperRight.y),
                            std::max(lowerLeft.y, upperRight.y));
    CDrawPoint world = GridSnapped(settings, PixelToWorld(position));
    if (settings.snapOn) position = WorldToPixel(world);

    if (enter && !m_keyMoved) {
        if (m_request && m_request->OffersDefault()) loop.PostCommand(ID_PROMPT_DEFAULT);
        return true;
    }
    const CDevicePoint oldPosition = position;
    const CDrawPoint oldWorld = world;
    if (arrow) {
        if (settings.snapOn) {
            const double step = settings.snapStep;
            world.x += key == kKeyLeft ? -step : key == kKeyRight ? step : 0;
            world.y += key == kKeyDown ? -step : key == kKeyUp ? step : 0;
            position = WorldToPixel(world);
        } else {
            position.x += key == kKeyLeft ? -1 : key == kKeyRight ? 1 : 0;
            position.y += key == kKeyUp ? -1 : key == kKeyDown ? 1 : 0;
            world = PixelToWorld(position);
        }
    }
    if (!InsideLimits(settings, world)) {
        position = oldPosition;
        world = oldWorld;
    }

    // At an edge of the window the view scrolls one line, after clearing the rubber band
    // and the cursor by a pointer leaving the view. The keys moved the cursor there, so they
    // keep it: Enter then takes the point it shows once the view has scrolled.
    const CDrawPoint edgeLowerLeft = PixelToWorld({client.left + 1, client.bottom - 1});
    const CDrawPoint edgeUpperRight = PixelToWorld({client.right - 1, client.top + 1});
    const auto scroll = [&](ScrollBarKind bar, int code) {
        ++m_keyboardScrolls;
        m_keyMoved = true;
        loop.PostPointer({PointerAction::move, kOffScreenPosition, true});
        loop.PostPointer({PointerAction::up, kOffScreenPosition, true});
        loop.PostScroll(bar, code);
        m_scrollFollowPoint = world;
    };
    if (world.x > edgeUpperRight.x) {
        scroll(ScrollBarKind::horizontal, kScrollLineForward);
    } else if (world.x < edgeLowerLeft.x) {
        scroll(ScrollBarKind::horizontal, kScrollLineBack);
    }
    if (world.y > edgeUpperRight.y) {
        scroll(ScrollBarKind::vertical, kScrollLineBack);
    } else if (world.y < edgeLowerLeft.y) {
        scroll(ScrollBarKind::vertical, kScrollLineForward);
    }

    if (!IsInsideClient(position)) return true;
    if (key == kKeyEnter) {
        // As a stylus up there: the point the cursor shows.
        m_keyMoved = false;
        if (m_inputState == InputState::Waiting) {
            UpdateCursor(false);
            ReleaseCapture();
            m_inputState = InputState::PointGiven;
        }
    } else {
        loop.PostPointer({PointerAction::move, position, true});
        m_keyMoved = true;
        m_keyDown = true;
    }
    return true;
}

void CVelmarCADView::OnKeyUp(unsigned) {
    // m_keyMoved stays set after the release, so Enter still confirms the point the arrows
    // reached.
    if (!m_keyMoved || !m_keyDown) return;
    m_keyDown = false;
    m_inputState = InputState::Moved;
}

void RecordSettingsChange(CVelmarCADView& view, const std::function<void()>& apply) {
    CVelmarCADDoc& document = view.Document();
    const bool ownStep = view.CurrentCommand() == 0;
    if (ownStep) document.BeginUndoStep();
    document.Journal().RecordChange(CSettingsChanged(document.Settings()));
    if (apply) apply();
    if (ownStep) document.EndUndoStep();
}

// The running request is told to finish and the command is queued again. When it comes back with
// the state Idle and no current command, OnCommand carries it out.
void CVelmarCADView::FinishAndRepost(unsigned commandId) {
    m_inputState = InputState::Finished;
    m_host.loop.PostCommand(commandId);
}

bool CVelmarCADView::RunUndoCommand(unsigned commandId) {
    {
        const CCommandScope scope(*this, commandId, 0, CommandUndoStep::none);
        if (commandId == ID_EDIT_UNDO) {
            m_document.Undo();
        } else {
            m_document.Redo();
        }
    }
    InvalidateView();
    return true;
}

bool CVelmarCADView::OnCommand(unsigned commandId) {
    // A command the update handlers disable is taken and does nothing, however it came: a
    // default that is not offered must not close a line chain.
    bool enabled = true;
    if (OnUpdateCommand(commandId, enabled) && !enabled) return true;
    // A command between two wheel notches ends the gesture: later notches are a new step.
    EndViewGesture(*this);
    const bool requestRuns = m_inputState != InputState::Idle;
    switch (commandId) {
        case ID_OK:
        case ID_APP_EXIT:
            if (requestRuns) {
                FinishAndRepost(commandId);
            } else if (m_currentCommand == 0) {
                // Not under a command that waits in a box: it would lose its view.
                if (commandId == ID_OK) {
                    m_owner.CloseDocument();
                } else {
                    m_owner.Exit();
                }
            }
            return true;
        case ID_PROMPT_DIALOG:
            if (requestRuns) m_inputState = InputState::DialogRequested;
            return true;
        case ID_PROMPT_DEFAULT:
            if (requestRuns) m_inputState = InputState::DefaultChosen;
            return true;
        case ID_PROMPT_STOP:
            if (requestRuns) m_inputState = InputState::Stopped;
            return true;
        case ID_EDIT_UNDO:
        case ID_EDIT_REDO:
            return RunUndoCommand(commandId);
        default:
            return RunCommandHandler(*this, commandId);
    }
}

bool CVelmarCADView::OnUpdateCommand(unsigned commandId, bool& enabled) const {
    switch (commandId) {
        case ID_PROMPT_DEFAULT:
            enabled = m_request && m_request->OffersDefault();
            return true;
        case ID_PROMPT_DIALOG:
            enabled = m_request && m_request->OffersDialog();
            return true;
        case ID_PROMPT_STOP:
            enabled = m_inputState == InputState::Waiting;
            return true;
        case ID_HELP_THIS_IS:
            enabled = true;
            return true;
        case ID_EDIT_UNDO:
            enabled = m_document.Journal().CanUndo();
            return true;
        case ID_EDIT_REDO:
            enabled = m_document.Journal().CanRedo();
            return true;
        default:
            return UpdateCommandHandler(*this, commandId, enabled);
    }
}
