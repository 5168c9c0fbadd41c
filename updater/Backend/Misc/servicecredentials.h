#pragma once

#include <QByteArray>
#include <QString>

namespace Config {

// The secrets of the updater's service log-in: the passwords of the four accounts
// and the code of the functions tab. They are settings of the updater (the updater
// settings file, group "Login"); each is kept as a salted PBKDF2-SHA256 digest in
// the form "pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>", never in clear.
// The built-in values are digests of the shipped defaults.
class ServiceCredentials
{
public:
    enum class Secret {
        ServicePassword,  // account "service"
        AssemblyPassword, // account "m"
        KlPassword,       // account "kl"
        Tamp7Password,    // account "tamp7"
        FunctionCode,     // functions tab, function "service"
    };

    ServiceCredentials() = delete;

    // Whether the typed text is the secret. The digests are compared in constant
    // time; the typed text is neither logged nor kept.
    static bool matches(Secret secret, const QString &typed);

    // The stored form of a new secret, for a technician who changes a setting.
    static QString digestForStorage(const QString &clear, const QByteArray &salt, int iterations = 10000);

    // The settings key of a secret (below the group "Login").
    static QString settingsKey(Secret secret);
};

} // namespace Config
