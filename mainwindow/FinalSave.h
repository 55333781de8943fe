#pragma once

#include <QString>

#include <functional>

class Prompts;

// The last save before the program ends. When it fails the user is told why and may try
// again or save the tasks in another folder; the program ends unsaved only when the user
// says so.
class FinalSave
{
public:
    enum class Result { Saved, SavedElsewhere, NotSaved };
    // Writes every data file into the folder; throws GridFileError.
    using Save = std::function<void(const QString &folder)>;

    static Result run(Prompts &prompts, const QString &dataFolder, const Save &save);
    static QStringList choices();
};
