#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/atomicfile.h"

#include <QDebug>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Common {
namespace LineFile {

QByteArray readFileBytes(const QString &path, ReadStatus *status, const ReadOptions &options)
{
    auto report = [status](ReadStatus value) {
        if (status)
            *status = value;
    };
    report(ReadStatus::Read);
    if (!QFileInfo::exists(path)) {
        report(ReadStatus::Missing);
        return {};
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        report(ReadStatus::OpenFailed);
        return {};
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        report(ReadStatus::OpenFailed);
        return {};
    }
    if (options.maxBytes >= 0 && S_ISREG(st.st_mode) && st.st_size > options.maxBytes) {
        ::close(fd);
        report(ReadStatus::TooLarge);
        return {};
    }

    // Read to the end; any error on the way makes the whole file unread.
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            report(ReadStatus::ReadFailed);
            return {};
        }
        if (n == 0)
            break;
        bytes.append(buffer, int(n));
        if (options.maxBytes >= 0 && bytes.size() > options.maxBytes) {
            ::close(fd);
            report(ReadStatus::TooLarge);
            return {};
        }
    }
    ::close(fd);
    return bytes;
}

namespace {

// Bytes that are no part of a valid UTF-8 sequence are kept as the lone low
// surrogates U+DC80..U+DCFF (never produced by valid UTF-8), so that a line read and
// written back unchanged keeps its bytes, a Latin-1 comment among them.
constexpr ushort kRawByteBase = 0xDC00;

// The length of the valid UTF-8 sequence at bytes[i], 0 when there is none.
int validSequenceLength(const QByteArray &bytes, int i)
{
    const auto at = [&bytes](int k) { return uchar(bytes.at(k)); };
    const uchar b0 = at(i);
    if (b0 < 0x80)
        return 1;
    int length = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0)
            low = 0xA0;
        else if (b0 == 0xED)
            high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0)
            low = 0x90;
        else if (b0 == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    if (at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (int k = 2; k < length; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    }
    return length;
}

// Appends a run of valid UTF-8. QString::fromUtf8 drops a byte-order mark at the
// start of what it decodes; a run here may start right after a byte kept raw, where
// the mark is text of the line.
void appendValidRun(QString &text, const char *data, int size)
{
    while (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        text += QChar(0xFEFF);
        data += 3;
        size -= 3;
    }
    text += QString::fromUtf8(data, size);
}

QString decodeKeepingBytes(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    int run = 0;
    int i = 0;
    while (i < bytes.size()) {
        const int length = validSequenceLength(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        appendValidRun(text, bytes.constData() + run, i - run);
        text += QChar(ushort(kRawByteBase + uchar(bytes.at(i))));
        run = ++i;
    }
    appendValidRun(text, bytes.constData() + run, bytes.size() - run);
    return text;
}

bool isRawByte(const QString &text, int i)
{
    const ushort u = text.at(i).unicode();
    return u >= kRawByteBase + 0x80 && u <= kRawByteBase + 0xFF && (i == 0 || !text.at(i - 1).isHighSurrogate());
}

QByteArray encodeKeepingBytes(const QString &text)
{
    QByteArray bytes;
    int run = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (!isRawByte(text, i))
            continue;
        bytes += text.midRef(run, i - run).toUtf8();
        bytes += char(text.at(i).unicode() - kRawByteBase);
        run = i + 1;
    }
    bytes += text.midRef(run).toUtf8();
    return bytes;
}

QStringList splitLines(const QString &path, ReadStatus *status, const ReadOptions &options, bool keepBlank)
{
    QStringList lines;
    ReadStatus result = ReadStatus::Read;
    const QByteArray bytes = readFileBytes(path, &result, options);
    if (status)
        *status = result;
    if (result != ReadStatus::Read)
        return lines;

    // The whole buffer: a block of NUL bytes (a cut write) is text of the file too.
    const QString text =
        options.localEncoding ? QString::fromLocal8Bit(bytes.constData(), bytes.size()) : decodeKeepingBytes(bytes);
    // Byte-order marks at the start of a line are no part of it, on every line, the
    // file's own before the first line among them: a file pieced together from files
    // saved with a mark has one at each piece, and a rewrite can make any line the
    // first (blank lines or the records before it gone).
    auto take = [&lines, keepBlank](QString line) {
        int marks = 0;
        while (marks < line.size() && line.at(marks) == QChar(0xFEFF))
            ++marks;
        line.remove(0, marks);
        if (keepBlank || !line.trimmed().isEmpty())
            lines.append(line);
    };
    int start = 0;
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            // "\r\r\n", a Windows line end converted once more, ends the line as well:
            // a carriage return kept at its end would not survive the next rewrite.
            int end = i;
            while (end > start && text.at(end - 1) == QLatin1Char('\r'))
                --end;
            take(text.mid(start, end - start));
            start = i + 1;
        } else if (c == QLatin1Char('\r') && options.carriageReturnEndsLine
                   && (i + 1 >= size || text.at(i + 1) != QLatin1Char('\n'))) {
            take(text.mid(start, i - start));
            start = i + 1;
        }
    }
    if (start < size) {
        QString last = text.mid(start);
        while (last.endsWith(QLatin1Char('\r')))
            last.chop(1);
        take(last);
    }
    return lines;
}

} // namespace

QStringList readRecordLines(const QString &path, ReadStatus *status, const ReadOptions &options)
{
    return splitLines(path, status, options, false);
}

QStringList readTextLines(const QString &path, ReadStatus *status, const ReadOptions &options)
{
    return splitLines(path, status, options, true);
}

QString statusText(ReadStatus status)
{
    switch (status) {
    case ReadStatus::Read:
        return QString();
    case ReadStatus::Missing:
        return QStringLiteral("missing");
    case ReadStatus::OpenFailed:
        return QStringLiteral("cannot be opened");
    case ReadStatus::ReadFailed:
        return QStringLiteral("read error");
    case ReadStatus::TooLarge:
        return QStringLiteral("too large");
    }
    return QString();
}

QByteArray recordBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += encodeKeepingBytes(line);
        bytes += '\n';
    }
    return bytes;
}

bool writeRecordLinesQuietly(const QString &path, const QStringList &lines, int *error)
{
    const QByteArray bytes = recordBytes(lines);
    errno = 0;
    if (QFileInfo(path).isDir())
        errno = EISDIR;
    else if (Platform::writeFileAtomic(path, bytes, Platform::ExistingFile::KeepReadOnlyAndLinks))
        return true;
    if (error)
        *error = errno;
    return false;
}

void DefaultLogPolicy::writeFailed(const QString &path, int error)
{
    qCDebug(lcCommon).noquote() << QStringLiteral("Write_error: ") + path;
    qCDebug(lcCommon).noquote() << QStringLiteral("%1 ;%2")
                                       .arg(error != 0 ? qt_error_string(error) : QStringLiteral("Unknown error"))
                                       .arg(int(QFileDevice::OpenError));
}

bool writeRecordLines(const QString &path, const QStringList &lines)
{
    int error = 0;
    if (writeRecordLinesQuietly(path, lines, &error))
        return true;
    DefaultLogPolicy::writeFailed(path, error);
    return false;
}

} // namespace LineFile
} // namespace Common
