// The Qt faces of the commands' options panels, which the coordinate dialog shows on its
// placeholder: one row of a table per panel, found by the panel's template.
#pragma once

#include <functional>
#include <memory>

#include <QWidget>

class IOptionsPanel;

class CQtOptionsPanelFace : public QWidget {
public:
    // Sends a button of the panel to the dialog as its command.
    using Commander = std::function<void(unsigned commandId)>;

    // When the dialog is shown: the model has initialised by now, and the face takes its values.
    virtual void Load() = 0;
    // After a refusal: the control to mend.
    virtual void FocusRefused() {}
};

// The face of the panel, or null for a panel without one.
std::unique_ptr<CQtOptionsPanelFace> MakeOptionsPanelFace(IOptionsPanel& panel,
                                                          CQtOptionsPanelFace::Commander command);
