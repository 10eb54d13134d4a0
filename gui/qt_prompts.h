// Message boxes of the window: QMessageBox with the icon and buttons asked for.
#pragma once

#include "platform/host.h"

class QWidget;

class CQtPrompts : public IUserPrompts {
public:
    // parent: the window the boxes belong to; null until it exists.
    void SetParent(QWidget* parent) { m_parent = parent; }
    MessageAnswer MessageBox(const std::u16string& text, MessageIcon icon,
                             MessageButtons buttons) override;

private:
    QWidget* m_parent = nullptr;
};
