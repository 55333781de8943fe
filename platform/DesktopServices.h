#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Opening files and addresses with the desktop's default handler, and starting programs.
class DesktopServices
{
public:
    virtual ~DesktopServices() = default;
    virtual bool openUrl(const QString &url) = 0;
    virtual bool openFile(const QString &path) = 0;
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
    // Starts a program with input on its standard input, without waiting for it to end; what
    // it is handed there never shows in the process list.
    virtual bool startWithInput(const QString &program, const QByteArray &input)
    {
        (void)program;
        (void)input;
        return false;
    }
};
