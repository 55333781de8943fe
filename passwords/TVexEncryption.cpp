/*
 * Scrambles text into hexadecimal pairs and back by chaining: each output byte is made from the
 * one before it, a character and a key byte. The leading pair holds the starting byte, which is
 * random by default, so the same text usually gives different digits each time. The static helpers
 * run a fresh instance with the default key.
 */
#include "passwords/TVexEncryption.h"

#include <QRandomGenerator>

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

int pairAt(const QString &digits, qsizetype at)
{
    // A missing second digit counts as invalid, so an odd number of digits throws.
    const int hi = at < digits.size() ? hexDigit(digits.at(at)) : -1;
    const int lo = at + 1 < digits.size() ? hexDigit(digits.at(at + 1)) : -1;
    if (hi < 0 || lo < 0)
        throw ConversionError(
            QStringLiteral("'%1' is not a valid hexadecimal number").arg(digits.mid(at, 2)));
    return hi * 16 + lo;
}

void appendHex(QString &out, int value)
{
    static const char digits[] = "0123456789ABCDEF";
    out += QLatin1Char(digits[(value >> 4) & 15]);
    out += QLatin1Char(digits[value & 15]);
}

} // namespace

void TVexEncryption::Execute()
{
    m_output.clear();
    if (m_input.isEmpty() || m_key.isEmpty())
        return;
    const qsizetype n = m_key.size();
    const auto keyCode
        = [this](qsizetype i) { return static_cast<int>(m_key.at(i - 1).unicode() & 0xFF); };
    qsizetype i = 0;
    // Key positions count from 1: i starts at 0, becomes 1 on the first call and returns to 1
    // after n.
    const auto advance = [&] { i = i == n ? 1 : i + 1; };
    if (m_action == atEncryption) {
        int b = m_firstByte ? (m_firstByte() & 0xFF)
                            : static_cast<int>(QRandomGenerator::system()->bounded(256));
        m_output.reserve(2 + 2 * m_input.size());
        appendHex(m_output, b);
        for (const QChar ch : m_input) {
            advance();
            // Only the character's low byte enters. With b 10, 'A' (65) and key byte 3: 75 ^ 3 is
            // 72, written 48.
            b = ((b + (ch.unicode() & 0xFF)) % 255) ^ keyCode(i);
            appendHex(m_output, b);
        }
        return;
    }
    // Collected locally, so a throw from pairAt leaves Output empty instead of half filled.
    QString out;
    int p = pairAt(m_input, 0);
    for (qsizetype at = 2; at < m_input.size(); at += 2) {
        const int v = pairAt(m_input, at);
        advance();
        const int d = v ^ keyCode(i);
        // Undoes the modulo: p 10 and d 75 give 65, and p 200 with d 10 gives 10 - 200 + 255,
        // again 65.
        out += QChar(static_cast<char16_t>(p < d ? d - p : d - p + 255));
        p = v;
    }
    m_output = out;
}

QString TVexEncryption::encrypt(const QString &text)
{
    TVexEncryption cipher;
    cipher.setInput(text);
    cipher.Execute();
    return cipher.Output();
}

QString TVexEncryption::decrypt(const QString &digits)
{
    TVexEncryption cipher;
    cipher.setAction(atDecryption);
    cipher.setInput(digits);
    cipher.Execute();
    return cipher.Output();
}
