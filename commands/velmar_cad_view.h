// The drawing view: paints the document through its back buffer on the window the front end
// gives it, tells the frame about command buttons, takes the view's own commands, and holds
// the input state that point requests wait on (stylus, keys, the XOR cursor).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "commands/options_panels.h"
#include "commands/point_request.h"
#include "commands/snapping.h"
#include "commands/view_cursor.h"
#include "commands/zoom_commands.h"
#include "model/document_view.h"
#include "model/draw_point.h"
#include "platform/command_target.h"
#include "platform/message_loop.h"
#include "platform/profile_store.h"
#include "platform/surface.h"
#include "render/view_paint.h"

class CProfileStore;
class CSurface;
class CVelmarCADDoc;
class IDialogRunner;
class IFrame;
class IMessageLoop;
class ISymbolChooser;
class IUserPrompts;
struct CUndoLimits;

// What the view's commands reach of the running program: the loop they wait in, message
// boxes, dialogs, and the screen's class.
struct CViewHost {
    IMessageLoop& loop;
    IUserPrompts& prompts;
    IDialogRunner& dialogs;
    // The screen is at least 480 pixels high: larger aperture and pick box.
    bool highResolution = false;
    // The commands' options panels of the program's run, which outlive a view closed with its
    // drawing; null: the view keeps its own.
    COptionsPanels* panels = nullptr;
    // The symbol library that Insert's block dialog opens; null when the program has none.
    ISymbolChooser* symbols = nullptr;
};

// The profile value that chooses a white background (section "SETTINGS").
inline constexpr char16_t kProfileSettings[] = u"SETTINGS";
inline constexpr char16_t kProfileWhiteBackground[] = u"WHITEBCKG";

// The keys the view answers, by their virtual-key codes.
inline constexpr unsigned kKeyEnter = 13;
inline constexpr unsigned kKeySpace = 32;
inline constexpr unsigned kKeyLeft = 37;
inline constexpr unsigned kKeyUp = 38;
inline constexpr unsigned kKeyRight = 39;
inline constexpr unsigned kKeyDown = 40;

// One-line scroll codes of the scroll bars: towards the start (left, up) or the end.
inline constexpr int kScrollLineBack = 0;
inline constexpr int kScrollLineForward = 1;

// Where the keyboard's scrolling moves the pointer so that the rubber band and the cursor
// are cleared: outside the view.
inline constexpr CDevicePoint kOffScreenPosition = {-10, -10};

// Records a settings change, then makes it (apply), inside an undo step of its own when no
// command runs; a running command's open step takes the record otherwise.
void RecordSettingsChange(CVelmarCADView& view, const std::function<void()>& apply = {});

// What the view asks of the application for the title bar's OK and Exit.
class IViewOwner {
public:
    virtual ~IViewOwner() = default;
    virtual void CloseDocument() = 0;
    virtual void Exit() = 0;
};

class CVelmarCADView : public IDocumentView, public ICommandTarget {
public:
    // Reads "WHITEBCKG" from profile; shows document; busy may be null (no busy picture).
    CVelmarCADView(CVelmarCADDoc& document, IFrame& frame, IViewOwner& owner, CViewHost host,
                   const CProfileStore& profile, const CSurface* busyPicture);
    ~CVelmarCADView() override;

    // The window the view paints on; null detaches it (the window is going away).
    void AttachWindow(IPaintWindow* window);
    // The window's paint (the scroll bars follow it) and size handlers.
    void OnDraw();
    void OnSize(int sizeType, int width, int height);

    // IDocumentView
    void DiscardBackBuffer() override;
    void EntityAppended() override;
    void InvalidateView() override;
    void OnSettingsChanged() override;
    // Shows a toolbar check button pressed or released (the toolbar-state message).
    void SetCommandButton(unsigned commandId, bool pressed);

