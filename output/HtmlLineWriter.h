#pragma once

#include <QByteArray>
#include <QString>

// Collects the lines of a web page, each ended by CR LF, in UTF-8. Characters 160 to 255 go
// out as their HTML 4 named entities (168 as "&die;"), so the pages read the same whatever
// the reader's browser takes the page's encoding to be.
class HtmlLineWriter
{
public:
    void line(const QString &text);
    const QByteArray &bytes() const { return m_bytes; }
    void clear() { m_bytes.clear(); }

    static QString withEntities(const QString &text);

private:
    QByteArray m_bytes;
};
