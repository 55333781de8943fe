/*
 * Encrypts and decrypts one 16-byte block in place. Control starts in the constructor, which gives
 * the key text to the base class; keySchedule then passes the base's key buffer to scheduleKey.
 * That fills m_s, the 44 round words that both block methods only read, so a schedule has to be in
 * place before the first block, and a new one replaces the whole table.
 */
#include "passwords/TRC6.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {

constexpr std::uint32_t kP32 = 0xB7E15163;
constexpr std::uint32_t kQ32 = 0x9E3779B9;

inline std::uint32_t rotl(std::uint32_t x, std::uint32_t n)
{
    return std::rotl(x, static_cast<int>(n & 31));
}

inline std::uint32_t rotr(std::uint32_t x, std::uint32_t n)
{
    return std::rotr(x, static_cast<int>(n & 31));
}

inline std::uint32_t load(const std::uint8_t *p)
{
    // Bytes promote to signed int, so only the top one needs the cast: 128 or more shifted left by
    // 24 would not fit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline void store(std::uint8_t *p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

TRC6::TRC6(const QString &key)
    : TCryptography(QStringLiteral("RC6"), 16, 64)
{
    initialise(key);
}

void TRC6::keySchedule()
{
    scheduleKey(keyBuffer().data(), keyBuffer().size());
}

void TRC6::scheduleKey(const std::uint8_t *key, std::size_t length)
{
    // At least one word, so an empty key neither indexes an empty vector nor takes a modulo by
    // zero below; 5 bytes give 2 words, 64 give 16.
    const std::size_t c = std::max<std::size_t>(1, (length + 3) / 4);
    std::vector<std::uint32_t> l(c, 0);
    // Running from the last byte down leaves byte 0 lowest in its word: bytes 1, 2, 3, 4 become
    // 0x04030201.
    for (std::size_t i = length; i-- > 0;)
        l[i / 4] = (l[i / 4] << 8) + key[i];
    const std::size_t t = m_s.size();
    m_s[0] = kP32;
    for (std::size_t i = 1; i < t; ++i)
        m_s[i] = m_s[i - 1] + kQ32;
    std::uint32_t a = 0, b = 0;
    std::size_t i = 0, j = 0;
    // Three passes over the longer array: with 64 bytes c is 16 and t is 44, so 132 steps.
    for (std::size_t s = 0; s < 3 * std::max(c, t); ++s) {
        a = m_s[i] = rotl(m_s[i] + a + b, 3);
        b = l[j] = rotl(l[j] + a + b, a + b);
        i = (i + 1) % t;
        j = (j + 1) % c;
    }
}

void TRC6::encryptBlock(std::uint8_t *block) const
{
    std::uint32_t a = load(block), b = load(block + 4), c = load(block + 8), d = load(block + 12);
    b += m_s[0];
    d += m_s[1];
    for (int i = 1; i <= kRounds; ++i) {
        const std::uint32_t t = rotl(b * (2 * b + 1), 5);
        const std::uint32_t u = rotl(d * (2 * d + 1), 5);
        a = rotl(a ^ t, u) + m_s[2 * i];
        c = rotl(c ^ u, t) + m_s[2 * i + 1];
        const std::uint32_t old = a;
        a = b;
        b = c;
        c = d;
        d = old;
    }
    a += m_s[2 * kRounds + 2];
    c += m_s[2 * kRounds + 3];
    store(block, a);
    store(block + 4, b);
    store(block + 8, c);
    store(block + 12, d);
}

void TRC6::decryptBlock(std::uint8_t *block) const
{
    std::uint32_t a = load(block), b = load(block + 4), c = load(block + 8), d = load(block + 12);
    c -= m_s[2 * kRounds + 3];
    a -= m_s[2 * kRounds + 2];
    // Turning the registers back first restores the b and d that the round left unchanged, so t
    // and u come out the same as in encryptBlock.
    for (int i = kRounds; i >= 1; --i) {
        const std::uint32_t old = d;
        d = c;
        c = b;
        b = a;
        a = old;
        const std::uint32_t u = rotl(d * (2 * d + 1), 5);
        const std::uint32_t t = rotl(b * (2 * b + 1), 5);
        c = rotr(c - m_s[2 * i + 1], t) ^ u;
        a = rotr(a - m_s[2 * i], u) ^ t;
    }
    d -= m_s[1];
    b -= m_s[0];
    store(block, a);
    store(block + 4, b);
    store(block + 8, c);
    store(block + 12, d);
}
