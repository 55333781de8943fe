#include "QtPrinter.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

bool QtPrinter::printHtml(const QString &documentTitle, const QString &html,
                          Orientation orientation)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentTitle);
    printer.setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(documentTitle);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QTextDocument document;
    document.setHtml(html);
    document.print(&printer);
    return printer.printerState() != QPrinter::Error;
}
