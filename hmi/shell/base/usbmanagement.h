#pragma once

#include "hmi_commonsource/CommonCore/Common/usbstoragedevice.h"

#include <QList>
#include <QObject>
#include <QQmlPropertyMap>
#include <QStringList>

namespace ExternalStorage {

class LabelFolderWatcher;

// The USB sticks present, in the order they appeared, the one inserted last, mount
// and unmount. A scan ("blkid") runs at construction and whenever the label folder
// changes.
class usbManagement : public QObject
{
    Q_OBJECT
public:
    explicit usbManagement(QObject *parent = nullptr);
    ~usbManagement() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    // The labels of the sticks present, in device-list order.
    Q_INVOKABLE QStringList getUsbLabelList();
    // The index of the stick inserted last; -1 without a stick.
    int getIndexOfLastInsertUSB() const;
    void setIndexOfLastInsertedUSB(const int &index);
    // The stick at the index; the empty record for an index without a stick.
    usbStorageDevice getUsbStorageDeviceFromList(const int &index) const;

    // True when the stick is mounted on its folder afterwards.
    bool mount(const usbStorageDevice &device);
    // Flushes and unmounts; true when the folder is no longer mounted afterwards.
    bool unmountUSB(const usbStorageDevice &device);

    // The mount folder of a device below the USB root, created when missing.
    QString formatAndCreateMountDirectory(QString devicePath);
    void addNewUsbDeviceToDeviceList(const QStringList &lines);
    void removeUsbDeviceFromDeviceList(const QStringList &lines);
    void extractNeededInformationFromLinuxDeviceList();

public slots:
    void updateDeviceList(QString dirChanged);

signals:
    void usbLabelListChanged();

private:
    QQmlPropertyMap m_controlPropertyMap;
    QStringList m_usbLabelList;
    QStringList m_knownLines;
    int m_indexOfLastInsertedUSB = -1;
    QList<usbStorageDevice> m_devices;
    LabelFolderWatcher *m_watcher = nullptr;
};

} // namespace ExternalStorage
