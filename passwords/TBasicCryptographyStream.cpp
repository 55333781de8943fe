/*
 * Holds what both cipher directions share: the cipher and a buffer of exactly one of its blocks.
 */
#include "passwords/TBasicCryptographyStream.h"

#include "passwords/TCryptography.h"

// The cipher is asked for its block size here, so it must not be null.
TBasicCryptographyStream::TBasicCryptographyStream(QIODevice *stream, bool ownsCipher,
                                                   bool ownsStream, TCryptography *cipher)
    : TBasicStreamFilter(stream, ownsStream)
    , m_block(static_cast<size_t>(cipher->blockSize()), 0)
    , m_cipher(cipher)
    , m_ownsCipher(ownsCipher)
{
}

TBasicCryptographyStream::~TBasicCryptographyStream()
{
    if (m_ownsCipher)
        delete m_cipher;
}
