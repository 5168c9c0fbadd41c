/*
 * Walks a tar archive header by header, without extracting anything, and later compares an
 * extracted folder with what the archive listed. Reading opens the file and hands it to a walker,
 * which checks each header block, applies long-name and pax headers to the member they precede,
 * and appends that member to the listing with its data offset and size. The walk ends at two zero
 * blocks or at the first problem; a problem comes back inside the listing, as text with a byte
 * offset, not as an exception. For the comparison, names and members are first added to a tree,
 * which is then matched against the folder on disk in both directions.
 */
#include "hmi_commonsource/CommonCore/Common/tarheaders.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QSet>
#include <QStringList>

#include <sys/stat.h>

#include <cstring>
#include <limits>

namespace Common {

namespace {

constexpr int kBlock = TarHeaders::BlockSize;

// Offsets and lengths of the header fields.
constexpr int kNameAt = 0, kNameLength = 100;
constexpr int kSizeAt = 124, kSizeLength = 12;
constexpr int kChecksumAt = 148, kChecksumLength = 8;
constexpr int kTypeAt = 156;
constexpr int kLinkAt = 157, kLinkLength = 100;
constexpr int kMagicAt = 257;
// The prefix holds the leading folders of a long name, but only in a header with the POSIX magic;
// run() tests the magic before it uses this field.
constexpr int kPrefixAt = 345, kPrefixLength = 155;

bool allZero(const char *block)
{
    for (int i = 0; i < kBlock; ++i) {
        if (block[i] != 0)
            return false;
    }
    return true;
}

// A text field: up to its first NUL.
QByteArray textField(const char *block, int at, int length)
{
    const char *start = block + at;
    int size = 0;
    // A name that fills its field exactly, such as one of 100 bytes, has no NUL, so the length has
    // to end the search as well.
    while (size < length && start[size] != 0)
        ++size;
    return QByteArray(start, size);
}

// A number field: octal digits (leading blanks, ended by a blank or NUL), or the
// base-256 form GNU tar writes for large values. False when it is neither, or
// negative, or too large.
bool numberField(const char *block, int at, int length, qint64 *value)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(block + at);
    // The top bit of the first byte selects the base-256 form; the remaining bytes are then one
    // big-endian number. A 12-byte size field ending in 02 00 00 00 00 gives 2 * 2^32 =
    // 8589934592, the first size that 11 octal digits cannot hold.
    if (bytes[0] & 0x80) {
        if (bytes[0] != 0x80)
            return false; // negative
        quint64 result = 0;
        for (int i = 1; i < length; ++i) {
            // Tested before the shift, because a value above max >> 8 would lose its top bits or
            // pass the qint64 range when the next byte is taken in.
            if (result > (quint64(std::numeric_limits<qint64>::max()) >> 8))
                return false;
            result = (result << 8) | bytes[i];
        }
        if (result > quint64(std::numeric_limits<qint64>::max()))
            return false;
        *value = qint64(result);
        return true;
    }
    int i = 0;
    while (i < length && bytes[i] == ' ')
        ++i;
    // "00000001750" gives 512 + 448 + 40 = 1000. A field of blanks or NULs alone has no digit and
    // counts as 0, not as an error.
    qint64 result = 0;
    bool digits = false;
    for (; i < length; ++i) {
        const unsigned char c = bytes[i];
        if (c == 0 || c == ' ')
            break;
        if (c < '0' || c > '7')
            return false;
        result = result * 8 + (c - '0'); // at most 12 digits: no overflow
        digits = true;
    }
    // After the number only blanks and NULs may follow, so "12 34" is refused instead of being
    // read as octal 12.
    for (; i < length; ++i) {
        if (bytes[i] != 0 && bytes[i] != ' ')
            return false;
    }
    *value = digits ? result : 0;
    return true;
}

// The sum is taken with the checksum field itself counted as eight blanks, as the writer had to do
// before it knew the sum. Some old tar programs added the bytes as signed chars, which differs as
// soon as a byte is above 127, so either sum is accepted.
bool checksumMatches(const char *block)
{
    qint64 stored = 0;
    if (!numberField(block, kChecksumAt, kChecksumLength, &stored))
        return false;
    qint64 unsignedSum = 0;
    qint64 signedSum = 0;
    for (int i = 0; i < kBlock; ++i) {
        const bool inField = i >= kChecksumAt && i < kChecksumAt + kChecksumLength;
        const char c = inField ? ' ' : block[i];
        unsignedSum += static_cast<unsigned char>(c);
        signedSum += static_cast<signed char>(c);
    }
    return stored == unsignedSum || stored == signedSum;
}

// The records of a pax header: "<length> <key>=<value>\n", the length counting the
// whole record. False when a record is malformed.
bool parsePax(const QByteArray &data, QHash<QByteArray, QByteArray> *records)
{
    int at = 0;
    while (at < data.size()) {
        // Trailing NULs after the last record are tolerated.
        if (data.at(at) == 0) {
            for (int i = at; i < data.size(); ++i) {
                if (data.at(i) != 0)
                    return false;
            }
            return true;
        }
        // In "12 path=a/b\n" the digits end at index 2, the length 12 covers the whole record
        // including its own digits, and the record text is the 8 bytes "path=a/b". At most 8
        // digits are read, which keeps the length within int.
        int space = at;
        qint64 length = 0;
        while (space < data.size() && data.at(space) >= '0' && data.at(space) <= '9' && space - at < 8) {
            length = length * 10 + (data.at(space) - '0');
            ++space;
        }
        if (space == at || space >= data.size() || data.at(space) != ' ')
            return false;
        // The shortest record has its digits plus four bytes: the blank, a one-letter key, "=" and
        // the line feed. The upper limit keeps the access to end - 1 inside the data.
        if (length < (space - at) + 4 || length > data.size() - at)
            return false;
        const int end = at + int(length); // one past the line feed
        if (data.at(end - 1) != '\n')
            return false;
        const QByteArray record = data.mid(space + 1, end - 1 - (space + 1));
        // A key must have at least one character, while the value may be empty and may itself
        // contain "=", since the first one splits the record. A key that occurs twice keeps its
        // last value.
        const int equals = record.indexOf('=');
        if (equals <= 0)
            return false;
        records->insert(record.left(equals), record.mid(equals + 1));
        at = end;
    }
    return true;
}

bool decimal(const QByteArray &text, qint64 *value)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (!ok || number < 0)
        return false;
    *value = number;
    return true;
}

