/*
 * Turns the bytes of a category file into a list of lines and back. Reading decodes first and
 * splits afterwards, so parse sees one kind of text whatever the encoding was; writing produces
 * UTF-8 without a byte order mark.
 */
#include "CategoryFiles.h"

#include "store/AtomicFile.h"

#include <QFile>
#include <QStringDecoder>

namespace {

QString decodeLine(QByteArrayView line)
{
    if (line.isValidUtf8())
        return QString::fromUtf8(line);
    // Lines from older installs were written in the Western code page.
    QStringDecoder cp1252("windows-1252");
    // Where the codec is unavailable Latin-1 stands in; it differs only for the bytes 0x80 to
    // 0x9F.
    return cp1252.isValid() ? cp1252.decode(line) : QString::fromLatin1(line);
}

// UTF-8, line by line, so one line in another encoding garbles nothing else.
QString decode(const QByteArray &bytes)
{
    // This has to come before the line split: a UTF-16 line end is two bytes, and cutting after
    // the first would break the pairs.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        return utf16.decode(QByteArrayView(bytes).sliced(2));
    }
    if (QByteArrayView(bytes).isValidUtf8())
        return QString::fromUtf8(bytes);
    QString text;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // The line end stays with its line, so parse can still find it.
        end = end < 0 ? bytes.size() : end + 1;
        text += decodeLine(QByteArrayView(bytes).sliced(start, end - start));
        start = end;
    }
    return text;
}

} // namespace

namespace CategoryFiles {

std::optional<QStringList> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even after an error, so without this check a partial list would
    // pass for the whole one.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return parse(bytes);
}

QStringList parse(const QByteArray &bytes)
{
    QString text = decode(bytes);
    // A mark left in place would become part of the first category and keep it from matching.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        lines << text.mid(start, end - start);
        // CR LF counts as one end, though a lone CR or LF also ends a line.
        if (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

bool write(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return AtomicFile::write(path, bytes);
}

} // namespace CategoryFiles
