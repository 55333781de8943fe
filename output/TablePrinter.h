#pragma once

#include <QString>

struct PrintedTable;
class QPrinter;

// Paints a PrintedTable on the pages of a printer: the paged table of every printout.
namespace TablePrinter {

// False when the printer could not be painted on or reported an error.
bool paint(const PrintedTable &table, QPrinter &printer);
// Prints to a PDF file without asking (tests, benchmarks).
bool printToPdf(const PrintedTable &table, const QString &path);

} // namespace TablePrinter