// One pass over one archive. It keeps a reference to the device, which must outlive it, and takes
// the size once at construction; the bounds checks rest on that size.
class Walker
{
public:
    explicit Walker(QIODevice &device)
        : m_device(device)
        , m_size(device.size())
    { }

    TarListing run();

private:
    bool readAt(qint64 offset, char *buffer, qint64 length)
    {
        // Written as a subtraction because offset + length could overflow with a huge length from
        // a header.
        if (offset < 0 || length > m_size - offset)
            return false;
        return m_device.seek(offset) && m_device.read(buffer, length) == length;
    }
    bool readData(qint64 offset, qint64 length, int bound, QByteArray *data)
    {
        // The bound is checked before the buffer is allocated, so a size declared in a header
        // cannot demand more memory than the caller allows, and the cast to int below loses
        // nothing.
        if (length > bound)
            return false;
        data->resize(int(length));
        return readAt(offset, data->data(), length);
    }
    // Members listed before the problem stay in the listing, so a caller has to look at complete
    // before relying on them.
    TarListing fail(TarListing &listing, const QString &problem, qint64 offset, const QString &member = QString())
    {
        listing.complete = false;
        listing.problem = member.isEmpty() ? QStringLiteral("%1 at byte %2").arg(problem).arg(offset)
                                           : QStringLiteral("%1: %2 at byte %3").arg(problem, member).arg(offset);
        listing.problemMember = member;
        return listing;
    }
    // A whole archive that holds a member no reader accepts.
    TarListing refuse(TarListing &listing, const QString &problem, const QString &member, qint64 offset)
    {
        // The listing is marked incomplete here too; refused then tells an unacceptable member
        // apart from a damaged archive.
        fail(listing, problem, offset, member);
        listing.refused = true;
        return listing;
    }

