// What the document needs of the view that shows it. The view (command engine)
// implements it; a document without a view has nothing to tell.
#pragma once

class IDocumentView {
public:
    virtual ~IDocumentView() = default;
    // The off-screen image no longer shows the drawing: rebuild it at the next paint.
    virtual void DiscardBackBuffer() = 0;
    // An entity was added at the tail of the drawing's list: a view may draw it on top of its
    // image instead of rebuilding that.
    virtual void EntityAppended() { DiscardBackBuffer(); }
    // Schedule a repaint of the window.
    virtual void InvalidateView() = 0;
    // Undo or redo put back the drawing settings as a whole: show the switches they hold.
    virtual void OnSettingsChanged() = 0;
};
