#pragma once

#include <QString>

namespace Config {

// Settings of the updater programs that must not be built into the code: one INI
// file in the user's configuration folder, shared by the updater and the display
// tool. Every key has its shipped default here; reading never creates the file.
class UpdaterSettings
{
public:
    UpdaterSettings() = delete;

    // The full path of the settings file.
    static QString filePath();

    // The password written into a new machine configuration for the network drive.
    static QString networkDrivePassword();

    // The key material of the file cipher (keys "ZipLib/AesKey" and
    // "ZipLib/AesInitVector", 16 printable ASCII characters each, quoted in the file
    // when they hold "," or ";"). No default: the panel's settings file carries the
    // values of the package makers; empty when missing.
    static QString cipherAesKey();
    static QString cipherInitVector();

    // Reads one key, or the default when the file or the key is missing.
    static QString value(const QString &key, const QString &defaultValue);
};

} // namespace Config
