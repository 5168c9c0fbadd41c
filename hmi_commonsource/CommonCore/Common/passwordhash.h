#pragma once

#include <QByteArray>
#include <QString>

namespace Common {

// Salted password digests as both programs store them: the text
// "pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>", a PBKDF2-HMAC-SHA256 key of
// the UTF-8 password. Neither the password nor the stored text is ever logged here.
class PasswordHash
{
public:
    PasswordHash() = delete;

    // The marker that starts every stored text of this form.
    static QString prefix();
    // Whether the text has the form's marker (it may still be unreadable).
    static bool hasPrefix(const QString &stored);

    // The stored text of the password with the given salt and iteration count.
    static QString hashText(const QString &password, const QByteArray &salt, int iterations);
    // The same with 16 random salt bytes of the system's generator.
    static QString hashText(const QString &password, int iterations);

    // Whether the password matches the stored text, checked with the text's own salt
    // and iteration count and compared in constant time. A text that is not of the
    // form, or not readable, never matches.
    static bool verify(const QString &password, const QString &stored);

    // Splits a stored text; false when it is not a readable text of the form (which
    // needs a count of at least 1, a salt and a digest of KeyLength bytes).
    static bool parse(const QString &stored, int *iterations, QByteArray *salt, QByteArray *digest);

    // Compares two byte strings in a time that does not depend on where they differ.
    static bool equalInConstantTime(const QByteArray &a, const QByteArray &b);

    static constexpr int SaltLength = 16;
    static constexpr int KeyLength = 32;
};

} // namespace Common
