/*
 * Drives the caliper page from a C-style link API, the Cal functions. Construction finds the
 * dongle, opens the link with this page as user data and loads the saved address. The three static
 * callbacks copy what they are given and queue it to the page's thread, where handleState,
 * scanCallback and handleValue change the members and tell QML. Reaching state 6 stores the
 * connected address in the home screen's list and in the configuration; two of the disconnect
 * reasons start a new connect from that list. The window and home references must outlive the
 * page.
 */
#include "hmi/users/bluetoothoptionsscreen.h"

#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi/users/caliper/caliper.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QStringList>

#include <cstring>

namespace {

// Probed in this order; the first path that exists is used.
const char *const kDongleDevices[] = {"/dev/ttyACM0", "/dev/ttyACM1"};
const QString kLastAddressKey = QStringLiteral("BluetoothAddressOfLastConnectedDevices");

// The six parts of an address text ("c1:b2:5:0:ae:7d"), most significant first.
bool parseAddress(const QString &text, quint8 bytes[6])
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 6)
        return false;
    // The text starts with the most significant part, the array with the least: "c1:b2:5:0:ae:7d"
    // puts 0x7d in bytes[0] and 0xc1 in bytes[5].
    for (int i = 0; i < 6; ++i)
        bytes[5 - i] = quint8(parts.at(i).toUInt(nullptr, 16));
    return true;
}

} // namespace

// The link state's text in the language shown now: made at each read, so that a
// state reported before the language was set (the one of the constructor) follows it.
QString CBluetoothOptionsScreen::state() const
{
    // Indexed by the state number, so the order of the texts must follow it. QT_TR_NOOP only marks
    // a text for translation; tr() below looks it up.
    static const char *const kTexts[] = {
        QT_TR_NOOP("Verbindung getrennt"),  QT_TR_NOOP("Connecting"),      QT_TR_NOOP("Connected"),
        QT_TR_NOOP("ConnectedEncrypted"),   QT_TR_NOOP("FindingServices"), QT_TR_NOOP("FindingAttributes"),
        QT_TR_NOOP("ListeningMeasurements")};
    // A state outside the table gives an empty text instead of a read past the array.
    return m_stateInteger >= 0 && m_stateInteger <= 6 ? tr(kTexts[m_stateInteger]) : QString();
}

CBluetoothOptionsScreen::CBluetoothOptionsScreen(HMI::IMainWindow &window, HMI::ICaliperLists &home, QObject *parent)
    : QAbstractListModel(parent)
    , m_window(window)
    , m_home(home)
{
    // Must come before calInit, which opens the link on this path.
    m_dongleAddress = getBluetoothDongleAddressFromDevices();
    if (calInit(m_dongleAddress.toLatin1(), &CBluetoothOptionsScreen::linkStateCallback, this) != 0)
        m_error = QStringLiteral("No USB Dongle ") + m_dongleAddress;
    // Reason 0 matches no case in handleState, so this takes over the link's present state without
    // an error text or a reconnect.
    handleState(CalGetCurrentState(), 0);
    // Queued, so emitting newScanData returns before the list model changes.
    connect(this, &CBluetoothOptionsScreen::newScanData, this, &CBluetoothOptionsScreen::scanCallback,
            Qt::QueuedConnection);
    m_lastAddress = getAddressOfConnectedDevice();
    // The result can be ignored: a text without six parts leaves m_connectAddress as it was.
    takeConnectAddress(m_lastAddress);
}

CBluetoothOptionsScreen::~CBluetoothOptionsScreen()
{
    // The link holds this page as the user data of its callbacks: close it (its reader
    // has ended when CalClose returns) before anything of the page goes.
    CalClose();
    // The list holds plain pointers made in scanCallback, and the page owns them.
    qDeleteAll(m_devices);
    m_devices.clear();
}

int CBluetoothOptionsScreen::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows, an entry has no children.
    return parent.isValid() ? 0 : m_devices.size();
}

