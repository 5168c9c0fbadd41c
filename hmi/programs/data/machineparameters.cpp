/*
 * Loads machine parameter files into records, attaches description texts and writes the files
 * back. A parser holds a list of files, and each file holds the records of its lines in file
 * order. Lines and values that cannot be read are kept as text, so ToString can give them back.
 * Descriptions come from a separate names file, matched by file base name and parameter id. That
 * file is created with default texts if it is missing, and the mapping runs after the parameter
 * files are loaded.
 */
#include "hmi/programs/data/machineparameters.h"

#include "hmi/shell/base/screenroles.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi_commonsource/CommonCore/Common/parameterfileformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPair>

#include <exception>
#include <memory>

namespace Parameters {

QString MachineParamDescription::m_strCONFIG_PATH;
// Shared by all parsers: the last ReadAll or WriteAll on whichever parser sets it.
QString MachineParameterParser::m_strLastDir;
QString MachineParameterParser::m_strLogMessage;

namespace {

// Without a main window the message is dropped silently, so callers must not rely on the operator
// having seen it.
void showError(const QString &text)
{
    if (HMI::IMainWindow *window = HMI::current().window)
        window->showErrorMessage(text);
}

// The machine HMI allows blanks around the numbers.
ParameterFileFormat::Options format()
{
    ParameterFileFormat::Options options;
    options.trimNumbers = true;
    return options;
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
    : ParameterRecord(id, state, modul)
    , m_value(value)
{ }

void MachineParam::setValue(qint32 value)
{
    // A line that could not be read stays what it was: its id is unknown.
    m_value = value;
    // The text kept for an unreadable value is dropped here; otherwise ToString would go on
    // writing the old text in place of the new number.
    m_bKeepValueText = false;
    m_strValueText.clear();
}

// Unlike setValue, this also turns a malformed record into a proper one, because id, state and
// module are given along with the value. The description is not touched.
void MachineParam::SetCurrentParam(quint8 id, qint32 value, quint8 state, quint8 modul)
{
    m_id = id;
    setValue(value);
    m_state = state;
    m_modul = modul;
    // Every field is given: a proper record.
    m_bMalformed = false;
    m_strMalformedLine.clear();
}

QString MachineParam::ToString()
{
    // The malformed mark goes before everything else: even after setValue the record still gives
    // back its original line.
    if (m_bMalformed)
        return m_strMalformedLine;
    const QString value = m_bKeepValueText ? m_strValueText : QString::number(m_value);
    return ParameterFileFormat::formatRecord(m_id, value, m_state);
}

// Returns a new record owned by the caller and does not change this one. Three results are
// possible: a default record for an empty line, a malformed record that carries its line, or a
// filled record. The module is not set here.
MachineParam *MachineParam::Parse(QString line)
{
    auto *record = new MachineParam();
    if (line.isEmpty())
        return record;
    const ParameterFileFormat::RecordFields fields = ParameterFileFormat::parseRecord(line, format());
    if (!fields.wellFormed) {
        record->m_bMalformed = true;
        record->m_strMalformedLine = line;
        return record;
    }
    record->m_id = fields.id;
    bool ok = false;
    // toInt also fails on overflow, so "3000000000" is treated like "12,5": the value reads 0 and
    // the text is kept for writing. The text is stored untrimmed, as parseRecord delivered it.
    const qint32 value = fields.value.trimmed().toInt(&ok);
    if (ok) {
        record->m_value = value;
    } else {
        record->m_value = 0;
        record->m_bKeepValueText = true;
        record->m_strValueText = fields.value;
    }
    record->m_state = fields.state;
    return record;
}

// ---- MachineParamDescription -----------------------------------------------------

QString MachineParamDescription::ToString()
{
    return ParameterFileFormat::formatDescription(m_id, m_fileNameWithoutExt, m_description);
}

MachineParamDescription *MachineParamDescription::Parse(QString line)
{
    auto *description = new MachineParamDescription();
    if (line.isEmpty())
        return description;
    const ParameterFileFormat::DescriptionFields fields = ParameterFileFormat::parseDescription(line, format());
    if (!fields.wellFormed)
        return description;
    description->m_id = fields.id;
    description->m_fileNameWithoutExt = fields.fileNameWithoutExt;
    description->m_description = fields.description;
    return description;
}

// Builds a lookup from file base name and parameter id to the description. If reading fails, the
// lookup is empty and the error is shown; lines that do not fit are skipped and reported together
// at the end.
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
        // Exactly two ";" make three fields. A description that itself contains a ";" therefore
        // counts as a bad line.
        if (line.count(QLatin1Char(';')) != 2) {
            // Only the first bad line is remembered while all are counted, so a damaged file
            // causes one message and not one per line.
            if (bad++ == 0)
                firstBad = line;
            continue;
        }
        MachineParamDescription prototype;
        // Parse needs an object to be called on and returns a new one; the unique_ptr frees it at
        // the end of each pass.
        std::unique_ptr<MachineParamDescription> description(prototype.Parse(line));
        // insert replaces an existing entry, so of two lines with the same file and id the later
        // one counts.
        texts.insert(qMakePair(description->getFileNameWithoutExt(), description->getId8()),
                     description->getDescription());
    }
    if (bad > 0)
        showError(QStringLiteral("Error Read Parxx: %1: %2").arg(bad).arg(firstBad));
    return texts;
}

// Writes one line for each of the file numbers 0 to 35 with each of the ids 0 to 99, 3600 in all.
// The records exist only for this write and are deleted afterwards.
bool MachineParamDescription::CreateDefaultDummyDescriptionFile(QString path)
{
    QList<MachineParamDescription *> descriptions;
    descriptions.reserve(36 * 100);
    for (int file = 0; file <= 35; ++file) {
        for (int id = 0; id <= 99; ++id)
            descriptions.append(new MachineParamDescription(id, ParameterFileFormat::parameterFileBaseName(file),
                                                            ParameterFileFormat::defaultDescription(file, id)));
    }
    const bool written = Common::GenericParser<MachineParamDescription>::Write(path, descriptions);
    qDeleteAll(descriptions);
    return written;
}

// ---- MachineParameterFile --------------------------------------------------------

MachineParameterFile::MachineParameterFile(QString filePath)
    : m_strFilePath(std::move(filePath))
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

// Replaces the records with those of the given file. Pointers to the earlier records become
// invalid, even if the new file cannot be read. The stored path stays the same, so Write() without
// a path still goes to m_strFilePath.
void MachineParameterFile::Read(QString filePath)
{
    clearMachineParams();
    Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Read;
    // The machine HMI's reading bounds the file and ends a line at a lone carriage
    // return; a file it cannot read is reported by its callers.
    const QStringList lines = ParameterFileFormat::readLines(filePath, &status, readOptions());
    m_readStatus = status;
    // Lets a caller tell a file that was read and is empty from one that could not be read.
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

// qDeleteAll frees the records but leaves their pointers in the list, so the list must be cleared
// as well.
void MachineParameterFile::clearMachineParams()
{
    qDeleteAll(m_listParams);
    m_listParams.clear();
}

// Expects a bare file name such as "Par01.par", which is cut to "Par01". With a full path, a dot
// in a folder name would end the name too early.
quint8 MachineParameterFile::GetModuleFromFileName(QString fileName)
{
    return ParameterFileFormat::moduleOfBaseName(fileName.section(QLatin1Char('.'), 0, 0));
}

// ---- MachineParameterParser ------------------------------------------------------

MachineParameterParser::MachineParameterParser(QObject *parent)
    : QObject(parent)
{ }

MachineParameterParser::~MachineParameterParser() = default;

QStringList MachineParameterParser::GetAllMachineParameterFilesInDirectory(QString dir)
{
    return ParameterFileFormat::parameterFileNames(dir, QDir::Files | QDir::NoDotAndDotDot);
}

// Creates a new parser on each call, not a shared one. The application object becomes its parent
// and deletes it at the latest when it is destroyed itself.
MachineParameterParser *MachineParameterParser::GetInstance(QString dir)
{
    auto *parser = new MachineParameterParser(QCoreApplication::instance());
    parser->ReadAll(dir, true);
    return parser;
}

void MachineParameterParser::ReadAll(QString dir, bool withDescriptions)
{
    m_strLastDir = dir;
    // The old files go before the new ones are loaded, so file and record pointers taken from this
    // parser earlier must not be used after ReadAll.
    deleteFiles();
    const QDir folder(dir);
    for (const QString &name : GetAllMachineParameterFilesInDirectory(dir))
        m_listFiles.append(new MachineParameterFile(folder.filePath(name)));
    if (withDescriptions)
        ReadAndMapParameterDescriptions(MachineParamDescription::m_strCONFIG_PATH);
}

// Loads one file, or reloads it in its place in the list so that the order stays. Returns false
// only if the path does not exist; whether the content could be read is stored in the file object.
bool MachineParameterParser::Read(QString path, bool withDescriptions)
{
    if (!QFileInfo::exists(path))
        return false;
    auto *file = new MachineParameterFile(path);
    bool replaced = false;
    for (int i = 0; i < m_listFiles.size(); ++i) {
        // The paths are compared as text: the same file reached through a differently written path
        // is added a second time.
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
    // Maps the texts again for all loaded files, not just for this one.
    if (withDescriptions)
        ReadAndMapParameterDescriptions(MachineParamDescription::m_strCONFIG_PATH);
    return true;
}

// Writes only a file that is already loaded; an unknown path gives false.
bool MachineParameterParser::Write(QString path)
{
    MachineParameterFile *file = fileOf(path);
    return file ? file->Write() : false;
}

bool MachineParameterParser::WriteAll(QString dir)
{
    m_strLastDir = dir;
    bool allWritten = true;
    // Write stands left of the &&, so it runs for the remaining files even after one has failed.
    // The other way round, the first failure would skip them.
    for (MachineParameterFile *file : qAsConst(m_listFiles))
        allWritten = file->Write() && allWritten;
    return allWritten;
}

void MachineParameterParser::ReadAndMapParameterDescriptions(QString namesPath,
                                                             const QList<MachineParameterFile *> &files)
{
    if (!QFileInfo::exists(namesPath)) {
        bool written = false;
        // An exception while creating the file counts as a failed write. It is reported and goes
        // no further, so the parameters stay usable without descriptions.
        try {
            written = MachineParamDescription::CreateDefaultDummyDescriptionFile(namesPath);
        } catch (const std::exception &) {
            written = false;
        }
        if (!written)
            showError(tr("Erstellen der Datei <%1> fehlgeschlagen").arg(namesPath));
    }

    const QHash<QPair<QString, quint8>, QString> texts = MachineParamDescription::ReadDescriptionTexts(namesPath);
    // With no texts the records keep the descriptions they already have.
    if (texts.isEmpty())
        return;

    for (MachineParameterFile *file : files) {
        const QString base = baseNameOf(file->getFilePath());
        for (MachineParam *record : file->params()) {
            // Parameter 5 of ".../Par01.par" is looked up as "Par01" and 5, with upper and lower
            // case distinguished. A record without an entry keeps its description.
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
