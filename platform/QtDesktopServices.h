/*
 * Opens addresses and files through Qt's desktop handler and starts programs with QProcess,
 * without waiting for them to end.
 */
#pragma once

#include "DesktopServices.h"

class QtDesktopServices : public DesktopServices
{
public:
    bool openUrl(const QString &url) override;
    bool openFile(const QString &path) override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
    bool startWithInput(const QString &program, const QByteArray &input) override;
};