    QIODevice &m_device;
    qint64 m_size;
};

TarListing Walker::run()
{
    TarListing listing;
    char block[kBlock];
    qint64 offset = 0;
    QByteArray longName;
    QByteArray longLink;
    // Records of the last global header ("g"), for every member after it, and of the
    // member's own header ("x"), which override them.
    QHash<QByteArray, QByteArray> globalPax;
    QHash<QByteArray, QByteArray> pax;
    // True between an 'L', 'K' or 'x' header and the member it describes. A global header does not
    // set it, as it may stand without a member after it.
    bool pending = false;
    // The first member whose header declares data that extraction does not read.
    QString hiding;
    qint64 hidingAt = -1;

    while (true) {
        // When the padding of the last member is cut off, offset lies beyond m_size; the
        // difference is then negative and the walk ends here too.
        if (offset == m_size || m_size - offset < kBlock)
            return fail(listing, QStringLiteral("archive ends without its end blocks"), offset);
        if (!readAt(offset, block, kBlock))
            return fail(listing, QStringLiteral("header cannot be read"), offset);

        if (allZero(block)) {
            if (pending)
                return fail(listing, QStringLiteral("extended header without its member"), offset);
            char second[kBlock];
            // A single zero block is not accepted as the end. Whatever follows the second one,
            // such as the padding tar writes to fill its last record, is not looked at.
            if (m_size - (offset + kBlock) < kBlock || !readAt(offset + kBlock, second, kBlock) || !allZero(second))
                return fail(listing, QStringLiteral("archive ends without its second end block"), offset);
            // Reported only now that the end blocks were found: damage further on in the archive
            // takes precedence over this refusal.
            if (!hiding.isEmpty())
                return refuse(listing, QStringLiteral("header declares data that extraction does not read"), hiding,
                              hidingAt);
            listing.complete = true;
            return listing;
        }
        // Has to come before any other field is used, since the size read below decides where the
        // next header is looked for.
        if (!checksumMatches(block))
            return fail(listing, QStringLiteral("header checksum wrong"), offset);

        qint64 size = 0;
        if (!numberField(block, kSizeAt, kSizeLength, &size))
            return fail(listing, QStringLiteral("size field unreadable"), offset);
        const char type = block[kTypeAt];
        const qint64 dataOffset = offset + kBlock;

        // Extended headers first: their data belongs to the next member (a global
        // header's to every later one).
        if (type == 'L' || type == 'K' || type == 'x' || type == 'g') {
            if (size > m_size - dataOffset)
                return fail(listing, QStringLiteral("extended header data beyond the end"), offset);
            QByteArray data;
            const int bound = (type == 'L' || type == 'K') ? TarHeaders::MaxLongNameBytes : TarHeaders::MaxPaxBytes;
            if (!readData(dataOffset, size, bound, &data))
                return fail(listing, QStringLiteral("extended header too long"), offset);
            if (type == 'L' || type == 'K') {
                // GNU tar ends the stored name with a NUL that is counted in the size; it must not
                // become part of the name.
                const int nul = data.indexOf('\0');
                if (nul >= 0)
                    data.truncate(nul);
                (type == 'L' ? longName : longLink) = data;
                pending = true;
            } else {
                QHash<QByteArray, QByteArray> records;
                if (!parsePax(data, &records))
                    return fail(listing, QStringLiteral("pax header malformed"), offset);
                if (type == 'x') {
                    // Several 'x' headers before one member add up, the later value winning for
                    // the same key, whereas a new global header replaces the earlier one as a
                    // whole.
                    for (auto it = records.cbegin(); it != records.cend(); ++it)
                        pax.insert(it.key(), it.value());
                    pending = true;
                } else {
                    globalPax = records;
                }
            }
            // Data is padded to full blocks: a size of 1000 gives (1000 + 511) / 512 = 2 blocks,
            // so 1024 bytes are skipped; a size of 0 skips none.
            offset = dataOffset + ((size + kBlock - 1) / kBlock) * kBlock;
            continue;
        }

        QHash<QByteArray, QByteArray> records = globalPax;
        for (auto it = pax.cbegin(); it != pax.cend(); ++it)
            records.insert(it.key(), it.value());

        // A pax size replaces the one in the header block, and must do so before the size is used
        // for the bounds checks and the step to the next header.
        if (records.contains("size") && !decimal(records.value("size"), &size))
            return fail(listing, QStringLiteral("pax size unreadable"), offset);

        // The order of precedence is the pax path, then the GNU long name, then the header's own
        // fields, which may hold just a shortened name when one of the others is present. The link
        // target below follows the same order.
        QByteArray name;
        if (records.contains("path"))
            name = records.value("path");
        else if (!longName.isEmpty())
            name = longName;
        else {
            name = textField(block, kNameAt, kNameLength);
            // The sixth byte matters: GNU headers have a blank there instead of the NUL and use
            // the prefix area for other data, which would otherwise end up in front of the name.
            // With the POSIX magic, prefix "a/b" and name "c.txt" give "a/b/c.txt".
            const bool posix = std::memcmp(block + kMagicAt, "ustar\0", 6) == 0;
            const QByteArray prefix = posix ? textField(block, kPrefixAt, kPrefixLength) : QByteArray();
            if (!prefix.isEmpty())
                name = prefix + '/' + name;
        }
        QByteArray link;
        if (records.contains("linkpath"))
            link = records.value("linkpath");
        else if (!longLink.isEmpty())
            link = longLink;
        else
            link = textField(block, kLinkAt, kLinkLength);
        if (name.isEmpty())
            return fail(listing, QStringLiteral("member without a name"), offset);

        TarMember member;
        member.headerOffset = offset;
        member.typeFlag = type;
        member.name = QString::fromUtf8(name);
        member.linkName = QString::fromUtf8(link);

        // The data stored for a sparse file is not its extracted content, so the sizes in the
        // listing would not describe the file. Global records are in this merged set as well.
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            if (it.key().startsWith("GNU.sparse.")) {
                // Named as tar extracts it, not by its stand-in header name.
                const QString sparseName = records.contains("GNU.sparse.name")
                    ? QString::fromUtf8(records.value("GNU.sparse.name"))
                    : member.name;
                return refuse(listing, QStringLiteral("sparse member refused"), sparseName, offset);
            }
        }
        // What extraction does with the header: a file reads its data, every other
        // kind none (a file name ending in "/" is extracted as a folder).
        bool readsData = false;
        switch (type) {
        case '0':
        case '7':
        case '\0':
            readsData = !name.endsWith('/');
            member.kind = readsData ? TarMember::File : TarMember::Folder;
            break;
        case '5':
            member.kind = TarMember::Folder;
            break;
        case '1':
            member.kind = TarMember::HardLink;
            break;
        case '2':
            member.kind = TarMember::SymbolicLink;
            break;
        case '3':
            member.kind = TarMember::CharacterDevice;
            break;
        case '4':
            member.kind = TarMember::BlockDevice;
            break;
        case '6':
            member.kind = TarMember::Fifo;
            break;
        case 'S':
            return refuse(listing, QStringLiteral("sparse member refused"), member.name, offset);
        case 'M':
            return refuse(listing, QStringLiteral("multi-volume member refused"), member.name, offset);
        default:
            return refuse(listing, QStringLiteral("member of unknown type %1 refused").arg(QLatin1Char(type)),
                          member.name, offset);
        }
        member.declaredSize = size;
        // declaredSize keeps what the header claims, size is what gets skipped. A folder that
        // declares 1024 bytes has size 0, so the block right after its header is read as the next
        // header.
        member.size = readsData ? size : 0;
        // Only the first such member is remembered, and the walk goes on. An empty string can
        // stand for "none yet" because a member without a name has already failed above.
        if (member.hidesData() && hiding.isEmpty()) {
            hiding = member.name;
            hidingAt = offset;
        }
        if (member.size > m_size - dataOffset)
            return fail(listing, QStringLiteral("member data beyond the end of the file"), offset, member.name);
        member.dataOffset = dataOffset;
        member.unpackedSize = member.kind == TarMember::File ? member.size : 0;

        // Limits how far the list can grow for an archive of very many tiny members.
        if (listing.members.size() >= TarHeaders::MaxMembers)
            return fail(listing, QStringLiteral("too many members"), offset);
        listing.members.append(member);
        // Compared by subtraction so that the running total itself never overflows.
        if (member.unpackedSize > std::numeric_limits<qint64>::max() - listing.unpackedBytes)
            return fail(listing, QStringLiteral("unpacked size too large"), offset);
        listing.unpackedBytes += member.unpackedSize;

        // These apply to one member only; without the reset the next member would inherit its
        // name, link or size. The global records stay.
        longName.clear();
        longLink.clear();
        pax.clear();
        pending = false;
        offset = dataOffset + ((member.size + kBlock - 1) / kBlock) * kBlock;
    }
}

} // namespace

