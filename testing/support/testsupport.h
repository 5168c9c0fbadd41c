#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QtTest/QtTest>

#include "testing/support/slowbuild.h"

// Support for the project's tests. Every test process runs inside a sandbox made by
// the test launcher (PANEL_ROOT, TMPDIR, stub folder first on PATH).
namespace TestSupport {

// Checks the sandbox and marks the process as a test. Aborts the process when
// PANEL_ROOT is unset, empty, "/" or not below the folder the launcher made the
// sandbox in, so no test can reach the host's real panel paths.
void initTestProcess();

// The sandbox root (PANEL_ROOT) and its stub folder.
QString sandboxRoot();
QString stubFolder();

// Path inside the sandbox: sandboxPath("/home/quelto/x") == <root>/home/quelto/x.
QString sandboxPath(const QString &panelAbsolutePath);

// The lines of a text file (UTF-8), without the final empty line; empty when missing.
QStringList readLines(const QString &path);

// Lines of the system seam's record file.
QStringList systemActions();

// Sets or clears the immutable flag of a file (needs root); false when the file system
// has no such flag. An immutable file cannot be written, renamed or removed even by
// root, where permission bits stop nothing.
bool setImmutable(const QString &path, bool on);

// Waits until the process catches the signal (its handler is installed, as
// /proc/<pid>/status shows); false when the time runs out or the process is gone.
// A test that ends a program with a signal waits for this first: on a busy machine a
// sanitized program can take seconds to reach the point where it installs its handler,
// and a signal before that kills it.
bool waitForSignalHandler(qint64 pid, int signal, int timeoutMs);

// Factor for the reply waits of tests that talk to a live peer in another thread
// (the PLC simulator). ThreadSanitizer slows every thread several times over, so a
// wait that is ample in a plain or AddressSanitizer build is missed on a busy
// machine there; tests that measure a wait scale their bounds by the same factor.
constexpr int peerWaitScale()
{
#if defined(__SANITIZE_THREAD__)
    return 5;
#elif defined(__has_feature)
#    if __has_feature(thread_sanitizer)
    return 5;
#    else
    return 1;
#    endif
#else
    return 1;
#endif
}

// Waits until the file holds the text (checked every 100 ms); false after ms.
bool waitForFileText(const QString &path, const QString &text, int ms);

// The whole file, written anew; false when it cannot be written whole.
bool writeFile(const QString &path, const QByteArray &bytes);
// The whole file; empty when it cannot be read.
QByteArray readFile(const QString &path);
// The file's inode number, 0 when it is missing: a file replaced by a writer (a new
// file renamed over it) has another one.
quint64 inodeOf(const QString &path);

// The lines of this process's memory map whose file name starts with the prefix (such
// as "libpoppler"): empty when no such library is mapped.
QStringList libraryMappings(const QString &fileNamePrefix);

} // namespace TestSupport

#define PANEL_TEST_MAIN_IMPL(AppClass, TestObject) \
    int main(int argc, char *argv[]) \
    { \
        TestSupport::initTestProcess(); \
        AppClass app(argc, argv); \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }

// A test without a GUI.
#define PANEL_TEST_MAIN(TestObject) PANEL_TEST_MAIN_IMPL(QCoreApplication, TestObject)
// A test that loads QML or uses the GUI (offscreen platform).
#define PANEL_GUI_TEST_MAIN(TestObject) PANEL_TEST_MAIN_IMPL(QGuiApplication, TestObject)
