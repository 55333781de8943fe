#pragma once

#include <QColor>
#include <QFont>

struct Options;

// How the task dialogs look beside the main window: the date title's font, colour and
// shadow, and the font of the notes memo.
struct EditLook
{
    QFont titleFont;
    // The shadow rule of every title (TitleLook), as the date title follows it.
    QColor titleColour = QColor(0, 0, 128);
    int shadowDepth = 1;
    QFont notesFont;

    // The title font and shadow of the options; the notes at the desktop's font, size 10.
    static EditLook fromOptions(const Options &options);
};
