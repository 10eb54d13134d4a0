// The drawing view: paints the document through its back buffer on the window the front end
// gives it, tells the frame about command buttons, and takes the view's own commands.
#pragma once

#include <memory>
#include <optional>

#include "commands/snapping.h"
#include "model/document_view.h"
#include "model/draw_point.h"
#include "platform/command_target.h"
#include "render/view_paint.h"

class CProfileStore;
class CSurface;
class CVelmarCADDoc;
class IDialogRunner;
class IFrame;
class IMessageLoop;
class IUserPrompts;

// What the view's commands reach of the running program: the loop they wait in, message
// boxes, dialogs, and the screen's class.
struct CViewHost {
    IMessageLoop& loop;
    IUserPrompts& prompts;
    IDialogRunner& dialogs;
    // The screen is at least 480 pixels high: larger aperture and pick box.
    bool highResolution = false;
};

// The profile value that chooses a white background (section "SETTINGS").
inline constexpr char16_t kProfileSettings[] = u"SETTINGS";
inline constexpr char16_t kProfileWhiteBackground[] = u"WHITEBCKG";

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
    // The window's paint and size handlers.
    void OnDraw();
    void OnSize(int sizeType, int width, int height);

    // IDocumentView
    void DiscardBackBuffer() override;
    void InvalidateView() override;
    void SetCommandButton(unsigned commandId, bool pressed) override;

    // ICommandTarget: the title bar's OK (1) and Exit (57665).
    bool OnCommand(unsigned commandId) override;

    // Brackets a command: remembered in the recent strip (but for the view and file commands),
    // its button pressed, menuBarId (0: the point-request bar 246) installed; EndCommand releases
    // the button, restores bar 128 and clears the prompt.
    void BeginCommand(unsigned commandId, unsigned menuBarId = 0);
    void EndCommand();

    bool WhiteBackground() const { return m_whiteBackground; }
    void SetWhiteBackground(bool white);
    // The view's current command, 0 when none runs.
    unsigned CurrentCommand() const { return m_currentCommand; }
    const unsigned* CurrentCommandSource() const { return &m_currentCommand; }
    CViewPaint* Paint() { return m_paint.get(); }

    CVelmarCADDoc& Document() { return m_document; }
    IFrame& Frame() { return m_frame; }
    const CViewHost& Host() const { return m_host; }
    // The window drawn on at once (previews, DrawOnView); null while there is none.
    IPaintWindow* Window() { return m_window; }

    // The pointer: its position in pixels, its raw point (grid snap applied), the cursor point
    // the snaps made of it, the cursor style and the aperture's half size in pixels.
    CDevicePoint& CursorPosition() { return m_cursorPosition; }
    CDrawPoint& RawPoint() { return m_rawPoint; }
    CDrawPoint& CursorPoint() { return m_cursorPoint; }
    int& CursorStyle() { return m_cursorStyle; }
    int ApertureHalfSize() const {
        return m_host.highResolution ? kApertureHalfSizeHighResolution : kApertureHalfSize;
    }
    CSnapper& Snapper() { return m_snapper; }

private:
    CVelmarCADDoc& m_document;
    IFrame& m_frame;
    IViewOwner& m_owner;
    CViewHost m_host;
    const CSurface* m_busyPicture;
    bool m_whiteBackground;
    IPaintWindow* m_window = nullptr;
    std::unique_ptr<CViewPaint> m_paint;
    unsigned m_currentCommand = 0;
    CDevicePoint m_cursorPosition;
    CDrawPoint m_rawPoint;
    CDrawPoint m_cursorPoint;
    int m_cursorStyle = 0;
    CSnapper m_snapper{m_document};
};
