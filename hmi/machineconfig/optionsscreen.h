#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

#include "hmi_commonsource/CommonCore/Common/usbstoragedevice.h"

#include <functional>

class QTimer;

namespace HMI {
class IMainWindow;
class IHomeServices;
class ISession;
} // namespace HMI

// The options page: clock, log export, backup, PLC stop and exit.
class COptionsScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(COptionsScreen)
public:
    COptionsScreen(HMI::IMainWindow &window, HMI::IHomeServices &home, HMI::ISession &session,
                   QObject *parent = nullptr);
    ~COptionsScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }
    // Makes the texts it made itself again in the language now installed.
    void retranslate();

    // Sets system and hardware clock from a value in the given pattern; an invalid
    // value runs nothing and shows the failure.
    Q_INVOKABLE void setDateTime(QString value, QString format);
    Q_INVOKABLE void dateTimeIn1_ChangedByEditing(QString dateTime, QString dateTimeformat);
    // "hwclock -w -u": the hardware clock takes the system time. True when it ran
    // and exited with 0.
    bool setHardwareClock();

    Q_INVOKABLE void m_icExportLog_Click();
    Q_INVOKABLE void m_icBackup_Click();
    Q_INVOKABLE void m_ibExit_Click();
    Q_INVOKABLE void m_ibUpdateAll_Click();
    Q_INVOKABLE void exitButton_PressandHold();
    Q_INVOKABLE void softKey1OnClick();

    // Stops the soft-PLC through its init script and waits for it.
    void stopPLC();
    // Flushes the file systems and ends the event loop.
    void quitApplication();
    // Writes the version table into the yearly log and the daily versions file.
    void logVersions();

    // The function that ends the event loop (QCoreApplication::quit unless a test
    // replaces it; an empty function restores it).
    static void setQuitFunction(std::function<void()> quit);
    // The wait for the PLC's next multi-data telegram before the archive (7000 ms).
    void setBackupDelay(int milliseconds) { m_backupDelayMs = milliseconds; }
    // From the backup click to the end of the archive (or an early end).
    bool backupInProgress() const { return m_backupInProgress; }

public slots:
    void onAccepted_Exit_Click(int answer);

private slots:
    void onProcessFinished();
    void startBackupProcess();
    void createBackup();

private:
    // The level the close operations need (UserLevel.AdvancedUser).
    bool allowedToClose(const char *function) const;
    void askToClose();
    void setStatus(const QString &text, const QString &colour);
    void endBackup();

    QQmlPropertyMap m_controlPropertyMap;
    // The status line's first text as last made.
    QString m_initialStatus;
    HMI::IMainWindow &m_window;
    HMI::IHomeServices &m_home;
    HMI::ISession &m_session;
    QTimer *m_backupTimer = nullptr;
    int m_backupDelayMs = 7000;
    bool m_backupInProgress = false;
    // The stick mounted before the archive is written; unmounted after it.
    ExternalStorage::usbStorageDevice m_backupStick;
};
