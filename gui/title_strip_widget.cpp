// The title strip's label and "ok" button.
#include "gui/title_strip_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "resources/command_ids.h"

// Lays out a strip in which the title takes the free width and a fixed-size "ok" button stands at
// the right. A click sends ID_OK through the lambda's own copy of command. The child widgets hold
// the state, so Title reads back the label's text.
CTitleStripWidget::CTitleStripWidget(bool highResolution, std::function<void(unsigned)> command,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("titleStrip"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x1F, 0x3A, 0x68));
    colours.setColor(QPalette::WindowText, Qt::white);
    colours.setColor(QPalette::ButtonText, Qt::white);
    setPalette(colours);
    QFont font = this->font();
    font.setPixelSize(highResolution ? 24 : 12);
    font.setBold(true);
    setFont(font);
    setFixedHeight(highResolution ? 36 : 18);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(highResolution ? 8 : 4, 0, 0, 0);
    row->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("titleText"));
    // Ignored lets the label become narrower than its text, so a long title is cut off instead of
    // forcing the window wider.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_title, 1);
    m_ok = new QToolButton(this);
    m_ok->setObjectName(QStringLiteral("titleOk"));
    m_ok->setText(QStringLiteral("ok"));
    m_ok->setToolTip(QStringLiteral("Close the drawing"));
    m_ok->setAutoRaise(true);
    // height() already gives 36 or 18 here because setFixedHeight ran above; the button fills the
    // strip's height.
    m_ok->setFixedSize(highResolution ? 64 : 32, height());
    row->addWidget(m_ok);
    QObject::connect(m_ok, &QToolButton::clicked, [command] { command(ID_OK); });
}

void CTitleStripWidget::SetTitle(const QString& title) {
    m_title->setText(title);
}

QString CTitleStripWidget::Title() const {
    return m_title->text();
}

void CTitleStripWidget::ShowOk(bool show) {
    m_ok->setVisible(show);
}
