#pragma once

#include "store/DateFormat.h"

#include <QLocale>
#include <QTemporaryDir>

#include <ctime>

// Every test runs in US English, with the formats the program fixes at start-up and a
// settings folder of its own.
// The zone is one with daylight saving time, so that the suite shows it copes with one.
inline void pinZoneAndLanguage()
{
    qputenv("TZ", "Europe/Berlin");
    qputenv("LC_ALL", "C.UTF-8");
    tzset();
}

inline void setUpTestEnvironment()
{
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DateFormat::setCurrent(fixFormats(DateFormats::fromLocale(QLocale())));
}
