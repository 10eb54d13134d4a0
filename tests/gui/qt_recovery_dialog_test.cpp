// The recovery dialog shown by the Qt dialog runner on the offscreen platform: the drawings
// listed with their names and times, the unreadable one marked, Recover disabled on it,
// Discard removing the selected file from the list and the folder, Recover and Later ending it
// with their results, and the whole dialog inside a handheld's 240 x 320 screen.
#include "gui/qt_recovery_dialog.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>

#include "app/recovery_dialog.h"
#include "gui/qt_dialog_runner.h"
#include "gui/qt_text.h"
#include "platform/scripted_prompts.h"
#include "tests/gui/gui_fixture.h"
#include "tests/platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The tests write three small files into a temporary folder, scan it into a recovery dialog model
// and drive the dialog through the runner. Two files hold a valid header and drawing bytes, the
// third does not. Rows are addressed by number, 0 to 2 in the order of the files as written below,
// so the tests depend on the order in which the scan lists them. What the user did is checked in
// the result code, in the model and on the disk.
class QtRecoveryDialog : public testing::Test {
protected:
    // The folder is a member and so exists before this body runs. A new fixture is built for each
    // test, so a file discarded in one test is written again for the next.
    QtRecoveryDialog() {
        const std::vector<uint8_t> drawing{'N', 'R', 'V'};
        Put("1.a-0.NorvoRecovery", RecoveryFileBytes({"/home/u/site plan.NorvoDWG",
                                                      "site plan.NorvoDWG", 1767225600000},
                                                     drawing));
        Put("1.a-1.NorvoRecovery", RecoveryFileBytes({"", "NorvoCAD Drawing", 1767225500000},
                                                     drawing));
        // Four loose bytes that did not come from RecoveryFileBytes, so the scan lists the file as
        // unreadable.
        Put("2.b-0.NorvoRecovery", {'j', 'u', 'n', 'k'});
    }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        // Binary mode keeps the bytes as they are on platforms that translate line ends. The
        // stream is a temporary, so the file is written out and closed by the end of the
        // statement.
        std::ofstream(m_folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    template <class W>
    static W& Child(QDialog& dialog, const char* name) {
        W* found = dialog.findChild<W*>(QString::fromLatin1(name));
        // A missing widget is reported by name here, since a reference cannot be made from a null
        // pointer.
        if (!found) throw std::runtime_error(std::string("no ") + name);
        return *found;
    }

    CTempFolder m_folder;
    CScriptedPrompts m_prompts;
    CQtDialogRunner m_runner{false};
};

TEST_F(QtRecoveryDialog, ListsTheDrawingsAndDiscardRemovesTheSelectedFile) {
    CRecoveryDialog model(ScanRecoveryFolder(m_folder.path()), m_prompts);
    QStringList shown;
    QStringList afterDiscard;
    // Starts as true so that the check for false fails if the dialog's callable did not get as far
    // as setting it.
    bool recoverOnUnreadable = true;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Recover Drawings"));
            auto& list = Child<QListWidget>(dialog, "entries");
            for (int i = 0; i < list.count(); ++i) shown << list.item(i)->text();
            EXPECT_EQ(list.currentRow(), 0);
            // The unreadable file: only Discard.
            list.setCurrentRow(2);
            // Read while the unreadable row is selected. Discard moves the selection and with it
            // the state of this button.
            recoverOnUnreadable = Child<QPushButton>(dialog, "recover").isEnabled();
            EXPECT_TRUE(Child<QPushButton>(dialog, "discard").isEnabled());
            QTest::mouseClick(&Child<QPushButton>(dialog, "discard"), Qt::LeftButton);
            for (int i = 0; i < list.count(); ++i) afterDiscard << list.item(i)->text();
            // With row 2 gone the selection rests on a readable drawing, so Recover is enabled
            // again without a new choice.
            EXPECT_TRUE(Child<QPushButton>(dialog, "recover").isEnabled());
            QTest::mouseClick(&Child<QPushButton>(dialog, "later"), Qt::LeftButton);
        },
        [&] { return m_runner.DoModal(model); });
    EXPECT_EQ(result, CRecoveryDialog::kLater);
    // An assertion that ends the test, because the lines below index the three rows.
    ASSERT_EQ(shown.size(), 3);
    // The time is formatted by RecoveryTimeText here as well, so the check does not depend on how
    // that function writes it.
    EXPECT_EQ(shown[0], QStringLiteral("/home/u/site plan.NorvoDWG, ") +
                            ToQString(RecoveryTimeText(1767225600000)));
    // This row leads with the title, while the first one leads with the full path.
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("NorvoCAD Drawing, ")));
    EXPECT_EQ(shown[2], QStringLiteral("2.b-0.NorvoRecovery (unreadable)"));
    EXPECT_FALSE(recoverOnUnreadable);
    // The first two rows must be left in the same order and with the same text.
    EXPECT_EQ(afterDiscard, shown.mid(0, 2));
    EXPECT_FALSE(fs::exists(m_folder / "2.b-0.NorvoRecovery"));
    // A neighbour's file is still there: Discard took the selected one and not simply whatever the
    // folder held.
    EXPECT_TRUE(fs::exists(m_folder / "1.a-1.NorvoRecovery"));
}

