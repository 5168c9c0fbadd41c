#include "hmi/programs/data/machineparameters.h"

#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi/shell/base/iscreenhost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPair>

#include <exception>
#include <memory>

namespace Parameters {

QString MachineParamDescription::m_strCONFIG_PATH;
QString MachineParameterParser::m_strLastDir;
QString MachineParameterParser::m_strLogMessage;

namespace {

void showError(const QString &text)
{
    if (HMI::IScreenHost *host = HMI::IScreenHost::current())
        host->showErrorMessage(text);
}

// The id and the state: an unsigned 16-bit number of which the low 8 bits count.
quint8 readByteField(const QString &field)
{
    bool ok = false;
    const ushort number = field.trimmed().toUShort(&ok);
    return ok ? quint8(number) : quint8(0);
}

// The name up to its first ".": "Par01" of ".../Par01.par".
QString baseNameOf(const QString &path)
{
    return QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
}

} // namespace

// ---- MachineParam ----------------------------------------------------------------

MachineParam::MachineParam() = default;

MachineParam::MachineParam(quint8 id, qint32 value, quint8 state, quint8 modul)
    : m_id(id), m_value(value), m_state(state), m_modul(modul)
{
}

void MachineParam::setValue(qint32 value)
{
    m_value = value;
    m_bMalformed = false;
    m_strMalformedLine.clear();
    m_bKeepValueText = false;
    m_strValueText.clear();
}

void MachineParam::SetCurrentParam(quint8 id, qint32 value, quint8 state, quint8 modul)
{
    m_id = id;
    setValue(value);
    m_state = state;
    m_modul = modul;
}

QString MachineParam::ToString()
{
    if (m_bMalformed)
        return m_strMalformedLine;
    const QString value = m_bKeepValueText ? m_strValueText : QString::number(m_value);
    // One pass, so that a kept value text holding "%3" stays as it is.
    return QStringLiteral("%1;%2;%3").arg(QString::number(m_id), value, QString::number(m_state));
}

MachineParam *MachineParam::Parse(QString line)
{
    auto *record = new MachineParam();
    if (line.isEmpty())
        return record;
    const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (fields.size() != 3) {
        record->m_bMalformed = true;
        record->m_strMalformedLine = line;
        return record;
    }
    record->m_id = readByteField(fields.at(0));
    bool ok = false;
    const qint32 value = fields.at(1).trimmed().toInt(&ok);
    if (ok) {
        record->m_value = value;
    } else {
        record->m_value = 0;
        record->m_bKeepValueText = true;
        record->m_strValueText = fields.at(1);
    }
    record->m_state = readByteField(fields.at(2));
    return record;
}

// ---- MachineParamDescription -----------------------------------------------------

MachineParamDescription::MachineParamDescription() = default;

MachineParamDescription::MachineParamDescription(qint32 id, QString fileNameWithoutExt, QString description)
    : m_id(id), m_fileNameWithoutExt(std::move(fileNameWithoutExt)), m_description(std::move(description))
{
}

QString MachineParamDescription::ToString()
{
    return QStringLiteral("%1;%2;%3").arg(QString::number(m_id), m_fileNameWithoutExt, m_description);
}

MachineParamDescription *MachineParamDescription::Parse(QString line)
{
    auto *description = new MachineParamDescription();
    if (line.isEmpty())
        return description;
    const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (fields.size() != 3)
        return description;
    bool ok = false;
    const qint32 id = fields.at(0).trimmed().toInt(&ok);
    description->m_id = ok ? id : 0;
    description->m_fileNameWithoutExt = fields.at(1);
    description->m_description = fields.at(2);
    return description;
}

QHash<QPair<QString, quint8>, QString> MachineParamDescription::ReadDescriptionTexts(const QString &path)
{
    QHash<QPair<QString, quint8>, QString> texts;
    Common::LineFile::ReadOptions options;
    options.maxBytes = kMaxNamesFileBytes;
    options.carriageReturnEndsLine = true;
    Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Read;
    const QStringList lines = Common::LineFile::readRecordLines(path, &status, options);
    if (status == Common::LineFile::ReadStatus::ReadFailed || status == Common::LineFile::ReadStatus::TooLarge
        || status == Common::LineFile::ReadStatus::OpenFailed) {
        showError(QStringLiteral("Error Read Parxx: ") + path);
        return texts;
    }
    int bad = 0;
    QString firstBad;
    for (const QString &line : lines) {
        if (line.count(QLatin1Char(';')) != 2) {
            if (bad++ == 0)
                firstBad = line;
            continue;
        }
        MachineParamDescription prototype;
        std::unique_ptr<MachineParamDescription> description(prototype.Parse(line));
        texts.insert(qMakePair(description->getFileNameWithoutExt(), description->getId8()),
                     description->getDescription());
    }
    if (bad > 0)
        showError(QStringLiteral("Error Read Parxx: %1: %2").arg(bad).arg(firstBad));
    return texts;
}

bool MachineParamDescription::CreateDefaultDummyDescriptionFile(QString path)
{
    QList<MachineParamDescription *> descriptions;
    descriptions.reserve(36 * 100);
    for (int file = 0; file <= 35; ++file) {
        const QString fileNumber = QStringLiteral("%1").arg(file, 2, 10, QLatin1Char('0'));
        for (int id = 0; id <= 99; ++id)
            descriptions.append(new MachineParamDescription(
                id, QStringLiteral("Par") + fileNumber,
                QStringLiteral("Parameter %1.%2").arg(fileNumber).arg(id, 2, 10, QLatin1Char('0'))));
    }
    const bool written = Common::GenericParser<MachineParamDescription>::Write(path, descriptions);
    qDeleteAll(descriptions);
    return written;
}

// ---- MachineParameterFile --------------------------------------------------------

MachineParameterFile::MachineParameterFile(QString filePath) : m_strFilePath(std::move(filePath))
{
    Read();
}

Common::LineFile::ReadOptions MachineParameterFile::readOptions()
{
    Common::LineFile::ReadOptions options;
    options.maxBytes = kMaxFileBytes;
    options.carriageReturnEndsLine = true;
    return options;
}

void MachineParameterFile::Read(QString filePath)
{
    clearMachineParams();
    Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Read;
    const QStringList lines = Common::LineFile::readRecordLines(filePath, &status, readOptions());
    m_readStatus = status;
    m_bReadFromFile = status == Common::LineFile::ReadStatus::Read;
    m_listParams.reserve(lines.size());
    MachineParam prototype;
    for (const QString &line : lines)
        m_listParams.append(prototype.Parse(line));
}

void MachineParameterFile::Read()
{
    Read(m_strFilePath);
}

bool MachineParameterFile::Write(QString filePath)
{
    return Common::GenericParser<MachineParam>::Write(filePath, m_listParams);
}

bool MachineParameterFile::Write()
{
    return Write(m_strFilePath);
}

void MachineParameterFile::clearMachineParams()
{
    qDeleteAll(m_listParams);
    m_listParams.clear();
}

quint8 MachineParameterFile::GetModuleFromFileName(QString fileName)
{
    QString number = fileName.section(QLatin1Char('.'), 0, 0);
    number.remove(QStringLiteral("Par"), Qt::CaseSensitive);
    bool ok = false;
    const ushort module = number.toUShort(&ok);
    return ok ? quint8(module) : quint8(0);
}

// ---- MachineParameterParser ------------------------------------------------------

MachineParameterParser::MachineParameterParser(QObject *parent) : QObject(parent) {}

MachineParameterParser::~MachineParameterParser()
{
    deleteFiles();
}

void MachineParameterParser::deleteFiles()
{
    for (MachineParameterFile *file : qAsConst(m_listFiles)) {
        file->clearMachineParams();
        delete file;
    }
    m_listFiles.clear();
}

QStringList MachineParameterParser::GetAllMachineParameterFilesInDirectory(QString dir)
{
    QDir folder(dir);
    if (dir.isEmpty() || !folder.exists())
        return {};
    return folder.entryList({QStringLiteral("Par*.par")}, QDir::Files | QDir::NoDotAndDotDot,
                            QDir::Name | QDir::IgnoreCase);
}

MachineParameterParser *MachineParameterParser::GetInstance(QString dir)
{
    auto *parser = new MachineParameterParser(QCoreApplication::instance());
    parser->ReadAll(dir, true);
    return parser;
}

void MachineParameterParser::ReadAll(QString dir, bool withDescriptions)
{
    m_strLastDir = dir;
    deleteFiles();
    const QDir folder(dir);
    for (const QString &name : GetAllMachineParameterFilesInDirectory(dir))
        m_listFiles.append(new MachineParameterFile(folder.filePath(name)));
    if (withDescriptions)
        ReadAndMapParameterDescriptions(MachineParamDescription::m_strCONFIG_PATH);
}

bool MachineParameterParser::Read(QString path, bool withDescriptions)
{
    if (!QFileInfo::exists(path))
        return false;
    auto *file = new MachineParameterFile(path);
    bool replaced = false;
    for (int i = 0; i < m_listFiles.size(); ++i) {
        if (m_listFiles.at(i)->getFilePath() == path) {
            MachineParameterFile *old = m_listFiles.at(i);
            m_listFiles[i] = file;
            old->clearMachineParams();
            delete old;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_listFiles.append(file);
    if (withDescriptions)
        ReadAndMapParameterDescriptions(MachineParamDescription::m_strCONFIG_PATH);
    return true;
}

bool MachineParameterParser::Write(QString path)
{
    for (MachineParameterFile *file : qAsConst(m_listFiles))
        if (file->getFilePath() == path)
            return file->Write();
    return false;
}

bool MachineParameterParser::WriteAll(QString dir)
{
    m_strLastDir = dir;
    bool allWritten = true;
    for (MachineParameterFile *file : qAsConst(m_listFiles))
        allWritten = file->Write() && allWritten;
    return allWritten;
}

void MachineParameterParser::ReadAndMapParameterDescriptions(QString namesPath,
                                                            const QList<MachineParameterFile *> &files)
{
    if (!QFileInfo::exists(namesPath)) {
        bool written = false;
        try {
            written = MachineParamDescription::CreateDefaultDummyDescriptionFile(namesPath);
        } catch (const std::exception &) {
            written = false;
        }
        if (!written)
            showError(tr("Erstellen der Datei <%1> fehlgeschlagen").arg(namesPath));
    }

    const QHash<QPair<QString, quint8>, QString> texts = MachineParamDescription::ReadDescriptionTexts(namesPath);
    if (texts.isEmpty())
        return;

    for (MachineParameterFile *file : files) {
        const QString base = baseNameOf(file->getFilePath());
        for (MachineParam *record : file->params()) {
            const auto it = texts.constFind(qMakePair(base, record->getId()));
            if (it != texts.constEnd())
                record->setDescription(it.value());
        }
    }
}

void MachineParameterParser::ReadAndMapParameterDescriptions(QString namesPath)
{
    ReadAndMapParameterDescriptions(namesPath, m_listFiles);
}

} // namespace Parameters
