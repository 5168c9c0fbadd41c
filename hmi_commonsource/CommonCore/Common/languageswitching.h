#pragma once

#include <QList>
#include <QString>

#include <functional>

class QObject;
class QQmlPropertyMap;
class QTranslator;

// The steps of a language switch that every program takes the same way.
namespace Language::Switching {

// Letters with at most one "_" between two groups ("de", "de_DE"). The code names
// translation files and is stored in the configuration, so anything else is refused.
bool isAcceptableCode(const QString &languageCode);

// The language whose texts lie beneath every other: "en_GB".
QString englishCode();

// Removes and deletes the installed translators, then installs one for every file of
// the folder "languages" beside the program whose name ends with "en_GB.qm", and over
// them one for every file whose name ends with the code and ".qm" (appName not empty:
// only files whose name also holds it), as children of owner. A text the chosen
// language lacks thus shows in English. Within each of the two, the program's own files
// (named after the program file, "<program>_...") come first, so that a machine's own
// files lie over them. Files that do not load or hold nothing are skipped; a file is
// installed once.
void replaceTranslators(QList<QTranslator *> &translators, const QString &languageCode, const QString &appName,
                        QObject *owner);

// What a program does around the shared steps of a language switch.
struct Steps
{
    // Told of a code that is refused (it must not name files); the switch stops there.
    std::function<void(const QString &languageCode)> refused;
    // Right after the code became the current one, before it is stored (the machine
    // HMI points its parameter-name file at the language).
    std::function<void(const QString &languageCode)> taken;
    // Stores the code as "LastLanguageCode" in the program's configuration.
    std::function<void(const QString &languageCode)> store;
    // Handed to replaceTranslators.
    QString appName;
    // Receives "languageCode"; none when null.
    QQmlPropertyMap *controlData = nullptr;
    // After the control data, before the announcement (the machine HMI's home screen
    // reloads its protocol page).
    std::function<void()> changed;
    // Announces the change to the pages (the backend's languageChangeTriggerChanged).
    std::function<void()> announce;
};

// Switches from current to languageCode: nothing when they are equal; a refused code
// goes to steps.refused and changes nothing. Otherwise, in this order: current becomes
// the code, steps.taken, steps.store, the translators are replaced (owned by owner),
// "languageCode" in steps.controlData, steps.changed, steps.announce. True when the
// language was switched.
bool switchLanguage(QString &current, QList<QTranslator *> &translators, QObject *owner, const QString &languageCode,
                    const Steps &steps);

} // namespace Language::Switching
