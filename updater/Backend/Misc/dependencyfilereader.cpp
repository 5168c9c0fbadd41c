/*
 * Loads a two-section dependency table into two hashes and answers whether a software version fits
 * a machine type and a panel image. read() collects the lines of the file and has them walked
 * twice, once per section header, by forEachRow(), which hands the two fields of a row to a
 * callback that checks and stores them. The two check methods only consult these hashes, so read()
 * has to run first: with empty tables both accept any software version that is not empty.
 */
#include "updater/Backend/Misc/dependencyfilereader.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/versioninfo.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

namespace Version {

namespace {

const QString kMachineTypeHeader = QStringLiteral("MachineType");
const QString kImageHeader = QStringLiteral("Imageversion");

// A version of major, minor and third part at least.
bool hasThreeParts(const QString &text)
{
    return text.split(QLatin1Char('.')).size() >= 3;
}

// The two fields of the section rows that follow its header; lines outside the
// section, blank lines and lines without exactly two fields give nothing. Reading
// stops at the first row that accept() refuses.
template<typename Accept> void forEachRow(const QStringList &lines, const QString &header, Accept accept)
{
    // No line closes a section by itself; the rows of the other section end it by failing
    // accept(). After the machine-type row "12;4.6.1", an image row "4.6.1;2.0.0" stops the walk
    // because "4.6.1" is not an integer.
    bool open = false;
    for (const QString &line : lines) {
        if (line.contains(header)) {
            open = true;
            continue;
        }
        if (!open || line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() != 2)
            continue;
        if (!accept(fields.at(0), fields.at(1)))
            return;
    }
}

} // namespace

bool DependencyFileReader::read(const QString &path, bool removeFile)
{
    // Cleared before the open, so a second read never mixes the rows of two files.
    m_machineTypeVersions.clear();
    m_imageVersions.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcUpdater).noquote() << "file not found: " + path;
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    QStringList lines;
    while (!stream.atEnd())
        lines << stream.readLine();
    readMachineTypeSection(lines);
    readImageSection(lines);
    file.close();
    if (removeFile)
        file.remove();
    return true;
}

void DependencyFileReader::readMachineTypeSection(const QStringList &lines)
{
    forEachRow(lines, kMachineTypeHeader, [this](const QString &type, const QString &version) {
        bool ok = false;
        const qint32 number = type.toInt(&ok, 10);
        if (!ok || !hasThreeParts(version))
            return false;
        // A later row for the same machine type replaces the earlier one.
        m_machineTypeVersions.insert(number, version);
        return true;
    });
}

void DependencyFileReader::readImageSection(const QStringList &lines)
{
    forEachRow(lines, kImageHeader, [this](const QString &software, const QString &image) {
        if (!hasThreeParts(software) || !hasThreeParts(image))
            return false;
        m_imageVersions.insert(software, image);
        return true;
    });
}

bool DependencyFileReader::hasVaildImage(const QString &imageVersion, const QString &softwareVersion,
                                         QString *requiredVersion) const
{
    if (softwareVersion.isEmpty())
        return false;
    // The lookup is an exact text match, so the "V" has to go first: "V4.6.1" looks for the row
    // "4.6.1".
    QString key = softwareVersion;
    key.remove(QLatin1Char('V'), Qt::CaseSensitive);
    const auto it = m_imageVersions.constFind(key);
    if (it == m_imageVersions.constEnd())
        return true;
    // Compared as VersionInfo and not as text, where "4.10.0" would sort below "4.9.0". An image
    // equal to the minimum passes.
    const VersionInfo image(imageVersion, nullptr);
    const VersionInfo minimum(it.value(), nullptr);
    if (image < minimum) {
        if (requiredVersion)
            *requiredVersion = QStringLiteral("V") + minimum.toString();
        return false;
    }
    return true;
}

bool DependencyFileReader::hasVaildMachineType(MachineType::MachineTypeNumber machineType,
                                               const QString &softwareVersion, QString *lastValidVersion) const
{
    if (softwareVersion.isEmpty())
        return false;
    // The enum value itself is the key, so it must equal the number written in the file.
    const auto it = m_machineTypeVersions.constFind(qint32(machineType));
    if (it == m_machineTypeVersions.constEnd())
        return true;
    const VersionInfo software(softwareVersion, nullptr);
    const VersionInfo lastValid(it.value(), nullptr);
    if (software > lastValid) {
        if (lastValidVersion)
            *lastValidVersion = QStringLiteral("V") + lastValid.toString();
        return false;
    }
    return true;
}

} // namespace Version
