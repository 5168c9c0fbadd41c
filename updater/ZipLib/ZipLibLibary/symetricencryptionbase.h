#pragma once

#include <QString>

// A piece-wise file cipher. A plain file becomes a container of pieces with no
// header: every full piece of 512000 bytes is enciphered as it is; the last piece
// (0 to 512000 bytes) is laid into a zeroed buffer with zero fill up to a multiple
// of 16 and one 16-byte trailer block, and enciphered whole:
//
//   byte 0     0x00
//   byte 1     number of fill bytes before the trailer block (0-15)
//   bytes 2-5  version of the writing library, 4 0 2 3
//   bytes 6-11 0x01 each
//   bytes 12-15 0x00
//
// The target is written under a temporary name in its folder and gets its name
// only when the whole run succeeded; an existing target is never replaced.
class SymetricEncryptionBase
{
public:
    SymetricEncryptionBase() = default;
    virtual ~SymetricEncryptionBase() = default;
    SymetricEncryptionBase(const SymetricEncryptionBase &) = delete;
    SymetricEncryptionBase &operator=(const SymetricEncryptionBase &) = delete;

    // Enciphers bufferSize bytes in place; when bufferSize differs from
    // dataLength the buffer is a last piece and gets its trailer first.
    virtual bool encryptMsg(unsigned char *buffer, int bufferSize, int dataLength) = 0;
    // Deciphers *length bytes in place; on the last piece *length becomes the
    // length of the plain data (fill and trailer cut off). False for a damaged
    // trailer.
    virtual bool decryptMsg(unsigned char *buffer, int *length, bool lastPiece) = 0;
    // Whether a container of that version may be accepted; the base accepts.
    virtual bool versionCheck(const QString &encryptionVersion, const QString &libraryVersion);

    bool encryptFile(const QString &source, const QString &target);
    bool decryptFile(const QString &source, const QString &target);

    // "V%1.%2.%3.%4" of the version read from the last trailer, -1 each before.
    QString encryptionVersion() const;

    // Writes bytes 1-11 of the trailer block into the last 16 bytes of the buffer.
    void addPadding(unsigned char *buffer, int bufferSize, int dataLength);
    // The plain length of a deciphered last piece. Without the trailer marker the
    // length is returned unchanged; with it the version is taken from the trailer
    // and the fill and trailer are cut off. -1 for a piece shorter than a block or
    // a trailer whose fill count is above 15 or more than the piece holds.
    int getPaddingDataLength(unsigned char *buffer, int length);

    int blockSize() const { return m_blockSize; }
    int pieceSize() const { return m_pieceSize; }

protected:
    int m_blockSize = 16;
    int m_pieceSize = 512000;
    int m_version[4] = {-1, -1, -1, -1};
};
