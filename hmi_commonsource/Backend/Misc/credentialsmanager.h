#pragma once

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QPair>
#include <QString>

namespace Installation {

// The integrity list of an enciphered package, "Credentials.cred": one line per
// regular file of the package folder (bare name, ";", the 16 bytes of its MD5
// digest as decimal numbers joined by ","), the marker line "QueltoKG Document"
// and the line "Version: " with the package version, enciphered with the XOR
// cipher of the zip library. The list is genuine when the marker was read.
class CredentialsManager
{
public:
    CredentialsManager() = default;

    // Deciphers and reads the list. Every read starts from an empty, invalid
    // object. True when the list could be deciphered and read; whether it is
    // genuine is isVaild().
    bool readCredentials(const QString &path);
    bool isVaild() const;
    // The package version, or "INVALID CREDENTIALS" when the list is not genuine.
    QString getVersion() const;
    // The MD5 digest of the file's content equals the one listed under its bare name.
    bool verifyFile(const QString &path) const;
    // Writes an enciphered list of the folder's regular files into the folder.
    bool createCredentials(const QString &folder, QString version);

    static QString listFileName() { return QStringLiteral("Credentials.cred"); }
    // The digests read, by bare file name.
    QHash<QString, QByteArray> listedDigests() const { return m_hashes; }

private:
    bool decryptCredentials(QString &path, const QDir &dir);
    bool encryptCredentials(const QString &path, const QDir &dir);
    bool read(const QString &path, bool &valid, QHash<QString, QByteArray> &table, QString &version);
    QPair<QString, QByteArray> interpretLine(const QString &line, bool &valid, QString &version) const;
    QByteArray stringToHash(const QString &text) const;
    QString hashToLine(const QString &path, bool &ok);
    bool writeCredentials(const QDir &dir, const QString &path, const QString &version);

    QHash<QString, QByteArray> m_hashes;
    bool m_valid = false;
    QString m_version;
    QString m_fileName = listFileName();
};

} // namespace Installation
