/*
 * Enciphers or deciphers one piece of a file in place through OpenSSL's EVP interface. The file
 * loops of the base class hand in the pieces, and both directions meet in run, which fetches the
 * keys from CipherKeys on each call. Encrypting writes the trailer before the cipher runs;
 * decrypting can read it only afterwards, because it is stored enciphered.
 */
#include "updater/ZipLib/ZipLibLibary/aesencryption.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "updater/ZipLib/ZipLibLibary/cipherkeys.h"
#include "updater/ZipLib/ZipLibLibary/libversioninfo.h"

#include <QDebug>

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace {

struct ContextDeleter
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};

} // namespace

bool AesEncryption::run(unsigned char *buffer, int length, bool encrypt)
{
    // CBC without padding takes whole blocks only, so a length of 20 is refused while 0 and 48
    // pass.
    if (!buffer || length < 0 || length % m_blockSize != 0)
        return false;
    const QByteArray key = CipherKeys::aesKey();
    const QByteArray iv = CipherKeys::initVector();
    if (key.size() != 16 || iv.size() != 16)
        return false;
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context)
        return false;
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *ivBytes = reinterpret_cast<const unsigned char *>(iv.constData());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1)
        return false;
    // OpenSSL's own padding would make the output longer than the input, which the in-place buffer
    // has no room for.
    if (EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1)
        return false;
    int written = 0;
    if (length > 0 && EVP_CipherUpdate(context.get(), buffer, &written, buffer, length) != 1)
        return false;
    int tail = 0;
    if (EVP_CipherFinal_ex(context.get(), buffer + written, &tail) != 1)
        return false;
    return written + tail == length;
}

bool AesEncryption::encryptMsg(unsigned char *buffer, int bufferSize, int dataLength)
{
    // A full piece of 512000 bytes is already whole blocks, so both sizes agree; a last piece
    // always has a spare block, as 20 bytes in a buffer of 48.
    if (bufferSize != dataLength)
        addPadding(buffer, bufferSize, dataLength);
    return run(buffer, bufferSize, true);
}

bool AesEncryption::decryptMsg(unsigned char *buffer, int *length, bool lastPiece)
{
    if (!length || !run(buffer, *length, false))
        return false;
    if (lastPiece) {
        // For those 48 bytes the trailer counts 12 fill bytes, giving 48 - 12 - 16 = 20.
        const int plain = getPaddingDataLength(buffer, *length);
        if (plain < 0)
            return false;
        *length = plain;
    }
    return true;
}

bool AesEncryption::versionCheck(const QString &encryptionVersion, const QString &libraryVersion)
{
    try {
        const VersionInfo minimum(QStringLiteral("V4.0.1.0"));
        const VersionInfo library(libraryVersion);
        // A container whose trailer had no marker arrives as "V-1.-1.-1.-1", which parses and
        // ranks below the minimum.
        const VersionInfo container(encryptionVersion);
        return (container >= minimum) == (library >= minimum);
    } catch (const std::invalid_argument &e) {
        qCDebug(lcZip).noquote() << QStringLiteral("Version was not checked");
        qCDebug(lcZip).noquote() << QString::fromStdString(e.what());
        return true;
    }
}
