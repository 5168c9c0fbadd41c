#pragma once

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

// Shared steps of a language switch.
namespace Switching {
// Letters with at most one "_" between two groups ("de", "de_DE"); anything else
// could carry further lines into the configuration file.
bool isAcceptableCode(const QString &languageCode);
// Stores "LastLanguageCode" in the configuration (written when the file exists).
void storeLanguage(const QString &languageCode);
// Removes and deletes the translators, then installs those of the matching files
// (appName empty: every file ending with the code) as children of owner.
void replaceTranslators(QList<QTranslator *> &translators, const QString &languageCode,
                        const QString &appName, QObject *owner);
} // namespace Switching

} // namespace Language
