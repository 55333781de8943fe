// Arbitrary bytes as an exported calendar: the reader and the import over it must give items
// or the reader's one error, never crash, hang or allocate without bound.
#include "settings/ICalendar.h"
#include "settings/OutlookModel.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        for (ICalendarComponent &c : ICalendar::parse(bytes, QStringLiteral("fuzz.ics"))) {
            const OutlookItem item(std::move(c));
            (void)item.Start();
            (void)item.MeetingStatus();
            (void)item.Status();
        }
    } catch (const ICalendarError &) {
    }
    return 0;
}
