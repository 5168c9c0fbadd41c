#include "languageswitching.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTranslator>

namespace Language::Switching {

bool isAcceptableCode(const QString &languageCode)
{
    // The whole text, exactly: "$" alone would also match before a final line feed.
    static const QRegularExpression rule(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z]+(_[A-Za-z]+)?")));
    return rule.match(languageCode).hasMatch();
}

void replaceTranslators(QList<QTranslator *> &translators, const QString &languageCode,
                        const QString &appName, QObject *owner)
{
    for (QTranslator *translator : qAsConst(translators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    translators.clear();

    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/languages/"));
    const QString ending = languageCode + QStringLiteral(".qm");
    for (const QString &file : folder.entryList(QDir::Files, QDir::Unsorted)) {
        if (!file.endsWith(ending))
            continue;
        if (!appName.isEmpty() && !file.contains(appName, Qt::CaseInsensitive))
            continue;
        auto *translator = new QTranslator(owner);
        if (translator->load(folder.absoluteFilePath(file.left(file.size() - 3)))
            && !translator->isEmpty()) {
            translators.append(translator);
            QCoreApplication::installTranslator(translator);
        } else {
            delete translator;
        }
    }
}

} // namespace Language::Switching
