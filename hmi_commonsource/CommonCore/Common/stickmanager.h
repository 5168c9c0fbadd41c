#pragma once

#include "hmi_commonsource/CommonCore/Common/blkiddevicelist.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"

#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace ExternalStorage {

class LabelFolderWatcher;

// The stick manager of every program. Every "/dev/sd" device that "blkid" reports is
// a stick; the records keep the order in which the sticks appeared, and the index of
// the stick inserted last is published as "currentUsbIndex". A scan runs at
// construction and whenever the label folder changes. Sticks are mounted only when a
// caller asks, on a folder named after the device below the USB root. What differs
// between the programs is given as options.
class StickManager : public IUsbManagement
{
    Q_OBJECT
    Q_DISABLE_COPY(StickManager)
    Q_PROPERTY(QString lastUsbName READ lastUsbName WRITE setLastUsbName NOTIFY lastUsbNameChanged)

public:
    struct Options
    {
        // How "blkid" is read and what of it is logged.
        BlkidDeviceList::Options blkid;
        // The folder whose changes start a scan.
        QString labelFolder;
        // The root of the mount folders, asked for at each scan.
        std::function<QString()> usbRoot;
        // Shows the program's message that a stick tool timed out.
        std::function<void()> showProblem;
        // "currentUsbIndex" is -1 from construction on, not only after the first stick.
        bool publishIndexAtStart = false;
        // lastUsbName follows the label of each record as the list is rebuilt.
        bool followLabels = false;
        // Failures logged as warnings naming the device and its folder; otherwise
        // traced as debug lines, with the tools' output and each index change.
        bool warnOnFailure = false;
    };

    StickManager(Options options, QObject *parent);
    ~StickManager() override;

    QStringList getUsbLabelList() override;
    QQmlPropertyMap *controlPropertyData() override;
    void setIndexOfLastInsertedUSB(const int &index) override;
    int getIndexOfLastInsertUSB() const override;
    usbStorageDevice getUsbStorageDeviceFromList(const int &index) override;
    usbStorageDevice getUsbStorageDeviceFromList(const int &index) const;
    // True when the stick is mounted on its folder afterwards.
    bool mount(const usbStorageDevice &device) override;
    // Flushes and unmounts; true when the folder is no longer mounted afterwards.
    bool unmountUSB(const usbStorageDevice &device) override;
    usbStorageDevice mountLastUSB() override;
    bool unmountLastUSB() override;
    // Free space of the file system holding the mount folder, in MiB.
    double avialableSpaceMB(const usbStorageDevice &device) const override;
    int availableUSBs() const override;

    // The mount folder of a device below the USB root ("/dev/sda1" gives
    // "<USB root>/sda1/"), created when missing.
    QString formatAndCreateMountDirectory(QString devPath);
    // The three steps of a scan.
    void addNewUsbDeviceToDeviceList(const QStringList &lines) { m_blkidList.addNewLines(lines); }
    void removeUsbDeviceFromDeviceList(const QStringList &lines) { m_blkidList.removeVanishedLines(lines); }
    void extractNeededInformationFromLinuxDeviceList() { m_blkidList.rebuild(); }

    QString lastUsbName() const;
    void setLastUsbName(const QString &name);

    // How long "blkid", "mount" and "umount" may take, in milliseconds.
    void setToolWaits(int blkidMs, int mountMs, int umountMs);

signals:
    void lastUsbNameChanged();

public slots:
    void updateDeviceList(const QString &dirChanged) override;

private:
    QString decoded(const QByteArray &output) const;
    // Reports a stick tool that did not end in time ("Timeout while <action> ..." or
    // "<process> --> timeOut") and shows the program's message.
    void timedOut(const char *action, const char *process, const usbStorageDevice &device) const;

    Options m_options;
    QQmlPropertyMap m_controlPropertyData;
    int m_lastInserted = -1;
    QStringList m_usbLabelList;
    QString m_lastUsbName;
    LabelFolderWatcher *m_watcher = nullptr;
    BlkidDeviceList m_blkidList;
    int m_blkidWaitMs = 10000;
    int m_mountWaitMs = 10000;
    int m_umountWaitMs = 5000;
};

} // namespace ExternalStorage
