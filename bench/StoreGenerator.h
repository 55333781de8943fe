#pragma once

#include <QString>

// Writes a grid.grd of the given number of tasks over 20 years: each day holds between one
// and about twice the average (the 100,000-task store: 1 to 26 a day, a few days of 27), notes
// of 20 to 200 characters, some of several lines, 10 categories, about 70 % done. A third of the
// notes hold text as users type it: typographic quotes and dashes, accented words, the euro
// sign and some Greek, Cyrillic and Japanese words. The same seed always gives the same file.
void generateStoreFile(const QString &path, int tasks = 100000, unsigned seed = 20050101);
