/*
 * Serves single parameter values from a static cache that holds one MachineParameterFile per
 * module. Getters and setters reach a record through record(), which loads the module's file on
 * first use. Setters alter the cached record and mark its module as changed; the file changes only
 * when SaveParameterFile or SaveAll runs. Files of other folders go to a separate map and never
 * mix with the machine's records. The state is static and taken without a lock, so calls belong on
 * one thread.
 */
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/cexceptionlog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace Parameters {

QMap<quint8, QSharedPointer<MachineParameterFile>> ParameterAccess::m_dictCache;
// Holds only modules that are also in m_dictCache: a module is marked after record() has loaded
// it, and both containers are cleared together.
QSet<quint8> ParameterAccess::m_changedModules;
QMap<quint8, QSharedPointer<MachineParameterFile>> ParameterAccess::m_dictCacheTools;

QString &ParameterAccess::rootPath()
{
    // A local static is set on first use, so the configured start folder is not asked for during
    // static initialization.
    static QString root = Config::ConfigurationBase::startParamConfigDir();
    return root;
}

void ParameterAccess::initialize()
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Initialize ParameterAccess"));
    const QString newRoot = Config::ConfigurationBase::strPARAM_CONFIG_DIR;
    // Cleaned paths are compared, so "/data/par/" and "/data/par" count as the same folder and the
    // cache with its unsaved changes is kept.
    if (QDir::cleanPath(newRoot) != QDir::cleanPath(rootPath())) {
        // Records read from the old folder must never be written into the new one.
        QList<int> unsaved;
        for (quint8 module : qAsConst(m_changedModules))
            unsaved.append(module);
        // The set has no fixed order, so the numbers are sorted for a readable warning.
        if (!unsaved.isEmpty()) {
            std::sort(unsaved.begin(), unsaved.end());
            qCWarning(lcUpdater) << "Parameter folder changed, unsaved changes dropped for modules" << unsaved;
        }
        m_dictCache.clear();
        m_changedModules.clear();
    }
    rootPath() = newRoot;
    HMI::CExceptionLog::writeMemory(QStringLiteral("Initialize ParameterAccess"));
}

QString ParameterAccess::getParameterFilesRootPath()
{
    return rootPath();
}

void ParameterAccess::setParameterFilesRootPath(QString root)
{
    rootPath() = std::move(root);
}

// Pads the number to at least two digits: module 7 gives "Par07.par", module 123 gives
// "Par123.par".
QString ParameterAccess::moduleFileName(quint8 module, const QString &folder)
{
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + QStringLiteral("Par%1.par").arg(int(module), 2, 10, QLatin1Char('0'));
}

QString ParameterAccess::getFileName(quint8 module)
{
    return moduleFileName(module, rootPath());
}

QSharedPointer<MachineParameterFile> ParameterAccess::loadModuleFile(quint8 module, const QString &folder)
{
    return QSharedPointer<MachineParameterFile>::create(moduleFileName(module, folder));
}

QSharedPointer<MachineParameterFile> ParameterAccess::LoadParameterFile(quint8 module)
{
    return loadModuleFile(module, rootPath());
}

QSharedPointer<MachineParameterFile> ParameterAccess::LoadParameterFile(quint8 module, QString toolPath)
{
    return loadModuleFile(module, toolPath);
}

int ParameterAccess::Get(quint8 module, quint8 index, QString toolPath)
{
    const QSharedPointer<MachineParameterFile> file = LoadParameterFile(module, toolPath);
    // The map is keyed by module alone, so reading the same module from another folder replaces
    // the entry.
    m_dictCacheTools.insert(module, file);
    const auto params = file->getListParams();
    if (index >= params.size())
        return 0;
    const QVariant value = params.at(index)->property("value");
    if (!value.isValid()) {
        qCCritical(lcUpdater).noquote() << "Parameter contains invalid value: " << int(module) << "/" << int(index)
                                        << " toolPath: " << toolPath;
        return -1;
    }
    return value.toInt();
}

void ParameterAccess::clearDictCacheTools()
{
    m_dictCacheTools.clear();
}

// A missing file is cached as well, as an empty record list. Later calls then do not look at the
// disk again until ReLoad.
void ParameterAccess::AssureParameterfileInCache(quint8 module)
{
    if (!m_dictCache.contains(module)) {
        m_dictCache.insert(module, LoadParameterFile(module));
        m_changedModules.remove(module);
    }
}

// The position is the index in the file's line order, not the record's id. The pointer is borrowed
// from the cache and must not be kept across ReLoad or a change of folder, which can release the
// record.
MachineParam *ParameterAccess::record(quint8 module, quint8 position)
{
    AssureParameterfileInCache(module);
    const auto &file = m_dictCache[module];
    const auto params = file->getListParams();
    if (position >= params.size())
        return nullptr;
    return params.at(position).data();
}