QVariant CBluetoothOptionsScreen::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_devices.size())
        return QVariant();
    const BluetoothDevice *device = m_devices.at(index.row());
    switch (role) {
    case RssiRole:
        return device->rssi();
    case IdRole:
        return device->id();
    case NameRole:
        return device->name();
    // AddressRole lands here together with the roles not listed, Qt::DisplayRole among them.
    default:
        return device->address();
    }
}

QHash<int, QByteArray> CBluetoothOptionsScreen::roleNames() const
{
    return {{NameRole, "name"}, {AddressRole, "address"}, {RssiRole, "rssi"}, {IdRole, "id"}};
}

void CBluetoothOptionsScreen::setError(const QString &error)
{
    m_error = error;
    emit errorChanged();
}

QString CBluetoothOptionsScreen::paddedAddress(quint64 id)
{
    QStringList parts;
    // Counts down so that the top byte comes first: id 0xc1b20500ae7d becomes "c1:b2:05:00:ae:7d".
    for (int byte = 5; byte >= 0; --byte)
        parts << QStringLiteral("%1").arg(uint((id >> (8 * byte)) & 0xFF), 2, 16, QLatin1Char('0'));
    return parts.join(QLatin1Char(':'));
}

QString CBluetoothOptionsScreen::savedAddress(const quint8 bytes[6])
{
    QStringList parts;
    // Without padding, the same address reads "c1:b2:5:0:ae:7d". parseAddress reads each part as a
    // hex number, so it accepts both forms.
    for (int byte = 5; byte >= 0; --byte)
        parts << QString::number(bytes[byte], 16);
    return parts.join(QLatin1Char(':'));
}

bool CBluetoothOptionsScreen::takeConnectAddress(const QString &address)
{
    // Parsed into a local buffer first, so a rejected text cannot overwrite the address held so
    // far.
    quint8 bytes[6];
    if (!parseAddress(address, bytes))
        return false;
    std::memcpy(m_connectAddress, bytes, sizeof m_connectAddress);
    return true;
}

// ---- link callbacks (reader thread; the state callback also on CalConnect's caller) ----

void CBluetoothOptionsScreen::linkStateCallback(int state, int reason, void *userData)
{
    auto *page = static_cast<CBluetoothOptionsScreen *>(userData);
    // Queued even when the caller is already on the GUI thread: handleState may call CalConnect,
    // which can report a state itself, and a direct call would nest. With page as context, Qt
    // drops calls still waiting when the page is destroyed.
    QMetaObject::invokeMethod(
        page, [page, state, reason] { page->handleState(state, reason); }, Qt::QueuedConnection);
}

void CBluetoothOptionsScreen::linkScanCallback(const bd_addr *address, const char *name, int nameLength, int rssi,
                                               void *userData)
{
    auto *page = static_cast<CBluetoothOptionsScreen *>(userData);
    // Packs the address with addr[0] as the lowest byte; calConnect unpacks it the same way. The
    // number serves as the key of a device in m_rowById.
    quint64 id = 0;
    for (int i = 0; i < 6; ++i)
        id |= quint64(address->addr[i]) << (8 * i);
    // Copies the name, as the queued call runs after this callback has returned. A negative length
    // means the name ends at its null byte.
    const QString text = nameLength < 0 ? QString::fromLatin1(name) : QString::fromLatin1(name, nameLength);
    // The signal itself goes out on the GUI thread; its queued connection then
    // reaches scanCallback.
    QMetaObject::invokeMethod(
        page, [page, id, text, rssi] { emit page->newScanData(id, text, rssi); }, Qt::QueuedConnection);
}

void CBluetoothOptionsScreen::linkValueCallback(const char *value, int length, void *userData)
{
    auto *page = static_cast<CBluetoothOptionsScreen *>(userData);
    // A deep copy for the queued call. The length travels along unchanged because handleValue
    // tells the unit from it.
    const QByteArray text = length < 0 ? QByteArray(value) : QByteArray(value, length);
    QMetaObject::invokeMethod(
        page, [page, text, length] { page->handleValue(text, length); }, Qt::QueuedConnection);
}

// ---- GUI thread ---------------------------------------------------------------------------

