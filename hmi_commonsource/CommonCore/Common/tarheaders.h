#pragma once

#include <QString>
#include <QVector>

class QIODevice;

// A bounded reader of TAR headers, for archives from a stick or a backup. It walks
// the headers without extracting anything and says whether the archive is complete:
// every header's checksum right, every member's data inside the file, and the two
// zero blocks that end an archive present. It reads what GNU tar writes: ustar
// headers (with their name prefix), GNU long names and link names ("L"/"K"), old
// GNU sparse members, pax headers ("x" per member, "g" global) and the record
// padding after the end blocks.
//
// Only headers and the small long-name and pax blocks are read; member data is
// skipped by position. Long names and pax headers above their bounds, and archives
// with more members than the bound, are refused.
namespace Common {

struct TarMember
{
    enum Kind { File, Folder, HardLink, SymbolicLink, Other };

    QString name; // as stored: the pax "path", a GNU long name or prefix + name
    QString linkName; // the target of a link
    Kind kind = Other;
    char typeFlag = 0;
    qint64 size = 0; // bytes of data stored in the archive
    qint64 unpackedSize = 0; // bytes the member unpacks to (a sparse file's whole size)
    qint64 headerOffset = 0;
    qint64 dataOffset = 0;

    bool isLink() const { return kind == HardLink || kind == SymbolicLink; }
};

struct TarListing
{
    // True only when the whole archive was read and every rule held.
    bool complete = false;
    // Why it is not complete (for a log line); empty when it is.
    QString problem;
    // The members read until the end or the first problem.
    QVector<TarMember> members;
    // The sum of the members' unpacked sizes.
    qint64 unpackedBytes = 0;

    QStringList names() const;
};

class TarHeaders
{
public:
    TarHeaders() = delete;

    static constexpr int BlockSize = 512;
    static constexpr int MaxLongNameBytes = 64 * 1024;
    static constexpr int MaxPaxBytes = 1024 * 1024;
    static constexpr int MaxMembers = 1000000;

    // Reads the archive at path; a file that cannot be opened is not complete.
    static TarListing read(const QString &path);
    // Reads from an open, seekable device from its position 0 to its size.
    static TarListing read(QIODevice &device);
};

} // namespace Common
