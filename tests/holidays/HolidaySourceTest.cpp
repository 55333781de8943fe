/*
 * Checks the object that serves holiday names to the rest of the program from the data folder's
 * holiday.grd. Names come from the rules last loaded, or from another HolidayQuery set in their
 * place, and a later load brings the file's rules back. Each such switch emits changed, while a
 * file that cannot be read is reported through the prompts.
 */
#include "holidays/HolidaySource.h"

#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "holidays/HolidayRules.h"
#include "store/GridFile.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void saveChristmas(const TempFolder &data)
{
    GridTable grid = emptyHolidayTable();
    const QStringList row {u"Christmas"_s, u"12"_s, u"December"_s, u"25"_s};
    for (int c = 0; c < 4; ++c)
        grid.setCell(c, 1, row[c]);
    GridFile::save(grid, data.file(u"holiday.grd"_s));
}

// A query whose answers cannot come from the file, so a test can tell which of the two is in use.
class NewYear : public HolidayQuery
{
public:
    QString HolidayNamesFor(QDate date) const override
    {
        return date.dayOfYear() == 1 ? u"New Year's Day"_s : QString();
    }
};

} // namespace

TEST(HolidaySource, ReadsTheDataFoldersRulesAndTellsEachChange)
{
    TempFolder data;
    ScriptedPrompts prompts;
    HolidaySource holidays(data.path(), prompts);
    QSignalSpy changed(&holidays, &HolidaySource::changed);
    holidays.load(); // no file yet: no holidays, nothing to tell the user
    EXPECT_TRUE(holidays.HolidayNamesFor(QDate(2030, 12, 25)).isEmpty());
    saveChristmas(data);
    holidays.load();
    EXPECT_EQ(holidays.HolidayNamesFor(QDate(2030, 12, 25)), u"Christmas"_s);

    const NewYear newYear;
    // The query is a local object passed by address, so the source must not delete it.
    holidays.setQuery(&newYear);
    EXPECT_EQ(holidays.HolidayNamesFor(QDate(2030, 1, 1)), u"New Year's Day"_s);
    EXPECT_TRUE(holidays.HolidayNamesFor(QDate(2030, 12, 25)).isEmpty());
    // A null query means no holidays at all; it does not fall back to the file's rules.
    holidays.setQuery(nullptr);
    EXPECT_TRUE(holidays.HolidayNamesFor(QDate(2030, 1, 1)).isEmpty());
    holidays.load(); // the file's rules again
    EXPECT_EQ(holidays.HolidayNamesFor(QDate(2030, 12, 25)), u"Christmas"_s);
    // Three loads and two setQuery calls make five, so the load that found no file counts too.
    EXPECT_EQ(changed.count(), 5);
    EXPECT_TRUE(prompts.asked().empty());
}

TEST(HolidaySource, ADamagedFileIsToldAndTheRulesStay)
{
    TempFolder data;
    saveChristmas(data);
    ScriptedPrompts prompts;
    HolidaySource holidays(data.path(), prompts);
    holidays.load();
    // The size line claims far more cells than could be held, so the load has to refuse it before
    // making room for them.
    data.write(u"holiday.grd"_s, "2000000000,2000000000\r\n");
    holidays.load();
    ASSERT_EQ(prompts.texts(u"error"_s).size(), 1u);
    EXPECT_EQ(holidays.HolidayNamesFor(QDate(2030, 12, 25)), u"Christmas"_s);
}
