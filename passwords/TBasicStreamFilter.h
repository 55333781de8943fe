#pragma once

#include <QIODevice>

// A byte stream laid over another one. On its own it can neither read, write nor seek; the
// cipher filters built on it open up the one direction each supports.
class TBasicStreamFilter : public QIODevice
{
    Q_OBJECT
public:
    enum class Origin { Beginning, Current, End };

    // With ownsStream the filter deletes the underlying stream when it goes.
    TBasicStreamFilter(QIODevice *stream, bool ownsStream);
    ~TBasicStreamFilter() override;

    QIODevice *stream() const { return m_stream; }
    bool seek(qint64 pos) override;
    // The position reached, or -1 (with errorString()) when the filter cannot seek so.
    virtual qint64 seek(qint64 offset, Origin origin);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;
    static QString filterError(const char *what);

private:
    QIODevice *m_stream;
    bool m_ownsStream;
};
