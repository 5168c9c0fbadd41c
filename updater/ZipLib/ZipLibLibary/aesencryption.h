#pragma once

#include "updater/ZipLib/ZipLibLibary/symetricencryptionbase.h"

// AES-128 in CBC mode, no padding of its own; every piece starts afresh from the
// key and the initialisation vector, so no chaining runs from piece to piece.
class AesEncryption : public SymetricEncryptionBase
{
public:
    bool encryptMsg(unsigned char *buffer, int bufferSize, int dataLength) override;
    bool decryptMsg(unsigned char *buffer, int *length, bool lastPiece) override;
    // Accepts when the container's version and the library's version are both at
    // least "V4.0.1.0", or both are not; a text that does not parse is accepted
    // with a log line.
    bool versionCheck(const QString &encryptionVersion, const QString &libraryVersion) override;

private:
    bool run(unsigned char *buffer, int length, bool encrypt);
};
