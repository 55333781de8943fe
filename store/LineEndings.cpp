/*
 * Converts line breaks for showing and for storing.
 */
#include "store/LineEndings.h"

namespace LineEndings {

QString toMemo(const QString &stored)
{
    if (!stored.contains(u'\r'))
        return stored;
    QString text = stored;
    // Pairs go first, or one CR LF would become two LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString toStored(const QString &text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    // Through LF first, or CR LF would become CR CR LF.
    QString out = toMemo(text);
    out.replace(u'\n', QLatin1String("\r\n"));
    return out;
}

} // namespace LineEndings
