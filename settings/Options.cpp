/*
 * Moves the options to and from the settings store by walking two tables. kValues pairs a stored
 * name with a pointer to its member, kFonts does the same for name prefixes and fonts, and both
 * load and saveAll run over them, so reading and writing use the same names. "FirstTime" is
 * handled outside the tables, and startAtSignIn is derived in load and not written by saveAll.
 */
#include "Options.h"

#include "settings/SettingsStore.h"
#include "store/Utility.h"

#include <algorithm>
#include <variant>

namespace {

const QString kSection = QStringLiteral("Options");

using Field = std::variant<bool Options::*, int Options::*, QString Options::*>;

// One stored value. The member type held in field picks the reader or writer: bool a flag, int a
// number, QString a text. A new option of these types needs one row in kValues to be both loaded
// and saved.
struct Value
{
    const char *name;
    Field field;
};

// Every value the options dialog keeps, in the order they are written ("FirstTime" is
// handled on its own, before these).
const Value kValues[] = {
    {"Shadows", &Options::shadows},
    {"StrikeOut", &Options::strikeOut},
    {"FlyBy", &Options::flyBy},
    {"HintColorBG", &Options::hintColorBG},
    {"HintColorFG", &Options::hintColorFG},
    {"DoneColor", &Options::doneColor},
    {"NotDoneColor", &Options::notDoneColor},
    {"HolidayColor", &Options::holidayColor},
    {"MonthColor", &Options::monthColor},
    {"DoneColorFG", &Options::doneColorFG},
    {"DoneColorBG", &Options::doneColorBG},
    {"NotDoneColorFG", &Options::notDoneColorFG},
    {"NotDoneColorBG", &Options::notDoneColorBG},
    {"HolidayColorFG", &Options::holidayColorFG},
    {"HolidayColorBG", &Options::holidayColorBG},
    {"MonthColorBG", &Options::monthColorBG},
    {"Sunday", &Options::sunday},
    {"RowHeight", &Options::rowHeight},
    {"PlayAlarm", &Options::playAlarm},
    {"DoubleClick", &Options::doubleClick},
    {"AlarmMin", &Options::alarmMin},
    {"SysSound", &Options::sysSound},
    {"PlayAlarmSound", &Options::playAlarmSound},
    {"AlarmPath", &Options::alarmPath},
    {"RepeatAlarm", &Options::repeatAlarm},
    {"HourChime", &Options::hourChime},
    {"HalfChime", &Options::halfChime},
    {"Category", &Options::category},
    {"Confirm", &Options::confirm},
    {"DragConfirm", &Options::dragConfirm},
    {"AutoStart", &Options::autoStart},
    {"qPopup", &Options::qPopup},
    {"ExitF4", &Options::exitF4},
    {"qIcons", &Options::qIcons},
    {"ICalCopy", &Options::icalCopy},
    {"ICalCopyPath", &Options::icalCopyPath},
};

// A font is stored as six values named by the prefix plus a suffix: "CalFont" gives "CalFontName",
// "CalFontSize" and so on.
struct Font
{
    const char *prefix;
    FontChoice Options::*field;
};

const Font kFonts[] = {
    {"CalFont", &Options::calFont},
    {"GridFont", &Options::gridFont},
    {"TitleFont", &Options::titleFont},
};

QString nameOf(const char *prefix, const char *suffix)
{
    return QLatin1String(prefix) + QLatin1String(suffix);
}

// f comes in holding the defaults, which are handed to the store as the fallback for name and
// size.
void loadFont(const SettingsStore &s, const char *prefix, FontChoice &f)
{
    f.name = s.readText(kSection, nameOf(prefix, "Name"), f.name);
    f.size = s.readNumber(kSection, nameOf(prefix, "Size"), f.size);
    // A size below 1 is replaced by that of a fresh FontChoice, whichever font is being read; one
    // above the limit is cut, so 500 becomes 72.
    if (f.size < 1)
        f.size = FontChoice {}.size;
    f.size = std::min(f.size, Options::kMaxFontSize);
    // A style that reads yes is added; one that reads no takes nothing away.
    f.bold = s.readFlag(kSection, nameOf(prefix, "Bold"), false) || f.bold;
    f.italic = s.readFlag(kSection, nameOf(prefix, "Italic"), false) || f.italic;
    f.underline = s.readFlag(kSection, nameOf(prefix, "Under"), false) || f.underline;
    f.strikeOut = s.readFlag(kSection, nameOf(prefix, "Strike"), false) || f.strikeOut;
}

// The chain stops at the first write that fails, and nothing here undoes the ones before it.
bool saveFont(SettingsStore &s, const char *prefix, const FontChoice &f)
{
    return s.writeText(kSection, nameOf(prefix, "Name"), f.name)
        && s.writeNumber(kSection, nameOf(prefix, "Size"), f.size)
        && s.writeFlag(kSection, nameOf(prefix, "Bold"), f.bold)
        && s.writeFlag(kSection, nameOf(prefix, "Italic"), f.italic)
        && s.writeFlag(kSection, nameOf(prefix, "Under"), f.underline)
        && s.writeFlag(kSection, nameOf(prefix, "Strike"), f.strikeOut);
}

} // namespace

