/*
 * Keeps a list of dates for a view and builds each row's text when it is asked for, as three parts
 * joined by tabs. The relative day counts from the date given at construction, which stays fixed.
 * Dates change by replacing the whole list or removing rows, and both tell the attached views.
 */
#include "RecurPreviewModel.h"

#include "store/DateFormat.h"
#include "store/Utility.h"

#include <QLocale>

#include <algorithm>

QString previewDateFormat(const QString &shortDateFormat)
{
    QString format = shortDateFormat;
    // A two-digit year is widened at its first "yy": "d/M/yy" becomes "d/M/yyyy".
    if (!format.contains(QLatin1String("yyyy"))) {
        const qsizetype at = format.indexOf(QLatin1String("yy"));
        if (at >= 0)
            format.insert(at, QLatin1String("yy"));
    }
    return format.left(25);
}

QString previewEntry(QDate date, QDate today, const QString &dateFormat)
{
    return QLocale().toString(date, dateFormat) + u'\t'
        + DateFormat::format(QStringLiteral("ddd"), date) + u'\t' + relativeDay(date, today);
}

RecurPreviewModel::RecurPreviewModel(QDate today, QString dateFormat, QObject *parent)
    : QAbstractListModel(parent)
    , m_today(today)
    , m_format(std::move(dateFormat))
{
}

int RecurPreviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_dates.size());
}

QVariant RecurPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return entryText(index.row());
    if (role == DateRole)
        return m_dates[index.row()];
    return {};
}

QString RecurPreviewModel::entryText(int row) const
{
    return previewEntry(m_dates[row], m_today, m_format);
}

void RecurPreviewModel::setDates(std::vector<QDate> dates)
{
    beginResetModel();
    m_dates = std::move(dates);
    endResetModel();
}

// Takes row numbers in any order and drops those out of range or repeated. Neighbouring rows go as
// one block, and blocks go from the end, so the lower numbers still fit: of six rows, 5, 2, 3, 3
// and 9 remove row 5, then rows 2 to 3.
void RecurPreviewModel::removeRowList(std::vector<int> rows)
{
    const int count = rowCount();
    std::erase_if(rows, [count](int r) { return r < 0 || r >= count; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    while (!rows.empty()) {
        const int last = rows.back();
        int first = last;
        rows.pop_back();
        while (!rows.empty() && rows.back() == first - 1) {
            first = rows.back();
            rows.pop_back();
        }
        beginRemoveRows({}, first, last);
        m_dates.erase(m_dates.begin() + first, m_dates.begin() + last + 1);
        endRemoveRows();
    }
}
