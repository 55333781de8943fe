/*
 * Keeps the login table and moves it between memory, its text form and enciphered bytes. Saving
 * runs plainText, encipher and SecretFile::write; loading deciphers the file through a stream
 * filter and hands the text to readPlainText, which fills the table line by line. Both directions
 * build a fresh cipher from the same keyText. Row 0 holds the titles and entries start at row 1;
 * inserting, link handling and the HTML page look up their columns with columnOf.
 */
#include "passwords/PasswordList.h"

#include "output/TableExport.h"
#include "passwords/SecretFile.h"
#include "passwords/TDecryptionStream.h"
#include "passwords/TEncryptionStream.h"
#include "passwords/TRC6.h"
#include "passwords/TVexEncryption.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/Utility.h"

#include <QBuffer>
#include <QFile>
#include <QUrl>

#include <optional>

namespace {

// The key text of gridPass.grd, scrambled; every version must keep it to read older files.
constexpr char kKeyConstant[] = "5AA6AF6DA9A567DA60F109171338EC0A2C0BF458B28A90";

// A whole number of at most nine digits with optional blanks around it.
std::optional<int> strictNumber(QStringView text)
{
    text = text.trimmed();
    // Nine digits reach 999,999,999 at most, which keeps v below the int limit of 2,147,483,647.
    // Signs and inner blanks are refused further down.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int v = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

} // namespace

// In the order of titles(): Description gets 172 and User ID, the last, gets 1.
const int PasswordList::kWidths[kColumns] = {172, 205, 144, 198, 128, 1};

QStringList PasswordList::titles()
{
    return {descriptionTitle(),      websiteTitle(),   passwordTitle(),
            QStringLiteral("Notes"), dateAddedTitle(), userIdTitle()};
}

QString PasswordList::keyText()
{
    return TVexEncryption::decrypt(QLatin1String(kKeyConstant));
}

PasswordList::PasswordList()
    : m_table(kColumns, 2)
{
    m_table.setTitles(titles());
    for (int c = 0; c < kColumns; ++c)
        m_table.setColumnWidth(c, kWidths[c]);
}

// Titles must match exactly, case included. The first match wins when two columns share a title,
// and callers have to handle -1.
int PasswordList::columnOf(const QString &title) const
{
    for (int c = 0; c < m_table.columnCount(); ++c)
        if (m_table.cell(c, 0) == title)
            return c;
    return -1;
}

QByteArray PasswordList::plainText(const GridTable &table)
{
    return GridFile::serialize(table);
}

bool PasswordList::readPlainText(const QByteArray &text, GridTable &table)
{
    const qsizetype zero = text.indexOf('\0');
    const QByteArray content = zero < 0 ? text : text.left(zero);
    // The text "6,2\r\n0,0,Description\r\n" splits into three pieces, the last empty, so two lines
    // count. Empty text gives a count of 0 and returns false with the table untouched.
    const QList<QByteArray> lines = content.split('\n');
    qsizetype at = 0;
    const auto lineText = [&](qsizetype i) {
        QByteArray l = lines.at(i);
        if (l.endsWith('\r'))
            l.chop(1);
        return QString::fromUtf8(l);
    };
    // The last piece after the final CR LF is empty in every whole file.
    const qsizetype count = lines.size() - (lines.isEmpty() || lines.last().isEmpty() ? 1 : 0);
    if (count <= 0)
        return false;

    {
        const QString size = lineText(at++);
        const qsizetype comma = size.indexOf(u',');
        // Without a comma the left part is empty and strictNumber refuses it. "6,2" means six
        // columns and two rows, the title row included.
        const auto columns = strictNumber(QStringView(size).left(comma < 0 ? 0 : comma));
        const auto rows = strictNumber(QStringView(size).mid(comma + 1));
        if (comma < 0 || !columns || !rows || *columns < 1 || *rows < 1)
            return false;
        // A damaged size line must not make us allocate without bound: an honest list has
        // no more cells than it has lines to fill, give or take its empty cells.
        const long long cells = static_cast<long long>(*columns) * *rows;
        if (*columns > 256 || cells > 4'000'000LL || (cells > 65'536LL && cells > 8LL * count))
            return false;
        table.setSize(*columns, *rows);
    }
    for (; at < count; ++at) {
        const QString line = lineText(at);
        // A line "cw2,144" gives column 2 the width 144. Widths above 10,000 are cut down to that.
        if (line.startsWith(QLatin1String("cw"))) {
            const qsizetype comma = line.indexOf(u',');
            const auto column = strictNumber(QStringView(line).mid(2, comma < 0 ? 0 : comma - 2));
            const auto width = strictNumber(QStringView(line).mid(comma + 1));
            if (comma < 0 || !column || !width || *column >= table.columnCount())
                return false;
            table.setColumnWidth(*column, std::min(*width, 10'000));
            continue;
        }
        // Only the first two commas separate: "2,1,a,b" hands "a,b" to decodeCell for column 2,
        // row 1, so cell text may contain commas.
        const qsizetype c1 = line.indexOf(u',');
        const qsizetype c2 = c1 < 0 ? -1 : line.indexOf(u',', c1 + 1);
        if (c2 < 0)
            return false;
        const auto column = strictNumber(QStringView(line).left(c1));
        const auto row = strictNumber(QStringView(line).mid(c1 + 1, c2 - c1 - 1));
        if (!column || !row || *column >= table.columnCount() || *row >= table.rowCount())
            return false;
        table.setCell(*column, *row, GridFile::decodeCell(line.mid(c2 + 1)));
    }
    return true;
}

QByteArray PasswordList::encipher(const QByteArray &plain)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    TRC6 cipher(keyText());
    {
        // Both flags are false because buffer and cipher are locals, which the filter must not
        // delete.
        TEncryptionStream filter(&buffer, false, false, &cipher);
        filter.write(plain);
    } // releasing the filter writes the padded last block
    return out;
}

QByteArray PasswordList::decipher(const QByteArray &cipherText)
{
    // QBuffer takes a pointer to a non-const array, hence the local copy. The result still ends in
    // the zero padding, which readPlainText cuts off.
    QByteArray in = cipherText;
    QBuffer buffer(&in);
    buffer.open(QIODevice::ReadOnly);
    TRC6 cipher(keyText());
    TDecryptionStream filter(&buffer, false, false, &cipher);
    return filter.readAll();
}

PasswordList::Load PasswordList::load(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return Load::NoFile;
    // Starting at row 1 keeps the titles. The entries go before the open, so an unreadable file
    // leaves an empty list.
    for (int r = 1; r < m_table.rowCount(); ++r)
        m_table.clearRow(r);
    // No list of logins comes near this; a file that does is not one to read into memory.
    constexpr qint64 kLargest = 64LL << 20;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargest)
        return Load::Unreadable;
    TRC6 cipher(keyText());
    QByteArray plain;
    {
        TDecryptionStream filter(&file, false, false, &cipher);
        plain = filter.readAll();
    }
    // The filter ends its output the same way at the end of the file and on a read error, so the
    // file itself has to be asked. Otherwise a half-read file could count as Whole.
    if (file.error() != QFileDevice::NoError)
        return Load::Unreadable;
    return readPlainText(plain, m_table) ? Load::Whole : Load::Damaged;
}

QByteArray PasswordList::fileBytes() const
{
    return encipher(plainText(m_table));
}

bool PasswordList::save(const QString &path, QString *error) const
{
    return SecretFile::write(path, fileBytes(), error);
}

int PasswordList::insertRow(int row, const QDateTime &now)
{
    // rowCount() is allowed as the place after the last entry; anything below 1 becomes 1 so that
    // the titles stay on top. With three rows, 0 gives 1 and 9 gives 3.
    row = std::clamp(row, 1, m_table.rowCount());
    m_table.insertRows(row, 1);
    const int dateColumn = columnOf(dateAddedTitle());
    if (dateColumn >= 0)
        m_table.setCell(dateColumn, row, DateFormat::format(QStringLiteral("ddddd tt"), now));
    return row;
}

void PasswordList::deleteRow(int row)
{
    // Fewer than three rows means the titles and at most one entry. Clearing it keeps a row to
    // fill in.
    if (m_table.rowCount() < 3) {
        for (int r = 1; r < m_table.rowCount(); ++r)
            m_table.clearRow(r);
        return;
    }
    if (row >= 1 && row < m_table.rowCount())
        m_table.removeRows(row, 1);
}

PasswordList::LinkAction PasswordList::linkClicked(int row) const
{
    LinkAction action;
    if (row < 1 || row >= m_table.rowCount())
        return action;
    const int userColumn = columnOf(userIdTitle());
    const int passwordColumn = columnOf(passwordTitle());
    const QString userId = userColumn >= 0 ? m_table.cell(userColumn, row) : QString();
    const QString password = passwordColumn >= 0 ? m_table.cell(passwordColumn, row) : QString();
    // The password takes the clipboard only when the user ID is blank. With both present, the
    // clipboard gets the user ID and action.password carries the password, so one click provides
    // both.
    const QString copied = isBlank(userId) ? password : userId;
    if (!isBlank(copied))
        action.clipboard = copied;
    if (!userId.isEmpty() && !password.isEmpty())
        action.password = password;
    return action;
}

QString PasswordList::linkTarget(const QString &cell)
{
    const QString text = cell.trimmed();
    if (text.isEmpty() || text.contains(u' ') || text.contains(u'\n'))
        return {};
    QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https" || scheme == u"mailto")
        return url.isValid() ? url.toString() : QString();
    // No scheme of its own: a host name, optionally with a path ("www.example.com/login").
    if (!text.contains(QLatin1String("://")) && !text.contains(u':')) {
        url = QUrl(QStringLiteral("http://") + text, QUrl::StrictMode);
        if (url.isValid() && !url.host().isEmpty())
            return url.toString();
    }
    return {};
}

QString PasswordList::toHtml(Passwords passwords) const
{
    const int websiteColumn = columnOf(websiteTitle());
    // -1 matches no column, so nothing is masked when passwords are shown or the title is missing.
    const int passwordColumn = passwords == Passwords::Masked ? columnOf(passwordTitle()) : -1;
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Passwords</title></head>"
        "<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
    for (int r = 0; r < m_table.rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < m_table.columnCount(); ++c) {
            // Empty cells stay empty even when masking, so the page still shows which entries lack
            // a password.
            const QString &text = r > 0 && c == passwordColumn && !m_table.cell(c, r).isEmpty()
                ? maskText()
                : m_table.cell(c, r);
            QString cell = TableExport::escapeHtml(text);
            if (r == 0) {
                cell = QStringLiteral("<b>") + cell + QStringLiteral("</b>");
            } else if (c == websiteColumn) {
                // The target is worked out from the raw text and escaped afterwards, because
                // escaping first would change an address that contains an ampersand.
                const QString target = linkTarget(text);
                if (!target.isEmpty())
                    cell = QStringLiteral("<a href=\"") + TableExport::escapeHtml(target)
                        + QStringLiteral("\">") + cell + QStringLiteral("</a>");
            }
            html += QStringLiteral("<td>") + cell + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n</body></html>\n");
}
