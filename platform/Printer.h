#pragma once

#include "output/PrintedTable.h"

// Printing: the desktop's print dialog picks the printer (any installed one, or a PDF file),
// then the table is printed page by page. Tests record the tables, or print them to PDF.
class Printer
{
public:
    enum class Result { Printed, Cancelled, Failed };
    virtual ~Printer() = default;
    virtual Result printTable(const PrintedTable &table) = 0;
};
