/*
 * Helpers for tests that replace command line tools with shell scripts and need sample memory
 * figures.
 */
#pragma once

#include "testing/support/testsupport.h"

#include <QFile>

// A stub tool that answers only when it runs with LC_ALL=C; with any other locale
// it prints nothing and fails.
inline void installLocaleStub(const QString &name, const QByteArray &output, int sleepSeconds = 0)
{
    const QString path = TestSupport::stubFolder() + "/" + name;
    QFile::remove(path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray script = "#!/bin/sh\n[ \"$LC_ALL\" = \"C\" ] || exit 3\n";
    if (sleepSeconds > 0)
        script += "sleep " + QByteArray::number(sleepSeconds) + "\n";
    // The quoted end marker makes the shell print the output literally, so "$" and backquotes in
    // it are not expanded. The output must not contain the marker as a line of its own.
    script += "cat <<'PANEL_STUB_END'\n" + output + "\nPANEL_STUB_END\n";
    f.write(script);
    f.close();
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// Only the first three figures of the "Mem:" row vary; the others are fixed. The arg calls fill
// %1, %2 and %3 in turn, so their order matters.
inline QByteArray freeOutput(int total, int used, int free)
{
    return QStringLiteral("               total        used        free      shared  buff/cache   available\n"
                          "Mem:           %1         %2         %3          10         354         700\n"
                          "Swap:              0           0           0")
        .arg(total)
        .arg(used)
        .arg(free)
        .toUtf8();
}
