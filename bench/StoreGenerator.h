#pragma once

#include <QString>

// Writes a grid.grd of the given number of tasks over 20 years (1 to 26 a day, a few days
// with 27), notes of 20 to 200 characters, some of several lines, 10 categories, about 70 %
// done. The same seed always gives the same file.
void generateStoreFile(const QString &path, int tasks = 100000, unsigned seed = 20050101);
