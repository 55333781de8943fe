#pragma once

#include "platform/Prompts.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <variant>

// Prompts for tests: records every question and message, answers from a queue. A question
// with no answer queued fails the test, so no dialog is ever left waiting.
class ScriptedPrompts : public Prompts
{
public:
    struct Asked
    {
        QString kind; // "error", "warning", "information", "confirm", "input", "open", ...
        QString text;
    };
    using Answer = std::variant<bool, QString, int, FontChoice, std::nullopt_t>;

    void answer(Answer a) { m_answers.push_back(std::move(a)); }
    void answerYes() { answer(true); }
    void answerNo() { answer(false); }

    const std::vector<Asked> &asked() const { return m_asked; }
    QStringList texts(const QString &kind) const;
    QString last() const { return m_asked.empty() ? QString() : m_asked.back().text; }
    void clear() { m_asked.clear(); }
    bool allAnswersUsed() const { return m_answers.empty(); }

    void error(const QString &message) override;
    void warning(const QString &message) override;
    void information(const QString &message) override;
    bool confirm(const QString &message, DefaultButton def) override;
    // Answered with an int, the button's index; recorded as the message.
    int choose(const QString &message, const QStringList &buttons) override;
    std::optional<QString> inputText(const QString &title, const QString &label,
                                     const QString &initial) override;
    QString openFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &caption, const QString &suggested,
                     const QString &filter) override;
    QString chooseFolder(const QString &caption, const QString &folder) override;
    std::optional<int> chooseColour(int initial, const QString &caption) override;
    std::optional<FontChoice> chooseFont(const FontChoice &initial) override;

private:
    Answer next(const QString &kind, const QString &text);
    std::vector<Asked> m_asked;
    std::deque<Answer> m_answers;
};
