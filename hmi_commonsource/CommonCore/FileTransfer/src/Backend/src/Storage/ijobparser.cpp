/*
 * Reads and writes the JSON job file, which holds one section of upload settings for machine data
 * and one for backup. Reading goes from parse through readJson to parseJsonDataToContent, which
 * finds a section and lets parseJsonObject hand each entry to the method for its JSON type.
 * Writing checks the new settings, reads the file again to keep the other section, and then
 * replaces the whole file. Both directions take their names from the same two maps, so what write
 * stores is what parse looks for.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Storage/ijobparser.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/atomicfile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMetaEnum>

#include <climits>
#include <cmath>

namespace FileTransfer {

namespace {

// The job file holds the SFTP password: readable by the panel user only.
constexpr unsigned kJobFileMode = 0600;

// A value without a key gives an empty text, because valueToKey returns null for it.
QString enumKey(const QMetaEnum &metaEnum, int value)
{
    const char *key = metaEnum.valueToKey(value);
    return key ? QString::fromLatin1(key) : QString();
}

// Returns -1 for an empty or unknown key. The ok flag tells a failed lookup apart from a key whose
// value really is -1. Callers cast the result to their enum without testing it.
int enumValue(const QMetaEnum &metaEnum, const QString &key)
{
    if (key.isEmpty())
        return -1;
    bool ok = false;
    const int value = metaEnum.keyToValue(key.toLatin1().constData(), &ok);
    return ok ? value : -1;
}

} // namespace

IJobParser::IJobParser(QObject *parent)
    : QObject(parent)
{ }

IJobParser::~IJobParser() = default;

// Names of the two top-level sections. A type that is not listed here looks up as an empty text,
// which parseJsonDataToContent and write both test for and refuse.
const QMap<UploadType, QString> JsonJobFileParser::m_jsonFileObjects {
    {UploadType::MachineData, QStringLiteral("MachineData")},
    {UploadType::Backup, QStringLiteral("Backup")},
};

// Used in both directions: writing looks up the name by entry, reading searches the names to find
// the entry. The spelling is part of the file format: after a change here, entries in existing
// files would be skipped as unknown and their fields would keep their defaults.
const QMap<JsonJobFileParser::JsonFileEntryType, QString> JsonJobFileParser::m_jsonFileEntries {
    {AutomaticUpload, QStringLiteral("automaticUploadEnabled")},
    {LastUploadTime, QStringLiteral("lastUploadedDateTime")},
    {UserComment, QStringLiteral("userComment")},
    {RemoteUrl, QStringLiteral("sftpUrl")},
    {RemotePort, QStringLiteral("sftpPort")},
    {RemotePath, QStringLiteral("sftpPath")},
    {UserName, QStringLiteral("sftpUser")},
    {Password, QStringLiteral("sftpPassword")},
    {IntervalValue, QStringLiteral("pushDataIntervallValue_Seconds")},
    {IntervalUnit, QStringLiteral("pushDataIntervallUnit")},
    {UploadData, QStringLiteral("data")},
};

// The one date format serves both reading and writing, so the two stay in step. Qt::ISODate
// carries whole seconds; milliseconds are lost in the file.
JsonJobFileParser::JsonJobFileParser(QString filePath)
    : m_filePath(std::move(filePath))
    , m_dateFormat(Qt::ISODate)
    , m_textCodec(QStringLiteral("UTF-8"))
{ }

JsonJobFileParser::~JsonJobFileParser() = default;

// Touches no file; the next parse or write uses the new path.
void JsonJobFileParser::setFilePath(const QString &filePath)
{
    m_filePath = filePath;
}

// Gives the machine data first, then the backup. ok may be null and becomes true only if both
// sections were read. If the machine data fails, the backup is not tried and the list is empty; if
// only the backup fails, the list holds the machine data alone and ok stays false. A caller that
// needs both has to look at ok, not at whether the list is empty.
QList<FileTransferConfig> JsonJobFileParser::parse(bool *ok) const
{
    if (ok)
        *ok = false;
    QList<FileTransferConfig> result;
    if (m_filePath.isEmpty()) {
        qCCritical(lcFileTransfer) << "No file path set.";
        return result;
    }
    QByteArray data;
    if (!readJson(data, m_filePath))
        return result;

    FileTransferConfig machineData;
    if (!parseJsonDataToContent(data, machineData, UploadType::MachineData))
        return result;
    result.append(machineData);

    FileTransferConfig backup;
    if (parseJsonDataToContent(data, backup, UploadType::Backup)) {
        result.append(backup);
        if (ok)
            *ok = true;
        qCInfo(lcFileTransfer) << "SFTP configuration read from:" << m_filePath;
    }
    return result;
}

bool JsonJobFileParser::readJson(QByteArray &data, const QString &path) const
{
    const QFileInfo info(path);
    if (!info.exists()) {
        qCCritical(lcFileTransfer) << "File not found:" << path;
        return false;
    }
    // Refuses a large file before any of it is loaded into memory.
    if (info.size() > maxFileSize) {
        qCCritical(lcFileTransfer) << "File size too big:" << info.size() << "bytes /" << maxFileSize << "bytes.";
        return false;
    }
    QFile file(path);
    // exists() is true for a directory as well, so that case is tested separately. With the Text
    // flag, line ends written as CR LF arrive as LF.
    if (info.isDir() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCCritical(lcFileTransfer) << "Can't open file for reading:" << path;
        return false;
    }
    // Read at most one byte beyond the limit: a file that grew since the check is
    // refused as well.
    data = file.read(maxFileSize + 1);
    file.close();
    if (data.size() > maxFileSize) {
        qCCritical(lcFileTransfer) << "File size too big:" << data.size() << "bytes /" << maxFileSize << "bytes.";
        data.clear();
        return false;
    }
    return true;
}

// Parses the whole data on each call, so parse does this once per section. When it returns false,
// content may already be partly filled and should be dropped, as parse does.
bool JsonJobFileParser::parseJsonDataToContent(const QByteArray &data, FileTransferConfig &content,
                                               UploadType uploadType) const
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        qCCritical(lcFileTransfer) << "Could not parse raw data to JSON, error:" << int(error.error)
                                   << error.errorString();
        return false;
    }
    // A document without members, such as {}, is valid JSON but ends here.
    if (document.isEmpty() || document.isNull()) {
        qCCritical(lcFileTransfer) << "Invalid json document parsed:" << document;
        return false;
    }
    if (document.isArray()) {
        parseJsonArray();
        return false;
    }
    const QString objectName = m_jsonFileObjects.value(uploadType);
    const QJsonObject root = document.object();
    if (objectName.isEmpty() || !root.contains(objectName)) {
        qCCritical(lcFileTransfer) << "JSON object not found:" << objectName;
        return false;
    }
    return parseJsonObject(root.value(objectName).toObject(), uploadType, content);
}

// Picks the handler by the JSON type of the value first; the handler then checks that the entry
// may have that type. For example, "sftpPort": "22" goes to parseStringEntry, which has no case
// for the port, so the section is rejected. Entries that are absent cause no failure: their fields
// keep what content held before.
bool JsonJobFileParser::parseJsonObject(const QJsonObject &jsonObject, const UploadType &uploadType,
                                        FileTransferConfig &content) const
{
    // Handlers only ever set this to false. The loop goes on after a failure, so one run logs
    // every bad entry of the section.
    bool success = true;
    // QJsonObject keeps its members sorted by name.
    for (auto it = jsonObject.constBegin(); it != jsonObject.constEnd(); ++it) {
        const QString name = it.key();
        // A QMap iterator gives the value when dereferenced, so this searches the names;
        // found.key() then yields the entry.
        const auto found = std::find(m_jsonFileEntries.cbegin(), m_jsonFileEntries.cend(), name);
        if (found == m_jsonFileEntries.cend()) {
            // Written by something else: skipped, it changes nothing.
            qCWarning(lcFileTransfer) << "Unknown entry:" << name;
            continue;
        }
        const JsonFileEntryType entryType = found.key();
        const QJsonValue value = it.value();
        switch (value.type()) {
        case QJsonValue::Bool:
            parseBooleanEntry(value, entryType, content, success);
            break;
        case QJsonValue::Double:
            parseDoubleEntry(value, entryType, content, success);
            break;
        case QJsonValue::String:
            parseStringEntry(value, entryType, content, success);
            break;
        case QJsonValue::Array:
            parseArrayEntry(value, entryType, content, success);
            break;
        // Null and nested objects end here and fail the section.
        default:
            qCCritical(lcFileTransfer) << "Unexpected datatype" << int(value.type()) << "at entry" << int(entryType);
            success = false;
            break;
        }
    }
    // The type comes from the section that was asked for, not from an entry in the file. write
    // relies on it to tell the sections apart.
    content.uploadType = uploadType;
    return success;
}

void JsonJobFileParser::parseJsonArray() const
{
    qCWarning(lcFileTransfer) << "Implementation needed (reading json array)";
}

// The number at the end of the message is the JSON type: 1 to 4 for bool, number, string and array
// in these handlers.
void JsonJobFileParser::parseBooleanEntry(const QJsonValue &value, JsonFileEntryType entryType,
                                          FileTransferConfig &content, bool &success) const
{
    if (entryType == AutomaticUpload) {
        content.automaticUpload = value.toBool();
        return;
    }
    qCCritical(lcFileTransfer) << "Unexpected entry" << int(entryType) << "for datatype:" << 1;
    success = false;
}

void JsonJobFileParser::parseDoubleEntry(const QJsonValue &value, JsonFileEntryType entryType,
                                         FileTransferConfig &content, bool &success) const
{
    const double number = value.toDouble();
    switch (entryType) {
    case RemotePort: {
        // Converting a double outside the range of int is undefined behaviour, so the range is
        // tested before the cast. 22.9 becomes 22; 3000000000 is skipped with a warning, and the
        // section still counts as read.
        const double whole = std::trunc(number);
        if (!(whole >= double(INT_MIN) && whole <= double(INT_MAX))) {
            qCWarning(lcFileTransfer) << "Value out of range:" << m_jsonFileEntries.value(entryType) << number;
            return; // the port keeps its default
        }
        content.port = int(whole);
        return;
    }
    // The number is in seconds whatever unit the file names. The unit fills a separate field,
    // shownUnit, so it doesn't matter which of the two entries comes first.
    case IntervalValue:
        content.uploadInterval.setValue(number, Units::TimeUnit::Seconds);
        return;
    default:
        break;
    }
    qCCritical(lcFileTransfer) << "Unexpected entry" << int(entryType) << "for datatype:" << 2;
    success = false;
}

void JsonJobFileParser::parseStringEntry(const QJsonValue &value, JsonFileEntryType entryType,
                                         FileTransferConfig &content, bool &success) const
{
    const QString text = value.toString();
    switch (entryType) {
    // A text that is no ISO date gives an invalid QDateTime and does not fail the section.
    case LastUploadTime:
        content.lastUploaded = QDateTime::fromString(text, m_dateFormat);
        return;
    case UserComment:
        content.userComment = text;
        return;
    case RemoteUrl:
        content.remoteUrl = text;
        return;
    case RemotePath:
        content.remotePath = text;
        return;
    case UserName:
        content.userName = text;
        return;
    // The entry holds the text form, so it is handed over as it is; setPassword would wrap and
    // compress it a second time.
    case Password:
        content.password.setEncryptedPassword(text);
        return;
    // An unknown unit name is stored as -1 and does not fail the section here; isValidContent
    // looks at the unit only when settings are written.
    case IntervalUnit:
        content.shownUnit = static_cast<Units::TimeUnit>(enumValue(QMetaEnum::fromType<Units::Time::TimeUnit>(), text));
        return;
    default:
        break;
    }
    qCCritical(lcFileTransfer) << "Unexpected entry" << int(entryType) << "for datatype:" << 3;
    success = false;
}

void JsonJobFileParser::parseArrayEntry(const QJsonValue &value, JsonFileEntryType entryType,
                                        FileTransferConfig &content, bool &success) const
{
    if (entryType != UploadData) {
        qCCritical(lcFileTransfer) << "Unexpected entry" << int(entryType) << "for datatype:" << 4;
        success = false;
        return;
    }
    const QMetaEnum contents = QMetaEnum::fromType<UploadContent>();
    QList<UploadContent> list;
    const QJsonArray array = value.toArray();
    // Elements that are not strings are left out. A string that names no known content is kept as
    // -1. An empty array is accepted and gives an empty list.
    for (const QJsonValue &element : array) {
        if (element.isString())
            list.append(static_cast<UploadContent>(enumValue(contents, element.toString())));
    }
    content.uploadData = list;
}

// Asked by write only, so parse can return settings that would not pass here. A unit has to be
// set, and the interval has to round to at least one millisecond: 0.4 ms becomes 0 and is refused,
// 0.5 ms becomes 1 and is accepted.
bool JsonJobFileParser::isValidContent(const FileTransferConfig &content) const
{
    if (content.shownUnit == Units::TimeUnit::Undefined)
        return false;
    const double milliseconds = std::round(content.uploadInterval.getValue(Units::TimeUnit::Milliseconds));
    // An interval beyond a 32-bit count of milliseconds is accepted as it is.
    if (std::fabs(milliseconds) > double(INT_MAX))
        return true;
    return milliseconds > 0;
}

// Writes every entry of m_jsonFileEntries, so a new entry needs a line here as well as a case in
// the handler for its type. The upload type is not among them: the name of the section carries it.
void JsonJobFileParser::contentToJsonObject(const FileTransferConfig &content, QJsonObject &jsonObject) const
{
    const QMetaEnum units = QMetaEnum::fromType<Units::Time::TimeUnit>();
    const QMetaEnum contents = QMetaEnum::fromType<UploadContent>();
    QJsonArray data;
    for (const UploadContent item : content.uploadData)
        data.append(enumKey(contents, int(item)));

    jsonObject.insert(m_jsonFileEntries.value(AutomaticUpload), content.automaticUpload);
    jsonObject.insert(m_jsonFileEntries.value(LastUploadTime), content.lastUploaded.toString(m_dateFormat));
    jsonObject.insert(m_jsonFileEntries.value(UserComment), content.userComment);
    jsonObject.insert(m_jsonFileEntries.value(RemoteUrl), content.remoteUrl);
    jsonObject.insert(m_jsonFileEntries.value(RemotePort), content.port);
    jsonObject.insert(m_jsonFileEntries.value(RemotePath), content.remotePath);
    jsonObject.insert(m_jsonFileEntries.value(UserName), content.userName);
    // Gives the stored bytes as text without decompressing them, so a password that was read from
    // the file goes back unchanged.
    jsonObject.insert(m_jsonFileEntries.value(Password), content.password.getEncryptedPassword());
    // Stored in whole seconds to match the entry's name: an interval of 1.5 minutes is written as
    // 90, and 90.4 seconds as 90.
    jsonObject.insert(m_jsonFileEntries.value(IntervalValue),
                      std::round(content.uploadInterval.getValue(Units::TimeUnit::Seconds)));
    jsonObject.insert(m_jsonFileEntries.value(IntervalUnit), enumKey(units, int(content.shownUnit)));
    jsonObject.insert(m_jsonFileEntries.value(UploadData), data);
}

// Replaces the section of content's type and carries the other one over from the file. Both checks
// come before the file is touched, so refused settings leave it as it was.
bool JsonJobFileParser::write(const FileTransferConfig &content)
{
    const QString objectName = m_jsonFileObjects.value(content.uploadType);
    if (objectName.isEmpty()) {
        qCCritical(lcFileTransfer) << "No object name found for upload type:" << content.uploadType;
        return false;
    }
    if (!isValidContent(content)) {
        qCCritical(lcFileTransfer) << "Couldn't save invalid entity." << content.uploadType;
        return false;
    }

    bool readOk = false;
    const QList<FileTransferConfig> existing = parse(&readOk);
    // A failed read does not stop the save, so the file need not exist beforehand. A section that
    // parse did not return is written with the defaults of FileTransferConfig.
    if (!readOk)
        qCWarning(lcFileTransfer) << "Couldn't read existing files while parsing.";

    FileTransferConfig machineData;
    FileTransferConfig backup;
    for (const FileTransferConfig &entity : existing) {
        // The stored settings of this type are about to be replaced by content.
        if (entity.uploadType == content.uploadType)
            continue;
        if (entity.uploadType == UploadType::MachineData)
            machineData = entity;
        else if (entity.uploadType == UploadType::Backup)
            backup = entity;
    }
    // The else branch can only mean the backup, because the name lookup above has already refused
    // types outside m_jsonFileObjects. A third type in that map would need its own branch here and
    // its own section below.
    if (content.uploadType == UploadType::MachineData)
        machineData = content;
    else
        backup = content;

    QJsonObject machineDataObject;
    QJsonObject backupObject;
    contentToJsonObject(machineData, machineDataObject);
    contentToJsonObject(backup, backupObject);
    // Both sections are always written, since parse reports success only when it finds both.
    QJsonObject root;
    root.insert(m_jsonFileObjects.value(UploadType::MachineData), machineDataObject);
    root.insert(m_jsonFileObjects.value(UploadType::Backup), backupObject);

    // QJsonDocument writes UTF-8 without a byte-order mark, the codec of m_textCodec.
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    if (!Platform::writeFileAtomic(m_filePath, bytes, kJobFileMode)) {
        qCCritical(lcFileTransfer) << "Can't open file for writing:" << m_filePath;
        return false;
    }
    qCInfo(lcFileTransfer) << "SFTP configuration saved to:" << m_filePath;
    return true;
}

} // namespace FileTransfer