// Keeps the archive's order, and a name stored twice appears twice.
QStringList TarListing::names() const
{
    QStringList list;
    list.reserve(members.size());
    for (const TarMember &member : members)
        list << member.name;
    return list;
}

TarListing TarHeaders::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TarListing listing;
        listing.problem = QStringLiteral("archive cannot be opened: ") + file.errorString();
        return listing;
    }
    return read(file);
}

TarListing TarHeaders::read(QIODevice &device)
{
    Walker walker(device);
    return walker.run();
}

// Records a member under the given name, not under member.name, and its parent folders with it, as
// an archive need not list them. "a/b/c.txt" of 10 bytes gives that entry with 10, plus "a/b" and
// "a" as folders. Each kind other than File is entered as a folder, and a later entry of the same
// name replaces the earlier one.
void TarExtractedTree::add(const QString &name, const TarMember &member)
{
    QString clean = name;
    while (clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    if (clean.isEmpty())
        return;
    m_entries.insert(clean, member.kind == TarMember::File ? member.unpackedSize : kFolder);
    int slash = clean.lastIndexOf(QLatin1Char('/'));
    // Stops at a slash in first position, so an absolute name adds no entry with an empty name.
    while (slash > 0) {
        clean.truncate(slash);
        m_entries.insert(clean, kFolder);
        slash = clean.lastIndexOf(QLatin1Char('/'));
    }
}

// Passes when the folder holds exactly the recorded entries, in kind and file size; contents are
// not compared. It stops at the first difference and describes it in entry and why, either of
// which may be null.
bool TarExtractedTree::matches(const QString &folder, QString *entry, QString *why) const
{
    const auto differs = [entry, why](const QString &name, const char *reason) {
        if (entry)
            *entry = name;
        if (why)
            *why = QString::fromLatin1(reason);
        return false;
    };
    const QDir base(folder);
    QSet<QString> seen;
    // Hidden and System make the iterator report dot files, broken links, devices and FIFOs too;
    // without them such extra entries would go unnoticed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = base.relativeFilePath(path);
        struct stat info;
        // lstat describes a link itself, where stat would follow it and let a link to a file of
        // the right size pass as that file.
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            return differs(name, "cannot be read");
        const bool isFolder = S_ISDIR(info.st_mode);
        const bool isFile = S_ISREG(info.st_mode);
        if (!isFolder && !isFile)
            return differs(name, "is a link, device or FIFO");
        const auto found = m_entries.constFind(name);
        if (found == m_entries.cend())
            return differs(name, "is not in the archive's listing");
        // The kind is compared before the size, since a folder's entry holds the kFolder marker in
        // place of a size.
        if ((*found == kFolder) != isFolder)
            return differs(name, "is not of the listed kind");
        if (isFile && qint64(info.st_size) != *found)
            return differs(name, "is not of the listed size");
        seen.insert(name);
    }
    // The other direction: recorded entries that the walk over the disk did not meet. With a
    // folder that does not exist, the first recorded entry is reported here.
    for (auto expected = m_entries.cbegin(); expected != m_entries.cend(); ++expected) {
        if (!seen.contains(expected.key()))
            return differs(expected.key(), "is missing");
    }
    return true;
}

} // namespace Common
