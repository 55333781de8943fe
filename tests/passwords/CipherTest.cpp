/*
 * Checks the ciphers from the bottom up. The RC6 block cipher is run on known vectors, then the
 * rule that stretches a key text over its key buffers, then the stream filters that put data
 * through that cipher in 16-byte blocks. The last tests cover a separate cipher that turns text
 * into hexadecimal digits. The filters sit on another QIODevice and get a cipher by pointer, so
 * each test builds the device and cipher before the filter.
 */
#include "passwords/PasswordList.h"
#include "passwords/TBasicStreamFilter.h"
#include "passwords/TDecryptionStream.h"
#include "passwords/TEncryptionStream.h"
#include "passwords/TRC6.h"
#include "passwords/TVexEncryption.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> bytes(const char *hex)
{
    const QByteArray b = QByteArray::fromHex(hex);
    return {b.begin(), b.end()};
}

QByteArray plainOf(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(static_cast<char>('a' + i % 26));
    return b;
}

// An underlying stream that takes only so many bytes.
class ShortDevice : public QIODevice
{
public:
    explicit ShortDevice(qint64 room)
        : m_room(room)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    QByteArray taken;

protected:
    // Reading reports failure because the device is opened for writing only.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        // The bytes already taken count against the room, so a room of 20 accepts 16, then 4 of
        // the next 16, then 0. A full device reports a short count here, not -1.
        const qint64 n = std::min(size, m_room - taken.size());
        taken.append(data, n);
        return n;
    }

private:
    qint64 m_room;
};

} // namespace

