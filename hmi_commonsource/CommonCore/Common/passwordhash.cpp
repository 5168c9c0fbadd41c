/*
 * Creates and checks stored password texts. Creation draws a salt, derives the key and writes both
 * as hex beside the iteration count. Checking parses such a text, derives a key from the entered
 * password with the stored salt and count, and compares the two. Since the count travels with each
 * text, texts made with different counts stay verifiable.
 */
#include "hmi_commonsource/CommonCore/Common/passwordhash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>
#include <QVector>

namespace Common {

namespace {

const char *const kMarker = "pbkdf2-sha256";

QByteArray derive(const QString &password, const QByteArray &salt, int iterations, int length)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              quint64(length));
}

bool isHex(const QString &text)
{
    // Checked up front because QByteArray::fromHex skips invalid characters instead of reporting
    // them. Two digits make a byte, hence the even length.
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}

} // namespace

QString PasswordHash::prefix()
{
    return QLatin1String(kMarker) + QLatin1Char('$');
}

bool PasswordHash::hasPrefix(const QString &stored)
{
    return stored.startsWith(prefix());
}

QString PasswordHash::hashText(const QString &password, const QByteArray &salt, int iterations)
{
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kMarker))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()),
             QString::fromLatin1(derive(password, salt, iterations, KeyLength).toHex()));
}

QString PasswordHash::hashText(const QString &password, int iterations)
{
    // The generator fills 32-bit words, so 16 salt bytes take 16 / 4 = 4 words.
    QVector<quint32> words(SaltLength / int(sizeof(quint32)));
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray salt(reinterpret_cast<const char *>(words.constData()), SaltLength);
    return hashText(password, salt, iterations);
}

bool PasswordHash::parse(const QString &stored, int *iterations, QByteArray *salt, QByteArray *digest)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // The marker holds no "$", so a valid text splits into exactly four parts.
    if (parts.size() != 4 || parts.at(0) != QLatin1String(kMarker))
        return false;
    bool ok = false;
    const int count = parts.at(1).toInt(&ok);
    // A shortened digest would let other passwords in as well.
    if (!ok || count < 1 || !isHex(parts.at(2)) || parts.at(3).size() != 2 * KeyLength || !isHex(parts.at(3)))
        return false;
    // Results are written only after all checks have passed, so a refused text leaves the caller's
    // variables untouched. Each pointer may be null.
    if (iterations)
        *iterations = count;
    if (salt)
        *salt = QByteArray::fromHex(parts.at(2).toLatin1());
    if (digest)
        *digest = QByteArray::fromHex(parts.at(3).toLatin1());
    return true;
}

bool PasswordHash::verify(const QString &password, const QString &stored)
{
    int iterations = 0;
    QByteArray salt;
    QByteArray expected;
    if (!parse(stored, &iterations, &salt, &expected))
        return false; // an unreadable text never lets anybody in
    // parse has fixed the digest at 64 hex digits, so 32 bytes are derived here.
    return equalInConstantTime(derive(password, salt, iterations, expected.size()), expected);
}

bool PasswordHash::equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differing bits of all bytes are gathered without an early exit, so the running time does not
    // show where the first difference lies. Only a difference in length returns at once.
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

} // namespace Common