Options Options::load(const SettingsStore &settings, const QString &dataFolder)
{
    Options o;
    // Set before the table is walked, since each read falls back on the member's present value.
    o.alarmPath = pathJoin(dataFolder, QStringLiteral("alarm.wav"));
    o.firstTime = settings.readText(kSection, QStringLiteral("FirstTime"), o.firstTime);
    for (const Value &v : kValues) {
        const QString name = QLatin1String(v.name);
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(o.*member)>;
                if constexpr (std::is_same_v<T, bool>)
                    o.*member = settings.readFlag(kSection, name, o.*member);
                else if constexpr (std::is_same_v<T, int>)
                    o.*member = settings.readNumber(kSection, name, o.*member);
                else
                    o.*member = settings.readText(kSection, name, o.*member);
            },
            v.field);
    }
    for (const Font &f : kFonts)
        loadFont(settings, f.prefix, o.*(f.field));

    // The dialog's fields cannot hold more than these; a hand-edited file must not either.
    o.rowHeight = std::clamp(o.rowHeight, kMinRowHeight, kMaxRowHeight);
    o.alarmMin = std::clamp(o.alarmMin, kMinAlarmMin, kMaxAlarmMin);
    // Depends on the firstTime read above: a store without "FirstTime" leaves "000", and the box
    // starts checked.
    o.startAtSignIn = o.isFirstTime();
    return o;
}

// Writes the fixed text "first", not the firstTime member, which this const method leaves alone:
// an object holding "000" still reports isFirstTime after the save. When a later value fails, the
// rest is skipped, complete stays false and the earlier writes are not undone.
Options::SaveResult Options::saveAll(SettingsStore &settings) const
{
    SaveResult result;
    // A failure here is reported but does not stop the save.
    result.firstTimeWritten
        = settings.writeText(kSection, QStringLiteral("FirstTime"), QStringLiteral("first"));
    for (const Value &v : kValues) {
        const QString name = QLatin1String(v.name);
        const bool ok = std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(this->*member)>;
                // The object is const here, so the member's type carries const too. remove_cvref_t
                // strips it; otherwise neither test would match and a bool would end up in the
                // text branch.
                if constexpr (std::is_same_v<T, bool>)
                    return settings.writeFlag(kSection, name, this->*member);
                else if constexpr (std::is_same_v<T, int>)
                    return settings.writeNumber(kSection, name, this->*member);
                else
                    return settings.writeText(kSection, name, this->*member);
            },
            v.field);
        if (!ok)
            return result;
    }
    for (const Font &f : kFonts) {
        if (!saveFont(settings, f.prefix, this->*(f.field)))
            return result;
    }
    result.complete = true;
    return result;
}

bool Options::save(SettingsStore &settings) const
{
    const SaveResult r = saveAll(settings);
    return r.firstTimeWritten && r.complete;
}
