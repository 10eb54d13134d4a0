// The title strip at the top of the window: the drawing's title and the "ok" button that the
// handheld's title bar carries, which closes the drawing (command 1).
#pragma once

#include <functional>

#include <QWidget>

class QLabel;
class QToolButton;

class CTitleStripWidget : public QWidget {
public:
    CTitleStripWidget(bool highResolution, std::function<void(unsigned)> command,
                      QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    QString Title() const;
    // The "ok" button closes the drawing; the document list has none to close.
    void ShowOk(bool show);
    QToolButton* OkButton() const { return m_ok; }

private:
    QLabel* m_title;
    QToolButton* m_ok;
};
