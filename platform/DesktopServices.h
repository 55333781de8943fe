#pragma once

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
};
