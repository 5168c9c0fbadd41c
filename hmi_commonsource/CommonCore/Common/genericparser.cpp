#include "genericparser.h"

#include "atomicfile.h"

#include <QDebug>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>

namespace Common {
namespace LineFile {

QStringList readRecordLines(const QString &path, ReadStatus *status)
{
    QStringList lines;
    if (status)
        *status = ReadStatus::Read;
    if (!QFileInfo::exists(path)) {
        if (status)
            *status = ReadStatus::Missing;
        return lines;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (status)
            *status = ReadStatus::OpenFailed;
        return lines;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QString line;
    while (in.readLineInto(&line)) {
        if (line.trimmed().isEmpty())
            continue;
        lines.append(line);
    }
    return lines;
}

bool writeRecordLinesQuietly(const QString &path, const QStringList &lines, int *error)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    errno = 0;
    if (QFileInfo(path).isDir())
        errno = EISDIR;
    else if (Platform::writeFileAtomic(path, bytes))
        return true;
    if (error)
        *error = errno;
    return false;
}

void DefaultLogPolicy::writeFailed(const QString &path, int error)
{
    qDebug().noquote() << QStringLiteral("Write_error: ") + path;
    qDebug().noquote() << QStringLiteral("%1 ;%2")
                              .arg(error != 0 ? qt_error_string(error) : QStringLiteral("Unknown error"))
                              .arg(int(QFileDevice::OpenError));
}

bool writeRecordLines(const QString &path, const QStringList &lines)
{
    int error = 0;
    if (writeRecordLinesQuietly(path, lines, &error))
        return true;
    DefaultLogPolicy::writeFailed(path, error);
    return false;
}

} // namespace LineFile
} // namespace Common
