#include "hmi_commonsource/Backend/Misc/machineparam.h"

#include "hmi_commonsource/Backend/Misc/errorbox.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/machineparameterparser.h"
#include "hmi_commonsource/Backend/Misc/updaterrecordfile.h"

#include <QDebug>
#include <QFileInfo>

#include <exception>

namespace Parameters {

namespace {

// A whole decimal number from 0 to 65535, kept in its low 8 bits; anything else 0.
quint8 lowByteOfField(const QString &field)
{
    bool ok = false;
    const quint16 number = field.toUShort(&ok);
    return ok ? quint8(number) : quint8(0);
}

bool sameVariant(const QVariant &a, const QVariant &b)
{
    return a.userType() == b.userType() && a == b;
}

} // namespace

// --- MachineParam -----------------------------------------------------------------

MachineParam::MachineParam(QObject *parent)
    : QObject(parent)
{
}

MachineParam::MachineParam(quint8 id, QVariant value, quint8 state, quint8 modul, QObject *parent)
    : QObject(parent)
    , m_id(id)
    , m_value(std::move(value))
    , m_state(state)
    , m_modul(modul)
{
}

void MachineParam::SetCurrentParam(quint8 id, QVariant value, quint8 state, quint8 modul)
{
    setId(id);
    setValue(value);
    setState(state);
    setModul(modul);
}

QString MachineParam::ToString()
{
    return QStringLiteral("%1;%2;%3").arg(QString::number(m_id), m_value.toString(), QString::number(m_state));
}

MachineParam *MachineParam::Parse(QString line)
{
    auto *record = new MachineParam();
    if (line.isEmpty()) {
        qWarning() << "Empty line to parse, returning empty pointer";
        return record;
    }
    const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (fields.size() != 3) {
        qWarning() << "Invalid data size, returning empty pointer";
        return record;
    }
    record->m_id = lowByteOfField(fields.at(0));
    record->m_value = fields.at(1);
    record->m_state = lowByteOfField(fields.at(2));
    return record;
}

void MachineParam::setId(quint8 id)
{
    if (m_id != id)
        m_id = id;
}

void MachineParam::setValue(const QVariant &value)
{
    // A text "5" and the number 5 are different values here: the number is what
    // a later write puts into the file.
    if (!sameVariant(m_value, value))
        m_value = value;
}

void MachineParam::setState(quint8 state)
{
    if (m_state != state)
        m_state = state;
}

void MachineParam::setDescription(const QString &description)
{
    if (m_description != description)
        m_description = description;
}

void MachineParam::setModul(quint8 modul)
{
    if (m_modul != modul)
        m_modul = modul;
}

// --- MachineParamDescription ------------------------------------------------------

QString MachineParamDescription::m_strCONFIG_PATH;

MachineParamDescription::MachineParamDescription() = default;

MachineParamDescription::MachineParamDescription(qint32 id, QString fileNameWithoutExt, QString description)
    : m_id(id)
    , m_fileNameWithoutExt(std::move(fileNameWithoutExt))
    , m_description(std::move(description))
{
}

MachineParamDescription *MachineParamDescription::Parse(QString line)
{
    auto *record = new MachineParamDescription();
    if (line.isEmpty())
        return record;
    const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (fields.size() != 3) {
        HMI::ErrorBox::show(QStringLiteral("Error Read Parxx: ") + line);
        return record;
    }
    record->m_id = fields.at(0).toInt();
    record->m_fileNameWithoutExt = fields.at(1);
    record->m_description = fields.at(2);
    return record;
}

QString MachineParamDescription::ToString()
{
    return QStringLiteral("%1;%2;%3").arg(m_id).arg(m_fileNameWithoutExt, m_description);
}

void MachineParamDescription::CreateDefaultDummyDescriptionFile(QString filePath)
{
    const int files = MachineParameterParser::getNumberOfParameterFilesInDirectory(
        ParameterAccess::getParameterFilesRootPath());
    QList<MachineParamDescription *> records;
    for (int module = 0; module < files; ++module) {
        const QString number = QStringLiteral("%1").arg(module, 2, 10, QLatin1Char('0'));
        for (int id = 0; id < 100; ++id) {
            records.append(new MachineParamDescription(
                id, QStringLiteral("Par%1").arg(number),
                QStringLiteral("Parameter %1.%2").arg(number).arg(id, 2, 10, QLatin1Char('0'))));
        }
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
    m_listParams.clear();
    bool readOk = false;
    const QList<MachineParam *> records = Common::UpdaterParser<MachineParam>::Read(filePath, &readOk);
    m_bReadFromFile = readOk;
    for (MachineParam *record : records)
        m_listParams.append(QSharedPointer<MachineParam>(record));
}

void MachineParameterFile::Read()
{
    Read(m_strFilePath);
}

bool MachineParameterFile::Write(QString filePath)
{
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

quint8 MachineParameterFile::GetModuleFromFileName(QString fileName)
{
    try {
        QString baseName = QFileInfo(fileName).baseName();
        baseName.remove(QStringLiteral("Par"), Qt::CaseSensitive);
        bool ok = false;
        const quint16 number = baseName.toUShort(&ok);
        return ok ? quint8(number) : quint8(0);
    } catch (const std::exception &e) {
        qCritical() << "Exception:" << e.what();
        return 255;
    }
}

} // namespace Parameters
