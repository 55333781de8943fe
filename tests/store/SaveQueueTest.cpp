// The shared cell block that makes snapshots cheap, and the save thread that writes them.
#include "store/SaveQueue.h"
#include "TempFolder.h"
#include "store/DataLock.h"
#include "store/GridFile.h"
#include "store/GridTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Kind = SaveQueue::Outcome::Kind;

GridTable numbered(int rows, int version)
{
    GridTable t(2, rows);
    for (int r = 0; r < rows; ++r) {
        t.setCell(0, r, QString::number(r));
        t.setCell(1, r, u"v%1"_s.arg(version));
    }
    return t;
}

// A request that writes table to the file and records how it went.
SaveQueue::Maker saving(const GridTable &table, std::vector<Kind> &outcomes, int *made = nullptr,
                        std::optional<FileStamp> expected = std::nullopt)
{
    return [table, &outcomes, made, expected] {
        if (made)
            ++*made;
        SaveQueue::Job job;
        job.write = [table](const QString &path) { GridFile::save(table, path); };
        job.expected = expected;
        job.done = [&outcomes](const SaveQueue::Outcome &o) { outcomes.push_back(o.kind); };
        return job;
    };
}

GridTable loaded(const QString &path)
{
    GridTable t;
    GridFile::load(t, path);
    return t;
}

} // namespace

// Rows inserted, removed, moved and permuted in a large block keep every cell where a plain
// list of rows puts it, and a copy taken before is never touched by the changes.
TEST(GridTableCells, ChangesKeepTheCellsAndNeverReachACopy)
{
    GridTable table = numbered(2000, 1);
    std::vector<QString> model;
    for (int r = 0; r < table.rowCount(); ++r)
        model.push_back(table.cell(0, r));
    QRandomGenerator random(7);
    for (int step = 0; step < 160; ++step) {
        const GridTable before = table;
        const std::vector<QString> modelBefore = model;
        const int rows = table.rowCount();
        const int at = 1 + int(random.bounded(rows - 1));
        switch (step % 4) {
        case 0: {
            // Now and then more rows than a chunk holds, at the end as well.
            const bool many = step % 16 == 0;
            const int n = many ? 1100 : 1 + int(random.bounded(40));
            const int at = step % 32 == 16 ? rows : 1 + int(random.bounded(rows - 1));
            table.insertRows(at, n);
            for (int i = 0; i < n; ++i)
                table.setCell(0, at + i, u"new %1.%2"_s.arg(step).arg(i));
            for (int i = 0; i < n; ++i)
                model.insert(model.begin() + at + i, u"new %1.%2"_s.arg(step).arg(i));
            break;
        }
        case 1: {
            const int n
                = std::min(step % 16 == 1 ? 1500 : 1 + int(random.bounded(40)), rows - at - 1);
            table.removeRows(at, n);
            model.erase(model.begin() + at, model.begin() + at + n);
            break;
        }
        case 2: {
            const int to = 1 + int(random.bounded(rows - 1));
            table.moveRow(at, to);
            const QString moved = model[at];
            model.erase(model.begin() + at);
            model.insert(model.begin() + to, moved);
            break;
        }
        case 3: {
            std::vector<int> order(rows);
            for (int r = 0; r < rows; ++r)
                order[r] = r == 0 ? 0 : rows - r; // the data rows reversed
            table.permuteRows(order);
            std::reverse(model.begin() + 1, model.end());
            break;
        }
        }
        ASSERT_FALSE(before.sharesCellsWith(table)) << "step " << step;
        ASSERT_EQ(table.rowCount(), int(model.size())) << "step " << step;
        for (int r = 0; r < table.rowCount(); ++r)
            ASSERT_EQ(table.cell(0, r), model[r]) << "step " << step << " row " << r;
        for (int r = 0; r < before.rowCount(); ++r)
            ASSERT_EQ(before.cell(0, r), modelBefore[r]) << "step " << step << " row " << r;
    }
}

