// The polyline options panel on the coordinate dialog, shown by the Qt dialog runner on the
// offscreen platform: it fits a handheld's dialog beside the coordinate fields and the keypad,
// its kinds and widths reach the model, a refused width keeps the dialog open, and
// "Close polyline" ends the dialog as "On Screen".
#include "gui/qt_polyline_options.h"

#include <gtest/gtest.h>

#include <memory>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "commands/coordinate_dialog.h"
#include "commands/point_request.h"
#include "commands/polyline_options.h"
#include "gui/qt_dialog_runner.h"
#include "model/arc_segment.h"
#include "model/drawing_settings.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/keypad_dialog_helpers.h"

namespace {

// The tests put a polyline options panel into a coordinate dialog and check what the panel holds
// after the dialog has ended. Lines builds the polyline that the panel is told about, and its
// number of segments decides whether the close button is enabled. The panel and the polyline are
// made before the dialog model and stay alive through DoModal, as both are handed over by pointer.
// These settings serve the polyline and its segments alike.
const CDrawingSettings kSettings;

// A polyline of lines through the points.
std::unique_ptr<CPolylineEntity> Lines(std::initializer_list<CDrawPoint> points) {
    // A segment joins two neighbouring points, so three points give two lines and two points give
    // one. An empty list or a single point gives a polyline without segments.
    auto polyline = std::make_unique<CPolylineEntity>(kSettings);
    const CDrawPoint* previous = nullptr;
    for (const CDrawPoint& point : points) {
        if (previous) polyline->AddSegment(std::make_unique<CLineSegment>(*previous, point, kSettings), true);
        // The pointer refers to an element of the initializer list, which lives until the call
        // ends.
        previous = &point;
    }
    return polyline;
}

// Where a control lies in its dialog.
QRect InDialog(QWidget& control, QDialog& dialog) {
    // mapTo gives the place in the dialog's coordinates however deeply the control is nested, so
    // rectangles of controls with different parents can be compared.
    return QRect(control.mapTo(&dialog, QPoint(0, 0)), control.size());
}

TEST(QtPolylineOptions, TheKindAndAWidthReachThePanelAndCloseEndsTheDialogOnScreen) {
    CQtDialogRunner runner(false);
    CPolylineOptionsPanel panel;
    // The width given here is the one both width fields open with.
    panel.BeginRun(0.5);
    // Two lines are enough for the close button to be enabled. The other test, with a single line,
    // finds it disabled.
    const auto polyline = Lines({{0, 0}, {10, 0}, {10, 10}});
    panel.SetPolyline(polyline.get());
    CCoordinateDialog model({10, 10}, {10, 10}, IDS_POLYLINE_END_LONG, NoDefault | DefaultIsAction,
                            &panel);
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            // The fields, the panel and the keypad share the handheld's 240 x 320 pixels.
            EXPECT_LE(dialog.width(), 240);
            EXPECT_LE(dialog.height(), 320);
            const unsigned controls[] = {IDC_COORD_FIRST_VALUE, IDC_COORD_SECOND_VALUE,
                                         IDC_POLYLINE_START_WIDTH, IDC_POLYLINE_END_WIDTH,
                                         IDC_POLYLINE_LINE,        IDC_POLYLINE_TANGENT_ARC,
                                         IDC_POLYLINE_CENTER_ARC,  IDC_POLYLINE_CLOSE};
            for (const unsigned id : controls) {
                QWidget& control = Control<QWidget>(dialog, id);
                const QRect place = InDialog(control, dialog);
                EXPECT_TRUE(control.isVisible()) << id;
                EXPECT_TRUE(dialog.rect().contains(place)) << id;
                // No control may overlap a keypad key, or one of them would take the taps meant
                // for the other.
                for (const CKeypadKey& key : CKeypadDialog::Keys())
                    EXPECT_FALSE(place.intersects(InDialog(Key(dialog, key.id), dialog))) << id;
            }
            auto& start = Control<QLineEdit>(dialog, IDC_POLYLINE_START_WIDTH);
            EXPECT_EQ(start.text(), QStringLiteral("0.5"));
            EXPECT_EQ(Control<QLineEdit>(dialog, IDC_POLYLINE_END_WIDTH).text(),
                      QStringLiteral("0.5"));
            EXPECT_TRUE(Control<QRadioButton>(dialog, IDC_POLYLINE_LINE).isChecked());

            // A radio button reacts on its indicator and label, not over its full width. The point
            // near the left edge meets the indicator, where the default click at the centre could
            // miss.
            QTest::mouseClick(&Control<QRadioButton>(dialog, IDC_POLYLINE_TANGENT_ARC),
                              Qt::LeftButton, {}, QPoint(4, 4));
            start.setFocus();
            // The keypad types into the field that has the focus, and 0.5 must be gone first for
            // the taps to make up the whole text.
            start.clear();
            Tap(dialog, {1901, 1913, 1904});  // "2.5"
            auto& close = Control<QPushButton>(dialog, IDC_POLYLINE_CLOSE);
            EXPECT_TRUE(close.isEnabled());
            // This click ends the dialog, so the other choices have to be made before it.
            QTest::mouseClick(&close, Qt::LeftButton);
        },
        [&] { return runner.DoModal(model); });
    // Closing reports the same result as "On Screen". What sets it apart is the close request kept
    // in the panel.
    EXPECT_EQ(result, static_cast<int>(ID_ON_SCREEN));
    EXPECT_EQ(panel.Kind(), PolylineSegmentKind::tangentArc);
    EXPECT_EQ(panel.StartWidth(), 2.5);
    // The end width was not touched and keeps its 0.5, so a change to the start width does not
    // carry over.
    EXPECT_EQ(panel.EndWidth(), 0.5);
    EXPECT_TRUE(panel.TakeCloseRequest());
    // Taking the request also clears it: the first call gives true and the second false.
    EXPECT_FALSE(panel.TakeCloseRequest());
}

