#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// What every benchmark program shares, whatever it links: options, medians, clocks
// and the result lines. Every program runs inside a sandbox made by the test
// launcher (bench/run does that), prints one "RESULT" line per figure (or one
// "SKIPPED" line when a peer it needs cannot run here) and ends with a non-zero code
// when it cannot measure.
namespace Bench {

struct Options
{
    bool quick = false; // one run, the smallest size: shows that the benchmark still runs
    int slowdownMs = 0; // busy time added to every cycle of the PLC link (benchmark only)
    int runs = 5; // repetitions; the median is reported
};

// Reads --quick and --slowdown MS; unknown arguments end the program with code 2.
Options parseOptions(const QStringList &arguments, const QStringList &extraFlags = {});

double median(QVector<double> values);
double maximum(const QVector<double> &values);

// CPU time (user + system) of the whole process, in milliseconds.
double processCpuMs();
// Monotonic time in milliseconds (the clock is the same in every process).
double monotonicMs();
// Peak resident set of this process (VmHWM), in KiB; 0 when unknown.
qint64 peakRssKiB();

// One line of the table: "RESULT\t<benchmark>\t<figure>\t<floor>\t<ratio>\t<goal>".
// goalLimit < 0: the row has no goal.
void printResult(const QString &benchmark, const QString &figure, const QString &floor, double ratio, double goalLimit);
// A failure to measure: printed on standard error; the caller ends with code 1.
int cannotMeasure(const QString &benchmark, const QString &reason);

// A benchmark that cannot run here, for a reason that is no fault (a peer that needs
// root, say): "SKIPPED\t<benchmark>\t<reason>"; the caller ends with code 0.
int skipped(const QString &benchmark, const QString &reason);

} // namespace Bench
