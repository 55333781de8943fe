/*
 * Collects written bytes into one block, enciphers it in place when full and passes it on. A
 * refused block sets m_failed for good, which stops later writes and makes finish() return false.
 */
#include "passwords/TEncryptionStream.h"

#include "passwords/TCryptography.h"

#include <algorithm>
#include <cstring>

TEncryptionStream::TEncryptionStream(QIODevice *stream, bool ownsCipher, bool ownsStream,
                                     TCryptography *cipher)
    : TBasicCryptographyStream(stream, ownsCipher, ownsStream, cipher)
{
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

TEncryptionStream::~TEncryptionStream()
{
    // This has to happen here, since the base destructors may delete the cipher and the stream
    // that the last block still needs.
    if (isOpen())
        TEncryptionStream::close();
}

bool TEncryptionStream::writeBlock()
{
    cipher()->encryptBlock(m_block.data());
    const qint64 written
        = stream()->write(reinterpret_cast<const char *>(m_block.data()), blockSize());
    m_count = 0;
    m_failed = m_failed || written != blockSize();
    return written == blockSize();
}

qint64 TEncryptionStream::writeData(const char *data, qint64 size)
{
    if (m_failed)
        return 0;
    qint64 taken = 0;
    while (taken < size) {
        // With blocks of 16 bytes, writing 20 bytes sends one block and leaves 4 waiting in the
        // buffer.
        const qint64 n = std::min<qint64>(size - taken, blockSize() - m_count);
        std::memcpy(m_block.data() + m_count, data + taken, static_cast<size_t>(n));
        m_count += static_cast<int>(n);
        if (m_count == blockSize() && !writeBlock())
            return taken; // the bytes of the block the stream refused are not taken
        taken += n;
    }
    return taken;
}

bool TEncryptionStream::finish()
{
    // close() calls this again after an explicit finish(), and the flag keeps the last block from
    // being written twice.
    if (m_finished)
        return !m_failed;
    m_finished = true;
    // Input that ends on a block boundary gets no extra block, and empty input produces no output.
    if (m_count == 0)
        return !m_failed;
    std::fill(m_block.begin() + m_count, m_block.end(), std::uint8_t(0));
    m_count = blockSize();
    return writeBlock() && !m_failed;
}

void TEncryptionStream::close()
{
    finish();
    QIODevice::close();
}
