#include "QtSoundOutput.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <utility>

namespace {

// Plain text, not UTF-16: the installation's check finds the module folder in the programs.
const QLatin1String kModuleFile(ORIEL_SOUND_MODULE_FILE);
const QLatin1String kInstalledModuleFolder(ORIEL_SOUND_MODULE_DIR);

QStringList moduleFolders(const QString &chosen)
{
    if (!chosen.isEmpty())
        return {chosen};
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder, QDir::cleanPath(programFolder + u'/' + kInstalledModuleFolder)};
}

} // namespace

QtSoundOutput::QtSoundOutput(QString moduleFolder)
    : m_moduleFolder(std::move(moduleFolder))
{
}

QtSoundOutput::~QtSoundOutput() = default;

void QtSoundOutput::systemSound(SystemSound)
{
    // The desktop offers one alert sound to programs; every system sound uses it.
    QApplication::beep();
}

bool QtSoundOutput::playWave(const QString &path, Repeat repeat)
{
    if (!QFileInfo::exists(path))
        return false;
    if (SoundOutput *sound = player())
        return sound->playWave(path, repeat);
    // An alarm that makes no sound is an alarm missed: without the module, the beep.
    systemSound(SystemSound::Beep);
    return false;
}

bool QtSoundOutput::playMusic(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    SoundOutput *sound = player();
    return sound && sound->playMusic(path);
}

void QtSoundOutput::stop()
{
    if (m_player)
        m_player->stop();
}

SoundOutput *QtSoundOutput::player()
{
    if (std::exchange(m_loadTried, true))
        return m_player.get();
    QString failure;
    for (const QString &folder : moduleFolders(m_moduleFolder)) {
        const QString file = QDir(folder).absoluteFilePath(kModuleFile);
        if (!QFileInfo::exists(file))
            continue;
        // Loaded by its full name only, never searched for; it stays loaded for the run.
        QLibrary module(file);
        using Make = SoundOutput *(*)();
        if (const auto make = reinterpret_cast<Make>(module.resolve("orielMakeMultimediaSound"))) {
            m_player.reset(make());
            m_modulePath = file;
            return m_player.get();
        }
        failure = module.errorString();
    }
    qWarning("Oriel: waves and sound files cannot be played: %s",
             qPrintable(failure.isEmpty()
                            ? QStringLiteral("%1 is not installed").arg(QString(kModuleFile))
                            : failure));
    return nullptr;
}
