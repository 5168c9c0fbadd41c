/*
 * Turns a password into compressed bytes and back, and those bytes into dotted decimal text and
 * back. setPassword puts the two phrases around the password and compresses the result;
 * getPassword undoes both steps. setEncryptedPassword and getEncryptedPassword only convert
 * between bytes and text, so a job file can be loaded and saved without decompressing anything.
 * The phrases are static and shared by all objects, so setPhrases has to run before setPassword or
 * getPassword.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Storage/encryptedpassword.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QDebug>
#include <QStringList>

namespace Encryption {

namespace {
// The largest uncompressed form that is read: phrases and password together.
constexpr quint32 kMaxPlainBytes = 64 * 1024;
} // namespace

const QChar EncryptedPassword::m_seperator = QLatin1Char('.');

// Empty until the program hands over its settings.
QString EncryptedPassword::password_internal::prependString;
QString EncryptedPassword::password_internal::appendString;

QString EncryptedPassword::password_internal::byteArrayToString(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    QString text;
    text.reserve(bytes.size() * 4);
    for (const char byte : bytes) {
        // The cast to uchar keeps bytes above 127 from turning negative where char is signed: the
        // bytes 0, 12 and 255 become "0.12.255".
        text += QString::number(uchar(byte));
        text += m_seperator;
    }
    text.chop(1);
    return text;
}

QByteArray EncryptedPassword::password_internal::stringToByteArray(const QString &text)
{
    // Splitting an empty text would give one empty part, which would be logged as an unreadable
    // number.
    if (text.isEmpty())
        return QByteArray();
    QByteArray bytes;
    const QStringList parts = text.split(m_seperator);
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        // An unreadable part is logged and left out, and the rest still follows: "7.x.9" gives the
        // two bytes 7 and 9.
        if (!ok) {
            qCCritical(lcFileTransfer) << "Failed to read value as integer" << part;
            continue;
        }
        // Only the low eight bits are kept: 256 becomes 0 and -1 becomes 255.
        bytes.append(char(uchar(unsigned(value) & 0xffu)));
    }
    return bytes;
}

EncryptedPassword::EncryptedPassword()
    : m_internal(new password_internal)
{ }

EncryptedPassword::EncryptedPassword(const QString &password)
    : EncryptedPassword()
{
    setPassword(password);
}

EncryptedPassword::EncryptedPassword(const EncryptedPassword &other)
    : EncryptedPassword()
{
    *this = other;
}

EncryptedPassword::~EncryptedPassword() = default;

EncryptedPassword &EncryptedPassword::operator=(const EncryptedPassword &other)
{
    if (this == &other)
        return *this;
    if (!other.m_internal) {
        m_internal.reset();
        return *this;
    }
    if (!m_internal)
        m_internal.reset(new password_internal);
    m_internal->bytes = other.m_internal->bytes;
    m_internal->compressionLevel = other.m_internal->compressionLevel;
    return *this;
}

bool EncryptedPassword::operator==(const EncryptedPassword &other) const
{
    if (!m_internal || !other.m_internal)
        return !m_internal && !other.m_internal;
    // Compares the compressed bytes, not the passwords: the same password stored with other
    // phrases counts as different.
    return m_internal->bytes == other.m_internal->bytes;
}

bool EncryptedPassword::operator!=(const EncryptedPassword &other) const
{
    return !(*this == other);
}

void EncryptedPassword::setPassword(const QString &password)
{
    if (!m_internal)
        m_internal.reset(new password_internal);
    // No password is stored as no bytes rather than as two compressed phrases, so its text form is
    // empty as well.
    if (password.isEmpty()) {
        m_internal->bytes = QByteArray();
        return;
    }
    const QByteArray plain = (password_internal::prependString + password + password_internal::appendString).toUtf8();
    m_internal->bytes = qCompress(plain, m_internal->compressionLevel);
}

QString EncryptedPassword::getPassword() const
{
    if (!m_internal || m_internal->bytes.isEmpty())
        return QString();
    // qUncompress reserves the length that the first four bytes claim; bytes from a
    // job file could claim gigabytes. No password comes near the limit.
    const QByteArray &bytes = m_internal->bytes;
    if (bytes.size() >= 4) {
        // The length stands in front with its highest byte first: 0, 0, 1, 44 means 300. The limit
        // itself passes: 0, 1, 0, 0 is 65536 and is read, 0, 1, 0, 1 is refused.
        const quint32 claimed = (quint32(uchar(bytes.at(0))) << 24) | (quint32(uchar(bytes.at(1))) << 16)
            | (quint32(uchar(bytes.at(2))) << 8) | quint32(uchar(bytes.at(3)));
        if (claimed > kMaxPlainBytes) {
            qCWarning(lcFileTransfer) << "Stored password too long:" << claimed << "bytes";
            return QString();
        }
    }
    const QByteArray plain = qUncompress(bytes);
    const int end = plain.indexOf('\0');
    QString text = QString::fromUtf8(plain.constData(), end < 0 ? plain.size() : end);
    if (!password_internal::prependString.isEmpty())
        text.remove(password_internal::prependString, Qt::CaseSensitive);
    if (!password_internal::appendString.isEmpty())
        text.remove(password_internal::appendString, Qt::CaseSensitive);
    return text;
}

bool EncryptedPassword::passwordValid(const QString &password) const
{
    return password == getPassword();
}

void EncryptedPassword::setEncryptedPassword(const QString &text)
{
    if (!m_internal)
        m_internal.reset(new password_internal);
    // Bytes that can't be decompressed are not noticed here; getPassword then returns an empty
    // text.
    m_internal->bytes = password_internal::stringToByteArray(text);
}

QString EncryptedPassword::getEncryptedPassword() const
{
    if (!m_internal)
        return QString();
    return password_internal::byteArrayToString(m_internal->bytes);
}

void EncryptedPassword::setPhrases(const QString &prefix, const QString &suffix)
{
    password_internal::prependString = prefix;
    password_internal::appendString = suffix;
}

} // namespace Encryption
