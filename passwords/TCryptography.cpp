/*
 * Turns key text into the key buffer that a derived cipher's schedule works from. initialise()
 * stores the key, prepares the buffer and then runs the schedule, in that order.
 */
#include "passwords/TCryptography.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

TCryptography::TCryptography(const QString &name, int blockSize, int keyBufferSize)
    : m_name(name)
    , m_blockSize(blockSize)
    , m_keyBuffer(static_cast<size_t>(keyBufferSize), 0)
{
}

TCryptography::~TCryptography() = default;

void TCryptography::setWorkBufferSize(int bytes)
{
    // Sizes are rounded down to whole blocks. With blocks of 16 bytes, 1000 becomes 992 and 100
    // becomes 256.
    const int least = 256 / m_blockSize * m_blockSize;
    m_workBufferSize = std::max(least, bytes / m_blockSize * m_blockSize);
}

QByteArray TCryptography::extendedKey(const QByteArray &key, int keyBufferSize)
{
    QByteArray out = key;
    const qsizetype n = key.size();
    // For a buffer of 8 bytes, "abc" becomes "abcabcab". A key that already fits stays as it is.
    for (qsizetype i = 0; out.size() % keyBufferSize != 0; ++i)
        out.append(key.at(i % n));
    return out;
}

// Calls virtual methods, so it has to run from a class that implements keySchedule(), not from
// this class's constructor.
void TCryptography::initialise(const QString &key)
{
    if (key.isEmpty())
        throw std::invalid_argument("a cipher needs a key");
    m_key = key;
    prepareKey();
    keySchedule();
}

void TCryptography::prepareKey()
{
    // Character codes are the key's bytes.
    const QByteArray text = extendedKey(m_key.toLatin1(), keyBufferSize());
    const int words = keyBufferSize() / 4;
    std::fill(m_keyBuffer.begin(), m_keyBuffer.end(), 0);
    // Each group of four bytes is read low byte first, whatever the machine's byte order. Groups
    // beyond the buffer wrap round: with 8 bytes, the third group is mixed into the first slot,
    // which is rotated before the XOR.
    for (qsizetype g = 0; g + 4 <= text.size(); g += 4) {
        const auto byte = [&](qsizetype i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(text.at(g + i)));
        };
        const std::uint32_t value = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
        std::uint8_t *slot = m_keyBuffer.data() + ((g / 4) % words) * 4;
        std::uint32_t word
            = slot[0] | slot[1] << 8 | slot[2] << 16 | static_cast<std::uint32_t>(slot[3]) << 24;
        word = std::rotl(word, static_cast<int>(value % 32)) ^ value;
        for (int i = 0; i < 4; ++i)
            slot[i] = static_cast<std::uint8_t>(word >> (8 * i));
    }
}