TEST(GridTableCells, ACopySharesUntilAChangeWhichCopiesOnlyTheRowsNearIt)
{
    GridTable table = numbered(30000, 1);
    GridTable copy = table;
    // Reading either side leaves them shared.
    EXPECT_EQ(copy.cell(1, 500), u"v1"_s);
    EXPECT_EQ(copy.rowCells(7)[0], u"7"_s);
    EXPECT_TRUE(copy == table);
    EXPECT_TRUE(copy.sharesCellsWith(table));
    table.setCell(1, 500, u"changed"_s);
    EXPECT_FALSE(copy.sharesCellsWith(table));
    EXPECT_EQ(copy.cell(1, 500), u"v1"_s);
    EXPECT_FALSE(copy == table);

    // However large the table, a change after a copy copies a chunk of rows, not the table:
    // a cell, a row added or removed in the middle, rows added at the end.
    const auto copiedBy = [&](const auto &change) {
        const GridTable before = table;
        change();
        return table.rowsNotSharedWith(before);
    };
    EXPECT_LE(copiedBy([&] { table.setCell(0, 20000, u"x"_s); }), 1024);
    EXPECT_LE(copiedBy([&] { table.insertRows(15000, 1); }), 1024);
    EXPECT_LE(copiedBy([&] { table.removeRows(15000, 3); }), 1024);
    EXPECT_LE(copiedBy([&] { table.insertRows(table.rowCount(), 5); }), 1024);
    EXPECT_LE(copiedBy([&] { table.moveRow(100, 101); }), 2048);
    for (int i = 0; i < 2000; ++i)
        table.insertRows(1 + i * 7, 1);
    EXPECT_LE(copiedBy([&] { table.setCell(1, 9000, u"y"_s); }), 1024);
}

