#pragma once

#include "store/Utility.h"

#include <QDate>
#include <QString>

class GridTable;
class TaskStore;

enum class SearchDirection { Down, Up };

// What the find dialog asks for.
struct SearchRequest
{
    QString text;
    SearchDirection direction = SearchDirection::Down;
    MatchCase matchCase = MatchCase::No;
    WholeWord wholeWord = WholeWord::No;
};

// The search through the What text of the store's shown rows, one find-next step at a time.
// Each step continues after the previous hit; a step that runs out of rows starts the next
// step in the same direction over from the first (or last) row, and one in the other
// direction from the other end.
class TextSearch
{
public:
    struct Step
    {
        int row = -1; // the store row of the hit, or -1
        QDate date; // its date
        QString message; // when nothing was found: the error to show
        bool found() const { return row >= 0; }
    };

    // Opening the find dialog: the next search starts at the first row, nothing is found.
    void start();
    // Closing the find dialog: no hit to show any more.
    void reset() { m_foundRow = -1; }

    Step findNext(const TaskStore &store, const SearchRequest &request);

    int position() const { return m_position; }
    int foundRow() const { return m_foundRow; }
    SearchDirection lastDirection() const { return m_direction; }

    // The day-list row of the last hit when the day list shows the hit's date: the first
    // (searching down) or last (searching up) row whose Time, Category and What equal the
    // hit's; -1 when there is none or the list shows another date.
    int dayListRow(const TaskStore &store, const GridTable &dayList, QDate listDate) const;

    // Whether the What text matches: the find text rule, checked cheaply first.
    static bool matches(const QString &what, const SearchRequest &request);

private:
    int m_position = 1;
    int m_foundRow = -1;
    bool m_forwardReset = false;
    bool m_backwardReset = false;
    SearchDirection m_direction = SearchDirection::Down;
};
