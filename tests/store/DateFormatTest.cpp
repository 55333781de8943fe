/*
 * Checks the tidying of system date and time formats and the pattern words that format()
 * understands. The formats in use are shared by the whole process, so a test that changes them
 * puts the old ones back.
 */
#include "store/DateFormat.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(FixFormats, FourDigitYearsNumericMonthsNoSeconds)
{
    struct Case
    {
        // Seconds go together with the separator before them, so "HH.ss" becomes "HH", and a month
        // name becomes a number: "dd-MMM-yy" turns into "dd-MM-yyyy".
        QString shortDate, longTime, fixedDate, fixedTime;
    } const cases[] = {
        {u"d/M/yy"_s, u"h:mm:ss AP"_s, u"d/M/yyyy"_s, u"h:mm AP"_s},
        {u"dd-MMM-yy"_s, u"HH.ss"_s, u"dd-MM-yyyy"_s, u"HH"_s},
        {u"yyyy-MM-dd"_s, u"HHmmss"_s, u"yyyy-MM-dd"_s, u"HHmm"_s},
        {u"dd.MM.yyyy"_s, u"H:mm"_s, u"dd.MM.yyyy"_s, u"H:mm"_s},
    };
    for (const Case &c : cases) {
        const DateFormats fixed = fixFormats({c.shortDate, {}, {}, c.longTime});
        EXPECT_EQ(fixed.shortDate, c.fixedDate);
        EXPECT_EQ(fixed.longTime, c.fixedTime);
    }
}

TEST(DateFormat, PatternWords)
{
    const DateFormats saved = DateFormat::current();
    DateFormat::setCurrent({u"M/d/yyyy"_s, u"dddd, MMMM d, yyyy"_s, u"h:mm AP"_s, u"h:mm AP"_s});
    const QDate date(2005, 1, 2);
    const QDateTime when(date, QTime(14, 5, 9));
    struct Case
    {
        // "ddddd" and "dddddd" stand for the short and long date set above, "t" and "tt" for the
        // times. "mm" depends on its place: minutes after "hh", so 14:05, but the month after "dd"
        // or "yyyy". Quoted text is copied as it is.
        QString pattern, text;
    } const cases[] = {
        {u"ddddd"_s, u"1/2/2005"_s},
        {u"dddddd"_s, u"Sunday, January 2, 2005"_s},
        {u"ddd ddddd"_s, u"Sun 1/2/2005"_s},
        {u"dddd"_s, u"Sunday"_s},
        {u"mmmm yyyy"_s, u"January 2005"_s},
        {u"t"_s, u"2:05 PM"_s},
        {u"dddddd tt"_s, u"Sunday, January 2, 2005 2:05 PM"_s},
        {u"yyyymmdd"_s, u"20050102"_s},
        {u"m_yyyy"_s, u"1_2005"_s},
        {u"dd/mm/yyyy"_s, u"02/01/2005"_s},
        {u"hh:nn:ss"_s, u"14:05:09"_s},
        {u"hh:mm"_s, u"14:05"_s},
        {u"'Week of' d"_s, u"Week of 2"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateFormat::format(c.pattern, when), c.text) << c.pattern.toStdString();
    DateFormat::setCurrent(saved);
}

TEST(DateFormat, LocaleFormatsLoseTheirTimeZone)
{
    const DateFormats f = DateFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // A lower case t in a Qt time format stands for the time zone.
    EXPECT_FALSE(f.longTime.contains(u't'));
    EXPECT_EQ(fixFormats(f).longTime.count(u's'), 0);
}
