#pragma once

#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace HMI {
class IHomePageHooks;
}

// The alarm evaluation: turns the bits of the PLC's error words and of the HMI's
// internal alarm word into alarm records, keeps the current and the historical
// alarms for the alarm page, logs every rise of an alarm in the monthly alarm log,
// acknowledges towards the PLC and knows the manual link of each alarm code.
// Everything runs on the GUI thread.
class CAlarms : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CAlarms)
    Q_PROPERTY(QList<QVariant> currentAlarms READ currentAlarms WRITE setCurrentAlarms NOTIFY currentAlarmsChanged)
    Q_PROPERTY(
        QList<QVariant> historicalAlarms READ historicalAlarms WRITE setHistoricalAlarms NOTIFY historicalAlarmsChanged)
public:
    // The home services show and hide the home page's alarm header.
    explicit CAlarms(HMI::IHomePageHooks &home, QObject *parent = nullptr);
    ~CAlarms() override;

    QList<QVariant> currentAlarms() const { return m_currentAlarms; }
    void setCurrentAlarms(const QList<QVariant> &alarms);
    QList<QVariant> historicalAlarms() const { return m_historicalAlarms; }
    void setHistoricalAlarms(const QList<QVariant> &alarms);

    // Removes the current alarms whose bit has fallen.
    Q_INVOKABLE void acknowledgeCurrentAlarms();
    // Asks the PLC to clear its errors and resets the internal alarm word.
    Q_INVOKABLE void sendacknowledgeAlarmsPLC();
    // The manual link of an alarm code ("ID000024"); empty when there is none.
    Q_INVOKABLE QString getAlarmErrorCodeHyperLink(QString alarmCode);

    // The two alarms that only enter the history (bits 0 and 1 of error word w3).
    static bool isHistoryOnly(const QString &key);

    // The bound of a monthly alarm log.
    static constexpr qint64 kMaxLogFileBytes = qint64(64) * 1024 * 1024;

public slots:
    // Evaluates one changed value of "plcData" or "backendData".
    void onValueChanged(const QString &key, const QVariant &value);

signals:
    void currentAlarmsChanged();
    void historicalAlarmsChanged();

private:
    friend class CAlarmsTestAccess;

    void updateAlarm(const QString &key, bool active);
    int findCurrentAlarm(const QString &key);
    void logHistoricalAlarm(const QVariantMap &record);
    QList<QVariant> readAlarmFile(const QString &path);
    void loadHistorycalAlarms();
    void initAlarmCodesMap();

    // The log file of the month of the date.
    static QString alarmFilePath(int year, int month);

    HMI::IHomePageHooks &m_home;
    QList<QVariant> m_currentAlarms;
    QList<QVariant> m_historicalAlarms;
    QStringList m_activeAlarmKeys;
    QMap<QString, QString> m_alarmCodeHyperLinks;
    // Set while evaluating a word when a history-only alarm rose: its bits are
    // cleared in the PLC once the evaluation is complete.
    bool m_clearHistoryOnlyBits = false;
};

// Chooses the manual (a PDF in the manual folder) for the operator's level and the
// language.
class CAlarmFileSelector : public QObject
{
    Q_OBJECT
public:
    enum class FileContent { Troubleshooting = 0, OperatingInstructions = 1 };
    Q_ENUM(FileContent)

    static CAlarmFileSelector *Get();

    // The full path of the manual; a path naming no file when the level's folder
    // holds no manual of the kind.
    QString getFilename(CUserGroupLevel::Level level, const QString &languageCode, FileContent content);
    // The name carrying the language's suffix, else the English one, else the first;
    // empty for an empty list.
    QString selectFileByLanguage(const QStringList &files, const QString &languageCode);

private:
    CAlarmFileSelector();

    QString m_defaultLanguage;
    QMap<QString, QString> m_languageSuffixes;
};
