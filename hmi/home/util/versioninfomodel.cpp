/*
 * Provides a flat list model of name and version pairs for the machine, the HMI, the PLC and the
 * built-in components, with a text export. Rows hold an untranslated key and value beside the
 * displayed ones; the key finds a row again after a language change. The constructor lays out the
 * rows, and onOverideVersionInfo fills in the versions the component container holds. A request
 * sets a bit in a PLC command word and starts a timer; it ends either when a software and a
 * hardware version have been applied or when the timer runs out, and both ends emit
 * versionsFromPLCReceived.
 */
#include "hmi/home/util/versioninfomodel.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/versioninfo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSysInfo>
#include <QTimer>

namespace {

using Container = Hardware::ElectronicComponentContainer;
using Component = Hardware::ElectronicComponent;

// The version of the maker's library the HMI is built with.
const QString kLibName = QStringLiteral("QueltoLib");
const QString kLibVersion = QStringLiteral("4.0.1.7");
const QString kEmptyVersion = QStringLiteral("0.0.0.0");
// The keys of the rows whose names are translated here.
const QString kMachineTypeKey = QStringLiteral("MachineType");
const QString kProgramKey = QStringLiteral("ProgrammInfo");
const QString kMachineNumberKey = QStringLiteral("MaschinenNr");

// For texts that need no translation: key and displayed text are then identical.
QPair<QString, QString> same(const QString &text)
{
    return qMakePair(text, text);
}

} // namespace

// In both pairs, first is the language-independent text and second the one shown.
ModelData::ModelData(QPair<QString, QString> name, QPair<QString, QString> value)
    : m_key(name.first)
    , m_displayName(name.second)
    , m_value(value.first)
    , m_displayValue(value.second)
{ }

VersionInfoModel::VersionInfoModel(const QString &machineType, const QPair<QString, QString> &program,
                                   const QString &machineNumber, const QString &plcVersion, QObject *parent,
                                   bool withHardwareRows)
    : QAbstractListModel(parent)
{
    const Version::VersionInfo hmiVersion(QCoreApplication::applicationVersion(), nullptr, true);
    // The order of this list is the order of the first three rows. Only the program brings its own
    // pair of untranslated and displayed value; the other two use one text for both.
    for (const QString &key : {kMachineTypeKey, kProgramKey, kMachineNumberKey})
        addNewItem(qMakePair(key, translatedName(key)),
                   key == kProgramKey ? program : same(key == kMachineTypeKey ? machineType : machineNumber));
    addNewItem(same(QStringLiteral("HMI")), same(hmiVersion.toString()));
    addNewItem(same(kLibName), same(kLibVersion));
    addNewItem(same(QStringLiteral("PLC")), same(plcVersion));
    addNewItem(same(QStringLiteral("Image")), same(QSysInfo::productVersion()));
    // Seven rows at this point, so addLibVersion inserts at index 7, behind the Image row and
    // ahead of the component rows.
    m_fixedRowCount = m_rows.size();

    // The only re-initialisation of the component model: names, designators and
    // built-in flags for the current language, machine type and options.
    Container *container = Container::Get(true);
    for (int id = 0; id < container->count(); ++id) {
        const Component *component = container->getComponent(Component::AvialableComponents(id));
        if (!component || !component->isBuiltInMachine())
            continue;
        addNewItem(
            qMakePair(component->getNotTranslatedName() + m_softwareSuffix, component->getName() + m_softwareSuffix),
            same(QString()));
        if (withHardwareRows)
            addNewItem(qMakePair(component->getNotTranslatedName() + m_hardwareSuffix,
                                 component->getName() + m_hardwareSuffix),
                       same(QString()));
    }
    // Fills in versions the container already holds, so it has to follow the creation of the
    // component rows.
    onOverideVersionInfo();
}

// Returns a null string for any other key, which retranslate takes as the sign to leave the
// displayed name alone.
QString VersionInfoModel::translatedName(const QString &key)
{
    if (key == kMachineTypeKey)
        return tr("MachineType");
    if (key == kProgramKey)
        return tr("ProgrammInfo");
    if (key == kMachineNumberKey)
        return tr("MaschinenNr").remove(QLatin1Char(':'));
    return QString();
}

