#pragma once

#include <QByteArray>
#include <QString>

namespace Config {

// The secrets of the updater programs' log-ins: in the updater the passwords of the
// four service accounts and the code of the functions tab (group "Login"), in the
// display tool the technician's password (full rights and the whole restore) and the
// data password of the data recovery (group "Dorvin"). They are settings of the
// updater settings file, which both programs share; each is kept as a salted
// PBKDF2-SHA256 digest in the form "pbkdf2-sha256$<iterations>$<salt hex>$<digest
// hex>", never in clear. The built-in values are digests of the shipped defaults.
class ServiceCredentials
{
public:
    enum class Secret {
        ServicePassword, // account "service"
        AssemblyPassword, // account "m"
        KlPassword, // account "kl"
        Tamp7Password, // account "tamp7"
        FunctionCode, // functions tab, function "service"
        TechnicianPassword, // display tool: full rights, whole-application restore
        DataPassword, // display tool: data recovery without the log folder
    };

    ServiceCredentials() = delete;

    // Whether the typed text is the secret. The digests are compared in constant
    // time; the typed text is neither logged nor kept. A setting that is not a
    // readable digest, or whose iteration count is above MaxIterations, matches
    // nothing and writes one warning naming its key.
    static bool matches(Secret secret, const QString &typed);
    // Whether the secret's setting is a readable digest within the bound.
    static bool isUsable(Secret secret);

    static constexpr int MaxIterations = 1000000;

    // The key derivations matches has run (tests count them).
    static int &derivationCount();

    // The stored form of a new secret, for a technician who changes a setting.
    static QString digestForStorage(const QString &clear, const QByteArray &salt, int iterations = 10000);

    // The settings key of a secret (group and name).
    static QString settingsKey(Secret secret);
};

} // namespace Config
