#pragma once

#include <QByteArray>

// The key material of the file cipher, held for the life of the program. The
// programs fill it from their settings (Encryption::setKeyMaterial); nothing is
// built in. Internal to the library.
namespace CipherKeys {

// Both texts must be 16 printable ASCII characters; otherwise the store is cleared.
bool set(const QByteArray &aesKey, const QByteArray &initVector);
void clear();
bool isConfigured();

// 16 bytes each; the XOR key is the initialisation vector followed by the AES key.
QByteArray aesKey();
QByteArray initVector();
QByteArray xorKey();

} // namespace CipherKeys
