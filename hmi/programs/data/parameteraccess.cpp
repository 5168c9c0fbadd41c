/*
 * Serves single machine parameters by module and list position from a static cache of parameter
 * files. Getters and setters go through record(), which reads the module's file on first use, so
 * even a getter may touch the disk. Setters change the records in memory, and they reach the file
 * with Save or SaveAll. The cache owns its file objects and their records until ReLoad or finalize
 * releases them. It is a plain static map without a lock, so calls must come from one thread at a
 * time.
 */
#include "hmi/programs/data/parameteraccess.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi_commonsource/CommonCore/Common/languageswitching.h"

#include <QDebug>

namespace Parameters {

QString ParameterAccess::m_strParameterFilesRootPath = Config::Constants::builtInParameterConfigDir();
QMap<quint8, MachineParameterFile *> ParameterAccess::m_dictCache;

// Modules already cached keep the records read from the old folder, while Save builds its path
// anew and so writes them below the new one.
void ParameterAccess::setParameterFilesRootPath(const QString &path)
{
    m_strParameterFilesRootPath = path;
}

QString ParameterAccess::getParameterFilesRootPath()
{
    return m_strParameterFilesRootPath;
}

void ParameterAccess::initialize()
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Initialize ParameterAccess"));
    m_strParameterFilesRootPath = Config::Constants::strPARAM_CONFIG_DIR;

    HMI::ISession *session = HMI::current().session;
    QString code = session ? session->currentLanguageCode() : QString();
    // The code becomes part of a file name.
    if (!code.isEmpty() && !Language::Switching::isAcceptableCode(code)) {
        qCWarning(lcPrograms).noquote() << QStringLiteral("ParameterAccess: language code refused for the names file:")
                                        << code;
        code.clear();
    }
    // A missing session, an empty code and a refused code all end here and use
    // ParameterNames_en_GB.ini.
    if (code.isEmpty())
        code = QStringLiteral("en_GB");
    MachineParamDescription::m_strCONFIG_PATH =
        Config::Configuration::m_strPROJECT_DIR + QStringLiteral("ParameterNames_%1.ini").arg(code);

    HMI::CExceptionLog::writeMemory(QStringLiteral("Initialize ParameterAccess"));
}

// The records go first because deleting the file object leaves them alive. Null is accepted since
// ReLoad passes it for a module that was not cached.
void ParameterAccess::release(MachineParameterFile *file)
{
    if (!file)
        return;
    file->clearMachineParams();
    delete file;
}

void ParameterAccess::finalize()
{
    for (MachineParameterFile *file : qAsConst(m_dictCache))
        release(file);
    // Drops the pointers just deleted; a later access then reads its module from disk again.
    m_dictCache.clear();
}

QString ParameterAccess::ParameterFilePath(quint8 module)
{
    QString path = m_strParameterFilesRootPath;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // At least two digits, padded with zeros: module 5 gives Par05.par, module 120 gives
    // Par120.par.
    return path + QStringLiteral("Par%1.par").arg(module, 2, 10, QLatin1Char('0'));
}

MachineParameterFile *ParameterAccess::LoadParameterFile(quint8 module)
{
    // The constructor already reads the file, so the status is valid at once. The caller owns the
    // object, which comes back without records when reading failed.
    auto *file = new MachineParameterFile(ParameterFilePath(module));
    // A missing file is a module without parameters; a file that is there and
    // cannot be read is a fault, and the module is not written back.
    if (file->readStatus() != Common::LineFile::ReadStatus::Read
        && file->readStatus() != Common::LineFile::ReadStatus::Missing)
        qCWarning(lcPrograms).noquote() << QStringLiteral("Error Read Parxx: ") + file->getFilePath();
    return file;
}

MachineParameterFile *ParameterAccess::AssureParameterfileInCache(quint8 module)
{
    auto it = m_dictCache.find(module);
    // A failed load is cached as well, so a missing file is not looked for again on each access.
    if (it == m_dictCache.end())
        it = m_dictCache.insert(module, LoadParameterFile(module));
    return it.value();
}

