/*
 * Carries a language switch through in a fixed order: the code is checked and stored, its
 * translators are loaded in place of the old ones, and then the property map, the home screen and
 * the signal's listeners hear of it. A refused or unchanged code returns before anything is
 * touched.
 */
#include "hmi_commonsource/Backend/languagemanager.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/Backend/ihomescreen.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QTranslator>

namespace Language {

namespace Switching {

void storeLanguage(const QString &languageCode)
{
    // Starts from the present values, so that setting the map back keeps the other keys.
    QMap<QString, QString> values = Config::Configuration::getValues();
    values.insert(QStringLiteral("LastLanguageCode"), languageCode);
    Config::Configuration::setValues(values);
    (void)Config::Configuration::Write();
}

} // namespace Switching

LanguageManager::LanguageManager(CBackendBase *backend)
    : m_backend(backend)
{ }

LanguageManager::~LanguageManager() = default;

void LanguageManager::changeLanguage(const QString &languageCode)
{
    if (!Switching::isAcceptableCode(languageCode)) {
        qCWarning(lcUpdater) << "Language code refused:" << languageCode;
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
    // Some languages write their own name in lower case, so "français" becomes "Français"; an
    // empty name has no first character to change.
    QString name = QLocale(languageCode).nativeLanguageName();
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

} // namespace Language
