// Arbitrary bytes as gridPass.grd, as the text inside it, and as a stored master password: the
// readers must give what they can read or their error, never crash, hang or allocate without
// bound.
#include "passwords/PasswordList.h"
#include "passwords/TDecryptionStream.h"
#include "passwords/TRC6.h"
#include "passwords/TVexEncryption.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    // The file through the decryption filter, read whole and after a seek.
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        static TRC6 cipher(PasswordList::keyText());
        TDecryptionStream filter(&buffer, false, false, &cipher);
        const QByteArray plain = filter.readAll();
        if (plain.size() != filter.size())
            __builtin_trap();
        filter.seek(size > 0 ? data[0] : 0, TBasicStreamFilter::Origin::Beginning);
        GridTable table(PasswordList::kColumns, 2);
        PasswordList::readPlainText(plain, table);
    }

    // The text form itself, which the cipher keeps the fuzzer from shaping.
    GridTable table(PasswordList::kColumns, 2);
    PasswordList::readPlainText(bytes, table);
    // What was read writes out and reads back whole.
    GridTable again(1, 1);
    if (!PasswordList::readPlainText(PasswordList::plainText(table), again)
        || again.rowCount() != table.rowCount() || again.columnCount() != table.columnCount())
        __builtin_trap();

    try {
        (void)TVexEncryption::decrypt(QString::fromLatin1(bytes));
    } catch (const ConversionError &) {
    }
    return 0;
}