// Changes only displayed texts; keys and untranslated values stay, so lookups and the untranslated
// export do not depend on the language. The program's displayed value comes from the caller
// because the model cannot translate it itself.
void VersionInfoModel::retranslate(const QString &programDisplayValue)
{
    // The components' names for the language now installed.
    Container *container = Container::Get(true);
    for (const QSharedPointer<ModelData> &row : qAsConst(m_rows)) {
        const QString name = translatedName(row->m_key);
        if (!name.isNull())
            row->m_displayName = name;
        if (row->m_key == kProgramKey)
            row->m_displayValue = programDisplayValue;
    }
    for (int id = 0; id < container->count(); ++id) {
        const Component *component = container->getComponent(Component::AvialableComponents(id));
        ModelData *software = nullptr;
        ModelData *hardware = nullptr;
        // Also covers a null component, for which findModelEntries returns false, so the pointer
        // can be used below.
        if (!findModelEntries(component, software, hardware))
            continue;
        if (software)
            software->m_displayName = component->getName() + m_softwareSuffix;
        if (hardware)
            hardware->m_displayName = component->getName() + m_hardwareSuffix;
    }
    // With no rows the last index would be -1, which is not a valid range to report.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(m_rows.size() - 1), {ComponentNameRole, ContentRole});
}

int VersionInfoModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant VersionInfoModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    const ModelData &row = *m_rows.at(index.row());
    switch (role) {
    case ComponentNameRole:
        return row.m_displayName;
    case ContentRole:
        return row.m_displayValue;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> VersionInfoModel::roleNames() const
{
    return {{ComponentNameRole, QByteArrayLiteral("componentName")}, {ContentRole, QByteArrayLiteral("content")}};
}

void VersionInfoModel::requestVersionInfoFromPLC()
{
    // Both flags are cleared before the request goes out, so versions applied earlier do not count
    // as the answer to this one.
    m_hardwareVersionsApplied = false;
    m_softwareVersionsApplied = false;
    if (!m_requestTimer) {
        m_requestTimer = new QTimer(this);
        m_requestTimer->setSingleShot(true);
    }
    // The timer may still exist from an earlier request. The unique connection then prevents a
    // second call of onPLCTimedOut, and start() begins the full waiting time again.
    connect(m_requestTimer, &QTimer::timeout, this, &VersionInfoModel::onPLCTimedOut, Qt::UniqueConnection);
    m_requestTimer->start(m_requestTimeout);
    qCDebug(lcHome) << "Requesting version Info from PLC";

    // The PLC clears the bit once it has sent its telegrams.
    using V = HMI::VWVariables;
    // Read first and combined with OR, so that other bits already set in the command word survive
    // the write.
    const unsigned int word = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu();
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu(
        word | Config::Constants::readVersion_VorwahlMask);
}

bool VersionInfoModel::componentVersionsLoaded() const
{
    return m_hardwareVersionsApplied && m_softwareVersionsApplied;
}

QString VersionInfoModel::exportAsCSV(bool translated) const
{
    QString text;
    for (const QSharedPointer<ModelData> &row : m_rows) {
        if (translated)
            text += row->m_displayName + QLatin1Char(';') + row->m_displayValue + QLatin1Char('\n');
        else
            text += row->m_key + QLatin1Char(';') + row->m_value + QLatin1Char('\n');
    }
    return text;
}

void VersionInfoModel::addLibVersion(const QPair<QString, QString> &name, const QPair<QString, QString> &value)
{
    beginResetModel();
    // The index stays the same from call to call, so a later library lands above an earlier one.
    // The bound keeps it valid when the list has become shorter than m_fixedRowCount.
    m_rows.insert(qBound(0, m_fixedRowCount, m_rows.size()), QSharedPointer<ModelData>::create(name, value));
    endResetModel();
}

void VersionInfoModel::addNewItem(const QPair<QString, QString> &name, const QPair<QString, QString> &value, int index)
{
    auto row = QSharedPointer<ModelData>::create(name, value);
    // With 7 rows, index 2 inserts before the third row, while -1 or 7 appends. The begin call
    // must announce the position before m_rows changes.
    if (index < 0 || index >= m_rows.size()) {
        beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
        m_rows.append(row);
    } else {
        beginInsertRows(QModelIndex(), index, index);
        m_rows.insert(index, row);
    }
    endInsertRows();
}

// Matches by untranslated name plus suffix and returns true if at least one of the two rows
// exists; the other pointer stays null. The pointers are borrowed from m_rows and must not be used
// after their row is removed.
bool VersionInfoModel::findModelEntries(const Hardware::ElectronicComponent *component, ModelData *&software,
                                        ModelData *&hardware)
{
    software = nullptr;
    hardware = nullptr;
    if (!component)
        return false;
    const QString softwareKey = component->getNotTranslatedName() + m_softwareSuffix;
    const QString hardwareKey = component->getNotTranslatedName() + m_hardwareSuffix;
    for (const QSharedPointer<ModelData> &row : qAsConst(m_rows)) {
        if (row->m_key == softwareKey)
            software = row.data();
        if (row->m_key == hardwareKey)
            hardware = row.data();
    }
    return software || hardware;
}

void VersionInfoModel::overrideEntry(const Hardware::ElectronicComponent *component, ModelData *software,
                                     ModelData *hardware)
{
    if (!component)
        return;
    const Version::VersionInfo *softwareVersion = component->getVersionInfo(Component::SoftwareVersion);
    // Both the row and the version must exist. A single component that passes here is enough to
    // mark software versions as applied; hardware has its own flag below.
    if (software && softwareVersion) {
        software->m_key = component->getNotTranslatedName() + m_softwareSuffix;
        software->m_displayName = component->getName() + m_softwareSuffix;
        software->m_value = software->m_displayValue = softwareVersion->toString();
        m_softwareVersionsApplied = true;
    }
    const Version::VersionInfo *hardwareVersion = component->getVersionInfo(Component::HardwareVersion);
    if (hardware && hardwareVersion) {
        hardware->m_key = component->getNotTranslatedName() + m_hardwareSuffix;
        hardware->m_displayName = component->getName() + m_hardwareSuffix;
        hardware->m_value = hardware->m_displayValue = hardwareVersion->toString();
        m_hardwareVersionsApplied = true;
    }
}

void VersionInfoModel::updateVersionInfo(const Hardware::ElectronicComponent *component)
{
    ModelData *software = nullptr;
    ModelData *hardware = nullptr;
    if (findModelEntries(component, software, hardware))
        overrideEntry(component, software, hardware);
}

// Removes rows without notifying views, so it may only run inside a model reset. Going from the
// end keeps the indexes still to be visited unchanged by a removal.
void VersionInfoModel::removeEmptyVersions()
{
    // Only the version 0 in all four parts marks a component without a version;
    // 10.0.0.0 or 100.0.0.0 are real versions and keep their rows.
    for (int i = m_rows.size() - 1; i >= 0; --i)
        if (m_rows.at(i)->m_value == kEmptyVersion)
            m_rows.remove(i);
}

void VersionInfoModel::onOverideVersionInfo()
{
    // The reset covers both the changed texts and the removed rows, as neither step sends its own
    // signals.
    beginResetModel();
    Container *container = Container::Get(false);
    for (int id = 0; id < container->count(); ++id) {
        const Component *component = container->getComponent(Component::AvialableComponents(id));
        if (component && component->isBuiltInMachine())
            updateVersionInfo(component);
    }
    removeEmptyVersions();
    endResetModel();

    if (componentVersionsLoaded()) {
        qCDebug(lcHome) << "Versions from software and hardware received";
        // The timer goes before the signal, so a receiver that starts a new request at once gets a
        // fresh timer that is not dropped afterwards.
        dropRequestTimer(false);
        emit versionsFromPLCReceived();
    }
}

// Emits the same signal as a complete answer, so receivers stop waiting either way;
// componentVersionsLoaded tells them whether both kinds arrived.
void VersionInfoModel::onPLCTimedOut()
{
    qCWarning(lcHome).noquote() << "No version data from plc recieved. Timeout set to" << m_requestTimeout << "ms";
    // Called by the timer itself: it goes once its signal has returned.
    dropRequestTimer(true);
    emit versionsFromPLCReceived();
}

// Does nothing without a pending request. Pass true when called from the timer's own signal, since
// deleting the sender during its emission is not allowed.
void VersionInfoModel::dropRequestTimer(bool later)
{
    if (!m_requestTimer)
        return;
    m_requestTimer->stop();
    disconnect(m_requestTimer, &QTimer::timeout, this, &VersionInfoModel::onPLCTimedOut);
    if (later)
        m_requestTimer->deleteLater();
    else
        delete m_requestTimer;
    // Lets the next request create a new timer, even while the old one still waits for its
    // deferred deletion.
    m_requestTimer = nullptr;
}
