// The page options dialog shown by the Qt dialog runner on the offscreen platform: the preview
// follows the paper and its turn, a scale that makes no page shows why in the preview and is
// refused on OK while the dialog stays open, and OK takes the choices.
#include "gui/qt_print_options_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <memory>

#include "app/print_options_dialog.h"
#include "gui/qt_dialog_runner.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/keypad_dialog_helpers.h"

namespace {

template <class W>
W& Named(QDialog& dialog, const char* name) {
    W* widget = dialog.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
}

// The preview's page: width over height, 0 when it shows no page.
double PreviewShape(QDialog& dialog) {
    const QPixmap pixmap = Named<QLabel>(dialog, "preview").pixmap();
    return pixmap.isNull() ? 0.0 : double(pixmap.width()) / pixmap.height();
}

TEST(QtPrintOptionsDialog, ThePreviewFollowsThePaperAndOkTakesTheChoices) {
    CVelmarCADDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    document.Add(std::make_unique<CLineEntity>(10, 10, 200, 280, document.Settings()));
    CQtDialogRunner runner(false);
    CPrintOptionsDialog model(document, {});
    QString refusal, previewText;
    double upright = 0, turned = 0, refused = -1;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            upright = PreviewShape(dialog);
            Named<QComboBox>(dialog, "paper").setCurrentIndex(1);  // A3
            Named<QCheckBox>(dialog, "landscape").setChecked(true);
            turned = PreviewShape(dialog);
            Named<QComboBox>(dialog, "scale").setCurrentIndex(kCustomScaleEntry);
            Named<QLineEdit>(dialog, "customScale").setText(QStringLiteral("1:0"));
            refused = PreviewShape(dialog);
            previewText = Named<QLabel>(dialog, "preview").text();
            refusal = RefusalOnOk(dialog);
            Named<QLineEdit>(dialog, "customScale").setText(QStringLiteral("1:50"));
            Named<QCheckBox>(dialog, "monochrome").setChecked(true);
            PressOk(dialog);
        },
        [&] { return runner.DoModal(model); });
    EXPECT_NEAR(upright, 210.0 / 297, 0.02);
    EXPECT_NEAR(turned, 420.0 / 297, 0.02);
    EXPECT_EQ(refused, 0.0);
    EXPECT_EQ(previewText, QStringLiteral("The scale must be two positive numbers such as 1:50."));
    EXPECT_EQ(refusal, QStringLiteral("The scale must be two positive numbers such as 1:50."));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(model.Options().paper, PaperName::a3);
    EXPECT_TRUE(model.Options().landscape);
    EXPECT_TRUE(model.Options().monochrome);
    EXPECT_FALSE(model.Options().fit);
    EXPECT_EQ(model.Options().scale.drawing, 50);
}

}  // namespace
