#pragma once

#include <string>

// Byte-file helpers of the zip and cipher library. Buffers are allocated with
// calloc and freed by the caller with free().
class LibUtil
{
public:
    // One piece of the file from offset: pieceSize bytes (last = false) while the
    // file is larger than pieceSize and more than pieceSize bytes remain from
    // offset; otherwise the rest of the file (last = true). Null when the file
    // cannot be opened or the piece cannot be read whole.
    static unsigned char *getDataFromFile(const std::string &path, int *length, bool &last, int pieceSize,
                                          long long offset);

    // The same piece rule, the data at the start of a zeroed buffer whose size is a
    // multiple of blockSize: a full piece rounded up, the last piece of r bytes
    // blockSize * ceil(r / blockSize) + blockSize (room for the trailer block).
    static unsigned char *getDataFromFileWithPadding(const std::string &path, int *bufferSize, int blockSize,
                                                     int *dataLength, bool &last, int pieceSize, long long offset);

    // Writes the bytes (appending or truncating), flushes and closes. False when
    // the file cannot be opened or any byte could not be written.
    static bool writeDataToFile(const unsigned char *bytes, int length, const std::string &path, bool append);

private:
    static unsigned char *readPiece(const std::string &path, int pieceSize, long long offset, int blockSize,
                                    int *dataLength, int *allocated, bool &last);
};
