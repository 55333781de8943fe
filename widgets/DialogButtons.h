#pragma once

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

// The OK and Cancel buttons a dialog ends with: their texts, the object names the tests find
// them by, OK the default button. Where they stand is the dialog's choice.
struct DialogButtons
{
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;

    static DialogButtons make();
    // The usual row: the leading widgets (a Font button), room, then OK and Cancel.
    QHBoxLayout *row(std::initializer_list<QWidget *> leading = {}) const;
};
