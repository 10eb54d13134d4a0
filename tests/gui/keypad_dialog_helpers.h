// What the tests of the keypad dialogs' Qt faces share: finding controls and keys by id,
// tapping the keypad, OK and its refusal, the soft keys' "This is..." and a log of the help topics
// shown.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QtTest/QTest>

#include "app/help.h"
#include "gui/qt_prompts.h"
#include "gui/soft_key_bar_widget.h"
#include "tests/gui/gui_fixture.h"

class CHelpLog : public IHelpShower {
public:
    bool ShowHelp(std::string_view topic) override {
        topics.emplace_back(topic);
        return true;
    }
    std::vector<std::string> topics;
};

template <class W>
W& Control(QDialog& dialog, unsigned id) {
    W* control = dialog.findChild<W*>(QStringLiteral("control%1").arg(id));
    if (!control) throw std::runtime_error("no control " + std::to_string(id));
    return *control;
}

inline QPushButton& Key(QDialog& dialog, unsigned id) {
    auto* key = dialog.findChild<QPushButton*>(QStringLiteral("key%1").arg(id));
    if (!key) throw std::runtime_error("no key " + std::to_string(id));
    return *key;
}

// Taps the keypad buttons of the ids in order.
inline void Tap(QDialog& dialog, std::initializer_list<unsigned> ids) {
    for (const unsigned id : ids) QTest::mouseClick(&Key(dialog, id), Qt::LeftButton);
}

inline void PressOk(QDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(buttons);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// OK on a dialog whose check fails: the text of the message box it shows, which is closed.
inline QString RefusalOnOk(QDialog& dialog) {
    QString shown;
    WhileModal<QDialog>(
        [&](QDialog& modal) {
            auto* box = dynamic_cast<CQtMessageBox*>(&modal);
            ASSERT_TRUE(box) << "no message box";
            shown = box->Text();
            box->Button(MessageAnswer::ok)->click();
        },
        [&] { PressOk(dialog); });
    return shown;
}

// The dialog's soft-key bar; it has no meta-object of its own, so it is found by its name.
inline CSoftKeyBarWidget* SoftKeys(QDialog& dialog) {
    return dynamic_cast<CSoftKeyBarWidget*>(
        dialog.findChild<QWidget*>(QStringLiteral("softKeyBar")));
}

// "This is..." from the soft keys' menu; false when the dialog has no such menu.
inline bool TriggerThisIs(QDialog& dialog) {
    CSoftKeyBarWidget* softKeys = SoftKeys(dialog);
    if (!softKeys || !softKeys->RightMenu()) return false;
    for (QAction* action : softKeys->RightMenu()->actions()) {
        if (action->text() == QStringLiteral("This is...")) action->trigger();
    }
    return true;
}