TEST(RC6Test, PublishedVectors)
{
    struct Case
    {
        const char *key, *plain, *cipher;
    };
    const Case cases[] = {
        {"00000000000000000000000000000000", "00000000000000000000000000000000",
         "8fc3a53656b1f778c129df4e9848a41e"},
        {"0123456789abcdef0112233445566778", "02132435465768798a9bacbdcedfe0f1",
         "524e192f4715c6231f51f6367ea43f18"},
        {"000000000000000000000000000000000000000000000000", "00000000000000000000000000000000",
         "6cd61bcb190b30384e8a3f168690ae82"},
        {"0123456789abcdef0112233445566778899aabbccddeeff0", "02132435465768798a9bacbdcedfe0f1",
         "688329d019e505041e52e92af95291d4"},
        {"0000000000000000000000000000000000000000000000000000000000000000",
         "00000000000000000000000000000000", "8f5fbd0510d15fa893fa3fda6e857ec2"},
        {"0123456789abcdef0112233445566778899aabbccddeeff01032547698badcfe",
         "02132435465768798a9bacbdcedfe0f1", "c8241816f0d7e48920ad16a1674e5d48"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        TRC6 cipher(QStringLiteral("x"));
        const std::vector<std::uint8_t> key = bytes(c.key);
        // The raw key replaces the one made from the constructor's text, so the vectors test the
        // cipher without the key text extension. The keys are 16, 24 and 32 bytes long.
        cipher.scheduleKey(key.data(), key.size());
        std::vector<std::uint8_t> block = bytes(c.plain);
        cipher.encryptBlock(block.data());
        EXPECT_EQ(block, bytes(c.cipher));
        // Works in place on the block just enciphered, which must turn back into the plain text.
        cipher.decryptBlock(block.data());
        EXPECT_EQ(block, bytes(c.plain));
    }
}

TEST(RC6Test, KeyTextIsExtendedToWholeKeyBuffers)
{
    // One key fills a 64-byte buffer exactly and the other is a byte too long; its final 'z' makes
    // the place where the repeat starts visible.
    const QByteArray k64(64, 'k'), k65 = QByteArray(64, 'k') + 'z';
    EXPECT_EQ(TCryptography::extendedKey(k64, 64), k64);
    const QByteArray e65 = TCryptography::extendedKey(k65, 64);
    EXPECT_EQ(e65.size(), 128);
    // The 65 key bytes are followed by the key again from its first byte, cut to the 63 bytes that
    // complete the second buffer.
    EXPECT_EQ(e65.mid(65), k65.left(63));
    const QByteArray k22 = "abcdefghijklmnopqrstuv";
    // 22 + 22 + 20 = 64, so the third copy loses its last two characters.
    EXPECT_EQ(TCryptography::extendedKey(k22, 64), k22 + k22 + k22.left(20));

    // Each group of four key bytes, little-endian, is folded into word (group mod 16).
    TRC6 cipher(QString::fromLatin1(QByteArray(64, '\x01')));
    const std::uint32_t g = 0x01010101u;
    // The 64 key bytes make 16 groups, one for each word, so word 0 is folded once, starting from
    // zero. Rotating zero leaves zero, and the result is g itself, whose low half is 0x0101.
    const std::uint32_t expected = std::rotl(0u, 1) ^ g; // rotation by g mod 32 = 1
    EXPECT_EQ(cipher.keyBuffer()[0] | cipher.keyBuffer()[1] << 8, int(expected & 0xFFFF));
    // Different keys give different ciphers.
    TRC6 other(QString::fromLatin1(QByteArray(65, '\x01')));
    std::uint8_t a[16] = {}, b[16] = {};
    cipher.encryptBlock(a);
    other.encryptBlock(b);
    EXPECT_NE(std::memcmp(a, b, 16), 0);
}

TEST(CipherStreamTest, PadsTheLastBlockWithZeros)
{
    // Covers the empty text, whole blocks, and one byte past a block.
    for (int n : {0, 16, 17, 32, 33}) {
        SCOPED_TRACE(n);
        const QByteArray plain = plainOf(n);
        const QByteArray out = PasswordList::encipher(plain);
        // Rounds up to whole blocks: 17 gives 32 / 16 * 16 = 32, while 16 stays 16 and 0 stays 0.
        EXPECT_EQ(out.size(), (n + 15) / 16 * 16);
        const QByteArray back = PasswordList::decipher(out);
        // The padding comes back with the text, since the enciphered form does not record the
        // original length. A reader has to find the end for itself.
        EXPECT_EQ(back, plain + QByteArray(out.size() - n, '\0'));
    }
}

TEST(CipherStreamTest, EachBlockStandsAlone)
{
    const QByteArray same = QByteArray(16, 'x') + QByteArray(16, 'x');
    const QByteArray out = PasswordList::encipher(same);
    // Equal blocks encipher to equal blocks because nothing is carried from one to the next. The
    // decrypting filter's seek depends on this: it can start at a block without reading those
    // before it.
    EXPECT_EQ(out.left(16), out.mid(16));
    EXPECT_NE(out.left(16), same.left(16));
}

TEST(CipherStreamTest, AShortUnderlyingWriteStopsTheFilter)
{
    TRC6 cipher(QStringLiteral("key"));
    ShortDevice device(20);
    TEncryptionStream filter(&device, false, false, &cipher);
    // Only whole blocks that reached the device are counted. Of the 20 bytes of room, the first
    // block uses 16, and the second gets 4.
    EXPECT_EQ(filter.write(plainOf(40)), 16); // the second block did not fit
    EXPECT_FALSE(filter.finish());
}

TEST(CipherStreamTest, DecryptionSeeksAndIgnoresAPartialLastBlock)
{
    const QByteArray plain = plainOf(48);
    QByteArray file = PasswordList::encipher(plain).left(40); // 2.5 blocks
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    // Must be the key text that encipher uses, or the blocks would not turn back into the plain
    // text.
    TRC6 cipher(PasswordList::keyText());
    TDecryptionStream filter(&buffer, false, false, &cipher);
    EXPECT_EQ(filter.size(), 32);
    EXPECT_EQ(filter.readAll(), plain.left(32));

    using O = TBasicStreamFilter::Origin;
    // Position 20 lies inside the second block, so the filter has to decipher from 16 and skip
    // four bytes.
    EXPECT_EQ(filter.seek(20, O::Beginning), 20);
    char four[4];
    ASSERT_EQ(filter.read(four, 4), 4);
    EXPECT_EQ(QByteArray(four, 4), plain.mid(20, 4));
    // The reader has had bytes up to 24, but the whole block up to 32 was fetched, and a relative
    // seek counts from there.
    EXPECT_EQ(filter.seek(0, O::Current), 32); // the underlying stream's block boundary
    EXPECT_EQ(filter.seek(-8, O::End), 32); // 40 - 8, and nothing after it is whole
    // The end is that of the underlying 40 bytes, not the 32 readable ones: 40 - 24 = 16.
    EXPECT_EQ(filter.seek(-24, O::End), 16);
    EXPECT_EQ(filter.read(four, 4), 4);
    EXPECT_EQ(QByteArray(four, 4), plain.mid(16, 4));

    EXPECT_EQ(filter.seek(0, static_cast<O>(7)), -1);
    EXPECT_EQ(filter.errorString(), QStringLiteral("Invalid seek origin"));
}

TEST(CipherStreamTest, FiltersRefuseTheDirectionTheyDoNotHave)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadWrite);
    TBasicStreamFilter basic(&buffer, false);
    // Open in both directions, so the refusals below come from the filter and not from the open
    // mode.
    basic.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    char c;
    EXPECT_EQ(basic.read(&c, 1), -1);
    EXPECT_EQ(basic.errorString(),
              QStringLiteral("Cannot read from this type of stream filter [TBasicStreamFilter]"));
    EXPECT_EQ(basic.write("x", 1), -1);
    EXPECT_EQ(basic.errorString(),
              QStringLiteral("Cannot write to this type of stream filter [TBasicStreamFilter]"));
    EXPECT_EQ(basic.seek(0, TBasicStreamFilter::Origin::Beginning), -1);
    EXPECT_EQ(basic.errorString(),
              QStringLiteral("Cannot seek on this type of stream filter [TBasicStreamFilter]"));
}