    // ICommandTarget: the view's own commands (OK 1, Dialog 32817, Default 32818, Stop 32819,
    // Exit 57665), then the drawing commands, the zoom commands, Insertion Base, the snap
    // switches, Undo and Redo.
    bool OnCommand(unsigned commandId) override;
    bool OnUpdateCommand(unsigned commandId, bool& enabled) const override;

    // The pointer (mouse, pen and touch alike) in client pixels. The view holds the pointer
    // capture from a stylus down during a request to the stylus up. fromKeys: the view's own
    // messages for the keyboard cursor, which leave it in the keys' charge.
    void OnStylusDown(const CDevicePoint& position, bool fromKeys = false);
    void OnStylusMove(const CDevicePoint& position);
    void OnStylusUp(const CDevicePoint& position, bool fromKeys = false);
    // A pointer message of the loop, to the stylus handler of its action.
    void OnPointer(const CPointerMessage& message);
    // Keys by their virtual-key codes; false when the key is left to the platform.
    bool OnKeyDown(unsigned key);
    void OnKeyUp(unsigned key);

    // Shows, moves or removes the XOR cursor: the only way the cursor-shown state changes.
    void UpdateCursor(bool show, const CDevicePoint& position = {});

    bool WhiteBackground() const { return m_whiteBackground; }
    void SetWhiteBackground(bool white);
    // Sets the background and keeps the choice in the profile ("WHITEBCKG") for the next
    // start; false when the profile could not be written.
    bool StoreWhiteBackground(bool white);
    // Gives the drawing's journal the limits at once and keeps them in the profile for the next
    // start; false when the profile could not be written.
    bool StoreUndoLimits(const CUndoLimits& limits);
    // A command that posts the drawing settings for after itself marks them to join its undo
    // step; the settings take the mark when they open.
    void MarkSettingsJoinStep() { m_settingsJoinStep = true; }
    bool TakeSettingsJoinStep() { return std::exchange(m_settingsJoinStep, false); }
    // The view's current command, 0 when none runs.
    unsigned CurrentCommand() const { return m_currentCommand; }
    const unsigned* CurrentCommandSource() const { return &m_currentCommand; }
    CViewPaint* Paint() { return m_paint.get(); }

    // The input state, and the pointer's point before (raw, grid snap applied) and after
    // object and intersection snap: the engine's code (CInputEngine) sets them.
    InputState GetInputState() const { return m_inputState; }
    const CDrawPoint& RawPoint() const { return m_rawPoint; }
    const CDrawPoint& CursorPoint() const { return m_cursorPoint; }
    // Where the cursor is, in client pixels; kNoCursorPosition before the first.
    const CDevicePoint& CursorPosition() const { return m_cursorPosition; }
    bool IsCursorShown() const { return m_cursor.shown; }
    int CursorStyle() const { return m_cursor.style; }
    // Selection: the "Window" soft key asked for a window; a multiple selection runs, which
    // enables that key.
    bool WindowRequested() const { return m_windowRequested; }
    bool WindowAllowed() const { return m_windowAllowed; }
    int ApertureHalfSize() const { return m_cursor.apertureHalfSize; }
    // The snaps of the cursor point, with their index over the document's entities.
    CSnapper& Snapper() { return m_snapper; }
    int PickBoxHalfSize() const { return m_cursor.pickBoxHalfSize; }
    // The world point the view keeps under the keyboard cursor when it scrolls.
    const CDrawPoint& ScrollFollowPoint() const { return m_scrollFollowPoint; }
    // Scrolls the keys posted and the scroll handler has not done yet.
    bool ScrolledByKeyboard() const { return m_keyboardScrolls != 0; }
    bool HasCapture() const { return m_capture; }

    // The client rectangle of the window; empty without one.
    CDeviceRect ClientRect() const;
    // The view's mapping between client pixels and the world (that of a paint).
    CDrawPoint PixelToWorld(const CDevicePoint& p) const;
    CDevicePoint WorldToPixel(const CDrawPoint& p) const;

