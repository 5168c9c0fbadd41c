#pragma once

#include "hmi_commonsource/CommonCore/Common/messageboxbuttons.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace ExternalStorage {
class IUsbManagement;
}

namespace HMI {

class CMessageBoxDialog;

// Collects the core files a crash left behind in the machine's core-dump folder,
// within a size limit, then asks the operator whether the data may be sent, waits
// for a stick and makes a machine backup that carries them.
class CrashHandler : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CrashHandler)

public:
    enum MessageBoxPurpose { NoPurpose = 0, AskSendData = 1, WaitForUsb = 2 };

    class MessageBoxWrapper
    {
    public:
        void setMessageBox(CMessageBoxDialog *messageBox) { m_messageBox = messageBox; }
        CMessageBoxDialog *operator&() const { return m_messageBox; }
        MessageBoxPurpose getPurpose() const { return m_purpose; }
        void setPurpose(const MessageBoxPurpose &purpose) { m_purpose = purpose; }
        void hide();

    private:
        CMessageBoxDialog *m_messageBox = nullptr;
        MessageBoxPurpose m_purpose = NoPurpose;
    };

    explicit CrashHandler(QObject *parent = nullptr);
    ~CrashHandler() override;

    void movefilesToLog(const QString &sourceDir, const double &limitMB);
    void promptMessage(CMessageBoxDialog *messageBoxInstance, ExternalStorage::IUsbManagement *usbManagment,
                       void (*startBusyIndicator)(), void (*stopBusyIndicator)());

    void showMessageBox(const QString &text, const QString &caption, MessageBoxButtons buttons,
                        MessageBoxPurpose purpose, bool connect);
    QString findTargetDirectory(bool &found) const;
    // The visible files named "core*" of the folder, by name ignoring case.
    QList<QFileInfo> getAllfiles(const QString &dir) const;
    double getSizeOfFilesMB(const QList<QFileInfo> &files) const;
    // Deletes the file of the oldest time (the first of equal times) from disk and
    // from the list; an empty list is left alone.
    void removeOldestFile(QList<QFileInfo> &files);
    void moveFilesToDirectory(const QList<QFileInfo> &files, const QString &dir, bool removeSource);

    // The time by which removeOldestFile orders the files; each program chooses it
    // (unset: the birth time, or the modification time where the file system
    // records no birth).
    using FileTime = std::function<QDateTime(const QFileInfo &file)>;
    static void setFileTime(FileTime fileTime);

public slots:
    void onMessageBoxClosed(int result);
    void onUsbListChanged();
    void startBackup();

private:
    ExternalStorage::IUsbManagement *m_usbManagment = nullptr;
    MessageBoxWrapper m_msgBoxWrapper;
    void (*m_startBusyIndictatorPtr)() = nullptr;
    void (*m_stopBusyIndictatorPtr)() = nullptr;
    QStringList m_machineFolders;
    QString m_defaultCoreDumpDir;
    QString m_caption;
};

} // namespace HMI