TEST(VexEncryptionTest, RoundTripsEveryCodeFromOneTo255)
{
    QString all;
    for (int c = 1; c <= 255; ++c)
        all += QChar(static_cast<char16_t>(c));
    for (int first : {0, 1, 127, 254, 255}) {
        SCOPED_TRACE(first);
        TVexEncryption cipher;
        // The first byte is fixed so that each run is repeatable; the values include both ends of
        // the byte range.
        cipher.setFirstByteSource([first] { return first; });
        cipher.setInput(all);
        cipher.Execute();
        const QString digits = cipher.Output();
        // Two digits for the first byte and two for each character, so 255 characters give 512
        // digits.
        EXPECT_EQ(digits.size(), 2 + 2 * all.size());
        EXPECT_EQ(digits, digits.toUpper());
        EXPECT_EQ(TVexEncryption::decrypt(digits), all);
        EXPECT_EQ(TVexEncryption::decrypt(digits.toLower()), all);
    }
    const QString one = TVexEncryption::encrypt(QStringLiteral("a"));
    EXPECT_EQ(one.size(), 4);
    EXPECT_EQ(TVexEncryption::decrypt(one), QStringLiteral("a"));
    // Empty input gives no digits at all, not even those of a first byte.
    EXPECT_TRUE(TVexEncryption::encrypt(QString()).isEmpty());
    EXPECT_TRUE(TVexEncryption::decrypt(QString()).isEmpty());
}

TEST(VexEncryptionTest, DigitsThatAreNotHexadecimalAreAConversionError)
{
    // In turn: bad digits after a good first byte, an odd number of digits, and a bad first byte.
    for (const char *bad : {"5AZZ", "5A1", "G0"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(TVexEncryption::decrypt(QLatin1String(bad)), ConversionError);
    }
}

TEST(VexEncryptionTest, TheListKeyIsTwentyTwoCharacters)
{
    // This text keys the saved lists, so changing it would leave existing files unreadable.
    EXPECT_EQ(PasswordList::keyText().size(), 22);
}
