/*
 * Converts between text lines and the fields of parameter records and names files, and finds and
 * reads the files themselves. Both parsers split at semicolons and return their default-filled
 * structure unless there are exactly three fields, so callers must look at wellFormed before using
 * the numbers.
 */
#include "hmi_commonsource/CommonCore/Common/parameterfileformat.h"

namespace ParameterFileFormat {

quint8 lowByte(const QString &field, const Options &options)
{
    bool ok = false;
    // Parsed as 16 bits, then cut to 8: "300" gives 300 - 256 = 44, while "70000" does not fit and
    // gives 0.
    const ushort number = (options.trimNumbers ? field.trimmed() : field).toUShort(&ok);
    return ok ? quint8(number) : quint8(0);
}

RecordFields parseRecord(const QString &line, const Options &options)
{
    RecordFields record;
    // Empty parts are kept, so "7;;1" is a valid record with an empty value. A semicolon inside
    // the value makes a fourth field and the line is rejected.
    const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (fields.size() != 3)
        return record;
    record.wellFormed = true;
    record.id = lowByte(fields.at(0), options);
    record.value = fields.at(1);
    record.state = lowByte(fields.at(2), options);
    return record;
}

QString formatRecord(quint8 id, const QString &value, quint8 state)
{
    return QStringLiteral("%1;%2;%3").arg(QString::number(id), value, QString::number(state));
}

DescriptionFields parseDescription(const QString &line, const Options &options)
{
    DescriptionFields description;
    const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (fields.size() != 3)
        return description;
    description.wellFormed = true;
    // Unlike a record's id, this one keeps its full range: "300" stays 300. Text that is no number
    // gives 0.
    description.id = (options.trimNumbers ? fields.at(0).trimmed() : fields.at(0)).toInt();
    description.fileNameWithoutExt = fields.at(1);
    description.description = fields.at(2);
    return description;
}

QString formatDescription(qint32 id, const QString &fileNameWithoutExt, const QString &description)
{
    return QStringLiteral("%1;%2;%3").arg(QString::number(id), fileNameWithoutExt, description);
}

QString parameterFileBaseName(int fileNumber)
{
    // Two is the minimum width: 3 gives "Par03", 300 gives "Par300".
    return QStringLiteral("Par%1").arg(fileNumber, 2, 10, QLatin1Char('0'));
}

QString defaultDescription(int fileNumber, int id)
{
    return QStringLiteral("Parameter %1.%2").arg(fileNumber, 2, 10, QLatin1Char('0')).arg(id, 2, 10, QLatin1Char('0'));
}

quint8 moduleOfBaseName(QString baseName)
{
    baseName.remove(QStringLiteral("Par"), Qt::CaseSensitive);
    bool ok = false;
    const ushort module = baseName.toUShort(&ok);
    return ok ? quint8(module) : quint8(0);
}

QStringList parameterFileNames(const QString &folder, QDir::Filters filters)
{
    const QDir dir(folder);
    // An empty name must be refused separately, since QDir takes it as the current folder.
    if (folder.isEmpty() || !dir.exists())
        return {};
    return dir.entryList({QStringLiteral("Par*.par")}, filters, QDir::Name | QDir::IgnoreCase);
}

QStringList readLines(const QString &path, Common::LineFile::ReadStatus *status,
                      const Common::LineFile::ReadOptions &options,
                      const std::function<void(const QString &, Common::LineFile::ReadStatus)> &readFailed)
{
    // The local status lets readFailed be told of a failure even when the caller passes no status
    // pointer.
    Common::LineFile::ReadStatus result = Common::LineFile::ReadStatus::Read;
    QStringList lines = Common::LineFile::readRecordLines(path, &result, options);
    if (status)
        *status = result;
    if (result != Common::LineFile::ReadStatus::Read && readFailed)
        readFailed(path, result);
    return lines;
}

} // namespace ParameterFileFormat
