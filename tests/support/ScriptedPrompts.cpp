/*
 * Plays the user in tests: each prompt is logged as a kind and a text, and a question then takes
 * the oldest queued answer. The error, warning and information messages are only logged and use up
 * no answer. An answer of the wrong type is used up all the same and becomes the question's
 * fallback, such as false, an empty string or nullopt. Answers must therefore be queued in the
 * order, and with the types, in which the code under test asks.
 */
#include "ScriptedPrompts.h"

#include <gtest/gtest.h>

QStringList ScriptedPrompts::texts(const QString &kind) const
{
    QStringList out;
    for (const Asked &a : m_asked)
        if (a.kind == kind)
            out << a.text;
    return out;
}

ScriptedPrompts::Answer ScriptedPrompts::next(const QString &kind, const QString &text)
{
    // Logged before the queue is looked at, so that an unanswered question also shows up in
    // asked() and texts().
    m_asked.push_back({kind, text});
    if (m_answers.empty()) {
        ADD_FAILURE() << "unanswered " << kind.toStdString() << ": " << text.toStdString();
        // ADD_FAILURE marks the test as failed but does not stop it, so the caller still needs a
        // value; nullopt leads each question to its fallback.
        return std::nullopt;
    }
    Answer a = std::move(m_answers.front());
    m_answers.pop_front();
    return a;
}

void ScriptedPrompts::error(const QString &message)
{
    m_asked.push_back({QStringLiteral("error"), message});
}

void ScriptedPrompts::warning(const QString &message)
{
    m_asked.push_back({QStringLiteral("warning"), message});
}

void ScriptedPrompts::information(const QString &message)
{
    m_asked.push_back({QStringLiteral("information"), message});
}

bool ScriptedPrompts::confirm(const QString &message, DefaultButton)
{
    const Answer a = next(QStringLiteral("confirm"), message);
    return std::holds_alternative<bool>(a) && std::get<bool>(a);
}

int ScriptedPrompts::choose(const QString &message, const QStringList &buttons)
{
    const Answer a = next(QStringLiteral("choose"), message);
    // Without an int the last button is taken: index 2 of three buttons, and -1 for an empty list.
    return std::holds_alternative<int>(a) ? std::get<int>(a) : int(buttons.size()) - 1;
}

std::optional<QString> ScriptedPrompts::inputText(const QString &, const QString &label,
                                                  const QString &)
{
    const Answer a = next(QStringLiteral("input"), label);
    if (std::holds_alternative<QString>(a))
        return std::get<QString>(a);
    return std::nullopt;
}

static QString textAnswer(const ScriptedPrompts::Answer &a)
{
    return std::holds_alternative<QString>(a) ? std::get<QString>(a) : QString();
}

QString ScriptedPrompts::openFile(const QString &caption, const QString &, const QString &)
{
    return textAnswer(next(QStringLiteral("open"), caption));
}

QString ScriptedPrompts::saveFile(const QString &caption, const QString &, const QString &)
{
    return textAnswer(next(QStringLiteral("save"), caption));
}

QString ScriptedPrompts::chooseFolder(const QString &caption, const QString &)
{
    return textAnswer(next(QStringLiteral("folder"), caption));
}

std::optional<int> ScriptedPrompts::chooseColour(int, const QString &caption)
{
    const Answer a = next(QStringLiteral("colour"), caption);
    if (std::holds_alternative<int>(a))
        return std::get<int>(a);
    return std::nullopt;
}

std::optional<FontChoice> ScriptedPrompts::chooseFont(const FontChoice &initial)
{
    // There is no caption to log here, so the initial font's name is the recorded text.
    const Answer a = next(QStringLiteral("font"), initial.name);
    if (std::holds_alternative<FontChoice>(a))
        return std::get<FontChoice>(a);
    return std::nullopt;
}
