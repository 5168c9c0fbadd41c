/*
 * Checks typed text against the stored digest of one of several log-in secrets. A table ties the
 * enumerator to its settings key and built-in digest; the settings are asked with that digest as
 * the default, and the result goes through isUsable before any key derivation starts. The settings
 * are read anew on each call, so nothing but the warning memory and the derivation counter is kept
 * between calls.
 */
#include "hmi_commonsource/Backend/Misc/servicecredentials.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/updatersettings.h"
#include "hmi_commonsource/CommonCore/Common/passwordhash.h"

#include <QDebug>
#include <QHash>

namespace Config {

namespace {

struct SecretSetting
{
    const char *key;
    const char *shippedDigest;
};

const SecretSetting &setting(ServiceCredentials::Secret secret)
{
    // The enumerator's number is the row index, so the rows must stand in the order of the Secret
    // enum: KlPassword is 2 and picks the third row, "Login/KlPassword". A new enumerator needs
    // its row at the same position.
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
        {"Dorvin/TechnicianPassword",
         "pbkdf2-sha256$10000$f2def544b714e714d064f5a97e9d6502$"
         "5f51618267f614f4253dbfb8c1808c8f32e8d55d8cbc945ebb3561f5d1c674b9"},
        {"Dorvin/DataPassword",
         "pbkdf2-sha256$10000$6d16f89cc8b247a9f0d9e1ac443ebdbb$"
         "da21027bf11ea8328f4b7b70a009b49c730148490ee7e81274f030f74472fc58"},
    };
    return settings[static_cast<int>(secret)];
}

} // namespace

QString ServiceCredentials::settingsKey(Secret secret)
{
    return QLatin1String(setting(secret).key);
}

// Keep iterations at or below MaxIterations, since matches refuses a setting whose count is
// higher.
QString ServiceCredentials::digestForStorage(const QString &clear, const QByteArray &salt, int iterations)
{
    return Common::PasswordHash::hashText(clear, salt, iterations);
}

bool ServiceCredentials::isUsable(Secret secret)
{
    const SecretSetting &s = setting(secret);
    const QString key = QLatin1String(s.key);
    const QString stored = UpdaterSettings::value(key, QLatin1String(s.shippedDigest));
    int iterations = 0;
    // The count is looked at only after parse has succeeded. 1000000 itself still passes, 1000001
    // does not.
    if (Common::PasswordHash::parse(stored, &iterations, nullptr, nullptr) && iterations <= MaxIterations)
        return true;
    // One warning per setting and value, not one per keystroke. No fall-back to the
    // shipped default: that would open the site's password again.
    static QHash<QString, QString> warned;
    const auto it = warned.constFind(key);
    // Only the last bad value of a key is remembered, so a setting changed from one bad value to
    // another warns again.
    if (it == warned.constEnd() || it.value() != stored) {
        warned.insert(key, stored);
        qCWarning(lcUpdater).noquote() << QStringLiteral(
                                              "Password setting %1 is malformed or its iteration count is above %2; "
                                              "it matches no password")
                                              .arg(key)
                                              .arg(MaxIterations);
    }
    return false;
}

// The isUsable check comes first because the stored count sets the cost of verify: an excessive
// one must not reach the derivation.
bool ServiceCredentials::matches(Secret secret, const QString &typed)
{
    if (!isUsable(secret))
        return false;
    const SecretSetting &s = setting(secret);
    const QString stored = UpdaterSettings::value(QLatin1String(s.key), QLatin1String(s.shippedDigest));
    ++derivationCount();
    return Common::PasswordHash::verify(typed, stored);
}

// Hands out a reference, so a caller can reset the counter as well as read it; attempts refused by
// isUsable are not counted.
int &ServiceCredentials::derivationCount()
{
    static int count = 0;
    return count;
}

} // namespace Config
