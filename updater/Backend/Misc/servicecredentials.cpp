/*
 * Checks typed service secrets against salted digests. A table gives each secret its settings key
 * and a built-in digest; matches() asks the settings for the stored text with that digest as the
 * default, derives a key from the typed text with the stored salt and iteration count, and
 * compares the two. digestForStorage() writes the same four fields that matches() splits, so both
 * must change together.
 */
#include "servicecredentials.h"

#include "updatersettings.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QStringList>

namespace Config {

namespace {

struct SecretSetting
{
    const char *key;
    const char *shippedDigest;
};

// The enum value is the index, so the entries must stand in the order of Secret, and a new secret
// needs its entry at the same place.
const SecretSetting &setting(ServiceCredentials::Secret secret)
{
    static const SecretSetting settings[] = {
        {"Login/ServicePassword",
         "pbkdf2-sha256$10000$c42900f1a7b59c21a3f9052b1c6ee61e$"
         "4e82734c54404d9dadc7a023c6f8b544806615e9392156aceb4266b75d80c9dc"},
        {"Login/AssemblyPassword",
         "pbkdf2-sha256$10000$1f7729a8591d1d01c5bada7af92128e8$"
         "a6fccf806d99ba8254c396d37088c7f5bd62a7a2728576e46b5ee65c4ecb5c99"},
        {"Login/KlPassword",
         "pbkdf2-sha256$10000$6346c5d7c8b12fd6f18b72f66ff0c785$"
         "5978abf293b9f701671716ac6e82cddca21de8f0c75d9f2d59585ac30f497a3a"},
        {"Login/Tamp7Password",
         "pbkdf2-sha256$10000$c1a47acfea096a65dfb53d21742b1f2d$"
         "7ccbbc6f6b5eb46d693f7a660e6aadc20011737282bde162e7c2bd2973f41138"},
        {"Login/FunctionCode",
         "pbkdf2-sha256$10000$4cc792cd38f5a305e259304fc95da9e8$"
         "93959112a62cd3d51a7899b65dadd194d75fa8d62b4c95db967253785c0c5956"},
    };
    return settings[static_cast<int>(secret)];
}

QByteArray derive(const QString &clear, const QByteArray &salt, int iterations, int length)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, clear.toUtf8(), salt,
                                              iterations, quint64(length));
}

// Differences are gathered over all bytes instead of stopping at the first one, so the duration
// does not tell how many leading bytes agree.
bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

} // namespace

QString ServiceCredentials::settingsKey(Secret secret)
{
    return QLatin1String(setting(secret).key);
}

QString ServiceCredentials::digestForStorage(const QString &clear, const QByteArray &salt, int iterations)
{
    // The digest of 32 bytes, the output size of SHA-256, appears as 64 hex digits.
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()),
             QString::fromLatin1(derive(clear, salt, iterations, 32).toHex()));
}

bool ServiceCredentials::matches(Secret secret, const QString &typed)
{
    const SecretSetting &s = setting(secret);
    const QString stored = UpdaterSettings::value(QLatin1String(s.key), QLatin1String(s.shippedDigest));
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != QLatin1String("pbkdf2-sha256"))
        return false; // an unreadable setting never lets anybody in
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts.at(3).toLatin1());
    // Without the check for an empty digest, a key of length zero would be derived and equal it,
    // and any typed text would match.
    if (!ok || iterations < 1 || salt.isEmpty() || expected.isEmpty())
        return false;
    // The derived length follows the stored digest, so both sides have the same size.
    return equalInConstantTime(derive(typed, salt, iterations, expected.size()), expected);
}

} // namespace Config
