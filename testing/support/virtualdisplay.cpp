/*
 * Runs a private Xvfb server as a child process and reads its screen from the frame-buffer file.
 * The constructor forks the server and blocks until it has written its display number to a pipe; a
 * failure leaves the number at -1 and a text in m_error, so callers have to check isRunning().
 * Apart from that object, waitForScreen() polls readXwd() until a picture satisfies the caller.
 */
#include "testing/support/virtualdisplay.h"

#include "testing/support/sandboxprocess.h"
#include "testing/support/slowbuild.h"

#include <QByteArray>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QtTest/QtTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace TestSupport {

VirtualDisplay::VirtualDisplay(const QSize &size, const QString &fbDir)
{
    const QByteArray program = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
    if (program.isEmpty()) {
        m_error = QStringLiteral("Xvfb is not installed");
        return;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        m_error = QStringLiteral("no pipe for Xvfb");
        return;
    }
    // The strings are built before the fork, so the child allocates no memory before exec; in a
    // process with threads another one could hold the allocator's lock at that moment.
    const QByteArray fd = QByteArray::number(fds[1]);
    const QByteArray screen = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()) + "x24";
    const QByteArray fb = QFile::encodeName(fbDir);
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid == 0) {
        // The server ends with the test, also when the test dies without stopping it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died between fork() and prctl(), no signal would come any more, so the
        // child checks for that itself.
        if (::getppid() != parent)
            ::_exit(127);
        ::fcntl(fds[1], F_SETFD, 0); // the display number is written there
        if (fb.isEmpty())
            ::execl(program.constData(), "Xvfb", "-displayfd", fd.constData(), "-screen", "0", screen.constData(),
                    "-nolisten", "tcp", static_cast<char *>(nullptr));
        else
            ::execl(program.constData(), "Xvfb", "-displayfd", fd.constData(), "-screen", "0", screen.constData(),
                    "-fbdir", fb.constData(), "-wr", "-nolisten", "tcp", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (m_pid < 0) {
        ::close(fds[0]);
        m_error = QStringLiteral("cannot start Xvfb");
        return;
    }
    // Xvfb writes the display number once it accepts clients.
    QByteArray answer;
    pollfd p {fds[0], POLLIN, 0};
    while (!answer.contains('\n') && ::poll(&p, 1, 20000) > 0) {
        char buffer[32];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // The parent has closed its write end, so a server that exits early ends the read with 0
        // bytes at once instead of using up the 20 s of poll().
        if (n <= 0)
            break;
        answer.append(buffer, int(n));
    }
    ::close(fds[0]);
    bool ok = false;
    const int number = answer.trimmed().toInt(&ok);
    if (!ok) {
        m_error = QStringLiteral("Xvfb did not report a display");
        stop();
        return;
    }
    m_number = number;
}

VirtualDisplay::~VirtualDisplay()
{
    stop();
}

void VirtualDisplay::stop()
{
    if (m_pid > 0)
        stopProcessById(m_pid);
    // Forgotten so that a second call, such as the destructor's, does not stop a process that has
    // since got the same id.
    m_pid = -1;
    m_number = -1;
}

QImage readXwd(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray bytes = file.readAll();
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    quint32 header[25];
    for (quint32 &field : header)
        in >> field;
    if (in.status() != QDataStream::Ok)
        return QImage();
    const quint32 headerSize = header[0], width = header[4], height = header[5];
    const quint32 byteOrder = header[7], bitsPerPixel = header[11], bytesPerLine = header[12];
    const quint32 colormapEntries = header[19];
    // The pixels follow the header and a table of 12-byte colour entries: a header of 160 bytes
    // and 256 entries put them at 3232.
    const qint64 offset = qint64(headerSize) + qint64(colormapEntries) * 12;
    // Counted in 64 bits so that large header values do not wrap here; a file too short for its
    // rows gives a null image.
    if (bitsPerPixel != 32 || offset + qint64(bytesPerLine) * height > bytes.size())
        return QImage();
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const uchar *line = reinterpret_cast<const uchar *>(bytes.constData() + offset + y * bytesPerLine);
        for (quint32 x = 0; x < width; ++x) {
            const uchar *p = line + 4 * x;
            // Both byte orders give the same value: 33 22 11 00 with order 0, and 00 11 22 33
            // otherwise, become 0x112233.
            const quint32 v = byteOrder == 0 ? (p[0] | p[1] << 8 | p[2] << 16) : (p[3] | p[2] << 8 | p[1] << 16);
            image.setPixel(int(x), int(y), 0xff000000u | v);
        }
    }
    return image;
}

QImage waitForScreen(const QString &path, const std::function<bool(const QImage &)> &ready, int ms)
{
    QElapsedTimer timer;
    timer.start();
    QImage screen = readXwd(path);
    // The predicate is not called with a null image. When time runs out, the last screen is
    // returned as it is, so the caller has to test it again.
    while (!(!screen.isNull() && ready(screen)) && timer.elapsed() < qint64(ms) * slowBuildScale()) {
        QTest::qWait(100);
        screen = readXwd(path);
    }
    return screen;
}

} // namespace TestSupport
