/*
 * Shows the print dialog for a table and paints the table on the printer chosen there. The printer
 * object is made at the first print and then reused, so name, range and orientation are set afresh
 * before each dialog.
 */
#include "QtPrinter.h"

#include "output/TablePrinter.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

QtPrinter::QtPrinter() = default;
QtPrinter::~QtPrinter() = default;

Printer::Result QtPrinter::printTable(const PrintedTable &table)
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter &printer = *m_printer;
    // The print dialog names its PDF file after the document: a date's "/" must not make
    // folders of it.
    QString name = table.title;
    name.replace(u'/', u'-');
    printer.setDocName(name);
    // The reused printer would otherwise keep the page range of the print before; 0 to 0 means no
    // range.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    printer.setPageOrientation(table.orientation == PrintedTable::Orientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    if (dialog.exec() != QDialog::Accepted)
        return Result::Cancelled;
    return TablePrinter::paint(table, printer) ? Result::Printed : Result::Failed;
}
