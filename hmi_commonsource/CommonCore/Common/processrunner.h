#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs external tools by their bare name (found on PATH) with an argument list.
// No shell is involved.
namespace Platform {

struct ProcessOptions
{
    int timeoutMs = -1; // -1: wait without a limit
    bool cLocale = false; // run with LC_ALL=C
    QString workingDirectory; // empty: the current folder
    QByteArray standardInput; // written to the tool's input, which is then closed
    bool forwardStandardOutput = false; // the tool's output goes to this program's own
                                        // standard output, not into the result
    bool discardStandardOutput = false; // the tool's output goes to the null device
                                        // (a long listing nobody reads)

    static ProcessOptions withTimeout(int ms, bool cLocale = false)
    {
        ProcessOptions options;
        options.timeoutMs = ms;
        options.cLocale = cLocale;
        return options;
    }
};

struct ProcessResult
{
    bool started = false; // false: the tool was not found or could not be started
    bool timedOut = false; // the time-out ran out and the tool was killed
    bool crashed = false; // the tool ended by a signal
    int exitCode = -1; // -1 unless the tool ended normally
    QByteArray standardOutput;
    QByteArray standardError;
    QString errorText; // why it failed to start, timed out or crashed

    bool succeeded() const { return started && !timedOut && !crashed && exitCode == 0; }
};

// Runs the tool and waits for it. On a time-out the tool is killed and the result
// says so; the output read until then is kept.
[[nodiscard]] ProcessResult runProcess(const QString &program, const QStringList &arguments,
                                       const ProcessOptions &options = {});

} // namespace Platform
