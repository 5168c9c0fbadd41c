#include "updater/ZipLib/ZipLibLibary/xorencryption.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "updater/ZipLib/ZipLibLibary/cipherkeys.h"

#include <QDebug>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

void XOREncryption::encryptionAlgorithm(unsigned char *buffer, int length, const unsigned char *key,
                                        int keyLength) const
{
    if (!buffer || !key || keyLength <= 0 || length <= 0)
        return;
    if (keyLength > 1024) {
        for (int i = 0; i < length; ++i)
            buffer[i] ^= key[i % keyLength];
        return;
    }
    // Word by word: the key repeated to a pattern of keyLength words, which is a whole
    // number of keys as well as of words, so that pattern word w always meets buffer
    // word w of each pattern length. Pieces are read to the start of a buffer, so the
    // key position of byte i stays i mod keyLength.
    using Word = std::uint64_t;
    constexpr int kWord = int(sizeof(Word));
    std::vector<Word> pattern(static_cast<std::size_t>(keyLength));
    auto *patternBytes = reinterpret_cast<unsigned char *>(pattern.data());
    for (int i = 0; i < keyLength * kWord; ++i)
        patternBytes[i] = key[i % keyLength];

    const Word *patternWords = pattern.data();
    const long long patternLength = (long long)keyLength * kWord;
    const long long whole = length - length % patternLength;
    long long i = 0;
    for (; i < whole; i += patternLength) {
        unsigned char *block = buffer + i;
        for (int w = 0; w < keyLength; ++w) {
            Word word;
            std::memcpy(&word, block + std::ptrdiff_t(w) * kWord, kWord);
            word ^= patternWords[w];
            std::memcpy(block + std::ptrdiff_t(w) * kWord, &word, kWord);
        }
    }
    for (; i < length; ++i)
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
    qCDebug(lcZip).noquote() << QStringLiteral("No check for XOR algorithm in use");
    return true;
}
