#include "hmi_commonsource/CommonCore/Common/languageswitching.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QQmlPropertyMap>
#include <QRegularExpression>
#include <QTranslator>

namespace Language::Switching {

QString englishCode()
{
    return QStringLiteral("en_GB");
}

bool isAcceptableCode(const QString &languageCode)
{
    // The whole text, exactly: "$" alone would also match before a final line feed.
    static const QRegularExpression rule(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z]+(_[A-Za-z]+)?")));
    return rule.match(languageCode).hasMatch();
}

void replaceTranslators(QList<QTranslator *> &translators, const QString &languageCode, const QString &appName,
                        QObject *owner)
{
    for (QTranslator *translator : qAsConst(translators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    translators.clear();

    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/languages/"));
    // The program's own files first, then the others in the file system's order: a
    // machine's own translation files lie over the program's and replace its texts.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QStringList files;
    QStringList others;
    for (const QString &file : folder.entryList(QDir::Files, QDir::Unsorted))
        (file.startsWith(program + QLatin1Char('_'), Qt::CaseInsensitive) ? files : others) << file;
    files += others;
    QStringList installed;
    const auto installEndingWith = [&](const QString &code) {
        const QString ending = code + QStringLiteral(".qm");
        for (const QString &file : files) {
            if (!file.endsWith(ending) || installed.contains(file))
                continue;
            if (!appName.isEmpty() && !file.contains(appName, Qt::CaseInsensitive))
                continue;
            auto *translator = new QTranslator(owner);
            if (translator->load(folder.absoluteFilePath(file.left(file.size() - 3))) && !translator->isEmpty()) {
                translators.append(translator);
                installed.append(file);
                QCoreApplication::installTranslator(translator);
            } else {
                delete translator;
            }
        }
    };
    // English lies beneath: Qt asks the translator installed last first, so a text the
    // chosen language lacks (or a language without any file) falls through to English
    // instead of showing its key.
    installEndingWith(englishCode());
    if (languageCode != englishCode())
        installEndingWith(languageCode);
}

bool switchLanguage(QString &current, QList<QTranslator *> &translators, QObject *owner, const QString &languageCode,
                    const Steps &steps)
{
    if (languageCode == current)
        return false;
    // The code becomes part of file names and is stored for the other programs.
    if (!isAcceptableCode(languageCode)) {
        if (steps.refused)
            steps.refused(languageCode);
        return false;
    }
    current = languageCode;
    if (steps.taken)
        steps.taken(languageCode);
    if (steps.store)
        steps.store(languageCode);
    replaceTranslators(translators, languageCode, steps.appName, owner);
    if (steps.controlData)
        steps.controlData->insert(QStringLiteral("languageCode"), languageCode);
    if (steps.changed)
        steps.changed();
    if (steps.announce)
        steps.announce();
    return true;
}

} // namespace Language::Switching
