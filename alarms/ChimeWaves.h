#pragma once

#include <QByteArray>
#include <QString>

// The two chimes the program carries: bell tones made here, written once as small 16-bit PCM
// wave files so that the wave player can play them like any other wave.
namespace ChimeWaves {

enum class Chime { Hour, HalfHour };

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
