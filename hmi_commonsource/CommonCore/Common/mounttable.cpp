/*
 * Reads the kernel's mount table and judges from it whether a mount or umount run reached its
 * goal. Both verdicts look at the tool's result first and consult the table only when the run did
 * not succeed. The table is read anew on each query, so an answer reflects the moment of the call.
 */
#include "hmi_commonsource/CommonCore/Common/mounttable.h"

#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/tooloutput.h"

#include <QFile>

namespace Platform {

namespace {

QString withoutTrailingSlash(QString path)
{
    // The size check keeps the root folder "/" from shrinking to an empty string.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// A field of the mount table, with its octal escapes ("\040" for a blank) decoded.
QString unescapeMountField(const QString &field)
{
    // An escape is a backslash and three octal digits: "\040" is read in base 8 as 32, the blank.
    // A backslash without them is copied as it stands.
    QString out;
    for (int i = 0; i < field.size(); ++i) {
        if (field.at(i) == QLatin1Char('\\') && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field.at(i);
    }
    return out;
}

} // namespace

QList<MountEntry> mountTable()
{
    QList<MountEntry> entries;
    QFile file(panelPath(QStringLiteral("/proc/self/mounts")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // Splitting comes before decoding, because a blank inside a name is still "\040" here and
        // cannot be taken for a separator.
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2)
            continue;
        entries.append({unescapeMountField(QString::fromUtf8(fields.at(0))),
                        withoutTrailingSlash(unescapeMountField(QString::fromUtf8(fields.at(1))))});
    }
    return entries;
}

bool isMountedOn(const QString &device, const QString &folder)
{
    const QString target = withoutTrailingSlash(folder);
    for (const MountEntry &entry : mountTable())
        if (entry.device == device && entry.folder == target)
            return true;
    return false;
}

bool isMountPoint(const QString &folder)
{
    const QString target = withoutTrailingSlash(folder);
    for (const MountEntry &entry : mountTable())
        if (entry.folder == target)
            return true;
    return false;
}

MountVerdict mountVerdict(const ProcessResult &result, const QString &device, const QString &folder)
{
    // Checked before the exit code, so printed text outweighs even exit code 0.
    if (!HMI::decodeToolOutput(result.standardOutput).isEmpty())
        return MountVerdict::OutputPrinted;
    if (result.succeeded())
        return MountVerdict::Mounted;
    // A stick that is mounted there already counts as mounted.
    return isMountedOn(device, folder) ? MountVerdict::Mounted : MountVerdict::Failed;
}

bool unmountSucceeded(const ProcessResult &result, const QString &folder)
{
    return result.succeeded() || !isMountPoint(folder);
}

} // namespace Platform
