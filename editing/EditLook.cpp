/*
 * Gathers the fonts, title colour and shadow depth of the task dialogs, with TitleLook deciding
 * colour and depth.
 */
#include "EditLook.h"

#include "settings/Options.h"
#include "widgets/TitleLook.h"

#include <QApplication>

EditLook EditLook::fromOptions(const Options &options)
{
    EditLook look;
    const FontChoice &f = options.titleFont;
    // A size of 0 or below is replaced by 20, since QFont needs a positive point size.
    look.titleFont = QFont(f.name, f.size > 0 ? f.size : 20);
    look.titleFont.setBold(f.bold);
    look.titleFont.setItalic(f.italic);
    look.titleFont.setUnderline(f.underline);
    look.titleFont.setStrikeOut(f.strikeOut);
    const TitleLook title = TitleLook::forShadows(options.shadows);
    look.shadowDepth = title.depth;
    look.titleColour = title.colour;
    look.notesFont = QApplication::font();
    look.notesFont.setPointSize(10);
    return look;
}