TEST_F(QtRecoveryDialog, RecoverEndsWithTheSelectedDrawingAndEscapeIsLater) {
    {
        CRecoveryDialog model(ScanRecoveryFolder(m_folder.path()), m_prompts);
        const int result = WhileModal<QDialog>(
            [&](QDialog& dialog) {
                // Row 1 rather than the row 0 selected at the start, so the title checked below
                // proves that the selection was followed.
                Child<QListWidget>(dialog, "entries").setCurrentRow(1);
                QTest::mouseClick(&Child<QPushButton>(dialog, "recover"), Qt::LeftButton);
            },
            [&] { return m_runner.DoModal(model); });
        EXPECT_EQ(result, CRecoveryDialog::kRecover);
        EXPECT_EQ(model.Chosen().header.title, "NorvoCAD Drawing");
    }
    {
        // A new scan for a new model. Recover in the first block left the files in place, so the
        // dialog has the same rows to show.
        CRecoveryDialog model(ScanRecoveryFolder(m_folder.path()), m_prompts);
        const int result = WhileModal<QDialog>(
            [&](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
            [&] { return m_runner.DoModal(model); });
        EXPECT_EQ(result, CRecoveryDialog::kLater);
    }
    // Neither Recover nor Escape removes a file from the folder.
    EXPECT_EQ(ScanRecoveryFolder(m_folder.path()).size(), 3u);
}

TEST_F(QtRecoveryDialog, FitsAHandheldScreen) {
    // The window of a handheld's screen, which the dialog shows over.
    QWidget window;
    window.resize(240, 320);
    window.show();
    m_runner.SetParent(&window);
    CRecoveryDialog model(ScanRecoveryFolder(m_folder.path()), m_prompts);
    QSize least;
    QRect place;
    bool buttonsInside = false;
    WhileModal<QDialog>(
        [&](QDialog& dialog) {
            // The least size the layout can take is kept besides the actual place, so that
            // contents too large for the screen show up as such.
            least = dialog.minimumSizeHint();
            // Both origins are taken in global coordinates, and their difference is the dialog's
            // place within the window.
            place = QRect(dialog.mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)),
                          dialog.size());
            // Set to true here and narrowed by each button. If the callable did not run, the false
            // from the declaration would remain.
            buttonsInside = true;
            for (const char* name : {"recover", "discard", "later"}) {
                auto& button = Child<QPushButton>(dialog, name);
                const QRect inside(button.mapTo(&dialog, QPoint(0, 0)), button.size());
                // A button passes if it lies wholly inside the dialog and is at least as wide as
                // its text, so that the label is not cut off.
                buttonsInside = buttonsInside && dialog.rect().contains(inside) &&
                                button.width() >=
                                    button.fontMetrics().horizontalAdvance(button.text());
            }
            dialog.reject();
        },
        [&] { return m_runner.DoModal(model); });
    EXPECT_LE(least.width(), 240);
    EXPECT_LE(least.height(), 320);
    EXPECT_TRUE(QRect(0, 0, 240, 320).contains(place)) << place.x() << "," << place.y() << " "
                                                        << place.width() << "x" << place.height();
    EXPECT_TRUE(buttonsInside);
}

}  // namespace
