#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Stub executables in the sandbox's stub folder (first on PATH). A stub records each
// call's arguments, one line per call (the arguments joined by single spaces), and
// answers with canned output and an exit code.
// The stub script reads its answers with /bin/cat, so "cat" itself can be stubbed.
namespace TestSupport {

struct StubAnswer
{
    QByteArray standardOutput;
    QByteArray standardError;
    int exitCode = 0;
    int sleepSeconds = 0; // >0: the stub sleeps this long instead of answering
};

struct StubCase
{
    QStringList arguments; // the exact argument list this case answers
    StubAnswer answer;
};

class StubTool
{
public:
    // Writes the stub "name": every call gets the default answer.
    static void install(const QString &name, const StubAnswer &answer = {});

    // Writes a strict stub: only the listed argument lists are accepted, each with
    // its answer. Any other call is recorded as rejected, prints the reason on
    // standard error and exits with code 97.
    static void installStrict(const QString &name, const QList<StubCase> &cases);

    // The recorded calls, one argument line per call, in order.
    static QStringList calls(const QString &name);
    // The calls a strict stub refused.
    static QStringList rejected(const QString &name);

    static QString path(const QString &name);
    static void remove(const QString &name);
};

} // namespace TestSupport
