// The program's message boxes shown by Qt.
#include "gui/qt_prompts.h"

#include <algorithm>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "gui/qt_text.h"

namespace {

// Shows a modal message box and hands back the answer chosen. MessageBox builds a CQtMessageBox,
// runs it and reads its answer. The constructor pairs each Qt button with an answer through
// QtButtons and presets m_answer; a click replaces the preset before it closes the box, so closing
// it in another way leaves the preset standing. When the box is shown, FitWidth finds the icon and
// the buttons by their grid cells, so these must stay as the constructor lays them out.
QStyle::StandardPixmap StandardIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::stop:
            return QStyle::SP_MessageBoxCritical;
        case MessageIcon::question:
            return QStyle::SP_MessageBoxQuestion;
        case MessageIcon::exclamation:
            return QStyle::SP_MessageBoxWarning;
        case MessageIcon::information:
        // Shares the information icon only to complete the switch; the constructor adds no picture
        // for none.
        case MessageIcon::none:
            break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// The box's buttons in their order, the first being the default.
std::vector<std::pair<QDialogButtonBox::StandardButton, MessageAnswer>> QtButtons(
    MessageButtons buttons) {
    // The order counts at both ends: the constructor makes the first pair the default and looks
    // for Cancel in the last one.
    switch (buttons) {
        case MessageButtons::ok:
            return {{QDialogButtonBox::Ok, MessageAnswer::ok}};
        case MessageButtons::okCancel:
            return {{QDialogButtonBox::Ok, MessageAnswer::ok},
                    {QDialogButtonBox::Cancel, MessageAnswer::cancel}};
        case MessageButtons::yesNo:
            return {{QDialogButtonBox::Yes, MessageAnswer::yes},
                    {QDialogButtonBox::No, MessageAnswer::no}};
        case MessageButtons::yesNoCancel:
            return {{QDialogButtonBox::Yes, MessageAnswer::yes},
                    {QDialogButtonBox::No, MessageAnswer::no},
                    {QDialogButtonBox::Cancel, MessageAnswer::cancel}};
        case MessageButtons::retryCancel:
            return {{QDialogButtonBox::Retry, MessageAnswer::retry},
                    {QDialogButtonBox::Cancel, MessageAnswer::cancel}};
    }
    // Reached only by a value outside the cases above; the list must not be empty, as the
    // constructor takes its front and back.
    return {{QDialogButtonBox::Ok, MessageAnswer::ok}};
}

}  // namespace

CQtMessageBox::CQtMessageBox(const QString& text, MessageIcon icon, MessageButtons buttons,
                             QWidget* parent)
    : QDialog(parent), m_icon(icon) {
    setObjectName(QStringLiteral("messageBox"));
    setWindowTitle(QStringLiteral("NorvoCAD"));
    auto* grid = new QGridLayout(this);
    if (icon != MessageIcon::none) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("messageIcon"));
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(style()->standardIcon(StandardIcon(icon), nullptr, this)
                               .pixmap(QSize(side, side), devicePixelRatioF()));
        grid->addWidget(picture, 0, 0, Qt::AlignTop);
    }
    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("messageText"));
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The text stays in column 1 even without an icon, so that cell (0, 0) is then empty and
    // FitWidth adds no icon width.
    grid->addWidget(m_text, 0, 1);
    grid->setColumnStretch(1, 1);

    auto* box = new QDialogButtonBox(this);
    const auto answers = QtButtons(buttons);
    for (const auto& [standard, answer] : answers) {
        QPushButton* button = box->addButton(standard);
        // Words only: the pictures some styles add take room a narrow box has not got.
        button->setIcon(QIcon());
        // A plain copy for the handler, since a structured binding cannot be captured by name
        // before C++20.
        const MessageAnswer given = answer;
        connect(button, &QPushButton::clicked, this, [this, given] {
            // Stored before accept, which ends exec and lets MessageBox read the answer.
            m_answer = given;
            accept();
        });
        // Kept in the order of QtButtons; on the screen QDialogButtonBox may order them by the
        // platform's custom.
        m_buttons.emplace_back(button, answer);
    }
    m_buttons.front().first->setDefault(true);
    m_buttons.front().first->setFocus();
    grid->addWidget(box, 1, 0, 1, 2);
    // The answer for a box closed without a click: yesNoCancel presets cancel, while yesNo, having
    // no Cancel at its end, presets yes.
    m_answer = answers.back().second == MessageAnswer::cancel ? MessageAnswer::cancel
                                                              : answers.front().second;
}

QString CQtMessageBox::Text() const {
    return m_text->text();
}

std::vector<QPushButton*> CQtMessageBox::Buttons() const {
    std::vector<QPushButton*> buttons;
    for (const auto& [button, answer] : m_buttons) buttons.push_back(button);
    return buttons;
}

// Gives null when the box has no button for the answer, such as retry in a yesNo box.
QPushButton* CQtMessageBox::Button(MessageAnswer answer) const {
    for (const auto& [button, given] : m_buttons) {
        if (given == answer) return button;
    }
    return nullptr;
}

int CQtMessageBox::LineWidth(const QFont& font) {
    // About sixty letters: a line that reads at a glance.
    return 60 * QFontMetrics(font).averageCharWidth();
}

void CQtMessageBox::showEvent(QShowEvent* event) {
    // Measured at showing rather than in the constructor, so that the window's size and place at
    // that moment count.
    FitWidth();
    QDialog::showEvent(event);
}

void CQtMessageBox::FitWidth() {
    QGridLayout* grid = static_cast<QGridLayout*>(layout());
    const QMargins margins = grid->contentsMargins();
    const QLayoutItem* picture = grid->itemAtPosition(0, 0);
    const int iconWidth =
        picture ? picture->sizeHint().width() + grid->horizontalSpacing() : 0;
    // Measures the text as wrapped: a short text gives its own width, a long one that of its
    // widest line. The cap is still needed, because a word that cannot be broken may run past the
    // rectangle.
    const int textWidth = std::min(QFontMetrics(m_text->font()).boundingRect(
                                       QRect(0, 0, LineWidth(m_text->font()), 10000),
                                       Qt::TextWordWrap, m_text->text())
                                       .width(),
                                   LineWidth(m_text->font()));
    int width = margins.left() + iconWidth + textWidth + margins.right() + 1;
    // As wide as the buttons need, and never wider than the window the box belongs to.
    width = std::max(width, grid->itemAtPosition(1, 0)->minimumSize().width() + margins.left() +
                                margins.right());
    // This limit comes last so that it wins over the buttons' need: a text needing 200, buttons
    // 260 and a window of 240 give 240. Without a parent there is no limit.
    if (const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr)
        width = std::min(width, window->width());
    setFixedWidth(width);
    // The height depends on how the text wraps, so it can only be worked out once the width is
    // final.
    setFixedHeight(grid->totalHeightForWidth(width));
    if (const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr)
        move(window->geometry().center() - QPoint(width / 2, height() / 2));
}

MessageAnswer CQtPrompts::MessageBox(const std::u16string& text, MessageIcon icon,
                                     MessageButtons buttons) {
    CQtMessageBox box(ToQString(text), icon, buttons, m_parent);
    box.exec();
    // The result of exec is not needed, as the box holds a valid answer whether it was accepted or
    // rejected.
    return box.Answer();
}
