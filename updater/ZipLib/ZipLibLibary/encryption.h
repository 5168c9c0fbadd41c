#pragma once

#include <QByteArray>
#include <QString>

// Enciphers whole files into the library's container and back (see
// SymetricEncryptionBase for the form). Every caller of the system uses XOR.
class Encryption
{
public:
    enum EncryptionType {
        AES = 1, // AES-128-CBC
        XOR = 2, // repeating-key XOR
    };

    Encryption() = delete;

    // The key material: AES key and initialisation vector, 16 printable ASCII
    // characters each; the XOR key is the vector followed by the AES key. Filled
    // by the program from its settings before any cipher call. False, and every
    // cipher call refused with "Cipher keys not configured", when either text is
    // missing or malformed. Keys are never logged.
    static bool setKeyMaterial(const QByteArray &aesKey, const QByteArray &initVector);
    static bool hasKeyMaterial();

    // False at once, logging nothing, for a type other than AES or XOR; false for
    // an existing target, a missing source or any read, write or cipher failure,
    // leaving no target behind.
    static bool encryptFile(const QString &source, const QString &target, EncryptionType type);
    // The same. Afterwards, whatever the result (except a refused type),
    // libraryVersion is set to "V4.0.2.3" and encryptionVersion to the version
    // found in the container's trailer ("V-1.-1.-1.-1" when none was read).
    static bool decryptFile(const QString &source, const QString &target, EncryptionType type,
                            QString *encryptionVersion = nullptr, QString *libraryVersion = nullptr);

    // The same, then the source is removed whatever the result.
    static bool encryptFileAndRemove(const QString &source, const QString &target, EncryptionType type);
    static bool decryptFileAndRemove(const QString &source, const QString &target, EncryptionType type,
                                     QString *encryptionVersion = nullptr, QString *libraryVersion = nullptr);
};
