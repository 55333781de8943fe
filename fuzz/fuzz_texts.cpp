// Arbitrary text where the program reads a time, a date, a key or a number from a file or
// the user: the readers must give a value or their fallback, never fail.
#include "holidays/HolidayRules.h"
#include "mainwindow/ListSort.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text
        = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    (void)readTime(text);
    (void)timeOrNow(text, QTime(12, 0));
    (void)wholeNumberOrZero(text);
    (void)decimalNumberOrZero(text);
    (void)TaskStore::keyDay(text);
    (void)TaskStore::keyValue(text);
    (void)ListSort::dateValue(text);
    (void)HolidayRuleDate(2024, 2, text);
    (void)oneTimeRuleDate(text);
    (void)tabField(text, 3);
    (void)findText(text, QStringLiteral("meeting"), WholeWord::Yes, MatchCase::No);
    return 0;
}
