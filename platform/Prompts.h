#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A font as the settings keep it: a name, a size in points and four styles.
struct FontChoice
{
    QString name;
    int size = 8;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    bool operator==(const FontChoice &) const = default;
};

// Every question and message the program puts to the user. Windows ask through this
// interface; the program installs the desktop's dialogs, tests a scripted stand-in.
class Prompts
{
public:
    enum class DefaultButton { Yes, No };

    virtual ~Prompts() = default;
    // With the exclamation sound.
    virtual void error(const QString &message) = 0;
    // With the critical-stop sound.
    virtual void warning(const QString &message) = 0;
    virtual void information(const QString &message) = 0;
    virtual bool confirm(const QString &message, DefaultButton def = DefaultButton::Yes) = 0;
    // A Yes/No question with a caption of its own and the warning icon.
    virtual bool confirmWarning(const QString &caption, const QString &message, DefaultButton def)
    {
        (void)caption;
        return confirm(message, def);
    }
    // A Yes/No question with a caption of its own and the question icon.
    virtual bool confirmQuestion(const QString &caption, const QString &message, DefaultButton def)
    {
        (void)caption;
        return confirm(message, def);
    }
    // An error with a choice of what to do: the index of the button chosen, the last one when
    // the box is closed otherwise. The first button is the default.
    virtual int choose(const QString &message, const QStringList &buttons) = 0;
    virtual std::optional<QString> inputText(const QString &title, const QString &label,
                                             const QString &initial)
        = 0;
    // Empty when cancelled.
    virtual QString openFile(const QString &caption, const QString &folder, const QString &filter)
        = 0;
    virtual QString saveFile(const QString &caption, const QString &suggested,
                             const QString &filter)
        = 0;
    virtual QString chooseFolder(const QString &caption, const QString &folder) = 0;
    // Colours in the desktop encoding: red in the low byte, green, then blue.
    virtual std::optional<int> chooseColour(int initial, const QString &caption) = 0;
    virtual std::optional<FontChoice> chooseFont(const FontChoice &initial) = 0;
};
