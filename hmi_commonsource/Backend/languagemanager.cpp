#include "languagemanager.h"

#include "cbackendbase.h"
#include "configuration.h"
#include "ihomescreen.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

namespace Language {

namespace Switching {

bool isAcceptableCode(const QString &languageCode)
{
    static const QRegularExpression rule(QStringLiteral("^[A-Za-z]+(_[A-Za-z]+)?$"));
    return rule.match(languageCode).hasMatch();
}

void storeLanguage(const QString &languageCode)
{
    QMap<QString, QString> values = Config::Configuration::getValues();
    values.insert(QStringLiteral("LastLanguageCode"), languageCode);
    Config::Configuration::setValues(values);
    (void)Config::Configuration::Write();
}

void replaceTranslators(QList<QTranslator *> &translators, const QString &languageCode,
                        const QString &appName, QObject *owner)
{
    for (QTranslator *translator : qAsConst(translators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    translators.clear();

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/languages/");
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Unsorted);
    const QString ending = languageCode + QStringLiteral(".qm");
    for (const QString &file : files) {
        if (!file.endsWith(ending))
            continue;
        if (!appName.isEmpty() && !file.contains(appName, Qt::CaseInsensitive))
            continue;
        auto *translator = new QTranslator(owner);
        if (translator->load(QDir(folder).absoluteFilePath(file.left(file.size() - 3))) && !translator->isEmpty()) {
            translators.append(translator);
            QCoreApplication::installTranslator(translator);
        } else {
            delete translator;
        }
    }
}

} // namespace Switching

LanguageManager::LanguageManager(CBackendBase *backend)
    : m_backend(backend)
{
}

LanguageManager::~LanguageManager() = default;

void LanguageManager::changeLanguage(const QString &languageCode)
{
    if (!Switching::isAcceptableCode(languageCode)) {
        qWarning() << "Language code refused:" << languageCode;
        return;
    }
    if (languageCode == m_languageCode)
        return;
    m_languageCode = languageCode;
    Switching::storeLanguage(languageCode);
    Switching::replaceTranslators(m_translators, languageCode, QString(), this);
    if (m_backend)
        m_backend->controlPropertyData()->insert(QStringLiteral("languageCode"), languageCode);
    if (IHomeScreen *home = CBackendBase::getHomeScreenObject())
        home->onLanguageChanged();
    emit languageChangeTriggerChanged();
}

QString LanguageManager::nativeLanguageName(const QString &languageCode)
{
    QString name = QLocale(languageCode).nativeLanguageName();
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

} // namespace Language
