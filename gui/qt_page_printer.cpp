// The print of one page: the printer's paper set to the options' size, no margins of its own
// (the options have theirs), and the page painted at the printer's resolution.
#include "gui/qt_page_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <string>

#include "app/print_options.h"
#include "output/vector_file.h"
#include "platform/host.h"
#include "platform/utf16.h"

bool CQtPagePrinter::Print(const CVelmarCADDoc& document, const CPrintOptions& options,
                           IUserPrompts& prompts) {
    std::string error;
    const std::optional<CVectorPage> page = LayOutPage(options, document, error);
    if (!page) {
        prompts.MessageBox(FromUtf8("The page cannot be printed: " + error + "."),
                           MessageIcon::exclamation, MessageButtons::ok);
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    const bool wide = page->width > page->height;
    const QPageSize size(QSizeF(std::min(page->width, page->height), std::max(page->width, page->height)),
                         QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    printer.setPageLayout(QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(), QPageLayout::Millimeter));
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("NorvoCAD drawing"));
    QPrintDialog dialog(&printer, m_parent);
    if (dialog.exec() != QDialog::Accepted) return true;
    QPainter painter;
    if (!painter.begin(&printer)) {
        prompts.MessageBox(u"The printer could not be started.", MessageIcon::exclamation,
                           MessageButtons::ok);
        return false;
    }
    // Device units of the printer's resolution, the page's top-left at the paper's.
    const double unitsPerMillimetre = printer.resolution() / 25.4;
    PaintDrawingPage(painter, unitsPerMillimetre, document, *page, options);
    return painter.end();
}
