// Stored password texts, as the user database and the updater's settings hold them.
#include "fuzz/fuzzsupport.h"
#include "hmi_commonsource/CommonCore/Common/passwordhash.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Input in(data, size);
    const QString password = QString::fromUtf8(in.take(in.byte() % 16));
    const QString stored = QString::fromUtf8(in.rest());
    int iterations = 0;
    QByteArray salt, digest;
    const bool readable = Common::PasswordHash::parse(stored, &iterations, &salt, &digest);
    // The outputs are optional, and leaving them out must not change the verdict.
    if (readable != Common::PasswordHash::parse(stored, nullptr, nullptr, nullptr))
        Fuzz::fail("parse depends on the outputs asked for");
    // An accepted text must be fit for derivation: at least one round, some salt and a digest of
    // the full key length.
    if (readable && (iterations < 1 || salt.isEmpty() || digest.size() != Common::PasswordHash::KeyLength))
        Fuzz::fail("an unusable text was accepted");
    if (readable && !Common::PasswordHash::hasPrefix(stored))
        Fuzz::fail("a text without the marker was accepted");
    // Only cheap derivations: the count is the text's own.
    if (!readable || iterations <= 64) {
        // A readable text of 64 rounds is verified, one of 65 is skipped; an unreadable one always
        // gets here and must not match.
        const bool matches = Common::PasswordHash::verify(password, stored);
        if (matches && !readable)
            Fuzz::fail("an unreadable text matched");
        // The derived text is compared with one rebuilt from the parsed parts, not with the stored
        // text, so the spelling of its hex digits plays no part. A refusal by verify is checked as
        // well as a match.
        if (readable
            && matches
                != (Common::PasswordHash::hashText(password, salt, iterations)
                    == QStringLiteral("pbkdf2-sha256$%1$%2$%3")
                           .arg(iterations)
                           .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(digest.toHex()))))
            Fuzz::fail("verify and the text form disagree");
    }
    return 0;
}
