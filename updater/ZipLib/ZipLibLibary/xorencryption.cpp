#include "xorencryption.h"

#include "cipherkeys.h"

#include <QDebug>

void XOREncryption::encryptionAlgorithm(unsigned char *buffer, int length, const unsigned char *key,
                                        int keyLength) const
{
    if (!buffer || !key || keyLength <= 0)
        return;
    for (int i = 0; i < length; ++i)
        buffer[i] ^= key[i % keyLength];
}

bool XOREncryption::apply(unsigned char *buffer, int length) const
{
    const QByteArray key = CipherKeys::xorKey();
    if (!buffer || length < 0 || key.size() != 32)
        return false;
    encryptionAlgorithm(buffer, length, reinterpret_cast<const unsigned char *>(key.constData()), key.size());
    return true;
}

bool XOREncryption::encryptMsg(unsigned char *buffer, int bufferSize, int dataLength)
{
    if (bufferSize != dataLength)
        addPadding(buffer, bufferSize, dataLength);
    return apply(buffer, bufferSize);
}

bool XOREncryption::decryptMsg(unsigned char *buffer, int *length, bool lastPiece)
{
    if (!length || !apply(buffer, *length))
        return false;
    if (lastPiece) {
        const int plain = getPaddingDataLength(buffer, *length);
        if (plain < 0)
            return false;
        *length = plain;
    }
    return true;
}

bool XOREncryption::versionCheck(const QString &, const QString &)
{
    qDebug().noquote() << QStringLiteral("No check for XOR algorithm in use");
    return true;
}
