#pragma once

#include <QString>

namespace Config {

// The one settings store of Vorla: "VorlaSettings.ini" in the user's configuration
// folder. Every key has its shipped default here; reading never creates the file,
// and no value read here is ever logged. Values are read at each call.
class VorlaSettings
{
public:
    VorlaSettings() = delete;

    // The full path of the settings file.
    static QString filePath();

    // Reads one key, or the default when the file or the key is missing.
    static QString value(const QString &key, const QString &defaultValue);
    static int intValue(const QString &key, int defaultValue);

    // Fixed parts around the password of accounts stored in the old digest form.
    static QString usersLegacyPrefix();
    static QString usersLegacySuffix();
    // Iteration count of the password derivation for new and changed passwords.
    static int usersPbkdf2Iterations();

    // Password of the PDF manuals (empty: the manuals are not protected).
    static QString helpViewerPdfPassword();

    // Phrases around the stored password of the upload target.
    static QString fileTransferPasswordPrefix();
    static QString fileTransferPasswordSuffix();
    // The known-hosts file of the SFTP upload (a panel path).
    static QString fileTransferKnownHostsFile();
    static int fileTransferConnectTimeoutSeconds();
    static int fileTransferStallTimeoutSeconds();
};

} // namespace Config
