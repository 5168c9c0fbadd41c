// TAR archives from a stick or a backup: the bounded header reader. Whatever the
// bytes, it must end, and every member it reports must lie inside the input.
#include "fuzz/fuzzsupport.h"
#include "hmi_commonsource/CommonCore/Common/tarheaders.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The buffer works on this array rather than on a copy, so bytes has to stay alive and
    // unchanged until the last check.
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    const Common::TarListing listing = Common::TarHeaders::read(buffer);
    qint64 unpacked = 0;
    for (const Common::TarMember &member : listing.members) {
        // The room left is found by subtraction because dataOffset + size could overflow for a
        // huge size. The tests before it keep the difference from going negative. With 1024 bytes
        // and dataOffset 512, a size of 512 passes and 513 fails.
        if (member.size < 0 || member.dataOffset < 0 || member.dataOffset > bytes.size()
            || member.size > bytes.size() - member.dataOffset)
            Fuzz::fail("a member's data lies outside the archive");
        // Data has to start after its own header, so equal offsets fail too.
        if (member.headerOffset % Common::TarHeaders::BlockSize != 0 || member.headerOffset >= member.dataOffset)
            Fuzz::fail("a header outside the block grid");
        if (member.name.isEmpty())
            Fuzz::fail("a member without a name");
        if (member.unpackedSize < 0)
            Fuzz::fail("a negative unpacked size");
        if (listing.complete && member.hidesData())
            Fuzz::fail("a complete archive with a header that hides data");
        unpacked += member.unpackedSize;
    }
    if (unpacked != listing.unpackedBytes)
        Fuzz::fail("the unpacked sum differs from the members");
    // An input shorter than two blocks, even an empty one, must therefore come back as incomplete,
    // and the next check then demands a reason.
    if (listing.complete && (!listing.problem.isEmpty() || bytes.size() < 2 * Common::TarHeaders::BlockSize))
        Fuzz::fail("a complete archive without its end blocks");
    if (!listing.complete && listing.problem.isEmpty())
        Fuzz::fail("an incomplete archive without a reason");
    return 0;
}
