/*
 * Turns a cipher type into a cipher object and lets that object run over a whole file. Each call
 * makes its own cipher, so the version read from one container cannot show up in the result of
 * another call. The key material has to be set first, because the file runs refuse to start
 * without it. The removing variants wrap the plain ones.
 */
#include "updater/ZipLib/ZipLibLibary/encryption.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "updater/ZipLib/ZipLibLibary/aesencryption.h"
#include "updater/ZipLib/ZipLibLibary/cipherkeys.h"
#include "updater/ZipLib/ZipLibLibary/libversioninfo.h"
#include "updater/ZipLib/ZipLibLibary/xorencryption.h"

#include <QDebug>
#include <QFile>

#include <memory>

namespace {

// Takes a plain int, so a value cast from outside the enumeration ends in the default branch and
// gives null, which the callers turn into false.
std::unique_ptr<SymetricEncryptionBase> createCipher(int type)
{
    switch (type) {
    case Encryption::AES:
        qCDebug(lcZip).noquote() << QStringLiteral("Using AES encryption");
        return std::make_unique<AesEncryption>();
    case Encryption::XOR:
        qCDebug(lcZip).noquote() << QStringLiteral("Using XOR encryption");
        return std::make_unique<XOREncryption>();
    default:
        return nullptr;
    }
}

} // namespace

bool Encryption::setKeyMaterial(const QByteArray &aesKey, const QByteArray &initVector)
{
    return CipherKeys::set(aesKey, initVector);
}

bool Encryption::hasKeyMaterial()
{
    return CipherKeys::isConfigured();
}

bool Encryption::encryptFile(const QString &source, const QString &target, EncryptionType type)
{
    const std::unique_ptr<SymetricEncryptionBase> cipher = createCipher(type);
    if (!cipher)
        return false;
    return cipher->encryptFile(source, target);
}

bool Encryption::decryptFile(const QString &source, const QString &target, EncryptionType type,
                             QString *encryptionVersion, QString *libraryVersion)
{
    const std::unique_ptr<SymetricEncryptionBase> cipher = createCipher(type);
    if (!cipher)
        return false;
    const bool result = cipher->decryptFile(source, target);
    // Both versions are filled in after a failed run too, so a caller can report them; either
    // pointer may be null.
    if (libraryVersion)
        *libraryVersion = ZipLibVersion::text();
    // Has to come after decryptFile, which picks the version up from the trailer of the last
    // piece.
    if (encryptionVersion)
        *encryptionVersion = cipher->encryptionVersion();
    return result;
}

bool Encryption::encryptFileAndRemove(const QString &source, const QString &target, EncryptionType type)
{
    const bool result = encryptFile(source, target, type);
    // Runs only once the cipher run has returned and closed the source; the value returned is that
    // of the cipher run.
    QFile::remove(source);
    return result;
}

bool Encryption::decryptFileAndRemove(const QString &source, const QString &target, EncryptionType type,
                                      QString *encryptionVersion, QString *libraryVersion)
{
    const bool result = decryptFile(source, target, type, encryptionVersion, libraryVersion);
    QFile::remove(source);
    return result;
}
