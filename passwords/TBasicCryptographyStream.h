#pragma once

#include "passwords/TBasicStreamFilter.h"

#include <cstdint>
#include <vector>

class TCryptography;

// A filter that passes whole blocks of a cipher; collects bytes in a buffer of one block.
class TBasicCryptographyStream : public TBasicStreamFilter
{
    Q_OBJECT
public:
    // With ownsCipher the filter deletes the cipher when it goes.
    TBasicCryptographyStream(QIODevice *stream, bool ownsCipher, bool ownsStream,
                             TCryptography *cipher);
    ~TBasicCryptographyStream() override;

    TCryptography *cipher() const { return m_cipher; }

protected:
    int blockSize() const { return static_cast<int>(m_block.size()); }
    std::vector<std::uint8_t> m_block;
    int m_count = 0; // bytes in m_block

private:
    TCryptography *m_cipher;
    bool m_ownsCipher;
};
