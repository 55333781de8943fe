#pragma once

#include <QByteArray>
#include <QString>

// The sounds the program carries: two chimes and an alarm tone, bell tones made here, written
// once as small 16-bit PCM wave files so that the wave player can play them like any other wave.
namespace ChimeWaves {

// Alarm sounds when no alarm file can be played, so that an alarm is never silent.
enum class Chime { Hour, HalfHour, Alarm };

// A complete mono 16-bit wave file at 22 050 samples a second.
QByteArray synthesise(Chime chime);

// The file name inside the folder that holds the made chimes.
QString fileName(Chime chime);

// Writes the wave into folder (created when missing) unless an identical file is there.
// Returns its path, or an empty text when it cannot be written.
QString ensure(const QString &folder, Chime chime);

// The per-user cache folder of the program, where the made chimes are kept.
QString defaultFolder();

} // namespace ChimeWaves
