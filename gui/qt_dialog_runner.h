// Shows the program's dialog models as Qt dialogs, one kind of QDialog per dialog template.
#pragma once

#include "platform/dialog_model.h"

class QWidget;

class CQtDialogRunner : public IDialogRunner {
public:
    explicit CQtDialogRunner(bool highResolution) : m_highResolution(highResolution) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    // A template without a Qt dialog yet is refused with result 2 (Cancel).
    int DoModal(CDialogModel& dialog) override;

private:
    bool m_highResolution;
    QWidget* m_parent = nullptr;
};
