#pragma once

#include "passwords/TBasicCryptographyStream.h"

// Read-only: deciphers the underlying stream block by block, each block on its own. A partial
// block at the end of the underlying stream is never delivered, so the filter's size is the
// underlying size rounded down to whole blocks.
class TDecryptionStream : public TBasicCryptographyStream
{
    Q_OBJECT
public:
    // The filter is open for reading when made.
    TDecryptionStream(QIODevice *stream, bool ownsCipher, bool ownsStream, TCryptography *cipher);

    bool isSequential() const override { return false; }
    qint64 size() const override;
    using TBasicStreamFilter::seek;
    qint64 seek(qint64 offset, Origin origin) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    bool readBlock();
    int m_read = 0; // next byte of m_block to hand out
};
