// The layer dialog (template 164) in Qt: the owner-drawn layer list, virtual so that any number
// of layers opens at once, the name field with New and Rename, and the soft keys. Every press,
// release and key goes to the model, which the face only paints.
#pragma once

#include <functional>

#include <QDialog>
#include <QListView>

class CLayerDialog;
class CQtLayerListModel;
class QLineEdit;
class QPushButton;

// The list: rows h pixels high with the five cells as squares of h, then the name. A press and
// a release go to the model; Left and Right move the keyboard's cell, Space taps it.
class CQtLayerList : public QListView {
public:
    CQtLayerList(CLayerDialog& model, int rowHeight, QWidget* parent);
    int RowHeight() const { return m_rowHeight; }
    // The cell the keyboard taps with Space (-1: none, the name).
    int KeyCell() const { return m_keyCell; }
    // The rows again after the model changed them (a deletion, a new or renamed layer).
    void Reload();
    // The model's selection shown, and the row scrolled into view.
    void ShowSelection();
    // Called after every change the list made to the model.
    void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // The focus selects nothing by itself: the dialog opens with no row chosen.
    void focusInEvent(QFocusEvent* event) override;

private:
    void Changed();

    CLayerDialog& m_model;
    CQtLayerListModel* m_rows;
    int m_rowHeight;
    int m_keyCell = -1;
    bool m_syncing = false;
    std::function<void()> m_changed;
};

class CQtLayerDialog : public QDialog {
public:
    CQtLayerDialog(CLayerDialog& model, bool highResolution, QWidget* parent = nullptr);

    // A command of the dialog (OK, Cancel, "This is...", New, Rename): a refusal shows its
    // message with the exclamation icon and puts the focus into the name field.
    void Command(unsigned commandId);
    void reject() override;

    // Rows of this height: the handheld's 16 (32 on a high-resolution screen), larger on a
    // desktop, where the dialog is given room for more of them.
    static int RowHeightFor(bool highResolution, int windowWidth);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowButtons();

    CLayerDialog& m_model;
    CQtLayerList* m_list;
    QLineEdit* m_name;
    QPushButton* m_new;
    QPushButton* m_rename;
};
