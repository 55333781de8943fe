#pragma once

#include "Printer.h"

#include <memory>

class QPrinter;
class QWidget;

// The desktop's print dialog (any installed printer, or a PDF file), then the paged table.
class QtPrinter : public Printer
{
public:
    QtPrinter();
    ~QtPrinter() override;
    void setParentWindow(QWidget *parent) { m_parent = parent; }
    Result printTable(const PrintedTable &table) override;

private:
    QWidget *m_parent = nullptr;
    // One printer for the run: the printer and paper chosen hold for the next print.
    std::unique_ptr<QPrinter> m_printer;
};