void CBluetoothOptionsScreen::scanCallback(qulonglong id, QString name, int rssi)
{
    // A device already listed only gets its signal strength refreshed; a second row for the same
    // id is not made.
    const auto found = m_rowById.constFind(id);
    if (found != m_rowById.constEnd()) {
        const int row = found.value();
        m_devices.at(row)->setRssi(rssi);
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {RssiRole});
        return;
    }
    const int row = m_devices.size();
    // Views rely on the begin and end calls enclosing the change to m_devices. Rows are only
    // appended, which keeps the row numbers in m_rowById valid; removing or sorting rows would
    // require rebuilding that map.
    beginInsertRows(QModelIndex(), row, row);
    m_devices.append(new BluetoothDevice(name, rssi, row, paddedAddress(id), id));
    m_rowById.insert(id, row);
    endInsertRows();
}

void CBluetoothOptionsScreen::handleState(int state, int reason)
{
    // Stored before the signal, since QML reads both state properties again when it arrives.
    m_stateInteger = state;
    emit stateChanged();

    switch (reason) {
    case 385:
        setError(tr("Messschieber ueberpruefen/Bluetooth Option zuruecksetzten"));
        break;
    case 389:
        // Reconnects without showing an error, unlike reason 520 below.
        connectToLastAddress();
        break;
    case 518:
        setError(tr("Messschieber nicht mit Maschine gekoppelt"));
        break;
    case 520:
        setError(tr("Verbindung zu Messschieber verloren"));
        connectToLastAddress();
        break;
    case 531:
        setError(tr("Messschieber oder Bluetooth Option inaktiv"));
        break;
    default:
        break;
    }

    // Comes after the reasons so that a working connection clears an error text they left.
    if (state == 6) {
        setAddressOfConnectedDevice();
        setError(QString());
    }
}

void CBluetoothOptionsScreen::handleValue(const QByteArray &text, int length)
{
    m_value = QString::fromLatin1(text);
    // Text that is not a number counts as 0 and still goes into the list of measured values.
    bool ok = false;
    double x = m_value.toDouble(&ok);
    if (!ok)
        x = 0;
    // Converts to millimetres: 0.3937 in an eight-character reading gives 10.0.
    if (length == 8)
        x = x / 0.03937; // a reading in inches
    // The parameters are whole-number style settings with different scales: 250 means 25.0 for the
    // two heights but 2.5 for the thickness.
    const double minHeight = Parameters::ParameterAccess::Get(4, 3) / 10.0;
    const double maxHeight = Parameters::ParameterAccess::Get(4, 4) / 10.0;
    const double maxThickness = Parameters::ParameterAccess::Get(0, 17) / 100.0;
    // With limits of 2, 6 and 100, a reading of 1.5 is a thickness, 50 is a height, and 4 could be
    // either and goes into both lists.
    if (x >= 0.1 && x <= minHeight)
        m_home.updateThicknessList(x);
    if (x >= maxThickness && x <= maxHeight)
        m_home.updateHeightList(x);
    if (x >= minHeight && x <= maxThickness) {
        m_home.updateHeightList(x);
        m_home.updateThicknessList(x);
    }
    m_home.updateMeassuredValuesList(x);
    emit valueChanged();
    emit updateMeassuredList();
}

// ---- invokables ----------------------------------------------------------------------------

int CBluetoothOptionsScreen::calScan()
{
    // CalScan takes no user data, so linkScanCallback relies on getting back the pointer given to
    // calInit.
    return CalScan(&CBluetoothOptionsScreen::linkScanCallback);
}

void CBluetoothOptionsScreen::calStopScan()
{
    CalStopScan();
}

int CBluetoothOptionsScreen::calConnect(qulonglong id)
{
    bd_addr_t address;
    // Undoes the packing of linkScanCallback; the two top bytes of the id are not used.
    for (int i = 0; i < 6; ++i)
        address.addr[i] = quint8((id >> (8 * i)) & 0xFF);
    return CalConnect(address, &CBluetoothOptionsScreen::linkValueCallback, this);
}

