#pragma once

#include <QString>

// Notes keep CR LF line breaks, the only breaks the grid file carries within a cell; a text
// box shows them as LF. Every notes memo and every log converts through these two.
namespace LineEndings {

// A stored cell as a text box shows it: CR LF and a lone CR become LF.
QString toMemo(const QString &stored);
// A text box's (or any) text as it is stored: every break one CR LF.
QString toStored(const QString &text);

} // namespace LineEndings
