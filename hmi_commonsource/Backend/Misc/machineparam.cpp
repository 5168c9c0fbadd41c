/*
 * Turns the lines of parameter and description files into records and back, leaving the line
 * layout to ParameterFileFormat. A MachineParameterFile built with a path reads it at once, keeps
 * one record per line and writes the list through UpdaterParser. ParameterAccess addresses a
 * record by its place in that list, so a line that cannot be parsed still takes up a default
 * record. Read problems show in wasReadFromFile(), write problems in the result of Write().
 */
#include "hmi_commonsource/Backend/Misc/machineparam.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/errorbox.h"
#include "hmi_commonsource/Backend/Misc/machineparameterparser.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/updaterrecordfile.h"
#include "hmi_commonsource/CommonCore/Common/parameterfileformat.h"

#include <QDebug>
#include <QFileInfo>

#include <exception>

namespace Parameters {

namespace {

// The updater reads the numbers as they stand, without blanks.
const ParameterFileFormat::Options kFormat;

// QVariant's own comparison may convert between types, so the type check is what keeps text and
// number apart.
bool sameVariant(const QVariant &a, const QVariant &b)
{
    return a.userType() == b.userType() && a == b;
}

} // namespace

// --- MachineParam -----------------------------------------------------------------

MachineParam::MachineParam(QObject *parent)
    : ParameterRecord(parent)
{ }

MachineParam::MachineParam(quint8 id, QVariant value, quint8 state, quint8 modul, QObject *parent)
    : ParameterRecord(id, state, modul, parent)
    , m_value(std::move(value))
{ }

void MachineParam::SetCurrentParam(quint8 id, QVariant value, quint8 state, quint8 modul)
{
    setId(id);
    setValue(value);
    setState(state);
    setModul(modul);
}

// The module is not part of the line, so it is lost on writing unless the file name carries it.
QString MachineParam::ToString()
{
    return ParameterFileFormat::formatRecord(m_id, m_value.toString(), m_state);
}

// Fills a new object and leaves the one it is called on untouched. The result has no parent, so
// the caller must take ownership; its module is not set, as the line does not carry one.
MachineParam *MachineParam::Parse(QString line)
{
    auto *record = new MachineParam();
    if (line.isEmpty()) {
        qCWarning(lcUpdater) << "Empty line to parse, returning empty pointer";
        return record;
    }
    const ParameterFileFormat::RecordFields fields = ParameterFileFormat::parseRecord(line, kFormat);
    if (!fields.wellFormed) {
        qCWarning(lcUpdater) << "Invalid data size, returning empty pointer";
        return record;
    }
    record->m_id = fields.id;
    record->m_value = fields.value;
    record->m_state = fields.state;
    return record;
}

void MachineParam::setValue(const QVariant &value)
{
    // A text "5" and the number 5 are different values here: the number is what
    // a later write puts into the file.
    if (!sameVariant(m_value, value))
        m_value = value;
}

// --- MachineParamDescription ------------------------------------------------------

QString MachineParamDescription::m_strCONFIG_PATH;

// An empty line gives a default record silently, while a malformed one also raises an error box.
// The caller owns the result either way.
MachineParamDescription *MachineParamDescription::Parse(QString line)
{
    auto *record = new MachineParamDescription();
    if (line.isEmpty())
        return record;
    const ParameterFileFormat::DescriptionFields fields = ParameterFileFormat::parseDescription(line, kFormat);
    if (!fields.wellFormed) {
        HMI::ErrorBox::show(QStringLiteral("Error Read Parxx: ") + line);
        return record;
    }
    record->m_id = fields.id;
    record->m_fileNameWithoutExt = fields.fileNameWithoutExt;
    record->m_description = fields.description;
    return record;
}

QString MachineParamDescription::ToString()
{
    return ParameterFileFormat::formatDescription(m_id, m_fileNameWithoutExt, m_description);
}

// Builds 100 records, ids 0 to 99, for each module number from 0 up to the file count less one:
// three parameter files give 300 records for modules 0 to 2.
void MachineParamDescription::CreateDefaultDummyDescriptionFile(QString filePath)
{
    const int files =
        MachineParameterParser::getNumberOfParameterFilesInDirectory(ParameterAccess::getParameterFilesRootPath());
    QList<MachineParamDescription *> records;
    for (int module = 0; module < files; ++module) {
        for (int id = 0; id < 100; ++id)
            records.append(new MachineParamDescription(id, ParameterFileFormat::parameterFileBaseName(module),
                                                       ParameterFileFormat::defaultDescription(module, id)));
    }
    (void)Common::UpdaterParser<MachineParamDescription>::Write(filePath, records);
    qDeleteAll(records);
}

// --- MachineParameterFile ---------------------------------------------------------

MachineParameterFile::MachineParameterFile(QString filePath)
    : m_strFilePath(std::move(filePath))
{
    Read();
}

void MachineParameterFile::Read(QString filePath)
{
    // Dropping the old records first keeps a failed read from leaving the previous file's content
    // behind.
    m_listParams.clear();
    Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Read;
    const QStringList lines =
        ParameterFileFormat::readLines(filePath, &status, {}, &Common::UpdaterLogPolicy::readFailed);
    m_bReadFromFile = status == Common::LineFile::ReadStatus::Read;
    for (const QString &line : lines) {
        MachineParam prototype;
        m_listParams.append(QSharedPointer<MachineParam>(prototype.Parse(line)));
    }
}

void MachineParameterFile::Read()
{
    Read(m_strFilePath);
}

bool MachineParameterFile::Write(QString filePath)
{
    // These are borrowed pointers; the shared pointers in m_listParams stay the owners. Writing to
    // another path does not change the stored one.
    QList<MachineParam *> records;
    records.reserve(m_listParams.size());
    for (const auto &record : qAsConst(m_listParams))
        records.append(record.data());
    return Common::UpdaterParser<MachineParam>::Write(filePath, records);
}

bool MachineParameterFile::Write()
{
    return Write(m_strFilePath);
}

// baseName() ends at the first dot, so "Par07.old.par" is taken as "Par07" and gives 7. An
// exception during the conversion is logged and yields 255 instead of reaching the caller.
quint8 MachineParameterFile::GetModuleFromFileName(QString fileName)
{
    try {
        return ParameterFileFormat::moduleOfBaseName(QFileInfo(fileName).baseName());
    } catch (const std::exception &e) {
        qCCritical(lcUpdater) << "Exception:" << e.what();
        return 255;
    }
}

} // namespace Parameters
