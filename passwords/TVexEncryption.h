#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

// A hexadecimal digit pair that does not read as a number.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A small reversible text scrambler: a text becomes upper-case hexadecimal digits and back.
// It hides texts kept in the program (the password list's key); it is no protection against
// anyone who has the program.
class TVexEncryption
{
public:
    enum TAction { atEncryption, atDecryption };

    // Every instance starts with the same key.
    static QString defaultKey() { return QStringLiteral("mrkvoth"); }

    const QString &Key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    const QString &Input() const { return m_input; }
    void setInput(const QString &input) { m_input = input; }
    const QString &Output() const { return m_output; }
    TAction Action() const { return m_action; }
    void setAction(TAction action) { m_action = action; }

    // Reads Input, Key and Action and sets Output. Decrypting digits that are not hexadecimal
    // throws ConversionError.
    void Execute();

    // The first byte of an encryption; a real random source unless a test sets one.
    void setFirstByteSource(std::function<int()> source) { m_firstByte = std::move(source); }

    static QString encrypt(const QString &text);
    static QString decrypt(const QString &digits);

private:
    QString m_key = defaultKey();
    QString m_input;
    QString m_output;
    TAction m_action = atEncryption;
    std::function<int()> m_firstByte;
};