int CBluetoothOptionsScreen::calConnectToSavedDevice(int IndexofSavedDevice)
{
    m_lastAddress = m_home.bluetoothDeviceAddress(IndexofSavedDevice);
    // Without six parts the link is not called and neither signal goes out.
    if (!takeConnectAddress(m_lastAddress))
        return 0;
    bd_addr_t address;
    std::memcpy(address.addr, m_connectAddress, sizeof address.addr);
    const int result = CalConnect(address, &CBluetoothOptionsScreen::linkValueCallback, this);
    emit updateSavedBluetoothDevicesList();
    emit lastAddressChanged();
    return result;
}

int CBluetoothOptionsScreen::connectToLastAddress()
{
    // Entry 0 of the home screen's saved list, not the address read from the configuration.
    return calConnectToSavedDevice(0);
}

void CBluetoothOptionsScreen::calDisconnect()
{
    CalDisconnect();
}

int CBluetoothOptionsScreen::unpairAllDevices()
{
    m_home.clearSavedBluetoothDevicesList();
    emit updateSavedBluetoothDevicesList();
    return CalListClear();
}

int CBluetoothOptionsScreen::calGetCurrentState()
{
    return CalGetCurrentState();
}

void CBluetoothOptionsScreen::calReset()
{
    CalReset();
}

void CBluetoothOptionsScreen::calClose()
{
    CalClose();
}

int CBluetoothOptionsScreen::calInit(const QByteArray &_BluetoothDongleAddress, void (*stateCallback)(int, int, void *),
                                     void *userData)
{
    // The pointer is valid only as long as the caller's byte array; the constructor passes a
    // temporary that ends with the call.
    return CalInit(_BluetoothDongleAddress.constData(), stateCallback, userData);
}

int CBluetoothOptionsScreen::calListGet(void *list, int length)
{
    // The caller must pass an array of CalListEntry; the void pointer keeps that type out of the
    // header.
    return CalListGet(static_cast<CalListEntry *>(list), length);
}

int CBluetoothOptionsScreen::calListDelete(quint16 key)
{
    return CalListDelete(key);
}

void CBluetoothOptionsScreen::setBluetoothDongleAddress(QString DongleAddress)
{
    // Only replaces the stored text; a link that is already open is not opened again.
    m_dongleAddress = DongleAddress;
}

QString CBluetoothOptionsScreen::getBluetoothDongleAddress()
{
    return m_dongleAddress;
}

QString CBluetoothOptionsScreen::getBluetoothDongleAddressFromDevices()
{
    for (const char *device : kDongleDevices) {
        QString path = Platform::panelPath(QLatin1String(device));
        if (QFileInfo::exists(path))
            return path;
    }
    // Reached when no device path exists. The constructor calls this, so the window must already
    // be able to show messages.
    m_window.showErrorMessage(tr("BlueToothDongleNotDetected") + QStringLiteral(". ")
                              + tr("InsertDongleAndRestartMachine"));
    return QString();
}

void CBluetoothOptionsScreen::setAddressOfConnectedDevice()
{
    const uint8_t *connected = CalGetConnectedAddress();
    if (!connected)
        return;
    quint8 bytes[6];
    // Copied at once, so the steps below do not depend on the link's own buffer.
    std::memcpy(bytes, connected, sizeof bytes);
    const QString text = savedAddress(bytes);
    m_lastAddress = text;
    m_home.updateSavedBluetoothDevicesList(text);
    std::memcpy(m_connectAddress, bytes, sizeof m_connectAddress);
    emit updateSavedBluetoothDevicesList();

    // Reads the whole map, changes one key and writes the map back, which keeps the other
    // settings.
    QMap<QString, QString> values = Config::Configuration::getValues();
    values.insert(kLastAddressKey, text);
    emit lastAddressChanged();
    Config::Configuration::setValues(values);
    Config::Configuration::Write();
}

QString CBluetoothOptionsScreen::getAddressOfConnectedDevice()
{
    m_lastAddress = Config::Configuration::getValues().value(kLastAddressKey);
    return m_lastAddress;
}
