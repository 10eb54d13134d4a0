// What the document needs of the view that shows it. The view (command engine)
// implements it; a document without a view has nothing to tell.
#pragma once

class IDocumentView {
public:
    virtual ~IDocumentView() = default;
    // The off-screen image no longer shows the drawing: rebuild it at the next paint.
    virtual void DiscardBackBuffer() = 0;
    // Schedule a repaint of the window.
    virtual void InvalidateView() = 0;
    // Show a toolbar check button pressed or released (the toolbar-state message).
    virtual void SetCommandButton(unsigned commandId, bool pressed) = 0;
};
