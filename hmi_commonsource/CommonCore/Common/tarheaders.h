#pragma once

#include <QHash>
#include <QString>
#include <QVector>

class QIODevice;

// A bounded reader of TAR headers, for archives from a stick or a backup. It walks
// the headers without extracting anything, exactly as GNU tar's extraction splits
// the archive, and says whether the archive is complete: every header's checksum
// right, every member's data inside the file, and the two zero blocks that end an
// archive present. It reads what GNU tar writes: ustar headers (with their name
// prefix), GNU long names and link names ("L"/"K"), pax headers ("x" for the next
// member, "g" for every member after it) and the record padding after the end
// blocks.
//
// Extraction reads no data after a link, device, folder or FIFO header, whatever
// its size says, while listing and skipping a member read that size: an archive in
// which such a header declares data splits two ways and is refused, naming the
// member. Refused as well: sparse members (old GNU "S" and pax "GNU.sparse.*"),
// multi-volume parts and every unknown type.
//
// Only headers and the small long-name and pax blocks are read; member data is
// skipped by position. Long names and pax headers above their bounds, and archives
// with more members than the bound, are refused.
namespace Common {

struct TarMember
{
    enum Kind { File, Folder, HardLink, SymbolicLink, CharacterDevice, BlockDevice, Fifo };

    QString name; // as stored: the pax "path", a GNU long name or prefix + name
    QString linkName; // the target of a link
    Kind kind = File;
    char typeFlag = 0;
    qint64 size = 0; // bytes of data that extraction reads after the header
    qint64 declaredSize = 0; // the size the header (or its pax record) gives
    qint64 unpackedSize = 0; // bytes the member unpacks to
    qint64 headerOffset = 0;
    qint64 dataOffset = 0;

    bool isLink() const { return kind == HardLink || kind == SymbolicLink; }
    bool isFileOrFolder() const { return kind == File || kind == Folder; }
    // The header declares data that extraction does not read.
    bool hidesData() const { return declaredSize > size; }
};

struct TarListing
{
    // True only when the whole archive was read and every rule held.
    bool complete = false;
    // Why it is not complete (for a log line); empty when it is.
    QString problem;
    // True when the archive was read whole but a member is of a kind no reader
    // accepts (sparse, multi-volume, unknown, a header hiding data). False for a
    // damaged or cut archive.
    bool refused = false;
    // The member the problem lies in (the refused one, or the one whose data the
    // file cuts); empty when it lies in no member.
    QString problemMember;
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

// What an extraction must have made below the folder it extracted into: the files
// with their sizes and the folders, by name relative to that folder; for a name
// added twice the last member counts (tar writes each over the one before).
class TarExtractedTree
{
public:
    // A file or folder member; every folder above it is expected too.
    void add(const QString &name, const TarMember &member);
    bool isEmpty() const { return m_entries.isEmpty(); }

    // True when the folder holds exactly the expected entries, each of its kind and
    // size, and no link, device or FIFO anywhere (links are never followed). Else
    // false, with the first differing entry's name and why it differs.
    bool matches(const QString &folder, QString *entry = nullptr, QString *why = nullptr) const;

private:
    static constexpr qint64 kFolder = -1;
    QHash<QString, qint64> m_entries;
};

} // namespace Common
