/*
 * Builds fake command-line tools out of one bash script and a few data files beside it. Each stub
 * gets the same script text, which takes its name from $0 and looks for the files that start with
 * that name. Installing clears the old files first, the script appends to its records when called,
 * and the query methods read them back. The file suffixes here and in the script must stay the
 * same.
 */
#include "testing/support/stubtool.h"

#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>

namespace TestSupport {

namespace {

QString base(const QString &name)
{
    return stubFolder() + QLatin1Char('/') + name;
}

void writeStubFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write stub file %s", qPrintable(path));
    file.write(bytes);
}

void writeAnswer(const QString &prefix, const StubAnswer &answer)
{
    writeStubFile(prefix + QStringLiteral(".out"), answer.standardOutput);
    writeStubFile(prefix + QStringLiteral(".err"), answer.standardError);
    writeStubFile(prefix + QStringLiteral(".code"), QByteArray::number(answer.exitCode));
    writeStubFile(prefix + QStringLiteral(".sleep"), QByteArray::number(answer.sleepSeconds));
}

// Cases are tried first, then the strict marker, then the default answer. A stub with a sleep time
// is replaced by sleep through exec, so a signal to its process id reaches the sleeper itself.
const char *script = R"SH(#!/bin/bash
d="$(cd "$(dirname "$0")" && pwd)"
n="$(basename "$0")"
line="$*"
printf '%s\n' "$line" >> "$d/$n.calls"
answer() {
  s=$(/bin/cat "$1.sleep")
  if [ "$s" != "0" ]; then exec sleep "$s"; fi
  /bin/cat "$1.out"
  /bin/cat "$1.err" >&2
  exit "$(/bin/cat "$1.code")"
}
for f in "$d/$n".case.*.args; do
  [ -e "$f" ] || continue
  if [ "$(/bin/cat "$f")" == "$line" ]; then answer "${f%.args}"; fi
done
if [ -e "$d/$n.strict" ]; then
  printf '%s\n' "$line" >> "$d/$n.rejected"
  echo "stub $n: unexpected arguments: $line" >&2
  exit 97
fi
answer "$d/$n.default"
)SH";

} // namespace

QString StubTool::path(const QString &name)
{
    return base(name);
}

void StubTool::remove(const QString &name)
{
    QDir dir(stubFolder());
    for (const QString &entry : dir.entryList({name, name + QStringLiteral(".*")}, QDir::Files))
        dir.remove(entry);
}

void StubTool::install(const QString &name, const StubAnswer &answer)
{
    // Also drops the call and rejection records of an earlier stub of this name.
    remove(name);
    writeAnswer(base(name) + QStringLiteral(".default"), answer);
    writeStubFile(base(name), script);
    QFile::setPermissions(base(name),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
}

void StubTool::installStrict(const QString &name, const QList<StubCase> &cases)
{
    install(name, {});
    // The script only tests that this empty file exists; with it, an unmatched call exits before
    // the default answer written by install() is reached.
    writeStubFile(base(name) + QStringLiteral(".strict"), {});
    int i = 0;
    for (const StubCase &c : cases) {
        const QString prefix = base(name) + QStringLiteral(".case.%1").arg(i++);
        writeStubFile(prefix + QStringLiteral(".args"), c.arguments.join(QLatin1Char(' ')).toUtf8());
        writeAnswer(prefix, c.answer);
    }
}

QStringList StubTool::calls(const QString &name)
{
    return readLines(base(name) + QStringLiteral(".calls"));
}

QStringList StubTool::rejected(const QString &name)
{
    return readLines(base(name) + QStringLiteral(".rejected"));
}

} // namespace TestSupport
