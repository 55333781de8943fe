#pragma once

#include "passwords/TBasicCryptographyStream.h"

// Write-only: enciphers every whole block on its own (no chaining) as it fills. Closing or
// releasing the filter fills a partial last block with zero bytes and writes it, so the
// output is the input length rounded up to whole blocks.
class TEncryptionStream : public TBasicCryptographyStream
{
    Q_OBJECT
public:
    // The filter is open for writing when made.
    TEncryptionStream(QIODevice *stream, bool ownsCipher, bool ownsStream, TCryptography *cipher);
    ~TEncryptionStream() override;

    bool isSequential() const override { return true; }
    // Writes the padded last block; false when the underlying stream did not take every block
    // whole.
    bool finish();
    void close() override;

protected:
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool writeBlock();
    bool m_finished = false;
    bool m_failed = false;
};
