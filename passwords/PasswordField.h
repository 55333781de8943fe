#pragma once

#include <QLineEdit>

// A masked password field of at most 20 characters that turns letters into lower case as
// they are typed.
class PasswordField : public QLineEdit
{
    Q_OBJECT
public:
    explicit PasswordField(QWidget *parent = nullptr);
    static constexpr int kMaxLength = 20;
};
