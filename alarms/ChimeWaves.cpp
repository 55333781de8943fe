#include "ChimeWaves.h"

#include "store/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtEndian>

#include <cmath>
#include <numbers>
#include <vector>

namespace ChimeWaves {
namespace {

constexpr int kRate = 22050;

struct Strike
{
    double start; // seconds
    double frequency; // fundamental, Hz
    double decay; // seconds to fall to about a third
    double loudness; // 0..1
};

// A bell: a struck fundamental with the inharmonic partials that make it ring rather than
// beep, each fading on its own, with a few milliseconds of attack so it does not click.
void addStrike(std::vector<double> &mix, const Strike &s)
{
    static constexpr struct
    {
        double ratio, level, decayScale;
    } partials[] = {{0.5, 0.35, 1.4}, {1.0, 1.0, 1.0},  {1.19, 0.45, 0.7},
                    {1.5, 0.30, 0.6}, {2.0, 0.40, 0.5}, {2.74, 0.20, 0.35}};
    const int first = static_cast<int>(s.start * kRate);
    const int length = static_cast<int>(s.decay * 5 * kRate);
    for (int i = 0; i < length && first + i < static_cast<int>(mix.size()); ++i) {
        const double t = double(i) / kRate;
        const double attack = std::min(1.0, t / 0.004);
        double v = 0;
        for (const auto &p : partials)
            v += p.level * std::exp(-t / (s.decay * p.decayScale))
                * std::sin(2 * std::numbers::pi * s.frequency * p.ratio * t);
        mix[first + i] += s.loudness * attack * v;
    }
}

QByteArray waveFile(const std::vector<double> &mix)
{
    double peak = 1e-9;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    const double gain = 0.7 * 32767 / peak;
    const quint32 dataBytes = static_cast<quint32>(mix.size() * 2);

    QByteArray out;
    out.reserve(44 + static_cast<qsizetype>(dataBytes));
    auto u32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF", 4);
    u32(36 + dataBytes);
    out.append("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.append("data", 4);
    u32(dataBytes);
    for (double v : mix)
        u16(static_cast<quint16>(static_cast<qint16>(std::lround(v * gain))));
    return out;
}

} // namespace

namespace {

QByteArray make(Chime chime)
{
    std::vector<Strike> strikes;
    double seconds = 0;
    if (chime == Chime::Hour) {
        // A four-note phrase on the quarter bells, then the deep hour bell.
        const double phrase[] = {659.25, 523.25, 587.33, 392.00};
        for (int i = 0; i < 4; ++i)
            strikes.push_back({i * 0.5, phrase[i], 0.35, 0.6});
        strikes.push_back({2.3, 196.0, 0.9, 1.0});
        seconds = 5.0;
    } else if (chime == Chime::Alarm) {
        // Three quick high strikes and a pause: insistent when looped, never shrill.
        for (int i = 0; i < 3; ++i)
            strikes.push_back({i * 0.22, 1046.5, 0.12, 0.9});
        seconds = 1.4;
    } else {
        strikes = {{0.0, 784.0, 0.35, 0.8}, {0.45, 659.25, 0.45, 0.8}};
        seconds = 2.5;
    }
    std::vector<double> mix(static_cast<size_t>(seconds * kRate), 0.0);
    for (const Strike &s : strikes)
        addStrike(mix, s);
    // Fade the last tenth of a second so the end does not click either.
    const size_t fade = kRate / 10;
    for (size_t i = 0; i < fade; ++i)
        mix[mix.size() - 1 - i] *= double(i) / fade;
    return waveFile(mix);
}

} // namespace

QByteArray synthesise(Chime chime)
{
    // Made once per run: the chime tick asks for them every full and half hour.
    static const QByteArray hour = make(Chime::Hour);
    static const QByteArray half = make(Chime::HalfHour);
    static const QByteArray alarm = make(Chime::Alarm);
    return chime == Chime::Hour ? hour : chime == Chime::HalfHour ? half : alarm;
}

QString fileName(Chime chime)
{
    switch (chime) {
    case Chime::Hour:
        return QStringLiteral("bigbenwav.wav");
    case Chime::HalfHour:
        return QStringLiteral("chimes.wav");
    case Chime::Alarm:
        break;
    }
    return QStringLiteral("alarm.wav");
}

QString ensure(const QString &folder, Chime chime)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    const QString path = QDir(folder).filePath(fileName(chime));
    const QByteArray wave = synthesise(chime);
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == wave.size()
        && existing.readAll() == wave)
        return path;
    existing.close();
    if (!AtomicFile::write(path, wave))
        return {};
    return path;
}

QString defaultFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("chimes"));
}

} // namespace ChimeWaves
