#pragma once

#include "Printer.h"

class QWidget;

// Prints through QPrintDialog and QTextDocument.
class QtPrinter : public Printer
{
public:
    void setParentWindow(QWidget *parent) { m_parent = parent; }
    bool printHtml(const QString &documentTitle, const QString &html,
                   Orientation orientation) override;

private:
    QWidget *m_parent = nullptr;
};
