#pragma once

#include <QAbstractListModel>
#include <QDate>

#include <vector>

// The short date format with a four-digit year: "yy" is doubled at its first place when the
// format has no "yyyy". At most 25 characters.
QString previewDateFormat(const QString &shortDateFormat);

// One preview line: the date, a tab, the short weekday, a tab, the relative-day words.
QString previewEntry(QDate date, QDate today, const QString &dateFormat);

// The preview of a series: its dates in generation order, shown as preview lines. The lines
// are made when the view asks for them, so a list of thousands of dates costs only its dates.
class RecurPreviewModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int DateRole = Qt::UserRole;

    explicit RecurPreviewModel(QDate today, QString dateFormat, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void setDates(std::vector<QDate> dates);
    void clear() { setDates({}); }
    const std::vector<QDate> &dates() const { return m_dates; }
    QString entryText(int row) const;
    // Removes the given rows (any order, duplicates allowed), from the last to the first, one
    // block of neighbouring rows at a time.
    void removeRowList(std::vector<int> rows);

    const QString &dateFormat() const { return m_format; }

private:
    QDate m_today;
    QString m_format;
    std::vector<QDate> m_dates;
};
