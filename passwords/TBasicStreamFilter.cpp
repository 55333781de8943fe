/*
 * Gives stream filters their default behaviour: reading, writing and seeking fail with -1 and an
 * error text until a derived class overrides them.
 */
#include "passwords/TBasicStreamFilter.h"

TBasicStreamFilter::TBasicStreamFilter(QIODevice *stream, bool ownsStream)
    : m_stream(stream)
    , m_ownsStream(ownsStream)
{
}

TBasicStreamFilter::~TBasicStreamFilter()
{
    if (m_ownsStream)
        delete m_stream;
}

QString TBasicStreamFilter::filterError(const char *what)
{
    return QStringLiteral("Cannot %1 this type of stream filter [TBasicStreamFilter]")
        .arg(QLatin1String(what));
}

qint64 TBasicStreamFilter::readData(char *, qint64)
{
    setErrorString(filterError("read from"));
    return -1;
}

qint64 TBasicStreamFilter::writeData(const char *, qint64)
{
    setErrorString(filterError("write to"));
    return -1;
}

bool TBasicStreamFilter::seek(qint64 pos)
{
    // Leads to the virtual two-argument seek, so a derived class overrides only that one. Stopping
    // short of pos, for instance at the end of the data, counts as failure.
    return seek(pos, Origin::Beginning) == pos;
}

qint64 TBasicStreamFilter::seek(qint64, Origin)
{
    setErrorString(filterError("seek on"));
    return -1;
}
