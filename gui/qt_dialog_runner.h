// Shows the program's dialog models as Qt dialogs, one kind of QDialog per dialog template.
#pragma once

#include <memory>

#include "platform/dialog_model.h"

class IHelpShower;
class QDialog;
class QWidget;

class CQtDialogRunner : public IDialogRunner {
public:
    explicit CQtDialogRunner(bool highResolution) : m_highResolution(highResolution) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    // Opens the keypad dialogs' "This is..." topics; without it they open nothing.
    void SetHelp(IHelpShower* help) { m_help = help; }
    // A template without a Qt dialog yet is refused with result 2 (Cancel).
    int DoModal(CDialogModel& dialog) override;

private:
    // The Qt dialog of the model's template; none for a template without one.
    std::unique_ptr<QDialog> FaceFor(CDialogModel& model);

    bool m_highResolution;
    QWidget* m_parent = nullptr;
    IHelpShower* m_help = nullptr;
};