TEST(QtPolylineOptions, ARefusedWidthKeepsTheDialogOpenAndOneLineCannotBeClosed) {
    CQtDialogRunner runner(false);
    CPolylineOptionsPanel panel;
    // Two points make one line, which leaves nothing to close.
    const auto polyline = Lines({{0, 0}, {10, 0}});
    panel.SetPolyline(polyline.get());
    CCoordinateDialog model({10, 0}, {10, 0}, IDS_POLYLINE_END_LONG, NoDefault | DefaultIsAction,
                            &panel);
    QString refusal;
    bool stillOpen = false;
    const int result = WhileModal<QDialog>(
        [&](QDialog& dialog) {
            auto& close = Control<QPushButton>(dialog, IDC_POLYLINE_CLOSE);
            EXPECT_FALSE(close.isEnabled());
            QTest::mouseClick(&Control<QRadioButton>(dialog, IDC_POLYLINE_CENTER_ARC),
                              Qt::LeftButton, {}, QPoint(4, 4));
            Control<QLineEdit>(dialog, IDC_COORD_FIRST_VALUE).setText(QStringLiteral("20"));
            Control<QLineEdit>(dialog, IDC_COORD_SECOND_VALUE).setText(QStringLiteral("5"));
            auto& end = Control<QLineEdit>(dialog, IDC_POLYLINE_END_WIDTH);
            end.setText(QStringLiteral("-1"));
            // The message is fetched while the dialog is open, and the dialog's state is read
            // straight after, before the width is mended.
            refusal = RefusalOnOk(dialog);
            stillOpen = dialog.isVisible() && !model.IsEnded();
            // The refused width has the focus to be mended.
            EXPECT_EQ(dialog.focusWidget(), &end);
            // Just the refused field is changed. The point and the arc kind entered before the
            // refusal must survive it and are checked at the end.
            end.setText(QStringLiteral("3"));
            PressOk(dialog);
        },
        [&] { return runner.DoModal(model); });
    EXPECT_EQ(refusal, QStringLiteral("A width cannot be negative. Please enter 0 or more."));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(model.ResultPoint(), CDrawPoint(20, 5));
    EXPECT_EQ(panel.Kind(), PolylineSegmentKind::centreArc);
    EXPECT_EQ(panel.EndWidth(), 3);
    // The dialog ended through OK, so no close request may be waiting in the panel.
    EXPECT_FALSE(panel.TakeCloseRequest());
}

}  // namespace
