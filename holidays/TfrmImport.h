#pragma once

#include "platform/AppContext.h"
#include "store/GridTable.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// "Import International Holidays": ready-made rules for a country, added to holiday.grd.
class TfrmImport : public QDialog
{
    Q_OBJECT
public:
    // holidayPath is holiday.grd; the rules are added in front of the ones it holds.
    TfrmImport(const QString &holidayPath, const AppContext &context, QWidget *parent = nullptr);

    // The hidden copy of the holiday table that receives the imported rules.
    const GridTable &grid() const { return m_grid; }

    QListWidget *lbCountries = nullptr;
    QListWidget *lbDays = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btClose = nullptr;

    void FillHolidays();
    void btOKClick();

private:
    void buildLayout();

    QString m_path;
    AppContext m_context;
    GridTable m_grid;
    bool m_gridReadable = true;
};
