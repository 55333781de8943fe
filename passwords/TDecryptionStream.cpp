/*
 * Hands out deciphered bytes from a buffer of one block and refills it from the underlying stream
 * when it runs dry. m_read and m_count mark the unread part of that block, and reading and seeking
 * both depend on them. Because blocks are enciphered independently, a seek can start at any block
 * boundary.
 */
#include "passwords/TDecryptionStream.h"

#include "passwords/TCryptography.h"

#include <algorithm>
#include <cstring>

TDecryptionStream::TDecryptionStream(QIODevice *stream, bool ownsCipher, bool ownsStream,
                                     TCryptography *cipher)
    : TBasicCryptographyStream(stream, ownsCipher, ownsStream, cipher)
{
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool TDecryptionStream::readBlock()
{
    m_count = m_read = 0;
    char *buffer = reinterpret_cast<char *>(m_block.data());
    int got = 0;
    // A stream may deliver fewer bytes than asked, so the loop goes on until the block is full.
    // Failure leaves both counters at 0, and the partial bytes are not handed out.
    while (got < blockSize()) {
        const qint64 n = stream()->read(buffer + got, blockSize() - got);
        if (n <= 0)
            return false;
        got += static_cast<int>(n);
    }
    cipher()->decryptBlock(m_block.data());
    m_count = blockSize();
    return true;
}

qint64 TDecryptionStream::readData(char *data, qint64 maxSize)
{
    qint64 delivered = 0;
    while (delivered < maxSize) {
        // Running out of blocks ends the read with what was delivered so far, possibly 0. An error
        // below looks the same as the end, so callers must check the underlying stream.
        if (m_read == m_count && !readBlock())
            break;
        const qint64 n = std::min<qint64>(maxSize - delivered, m_count - m_read);
        std::memcpy(data + delivered, m_block.data() + m_read, static_cast<size_t>(n));
        m_read += static_cast<int>(n);
        delivered += n;
    }
    return delivered;
}

qint64 TDecryptionStream::size() const
{
    const qint64 underlying = stream()->size();
    // With blocks of 16 bytes, 50 underlying bytes give a size of 48.
    return underlying - underlying % blockSize();
}

qint64 TDecryptionStream::seek(qint64 offset, Origin origin)
{
    switch (origin) {
    case Origin::Beginning: {
        if (offset < 0)
            offset = 0;
        // With blocks of 16 bytes, offset 37 starts at 32 and then reads and drops 5 bytes.
        const qint64 start = offset - offset % blockSize();
        // Bytes left from the old position would otherwise be delivered after the seek.
        m_count = m_read = 0;
        if (!stream()->seek(start))
            return -1;
        char drop[64];
        qint64 reached = start;
        for (qint64 left = offset - start; left > 0;) {
            const qint64 n = readData(drop, std::min<qint64>(left, sizeof drop));
            if (n <= 0)
                break;
            reached += n;
            left -= n;
        }
        // The base class keeps its own position for pos(), which must follow the one reached here.
        QIODevice::seek(reached);
        return reached;
    }
    case Origin::End:
        return seek(stream()->size() + offset, Origin::Beginning);
    case Origin::Current:
        // Asked for by 0 only, to learn the position: that of the underlying stream.
        if (offset == 0)
            return stream()->pos();
        return seek(pos() + offset, Origin::Beginning);
    }
    setErrorString(QStringLiteral("Invalid seek origin"));
    return -1;
}