int ParameterAccess::Get(quint8 module, quint8 position)
{
    MachineParam *param = record(module, position);
    if (!param)
        return 0;
    const QVariant value = param->property("value");
    if (!value.isValid()) {
        qCCritical(lcUpdater) << "Parameter contains invalid value:" << int(module) << "/" << int(position);
        return -1;
    }
    // Text that is not an integer converts to 0, so the default value "n" reads as 0, just like a
    // position beyond the end.
    return value.toInt();
}

QString ParameterAccess::getValueAsString(quint8 module, quint8 position)
{
    MachineParam *param = record(module, position);
    if (!param) {
        qCCritical(lcUpdater) << "Couldn't get value of parameter:" << int(module) << "/" << int(position);
        return {};
    }
    const QVariant value = param->property("value");
    if (!value.isValid()) {
        qCCritical(lcUpdater) << "Parameter contains invalid value:" << int(module) << "/" << int(position);
        return {};
    }
    return value.toString();
}

// The stored integer is scaled by a power of ten: 15 with one decimal is divided by 10 and shown
// as "1.5". A position beyond the end shows as zero, since the value comes from Get.
QString ParameterAccess::getString(quint8 module, quint8 position, bool withValue, quint8 decimals)
{
    QString label = QStringLiteral("Par%1 ").arg(int(module), 2, 10, QLatin1Char('0'))
        + QStringLiteral("ID%1").arg(int(position), 2, 10, QLatin1Char('0'));
    if (withValue) {
        double divisor = 1.0;
        for (int i = 0; i < decimals; ++i)
            divisor *= 10.0;
        label += QStringLiteral(": ") + QString::number(Get(module, position) / divisor, 'f', int(decimals));
    }
    return label;
}

int ParameterAccess::GetState(quint8 module, quint8 position)
{
    MachineParam *param = record(module, position);
    if (!param) {
        qCCritical(lcUpdater) << "Couldn't get state of parameter:" << int(module) << "/" << int(position);
        return -1;
    }
    return int(param->property("state").toUInt());
}

void ParameterAccess::Set(quint8 module, quint8 position, int value)
{
    MachineParam *param = record(module, position);
    if (!param) {
        qCWarning(lcUpdater) << "Invalid machine parameter:" << int(module) << "/" << int(position) << ":" << value;
        return;
    }
    // The value is stored as an integer even where the file gave the same number as text. The
    // module counts as changed either way.
    param->setProperty("value", value);
    m_changedModules.insert(module);
}

void ParameterAccess::SetState(quint8 module, quint8 position, quint8 state)
{
    MachineParam *param = record(module, position);
    if (!param)
        return;
    param->setProperty("state", QVariant::fromValue(state));
    m_changedModules.insert(module);
}

// Replaces the cached file by a fresh one from disk, so unsaved changes of the module are lost and
// its mark is removed.
void ParameterAccess::ReLoad(quint8 module)
{
    m_dictCache.insert(module, LoadParameterFile(module));
    m_changedModules.remove(module);
}

void ParameterAccess::ReloadAll()
{
    const QList<quint8> modules = m_dictCache.keys();
    for (quint8 module : modules)
        ReLoad(module);
}

// Works only on a module already in the cache and never loads one just to save it.
bool ParameterAccess::SaveParameterFile(quint8 module)
{
    const auto it = m_dictCache.constFind(module);
    if (it == m_dictCache.constEnd()) {
        qCCritical(lcUpdater) << "Error: parameter" << int(module) << "not in cache";
        return false;
    }
    const QSharedPointer<MachineParameterFile> &file = it.value();
    if (!file->wasReadFromFile()) {
        // Writing the empty list would create or empty the module's file.
        qCWarning(lcUpdater) << "Parameter module" << int(module)
                             << "was not read from its file and is not written:" << getFileName(module);
        return false;
    }
    if (!file->Write(getFileName(module)))
        return false;
    // The mark goes only after a successful write, so a module whose write failed is tried again
    // by the next SaveAll.
    m_changedModules.remove(module);
    return true;
}

bool ParameterAccess::Save(quint8 module)
{
    return SaveParameterFile(module);
}

void ParameterAccess::SaveAll()
{
    // Unchanged modules are not written back: their files may have been changed on
    // disk since they were read. A module without a file only gets its warning.
    const QList<quint8> modules = m_dictCache.keys();
    for (quint8 module : modules) {
        // Modules whose file was not read are passed on even when unchanged, so that Save logs its
        // warning for them.
        if (m_changedModules.contains(module) || !m_dictCache.value(module)->wasReadFromFile())
            (void)Save(module);
    }
}

// These methods hold no state of their own: all objects work on the same static cache, and being
// virtual they can be replaced in a subclass.
int ParameterAccessObject::get(quint8 module, quint8 position) const
{
    return ParameterAccess::Get(module, position);
}

void ParameterAccessObject::set(quint8 module, quint8 position, int value) const
{
    ParameterAccess::Set(module, position, value);
}

bool ParameterAccessObject::save(quint8 module) const
{
    return ParameterAccess::Save(module);
}

} // namespace Parameters
