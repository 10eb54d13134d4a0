// The drawing view's window handling: paint through the back buffer, the background from the
// profile, the command bracket and the view's own commands with no request running.
#include "commands/velmar_cad_view.h"

#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/profile_store.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"

namespace {

// The toolbar-state message's code for the main toolbar.
constexpr unsigned kMainToolbarCode = IDR_TOOLBAR_MAIN;

// Commands that never enter the recent-command strip: the zoom, file and undo commands.
bool StaysOutOfRecentStrip(unsigned commandId) {
    switch (commandId) {
        case ID_VIEW_ZOOM_IN_OUT:
        case ID_SETTINGS_INSERTION_BASE:
        case ID_UNASSIGNED_32877:
        case ID_VIEW_ZOOM_IN:
        case ID_VIEW_ZOOM_OUT:
        case ID_FILE_SAVE_AS_SYMBOL:
        case ID_FILE_NEW:
        case ID_FILE_SAVE_AS:
        case ID_EDIT_UNDO:
        case ID_EDIT_REDO:
            return true;
        default:
            return false;
    }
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
      m_whiteBackground(profile.GetProfileInt(kProfileSettings, kProfileWhiteBackground, 0) != 0) {}

CVelmarCADView::~CVelmarCADView() {
    if (m_document.GetView() == this) m_document.SetView(nullptr);
}

void CVelmarCADView::AttachWindow(IPaintWindow* window) {
    m_window = window;
    m_paint.reset();
    if (window) {
        m_paint =
            std::make_unique<CViewPaint>(m_document, *window, m_whiteBackground, m_busyPicture);
    }
}

void CVelmarCADView::OnDraw() {
    if (m_paint) m_paint->Paint();
}

void CVelmarCADView::OnSize(int sizeType, int width, int height) {
    if (m_paint) m_paint->OnSize(sizeType, width, height);
}

// A picture that no longer shows the drawing is never left on the screen.
void CVelmarCADView::DiscardBackBuffer() {
    if (m_paint) m_paint->DiscardBackBuffer();
    InvalidateView();
}

void CVelmarCADView::InvalidateView() {
    if (m_window) m_window->Invalidate();
}

void CVelmarCADView::SetCommandButton(unsigned commandId, bool pressed) {
    SendToolbarState(m_frame, commandId, kMainToolbarCode, pressed);
}

void CVelmarCADView::SetWhiteBackground(bool white) {
    m_whiteBackground = white;
    if (m_paint) m_paint->SetWhiteBackground(white);
    InvalidateView();
}

void CVelmarCADView::BeginCommand(unsigned commandId, unsigned menuBarId) {
    if (!StaysOutOfRecentStrip(commandId)) m_frame.RememberCommand(commandId);
    m_currentCommand = commandId;
    SetCommandButton(commandId, true);
    m_frame.SetMenuBar(menuBarId != 0 ? menuBarId : IDR_MENUBAR_POINT_REQUEST);
}

void CVelmarCADView::EndCommand() {
    SetCommandButton(m_currentCommand, false);
    m_frame.SetMenuBar(IDR_MENUBAR_DRAWING);
    m_frame.SetPromptText({});
    m_currentCommand = 0;
}

bool CVelmarCADView::OnCommand(unsigned commandId) {
    switch (commandId) {
        case ID_OK:
            m_owner.CloseDocument();
            return true;
        case ID_APP_EXIT:
            m_owner.Exit();
            return true;
        default:
            return false;
    }
}
