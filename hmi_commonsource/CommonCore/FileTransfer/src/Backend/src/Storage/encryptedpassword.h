#pragma once

#include <QByteArray>
#include <QChar>
#include <QMetaType>
#include <QScopedPointer>
#include <QString>

namespace Encryption {

// The SFTP password of an upload target in its stored form: the password between two
// phrases, UTF-8 encoded and compressed with qCompress. The job file holds the
// compressed bytes as decimal numbers joined by "." (the text form). The form hides
// the password from casual reading; it uses no key.
//
// The two phrases come from the program's settings (setPhrases) and must be the same
// wherever the same job files are read: other phrases read every stored password
// wrongly. Set them once at start-up, before any password is made or read.
// Copied deeply; a moved-from password must stay a usable one, so a move is a copy.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class EncryptedPassword
{
public:
    EncryptedPassword();
    explicit EncryptedPassword(const QString &password);
    EncryptedPassword(const EncryptedPassword &other);
    ~EncryptedPassword();

    EncryptedPassword &operator=(const EncryptedPassword &other);
    bool operator==(const EncryptedPassword &other) const;
    bool operator!=(const EncryptedPassword &other) const;

    void setPassword(const QString &password);
    QString getPassword() const;
    bool passwordValid(const QString &password) const;

    void setEncryptedPassword(const QString &text);
    QString getEncryptedPassword() const;

    // The phrases around every password (the settings "FileTransfer/PasswordPrefix"
    // and "FileTransfer/PasswordSuffix").
    static void setPhrases(const QString &prefix, const QString &suffix);

    static const QChar m_seperator;

    struct password_internal;

private:
    QScopedPointer<password_internal> m_internal;
};

struct EncryptedPassword::password_internal
{
    QByteArray bytes; // the compressed form; null when no password is set
    int compressionLevel = 9;

    static QString prependString;
    static QString appendString;

    static QString byteArrayToString(const QByteArray &bytes);
    static QByteArray stringToByteArray(const QString &text);
};

} // namespace Encryption

Q_DECLARE_METATYPE(Encryption::EncryptedPassword)
