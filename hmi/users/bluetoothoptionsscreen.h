#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QQmlPropertyMap>
#include <QString>

#include <cstdint>

namespace HMI {
class IMainWindow;
class ICaliperLists;
} // namespace HMI

// One device of the caliper page's scan list.
class BluetoothDevice
{
public:
    BluetoothDevice() = default;
    BluetoothDevice(const QString &name, int rssi, int rowIndex, const QString &address, quint64 id)
        : m_name(name)
        , m_rssi(rssi)
        , m_rowIndex(rowIndex)
        , m_address(address)
        , m_id(id)
    { }

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int rssi() const { return m_rssi; }
    void setRssi(int rssi) { m_rssi = rssi; }
    int rowIndex() const { return m_rowIndex; }
    void setRowIndex(int rowIndex) { m_rowIndex = rowIndex; }
    QString address() const { return m_address; }
    void setAddress(const QString &address) { m_address = address; }
    quint64 id() const { return m_id; }
    void setId(quint64 id) { m_id = id; }

private:
    QString m_name;
    int m_rssi = 0;
    int m_rowIndex = 0;
    QString m_address;
    quint64 m_id = 0;
};

// The Bluetooth caliper page: opens the caliper link at construction, lists the
// devices a scan finds, connects to a chosen or saved device, remembers the last
// connected one and sorts each reading into the home screen's last-value lists.
// The link's callbacks come on its reader thread; each is handed to the GUI thread
// before it touches a member.
class CBluetoothOptionsScreen : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY(CBluetoothOptionsScreen)
    Q_PROPERTY(QString lastAddress READ lastAddress NOTIFY lastAddressChanged)
    Q_PROPERTY(QString value READ value NOTIFY valueChanged)
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(int stateInteger READ stateInteger NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error WRITE setError NOTIFY errorChanged)
public:
    enum Roles { NameRole = Qt::UserRole + 1, AddressRole, RssiRole, IdRole };

    CBluetoothOptionsScreen(HMI::IMainWindow &window, HMI::ICaliperLists &home, QObject *parent = nullptr);
    // Closes the link (waiting for its reader) before the members go.
    ~CBluetoothOptionsScreen() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

    QString lastAddress() const { return m_lastAddress; }
    QString value() const { return m_value; }
    QString state() const;
    int stateInteger() const { return m_stateInteger; }
    QString error() const { return m_error; }
    void setError(const QString &error);

    Q_INVOKABLE int calScan();
    Q_INVOKABLE void calStopScan();
    Q_INVOKABLE int calConnect(qulonglong id);
    Q_INVOKABLE int calConnectToSavedDevice(int IndexofSavedDevice);
    Q_INVOKABLE int connectToLastAddress();
    Q_INVOKABLE void calDisconnect();
    Q_INVOKABLE int unpairAllDevices();
    Q_INVOKABLE int calGetCurrentState();
    Q_INVOKABLE void calReset();
    Q_INVOKABLE void calClose();
    Q_INVOKABLE void setBluetoothDongleAddress(QString DongleAddress);
    Q_INVOKABLE QString getBluetoothDongleAddress();
    Q_INVOKABLE QString getBluetoothDongleAddressFromDevices();
    Q_INVOKABLE void setAddressOfConnectedDevice();
    Q_INVOKABLE QString getAddressOfConnectedDevice();

    // The link's start and its persistent store (not for QML: raw callbacks and arrays).
    int calInit(const QByteArray &_BluetoothDongleAddress, void (*stateCallback)(int, int, void *), void *userData);
    int calListGet(void *list, int length);
    int calListDelete(quint16 key);

    // "%02x:...": most significant byte first; the saved form has no leading zeros.
    static QString paddedAddress(quint64 id);
    static QString savedAddress(const quint8 bytes[6]);

public slots:
    void scanCallback(qulonglong id, QString name, int rssi);

signals:
    void valueChanged();
    void stateChanged();
    void newScanData(qulonglong id, QString name, int rssi);
    void lastAddressChanged();
    void updateSavedBluetoothDevicesList();
    void updateMeassuredList();
    void errorChanged();

private:
    static void linkStateCallback(int state, int reason, void *userData);
    static void linkScanCallback(const struct bd_addr *address, const char *name, int nameLength, int rssi,
                                 void *userData);
    static void linkValueCallback(const char *value, int length, void *userData);

    void handleState(int state, int reason);
    void handleValue(const QByteArray &text, int length);
    // Parses a saved-form address into the connect address; false unless six parts.
    bool takeConnectAddress(const QString &address);

    HMI::IMainWindow &m_window;
    HMI::ICaliperLists &m_home;
    QString m_dongleAddress;
    QList<BluetoothDevice *> m_devices;
    QHash<quint64, int> m_rowById;
    QString m_error;
    QString m_value;
    int m_stateInteger = 0;
    quint8 m_connectAddress[6] = {};
    QString m_lastAddress;
    QQmlPropertyMap m_controlPropertyMap;
};
