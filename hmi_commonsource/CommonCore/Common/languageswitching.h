#pragma once

#include <QList>
#include <QString>

class QObject;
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
void replaceTranslators(QList<QTranslator *> &translators, const QString &languageCode,
                        const QString &appName, QObject *owner);

} // namespace Language::Switching
