// Printing the drawing's page: the system's print dialog, then the page through QPrinter,
// painted by the same page painting as the PDF and SVG files.
#pragma once

#include "app/vector_output.h"

class QWidget;

class CQtPagePrinter : public IPagePrinter {
public:
    // The print dialog shows over parent.
    void SetParent(QWidget* parent) { m_parent = parent; }
    bool Print(const CVelmarCADDoc& document, const CPrintOptions& options,
               IUserPrompts& prompts) override;

private:
    QWidget* m_parent = nullptr;
};
