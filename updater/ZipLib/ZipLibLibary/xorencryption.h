#pragma once

#include "updater/ZipLib/ZipLibLibary/symetricencryptionbase.h"

// Repeating-key XOR with the 32-byte key (initialisation vector, then AES key).
// Enciphering and deciphering are the same operation. It gives no secrecy: the
// zero fill and the fixed trailer of every container reveal key bytes; the format
// stays for the packages and backups that exist.
class XOREncryption : public SymetricEncryptionBase
{
public:
    bool encryptMsg(unsigned char *buffer, int bufferSize, int dataLength) override;
    bool decryptMsg(unsigned char *buffer, int *length, bool lastPiece) override;
    // Logs "No check for XOR algorithm in use" and accepts.
    bool versionCheck(const QString &encryptionVersion, const QString &libraryVersion) override;

    // XORs byte i of the buffer with key byte (i mod keyLength).
    void encryptionAlgorithm(unsigned char *buffer, int length, const unsigned char *key, int keyLength) const;

private:
    bool apply(unsigned char *buffer, int length) const;
};
