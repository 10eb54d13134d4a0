// The list of drawings shown while no drawing is open: a tap opens one; with Ctrl or Shift
// a tap selects, for sending and renaming.
#pragma once

#include <QListWidget>

class CDocumentList;

class CDocumentListWidget : public QListWidget {
public:
    explicit CDocumentListWidget(QWidget* parent = nullptr);
    // Shows list's files; null shows nothing.
    void SetList(CDocumentList* list);
    // Reads the list's files and selection again.
    void Reload();

private:
    CDocumentList* m_list = nullptr;
    bool m_reloading = false;
};
