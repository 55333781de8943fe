/*
 * Builds the HTML of one date's cell and the TAB-separated detail lines of that date from the
 * shown rows of the task store. The two writers share one row walk but differ in escaping: the
 * cell text leaves as finished HTML, the detail lines as raw text that the reader must split first
 * and escape afterwards. User text is escaped before links are made, because the link maker adds
 * tags that must survive.
 */
#include "output/WebCalTasks.h"

#include "holidays/HolidayQuery.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <algorithm>

namespace WebCalTasks {

QString escapeHtml(const QString &text)
{
    const auto special = [](QChar c) { return c == u'&' || c == u'<' || c == u'>' || c == u'"'; };
    if (std::none_of(text.begin(), text.end(), special))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    // One pass over the source, so the ampersand of a reference just written is not escaped again.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString ConvertToHref(const QString &text)
{
    // Every address has a colon: most notes have none and need no search.
    if (!text.contains(u':')) {
        if (!text.contains(u'\r'))
            return text;
        return QString(text).replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    }
    QStringList links;
    QString work = text;
    for (const QLatin1String prefix :
         {QLatin1String("http:"), QLatin1String("https:"), QLatin1String("mailto:")}) {
        qsizetype at;
        while ((at = work.indexOf(prefix)) >= 0) {
            // An address runs up to the first character with code 32 or less, so a blank, a TAB or
            // a line end closes it, but a full stop right behind it is taken in.
            qsizetype end = at;
            while (end < work.size() && work[end].unicode() > 32)
                ++end;
            const QString link = work.mid(at, end - at);
            // The same address twice would be wrapped twice, one link inside the other.
            if (!links.contains(link))
                links << link;
            work.remove(0, end + 1);
        }
    }

    QString out;
    if (links.isEmpty()) {
        out = text;
    } else {
        // One pass, the longest address first where two start alike, so that no link is
        // made again inside one already made.
        std::stable_sort(links.begin(), links.end(),
                         [](const QString &a, const QString &b) { return a.size() > b.size(); });
        out.reserve(text.size() * 2);
        qsizetype i = 0;
        while (i < text.size()) {
            const QString *hit = nullptr;
            for (const QString &link : std::as_const(links))
                if (QStringView(text).mid(i).startsWith(link)) {
                    hit = &link;
                    break;
                }
            if (hit) {
                // The attribute value has no quotes; this works because an address holds no blank
                // and, in escaped text, no closing angle bracket.
                out += QLatin1String("<A HREF=") + *hit + u'>' + *hit + QLatin1String("</A>");
                i += hit->size();
            } else {
                out += text[i++];
            }
        }
    }
    // Line ends are turned only now: done earlier, the break tag would be read as part of an
    // address that ends its line.
    out.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    return out;
}

namespace {

template<typename Each> void forShownTasks(const TaskStore &store, QDate date, Each each)
{
    const int day = dayNumber(date);
    // A negative row means that the day has nothing to show. Rows after the first shown one can
    // still be hidden, so each is tested.
    const int first = store.firstShownRow(day);
    if (first < 0)
        return;
    for (int r = first; r <= store.lastRow() && store.rowDay(r) == day; ++r)
        if (store.isShown(r))
            each(r);
}

} // namespace

QString HTMLDumpEventDay(const TaskStore &store, const HolidayQuery &holidays,
                         const WebCalDayChoices &c, QDate date)
{
    QString text;
    const QString names = holidays.HolidayNamesFor(date);
    if (!names.isEmpty())
        text += QLatin1String("<font color=\"Blue\"><strong>") + escapeHtml(names)
            + QLatin1String("</strong></font><br>");
    const QString open = c.detailsIncluded
        ? QLatin1String("<A HREF=\"#") + QString::number(date.day()) + QLatin1String("\">")
        : QStringLiteral("<strong>");
    const QString close = c.detailsIncluded ? QStringLiteral("</A>") : QStringLiteral("</strong>");

    forShownTasks(store, date, [&](int r) {
        const QString time = escapeHtml(store.cell(TaskStore::Time, r).toLower());
        const QString category = escapeHtml(store.cell(TaskStore::Category, r));
        text += QLatin1String("&#149;&nbsp;");
        // With the time included, the time is the linked or bold part and the category follows
        // plain; without it, the category takes that part.
        if (c.withinDay && c.categoryWithinDay) {
            text += open;
            if (c.includeTime)
                text += time + close;
            text += u' ' + category;
            if (!c.includeTime)
                text += close;
            text += u' ';
        } else if (c.withinDay) {
            if (c.includeTime)
                text += open + time + close;
            text += u' ';
        } else {
            text += open;
            if (c.includeTime)
                text += time + close;
            text += u' ' + category;
            if (!c.includeTime)
                text += close;
        }
        if (c.withinDay) {
            const QString &what = store.cell(TaskStore::What, r);
            // The cut comes before the escaping, or a character reference could be split. The
            // length is kept from going below 0 because QString::left returns the whole text for a
            // negative one.
            if (c.truncate)
                text += escapeHtml(what.left(std::max(0, c.truncateLength)));
            else
                text += ConvertToHref(escapeHtml(what));
        }
        text += QLatin1String("<br>");
    });
    return text;
}

void HTMLDumpEventDetails(const TaskStore &store, const WebCalDayChoices &c, QDate date,
                          QStringList &list)
{
    list.clear();
    const QString day = QString::number(date.day());
    forShownTasks(store, date, [&](int r) {
        // The TABs stay when the time is left out, so the category is field 3 either way, as
        // dumpDetails expects.
        list << day + u'\t' + (c.includeTime ? store.cell(TaskStore::Time, r).toLower() : QString())
                + u'\t' + store.cell(TaskStore::Category, r) + u'\t'
                + store.cell(TaskStore::Alarm, r) + u'\t' + store.cell(TaskStore::Done, r) + u'\t'
                + store.cell(TaskStore::What, r);
    });
}

} // namespace WebCalTasks
