/*
 * Sets up a masked line edit whose validator rewrites the text instead of refusing it, so capitals
 * become small letters.
 */
#include "passwords/PasswordField.h"

#include <QValidator>

namespace {

class LowerCase : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toLower();
        return Acceptable;
    }
};

} // namespace

PasswordField::PasswordField(QWidget *parent)
    : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setMaxLength(kMaxLength);
    // The field is the validator's parent and so deletes it.
    setValidator(new LowerCase(this));
    setAttribute(Qt::WA_InputMethodEnabled, false);
}
