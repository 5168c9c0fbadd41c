#pragma once

#include <cstdio>
#include <functional>

#include <QImage>
#include <QSize>
#include <QString>
#include <QtTest/QtTest>

#include "testing/support/testsupport.h"

#include <sys/types.h>

// A private X server (Xvfb) for tests that need a real window system. Xvfb picks a
// free display number itself, so parallel tests never collide. Can be started before
// the application object exists; the server is stopped by its process id.
namespace TestSupport {

class VirtualDisplay
{
public:
    // Starts Xvfb with one screen of the given size (and its frame buffer in fbDir,
    // when given, with a white root window, so that a picture taken from it tells
    // what a window painted from the empty screen) and waits until it accepts clients.
    explicit VirtualDisplay(const QSize &size, const QString &fbDir = QString());
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    bool isRunning() const { return m_number >= 0; }
    int number() const { return m_number; }
    QString name() const { return QStringLiteral(":%1").arg(m_number); }
    QString errorText() const { return m_error; }
    void stop();

private:
    pid_t m_pid = -1;
    int m_number = -1;
    QString m_error;
};

// The screen of Xvfb's frame-buffer file (XWD, 32 bits per pixel) as an image; a null
// image when the file cannot be read.
QImage readXwd(const QString &path);

// Reads the frame-buffer file until `ready` holds for the screen or `ms` (grown in a
// sanitizer build) run out, processing events meanwhile; returns the last screen read.
// A program that has started paints its first frame when the machine lets it.
QImage waitForScreen(const QString &path, const std::function<bool(const QImage &)> &ready, int ms);

// The main function of a test that needs a real window system: starts the private X
// server before the application object exists, so that the program's screen is the
// virtual one, then runs the test object. `prepare` runs before the application object
// is made (environment, application attributes and version).
template<typename App, typename Test>
int execUnderVirtualDisplay(int argc, char *argv[], const QSize &size, const std::function<void()> &prepare = {})
{
    initTestProcess();
    VirtualDisplay display(size);
    if (!display.isRunning()) {
        std::fprintf(stderr, "no virtual X server: %s\n", qPrintable(display.errorText()));
        return 1;
    }
    qputenv("DISPLAY", display.name().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (prepare)
        prepare();
    App app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace TestSupport