MachineParam *ParameterAccess::record(quint8 module, quint8 position)
{
    const QList<MachineParam *> &params = AssureParameterfileInCache(module)->params();
    // With three records, position 2 is the last and position 3 gives null. The pointer is valid
    // until the module is reloaded or released.
    return position < params.size() ? params.at(position) : nullptr;
}

qint32 ParameterAccess::Get(quint8 module, quint8 position)
{
    const MachineParam *param = record(module, position);
    // A stored 0, a malformed line and a missing position all read 0; ParameterCount tells whether
    // the position exists.
    return param ? param->getValue() : 0;
}

qint32 ParameterAccess::GetState(quint8 module, quint8 position)
{
    const MachineParam *param = record(module, position);
    return param ? param->getState() : 0;
}

namespace {

// A line of the position that could not be read gets the position's id: the value
// set is the position's, never that of id 0.
bool replaceMalformed(MachineParam *param, quint8 module, quint8 position, qint32 value, quint8 state)
{
    if (!param->isMalformed())
        return false;
    qCWarning(lcPrograms).noquote()
        << QStringLiteral(
               "ParameterAccess: unreadable line \"%1\" at position %2 of module %3 replaced by \"%2;%4;%5\"")
               .arg(param->malformedLine())
               .arg(position)
               .arg(module)
               .arg(value)
               .arg(state);
    // setValue or setState alone would leave the record malformed, and Save would write the old
    // line back. Setting 42 at position 7 gives id 7, value 42, state 0.
    param->SetCurrentParam(position, value, state, param->getModul());
    return true;
}

} // namespace

void ParameterAccess::Set(quint8 module, quint8 position, qint32 value)
{
    if (MachineParam *param = record(module, position)) {
        if (!replaceMalformed(param, module, position, value, 0))
            param->setValue(value);
    }
}

void ParameterAccess::SetState(quint8 module, quint8 position, quint8 state)
{
    if (MachineParam *param = record(module, position)) {
        // The malformed line has no usable value, so the new record starts with 0 beside the given
        // state.
        if (!replaceMalformed(param, module, position, 0, state))
            param->setState(state);
    }
}

bool ParameterAccess::Save(quint8 module)
{
    // Looks up without loading: saving a module nobody has used must not read it first.
    MachineParameterFile *file = m_dictCache.value(module, nullptr);
    if (!file)
        return false;
    if (!file->wasReadFromFile()) {
        qCWarning(lcPrograms).noquote()
            << QStringLiteral("ParameterAccess: module %1 was not read from its file and is not saved").arg(module);
        return false;
    }
    return file->Write(ParameterFilePath(module));
}

void ParameterAccess::SaveAll()
{
    // The check skips unread modules here, which spares the warning Save would log for each. Save
    // leaves the map unchanged, so the iterator stays valid.
    for (auto it = m_dictCache.constBegin(); it != m_dictCache.constEnd(); ++it)
        if (it.value()->wasReadFromFile())
            Save(it.key());
}

void ParameterAccess::ReLoad(quint8 module)
{
    MachineParameterFile *file = LoadParameterFile(module);
    // Fetched before the insert, which overwrites the pointer without deleting what it points to.
    // After the release, file and record pointers obtained earlier for this module are dangling.
    MachineParameterFile *old = m_dictCache.value(module, nullptr);
    m_dictCache.insert(module, file);
    release(old);
}

void ParameterAccess::ReloadAll()
{
    // Works on a copy of the keys because ReLoad inserts into the map during the loop.
    const QList<quint8> modules = m_dictCache.keys();
    for (quint8 module : modules)
        ReLoad(module);
}

int ParameterAccess::ParameterCount(quint8 module)
{
    return AssureParameterfileInCache(module)->params().size();
}

} // namespace Parameters
