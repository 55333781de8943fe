/*
 * Answers the program's prompts with modal desktop dialogs, adding a sound to errors and warnings.
 * Both the sound output and the parent window belong to someone else and are used at the time of
 * each call.
 */
#pragma once

#include "Prompts.h"

class QWidget;
class SoundOutput;

// The desktop's message boxes and standard dialogs.
class QtPrompts : public Prompts
{
public:
    // The sound output is kept by reference and must outlive this object.
    explicit QtPrompts(SoundOutput &sound);
    // The window the dialogs belong to; none until the main window exists.
    void setParentWindow(QWidget *parent) { m_parent = parent; }

    void error(const QString &message) override;
    void warning(const QString &message) override;
    void information(const QString &message) override;
    bool confirm(const QString &message, DefaultButton def) override;
    bool confirmWarning(const QString &caption, const QString &message, DefaultButton def) override;
    bool confirmQuestion(const QString &caption, const QString &message,
                         DefaultButton def) override;
    // The returned index follows the order of the button texts, starting at 0.
    int choose(const QString &message, const QStringList &buttons) override;
    // An accepted empty text is a value; only cancelling gives nullopt.
    std::optional<QString> inputText(const QString &title, const QString &label,
                                     const QString &initial) override;
    QString openFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &caption, const QString &suggested,
                     const QString &filter) override;
    QString chooseFolder(const QString &caption, const QString &folder) override;
    std::optional<int> chooseColour(int initial, const QString &caption) override;
    std::optional<FontChoice> chooseFont(const FontChoice &initial) override;

private:
    SoundOutput &m_sound;
    // Not owned: it must be replaced or cleared before that window is destroyed.
    QWidget *m_parent = nullptr;
};
