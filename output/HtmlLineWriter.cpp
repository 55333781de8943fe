/*
 * Builds web page text line by line, turning the upper Latin-1 characters into named entities
 * before the text is encoded as UTF-8.
 */
#include "output/HtmlLineWriter.h"

namespace {

// The HTML 4 names of ISO 8859-1 characters 160 to 255.
constexpr const char *kLatin1Names[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "die",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

} // namespace

// Text without such characters is returned as it is, without building a new string. The characters
// <, > and & pass unchanged, so markup can be given and plain text has to be escaped beforehand.
QString HtmlLineWriter::withEntities(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i].unicode() < 160 || text[i].unicode() > 255))
        ++i;
    if (i == text.size())
        return text;
    QString out = text.left(i);
    out.reserve(text.size() + 16);
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 160 && c <= 255) {
            out += u'&';
            // The table starts at character 160: é is 233, entry 73, and comes out as &eacute;.
            out += QLatin1String(kLatin1Names[c - 160]);
            out += u';';
        } else {
            out += text[i];
        }
    }
    return out;
}

void HtmlLineWriter::line(const QString &text)
{
    // The entities must be put in first, since in UTF-8 these characters are already two bytes
    // each.
    m_bytes += withEntities(text).toUtf8();
    m_bytes += "\r\n";
}