// A column keeps a few distinct texts once each and many distinct texts one per cell; a
// column that passes from few to many, and back through a rebuild, keeps every cell.
TEST(GridTableCells, ColumnsOfFewAndManyTextsKeepEveryCell)
{
    QRandomGenerator random(3);
    const int rows = 3000;
    GridTable table(3, rows);
    std::vector<std::array<QString, 3>> model(rows);
    const auto check = [&](const char *when) {
        ASSERT_EQ(table.rowCount(), int(model.size())) << when;
        for (int r = 0; r < table.rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(table.cell(c, r), model[r][c]) << when << " " << c << "," << r;
    };
    for (int r = 0; r < rows; ++r) {
        model[r] = {random.bounded(2) ? u"Yes"_s : u"No"_s, u"t%1"_s.arg(random.bounded(200)),
                    u"note %1"_s.arg(r)};
        for (int c = 0; c < 3; ++c)
            table.setCell(c, r, model[r][c]);
    }
    check("filled");
    // Column 1 passes 256 distinct texts in every chunk.
    for (int r = 0; r < rows; r += 2) {
        model[r][1] = u"many %1"_s.arg(r);
        table.setCell(1, r, model[r][1]);
    }
    check("many");
    // Empty texts, rows added among compact cells, and a rebuild in reverse order.
    for (int r = 1; r < rows; r += 5) {
        model[r][0].clear();
        table.setCell(0, r, QString());
    }
    table.insertRows(700, 600);
    model.insert(model.begin() + 700, 600, {});
    check("inserted");
    std::vector<int> order(table.rowCount());
    for (int r = 0; r < table.rowCount(); ++r)
        order[r] = table.rowCount() - 1 - r;
    table.permuteRows(order);
    std::reverse(model.begin(), model.end());
    check("reversed");
    // A column told to keep a string per cell keeps its texts, in the rows added later too.
    table.keepPlain(0);
    table.insertRows(10, 700);
    model.insert(model.begin() + 10, 700, {});
    check("plain");
    const int removed = table.removeRowsUnless([&](int r) { return r % 3 != 0; });
    std::vector<std::array<QString, 3>> left;
    for (int r = 0; r < int(model.size()); ++r)
        if (r % 3 != 0)
            left.push_back(model[r]);
    model = left;
    EXPECT_EQ(removed, 1434);
    check("thinned");
    table.removeRowsUnless([](int) { return false; });
    EXPECT_EQ(table.rowCount(), 1) << "a table keeps one row";
}

// A scan of one column finds the same row as a loop over the rows would, either way round and
// across chunks.
TEST(GridTableCells, AColumnScanFindsWhatARowLoopFinds)
{
    GridTable table(2, 5000);
    for (int r = 0; r < table.rowCount(); ++r)
        table.setCell(1, r, r % 997 == 5 ? u"hit"_s : u"miss %1"_s.arg(r % 3));
    table.insertRows(1200, 700); // chunks of unequal sizes
    const auto loop = [&](int from, int to) {
        for (int r = from;; r += from <= to ? 1 : -1) {
            if (table.cell(1, r) == u"hit"_s)
                return r;
            if (r == to)
                return -1;
        }
    };
    const int last = table.lastRow();
    for (const auto &[from, to] : std::vector<std::pair<int, int>> {{0, last},
                                                                    {last, 0},
                                                                    {6, last},
                                                                    {1000, 1000},
                                                                    {1004, 1006},
                                                                    {3000, 1},
                                                                    {2000, 2400},
                                                                    {2400, 2000},
                                                                    {last, last - 10},
                                                                    {0, 4}}) {
        int visited = 0;
        const int found = table.findInColumn(1, from, to, [&](int row, const QString &text) {
            ++visited;
            EXPECT_EQ(text, table.cell(1, row));
            return text == u"hit"_s;
        });
        EXPECT_EQ(found, loop(from, to)) << from << " to " << to;
        EXPECT_EQ(visited, (found < 0 ? std::abs(to - from) : std::abs(found - from)) + 1)
            << from << " to " << to;
    }
}

// Saves asked while one is being written wait, and only the latest of them is written: every
// change reaches the file.
TEST(SaveQueueTest, SavesAskedDuringAWriteCoalesceIntoTheLatest)
{
    TempFolder data;
    const QString path = data.file(u"grid.grd"_s);
    SaveQueue queue(data.path());
    std::vector<Kind> outcomes;
    int made = 0;
    {
        // Another writer holds the folder: the first write waits for it.
        const DataLock held(data.path());
        queue.request(path, saving(numbered(50, 1), outcomes, &made));
        for (int version = 2; version <= 30; ++version)
            queue.request(path, saving(numbered(50, version), outcomes, &made));
        EXPECT_TRUE(queue.busy(path));
    }
    queue.flush();
    EXPECT_TRUE(queue.idle());
    // The first write (unless a later request took its place before the worker took it),
    // then the latest. Every snapshot made hears how it went.
    const auto written = std::count(outcomes.begin(), outcomes.end(), Kind::Written);
    EXPECT_GE(written, 1);
    EXPECT_LE(written, 2);
    EXPECT_EQ(written + std::count(outcomes.begin(), outcomes.end(), Kind::Superseded),
              qsizetype(outcomes.size()));
    EXPECT_EQ(int(outcomes.size()), made);
    EXPECT_EQ(loaded(path), numbered(50, 30));
}

// The outcomes come back through the asking thread's event loop, without a flush.
TEST(SaveQueueTest, OutcomesComeBackOnTheAskingThread)
{
    TempFolder data;
    SaveQueue queue(data.path());
    std::vector<Kind> outcomes;
    queue.request(data.file(u"a.grd"_s), saving(numbered(3, 1), outcomes));
    queue.request(data.file(u"b.grd"_s), saving(numbered(3, 2), outcomes));
    QElapsedTimer waited;
    waited.start();
    while (outcomes.size() < 2 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(outcomes, (std::vector<Kind> {Kind::Written, Kind::Written}));
    EXPECT_EQ(loaded(data.file(u"b.grd"_s)), numbered(3, 2));
}

// A file that is no longer the one expected is left as it is; a write that fails says why.
TEST(SaveQueueTest, AReplacedFileIsNotWrittenOverAndAFailureIsGiven)
{
    TempFolder data;
    const QString path = data.file(u"grid.grd"_s);
    GridFile::save(numbered(4, 1), path);
    const FileStamp read = FileStamp::of(path);
    GridFile::save(numbered(4, 2), path); // another program's save
    SaveQueue queue(data.path());
    std::vector<Kind> outcomes;
    queue.request(path, saving(numbered(4, 3), outcomes, nullptr, read));
    queue.flush();
    EXPECT_EQ(outcomes, std::vector<Kind> {Kind::Replaced});
    EXPECT_EQ(loaded(path), numbered(4, 2));

    QString message;
    queue.request(data.file(u"no folder/grid.grd"_s), [&] {
        SaveQueue::Job job;
        job.write = [](const QString &to) { GridFile::save(numbered(4, 4), to); };
        job.done = [&](const SaveQueue::Outcome &o) {
            outcomes.push_back(o.kind);
            message = o.message;
        };
        return job;
    });
    queue.flush();
    EXPECT_EQ(outcomes.back(), Kind::Failed);
    EXPECT_TRUE(message.startsWith(u"Cannot Create "_s + data.file(u"no folder/grid.grd"_s)))
        << message.toStdString();
}
