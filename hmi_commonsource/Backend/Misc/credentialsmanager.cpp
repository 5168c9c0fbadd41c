/*
 * Builds and checks a package's integrity list. createCredentials() hashes a folder's files into a
 * plain list in a private work folder and enciphers it into the package folder. readCredentials()
 * goes the other way: it deciphers into a work folder and parses line by line into the digest
 * table, the valid flag and the version. verifyFile(), isVaild() and getVersion() only look at
 * that state, so a successful read has to come first.
 */
#include "hmi_commonsource/Backend/Misc/credentialsmanager.h"

#include "updater/ZipLib/ZipLibLibary/encryption.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

namespace Installation {

namespace {

const QString kMarker = QStringLiteral("QueltoKG Document");
const QString kVersionTag = QStringLiteral("Version: ");

// The MD5 digest of a file's content, read in chunks; empty when it cannot be opened.
QByteArray fileDigest(const QString &path, bool &ok)
{
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    if (!ok)
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    // An empty file still has a digest and sets ok, so callers must test ok to tell a read failure
    // from a result.
    ok = hash.addData(&file);
    return ok ? hash.result() : QByteArray();
}

// A private working folder (mode 0700) below the temp folder, removed with the object.
struct WorkFolder
{
    QTemporaryDir dir {QDir::tempPath() + QStringLiteral("/credentials-XXXXXX")};
};

} // namespace

bool CredentialsManager::readCredentials(const QString &path)
{
    // Clearing comes before anything that can fail, so a failed read can't leave the digests or
    // version of an earlier list behind.
    m_hashes.clear();
    m_valid = false;
    m_version.clear();

    WorkFolder work;
    if (!work.dir.isValid())
        return false;
    const QString workingFolder = work.dir.path() + QStringLiteral("/temporary");
    if (!QDir().mkpath(workingFolder))
        return false;
    QString copy = path;
    // The call changes copy from the enciphered source to the deciphered file, so the read and the
    // removal below never touch the caller's file.
    if (!decryptCredentials(copy, QDir(workingFolder)))
        return false;
    const bool result = read(copy, m_valid, m_hashes, m_version);
    QFile::remove(copy);
    return result;
}

bool CredentialsManager::isVaild() const
{
    return m_valid;
}

QString CredentialsManager::getVersion() const
{
    return m_valid ? m_version : QStringLiteral("INVALID CREDENTIALS");
}

bool CredentialsManager::verifyFile(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // Lookup is by bare name, so the folder of the checked file plays no part; a file that isn't
    // listed fails.
    const auto listed = m_hashes.constFind(info.fileName());
    if (listed == m_hashes.constEnd())
        return false;
    bool ok = false;
    const QByteArray digest = fileDigest(path, ok);
    return ok && digest == listed.value();
}

bool CredentialsManager::createCredentials(const QString &folder, QString version)
{
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir())
        return false;
    const QString existing = dir.absoluteFilePath(m_fileName);
    // The old list has to go before the folder is scanned, or it would be hashed and listed as one
    // of the package files.
    if (QFileInfo::exists(existing) && !QFile::remove(existing))
        return false;

    // The plain list is written outside the folder, in a private temporary folder.
    WorkFolder work;
    if (!work.dir.isValid())
        return false;
    const QString plain = work.dir.path() + QLatin1Char('/') + m_fileName;
    if (!writeCredentials(dir, plain, version))
        return false;
    return encryptCredentials(plain, dir);
}

bool CredentialsManager::decryptCredentials(QString &path, const QDir &dir)
{
    const QString target = dir.absoluteFilePath(QFileInfo(path).fileName());
    const bool result = Encryption::decryptFile(path, target, Encryption::XOR);
    // The path is switched to the target even when deciphering failed; the caller must check the
    // result before using it.
    path = target;
    return result;
}

bool CredentialsManager::encryptCredentials(const QString &path, const QDir &dir)
{
    // The bare name is kept, so the enciphered list lands in the folder under m_fileName.
    const QString target = dir.absoluteFilePath(QFileInfo(path).fileName());
    const bool result = Encryption::encryptFile(path, target, Encryption::XOR);
    // The plain text is removed whether or not enciphering worked.
    QFile::remove(path);
    return result;
}

bool CredentialsManager::read(const QString &path, bool &valid, QHash<QString, QByteArray> &table, QString &version)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    table.clear();
    QString line;
    while (stream.readLineInto(&line)) {
        const QPair<QString, QByteArray> entry = interpretLine(line, valid, version);
        // An empty name means the line held no entry. A name listed twice keeps its last digest.
        if (!entry.first.isEmpty())
            table.insert(entry.first, entry.second);
    }
    return true;
}

QPair<QString, QByteArray> CredentialsManager::interpretLine(const QString &line, bool &valid, QString &version) const
{
    if (line == kMarker) {
        valid = true;
        return {};
    }
    if (line.contains(kVersionTag)) {
        version = line.split(QLatin1Char(' '), Qt::KeepEmptyParts).last();
        return {};
    }
    const QStringList parts = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    // Lines without exactly one semicolon, blank ones included, are skipped and don't fail the
    // read.
    if (parts.size() != 2)
        return {};
    return {parts.at(0), stringToHash(parts.at(1))};
}

QByteArray CredentialsManager::stringToHash(const QString &text) const
{
    QByteArray bytes;
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        // An unreadable number becomes a zero byte, so later bytes keep their position. "212,29"
        // gives the bytes 0xD4 0x1D.
        bytes.append(static_cast<char>(ok ? (value & 0xff) : 0));
    }
    return bytes;
}

QString CredentialsManager::hashToLine(const QString &path, bool &ok)
{
    const QByteArray digest = fileDigest(path, ok);
    QStringList numbers;
    for (const char byte : digest)
        numbers << QString::number(static_cast<unsigned char>(byte));
    return numbers.join(QLatin1Char(','));
}

bool CredentialsManager::writeCredentials(const QDir &dir, const QString &path, const QString &version)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    // Subfolders and hidden files don't pass this filter and get no line.
    const QStringList entries = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &entry : entries) {
        const QString entryPath = dir.absoluteFilePath(entry);
        if (!QFileInfo(entryPath).isFile())
            continue;
        bool ok = false;
        const QString digest = hashToLine(entryPath, ok);
        // One unreadable file gives up the whole list, so a partial list is never enciphered.
        if (!ok) {
            file.close();
            file.remove();
            return false;
        }
        out << entry << ';' << digest << '\n';
    }
    // The marker follows the entries, so a list cut off before it reads as not genuine.
    out << kMarker << '\n' << kVersionTag << version;
    out.flush();
    // Writes are buffered twice, in the stream and in the file; only after both flushes do the
    // status checks cover all the data.
    const bool written = out.status() == QTextStream::Ok && file.flush() && file.error() == QFileDevice::NoError;
    file.close();
    if (!written) {
        file.remove();
        return false;
    }
    return true;
}

} // namespace Installation
