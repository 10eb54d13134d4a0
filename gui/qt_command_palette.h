// The command palette's Qt face: the grid of command pictures painted from the model's cells
// (enabled, disabled, checked, focus, the pressed cell and the hint bubble) and the palette's
// soft keys, filling the window it belongs to.
#pragma once

#include <vector>

#include <QDialog>
#include <QIcon>
#include <QWidget>

class CVelmarCommandPaletteDialog;
class QScrollArea;

// The grid: the model's pixels are this widget's own.
class CCommandPaletteGridWidget : public QWidget {
public:
    CCommandPaletteGridWidget(CVelmarCommandPaletteDialog& model, bool highResolution,
                              QWidget* parent);
    ~CCommandPaletteGridWidget() override;
    // Takes the model's cell size and grid.
    void Relayout();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void PaintCell(QPainter& painter, int column, int row) const;
    void PaintBubble(QPainter& painter) const;

    CVelmarCommandPaletteDialog& m_model;
    bool m_highResolution;
    std::vector<QIcon> m_images;
};

class CQtCommandPaletteDialog : public QDialog {
public:
    CQtCommandPaletteDialog(CVelmarCommandPaletteDialog& model, bool highResolution,
                            QWidget* parent);

    CCommandPaletteGridWidget* GridWidget() const { return m_grid; }
    // Closing the window is "Back".
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The window it belongs to changes size (a turned screen): the palette follows it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CVelmarCommandPaletteDialog& m_model;
    CCommandPaletteGridWidget* m_grid;
    QScrollArea* m_scroll;
};
