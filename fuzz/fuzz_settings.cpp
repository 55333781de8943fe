// Arbitrary bytes as the settings file: every value the options and the daily alarms read.
#include "alarms/DailyAlarms.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    static int run = 0;
    // A fresh name each time: the settings cache would take a file of the same size and time
    // for the one it read before.
    const QString path = folder.filePath(QStringLiteral("Task%1.ini").arg(++run));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    const SettingsStore settings(path);
    (void)Options::load(settings, folder.path());
    DailyAlarms alarms;
    alarms.ReadDailyAlarmSettings(settings, QTime(12, 0));
    (void)settings.readNumber(QStringLiteral("Memorize"), QStringLiteral("Width"), 0);
    (void)settings.readFlag(QStringLiteral("Master"), QStringLiteral("Startup"), false);
    QFile::remove(path);
    return 0;
}
