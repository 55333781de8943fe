#pragma once

#include "passwords/TCryptography.h"

#include <array>
#include <cstddef>

// RC6-32/20 (32-bit words, 20 rounds) as published, with a 64-byte key buffer.
class TRC6 : public TCryptography
{
public:
    explicit TRC6(const QString &key);

    void encryptBlock(std::uint8_t *block) const override;
    void decryptBlock(std::uint8_t *block) const override;

    // The published key schedule for a key of any length; the program itself always hands
    // it the 64 prepared bytes.
    void scheduleKey(const std::uint8_t *key, std::size_t length);

protected:
    void keySchedule() override;

private:
    static constexpr int kRounds = 20;
    std::array<std::uint32_t, 2 * kRounds + 4> m_s {};
};
