/*
 * Creates the OK and Cancel buttons and lays them out in a row on request. The buttons start
 * without a parent and get one once their layout is set on a widget.
 */
#include "widgets/DialogButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

DialogButtons DialogButtons::make()
{
    DialogButtons b;
    b.ok = new QPushButton(QStringLiteral("OK"));
    b.ok->setObjectName(QStringLiteral("btOK"));
    b.ok->setDefault(true);
    b.cancel = new QPushButton(QStringLiteral("Cancel"));
    b.cancel->setObjectName(QStringLiteral("btCancel"));
    return b;
}

QHBoxLayout *DialogButtons::row(std::initializer_list<QWidget *> leading) const
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : leading)
        row->addWidget(w);
    // The stretch takes up the spare width, which keeps the two buttons at the far end.
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}
