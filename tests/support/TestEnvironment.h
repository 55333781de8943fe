#pragma once

#include "store/DateFormat.h"

#include <QLocale>
#include <QTemporaryDir>

// Every test runs in US English, with the formats the program fixes at start-up and a
// settings folder of its own.
inline void setUpTestEnvironment()
{
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DateFormat::setCurrent(fixFormats(DateFormats::fromLocale(QLocale())));
}
