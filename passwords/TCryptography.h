#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// A block cipher with the program's own key preparation: the key text is spread over a key
// buffer of fixed size before the cipher's key schedule sees it.
class TCryptography
{
public:
    virtual ~TCryptography();
    TCryptography(const TCryptography &) = delete;
    TCryptography &operator=(const TCryptography &) = delete;

    const QString &algorithmName() const { return m_name; }
    int blockSize() const { return m_blockSize; }
    const QString &key() const { return m_key; }
    int keyBufferSize() const { return static_cast<int>(m_keyBuffer.size()); }
    const std::vector<std::uint8_t> &keyBuffer() const { return m_keyBuffer; }
    // Bulk work goes through a buffer of whole blocks; at least 256 bytes' worth.
    int workBufferSize() const { return m_workBufferSize; }
    void setWorkBufferSize(int bytes);

    // One block in place; they cannot fail.
    virtual void encryptBlock(std::uint8_t *block) const = 0;
    virtual void decryptBlock(std::uint8_t *block) const = 0;

    // The key text extended by its own characters to a whole multiple of the key buffer.
    static QByteArray extendedKey(const QByteArray &key, int keyBufferSize);

protected:
    TCryptography(const QString &name, int blockSize, int keyBufferSize);
    // Makes the key current, prepares the key buffer and runs the key schedule. The key text
    // must not be empty.
    void initialise(const QString &key);
    virtual void prepareKey();
    virtual void keySchedule() = 0;

private:
    QString m_name;
    int m_blockSize;
    int m_workBufferSize = 2048;
    QString m_key;
    std::vector<std::uint8_t> m_keyBuffer;
};