    CVelmarCADDoc& Document() { return m_document; }
    const CVelmarCADDoc& Document() const { return m_document; }
    IFrame& Frame() { return m_frame; }
    const CViewHost& Host() const { return m_host; }
    // The window drawn on at once (previews, DrawOnView); null while there is none.
    IPaintWindow* Window() { return m_window; }
    // The rubber band on the window, which each paint draws again; null when none shows.
    void SetOverlay(IViewOverlay* overlay);
    IViewOverlay* Overlay() const { return m_overlay; }
    // A mark a command keeps on the window while it asks for more, under whatever overlay the
    // requests show (the line Chamfer took first, shown selected); each paint draws it again
    // before the overlay. Null: none.
    void SetMark(IViewOverlay* mark) { m_mark = mark; }
    IViewOverlay* Mark() const { return m_mark; }
    // The zoom direction and the gesture under way.
    CZoomState& Zoom() { return m_zoom; }
    // The drawing commands' options panels, kept for the program's run.
    COptionsPanels& Panels() { return m_host.panels ? *m_host.panels : m_ownPanels; }

private:
    // Commands reach the bracket only through the scope, which pairs it with the undo step on
    // every way out.
    friend class CCommandScope;
    // The engine's code alone sets the input state, the pointer's points, the request and the
    // capture.
    friend class CInputEngine;
    // Brackets a command: remembered in the recent strip (but for the view and file commands),
    // its button pressed, menuBarId (0: the point-request bar 246) installed; EndCommand releases
    // the button, restores bar 128 and clears the prompt.
    void BeginCommand(unsigned commandId, unsigned menuBarId);
    void EndCommand();

    // Releases the pointer capture, if the view holds it, and shows the arrow again.
    void ReleaseCapture();
    // The scroll handler did one of the keys' scrolls; true when it was the last, so that the
    // cursor comes back once, after the view has moved as far as the keys asked.
    bool TakeKeyboardScroll() { return m_keyboardScrolls != 0 && --m_keyboardScrolls == 0; }

    bool IsInsideClient(const CDevicePoint& p) const;
    bool RunUndoCommand(unsigned commandId);
    // A running request ends with its point (Finished) and the command comes again after it.
    void FinishAndRepost(unsigned commandId);

    CVelmarCADDoc& m_document;
    IFrame& m_frame;
    IViewOwner& m_owner;
    CViewHost m_host;
    const CSurface* m_busyPicture;
    bool m_whiteBackground;
    // Where the background choice is kept.
    CProfileStore m_profile;
    bool m_settingsJoinStep = false;
    IPaintWindow* m_window = nullptr;
    std::unique_ptr<CViewPaint> m_paint;
    IViewOverlay* m_overlay = nullptr;
    IViewOverlay* m_mark = nullptr;
    // What the paint draws again after each copy: the mark, then the overlay.
    class CMarkAndOverlay : public IViewOverlay {
    public:
        explicit CMarkAndOverlay(const CVelmarCADView& view) : m_view(view) {}
        void RedrawOverlay() override {
            if (m_view.m_mark) m_view.m_mark->RedrawOverlay();
            if (m_view.m_overlay) m_view.m_overlay->RedrawOverlay();
        }

    private:
        const CVelmarCADView& m_view;
    };
    CMarkAndOverlay m_drawnAgain{*this};
    unsigned m_currentCommand = 0;

    InputState m_inputState = InputState::Idle;
    CDrawPoint m_rawPoint = kNoPoint;
    CDrawPoint m_cursorPoint;
    CDrawPoint m_scrollFollowPoint;
    CDevicePoint m_cursorPosition = kNoCursorPosition;
    CViewCursor m_cursor;
    // The request waiting for input, for what it offers; none between requests.
    std::optional<CPointRequest> m_request;
    bool m_keyMoved = false;
    bool m_keyDown = false;
    int m_keyboardScrolls = 0;
    bool m_capture = false;
    bool m_windowRequested = false;
    bool m_windowAllowed = false;
    CSnapper m_snapper{m_document};
    CZoomState m_zoom;
    COptionsPanels m_ownPanels;
};
