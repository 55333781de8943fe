#pragma once

#include <QString>

// Printing: the program hands over a finished HTML document; the desktop's print dialog picks
// the printer. Tests record the document instead.
class Printer
{
public:
    enum class Orientation { Portrait, Landscape };
    virtual ~Printer() = default;
    // False when the user cancelled or printing failed.
    virtual bool printHtml(const QString &documentTitle, const QString &html,
                           Orientation orientation = Orientation::Portrait) = 0;
};
