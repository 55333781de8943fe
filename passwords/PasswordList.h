#pragma once

#include "store/GridTable.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The user's web logins: a table of six columns kept enciphered in gridPass.grd. Columns can
// be moved, so the program finds its columns by their titles, never by position.
class PasswordList
{
public:
    static constexpr int kColumns = 6;
    static QStringList titles();
    static const int kWidths[kColumns];
    static QString fileName() { return QStringLiteral("gridPass.grd"); }
    static QString descriptionTitle() { return QStringLiteral("Description"); }
    static QString websiteTitle() { return QStringLiteral("Website"); }
    static QString passwordTitle() { return QStringLiteral("Password"); }
    static QString dateAddedTitle() { return QStringLiteral("Date added"); }
    static QString userIdTitle() { return QStringLiteral("User ID"); }

    // The key text of the file, built from its stored constant.
    static QString keyText();

    // A new list: the title row and one empty row.
    PasswordList();

    GridTable &table() { return m_table; }
    const GridTable &table() const { return m_table; }
    int columnOf(const QString &title) const;

    enum class Load {
        NoFile, // nothing there: the list is left as it was
        Whole, // every line was read
        Damaged, // reading stopped at a line that could not be read; what came before is in
        Unreadable, // the file could not be opened or read
    };
    // Empties the entries (keeping the row count) and reads the file into the list.
    Load load(const QString &path);

    // The list's text form enciphered, as the file holds it.
    QByteArray fileBytes() const;
    // Replaces the file atomically, owner-only; false with the reason in error.
    bool save(const QString &path, QString *error) const;

    // The text form: the grid file layout, lines ended by CR LF.
    static QByteArray plainText(const GridTable &table);
    // Reads a text form into the table; stops at the first zero byte (the padding) and at the
    // first line that cannot be read. False when it stopped early.
    static bool readPlainText(const QByteArray &text, GridTable &table);
    static QByteArray encipher(const QByteArray &plain);
    static QByteArray decipher(const QByteArray &cipherText);

    // Add: an empty row before row (which becomes the new one) with the moment in "Date added".
    int insertRow(int row, const QDateTime &now);
    // Delete: the only entry is emptied instead of removed.
    void deleteRow(int row);

    // What a click on a row's web address does.
    struct LinkAction
    {
        QString clipboard; // empty: the clipboard is left alone
        QString password; // handed to the paste companion when not empty
    };
    LinkAction linkClicked(int row) const;

    // An HTML page of the whole list: the title row in bold, web addresses as links,
    // passwords as they are or masked.
    enum class Passwords { Shown, Masked };
    QString toHtml(Passwords passwords = Passwords::Shown) const;
    static QString maskText() { return QStringLiteral("********"); }

    // The address a web address cell opens: http, https and mailto only; a bare host name
    // gets http://. Empty when the text is no address that may be opened.
    static QString linkTarget(const QString &cell);

private:
    GridTable m_table;
};
