#pragma once

#include "hmi_commonsource/CommonCore/Common/languageswitching.h"

#include <QList>
#include <QObject>
#include <QString>

class CBackendBase;
class QTranslator;

namespace Language {

// Switches the language on state of its own: every translation file of the
// "languages" folder beside the program whose name ends with the code and ".qm".
class LanguageManager : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(LanguageManager)

public:
    explicit LanguageManager(CBackendBase *backend);
    ~LanguageManager() override;

    Q_INVOKABLE void changeLanguage(const QString &languageCode);
    static QString nativeLanguageName(const QString &languageCode);
    QString languageCode() const { return m_languageCode; }

signals:
    void languageChangeTriggerChanged();

private:
    QString m_languageCode;
    CBackendBase *m_backend = nullptr;
    QList<QTranslator *> m_translators;
};

// The updater's own step of a language switch (the others are in the common library).
namespace Switching {
// Stores "LastLanguageCode" in the configuration (written when the file exists).
void storeLanguage(const QString &languageCode);
} // namespace Switching

} // namespace Language
