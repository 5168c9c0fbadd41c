/*
 * Turns command-line arguments into run settings, reduces samples to a median or a maximum, reads
 * clocks and peak memory, and writes the outcome lines. Results and skips go to standard output as
 * tab-separated rows, while bad arguments and failures to measure go to standard error. The
 * functions share no state, so they can be called in any order.
 */
#include "bench/benchcore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <QFile>

namespace Bench {

Options parseOptions(const QStringList &arguments, const QStringList &extraFlags)
{
    Options o;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--quick")) {
            o.quick = true;
        } else if (a == QLatin1String("--slowdown") && i + 1 < arguments.size()) {
            bool ok = false;
            // The index moves on to the value, so the loop does not meet it again as an unknown
            // argument. The ok flag tells a real 0 from text that is no number.
            o.slowdownMs = arguments.at(++i).toInt(&ok);
            if (!ok || o.slowdownMs < 0 || o.slowdownMs > 10000) {
                std::fprintf(stderr, "bad --slowdown value (milliseconds, 0 to 10000)\n");
                std::exit(2);
            }
        } else if (!extraFlags.contains(a)) {
            std::fprintf(stderr, "unknown argument %s; usage: %s [--quick] [--slowdown MS]\n", qPrintable(a),
                         qPrintable(arguments.value(0)));
            std::exit(2);
        }
    }
    // Applied after the loop, so the position of --quick among the arguments does not matter.
    if (o.quick)
        o.runs = 1;
    return o;
}

double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    // Sorts the by-value copy; the caller's samples keep their order. For 4, 1, 3, 2 the two
    // middle values are 2 and 3, giving 2.5.
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

double maximum(const QVector<double> &values)
{
    return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
}

double processCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double monotonicMs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

qint64 peakRssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // From "VmHWM: 5120 kB" the text after the six-character key is trimmed and its first
        // word, 5120, is returned.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

void printResult(const QString &benchmark, const QString &figure, const QString &floor, double ratio, double goalLimit)
{
    // The verdict uses the unrounded ratio: 3.004 against a limit of 3 is missed, although the row
    // shows 3.00.
    const QString goal = goalLimit < 0
        ? QStringLiteral("-")
        : QStringLiteral("<= %1 (%2)")
              .arg(goalLimit, 0, 'g', 3)
              .arg(ratio <= goalLimit ? QStringLiteral("met") : QStringLiteral("missed"));
    const QString line = QStringLiteral("RESULT\t%1\t%2\t%3\t%4\t%5\n")
                             .arg(benchmark, figure, floor, QString::number(ratio, 'f', 2), goal);
    std::fputs(line.toUtf8().constData(), stdout);
    // Standard output is buffered when it goes to a pipe; flushing hands the row over at once.
    std::fflush(stdout);
}

int cannotMeasure(const QString &benchmark, const QString &reason)
{
    std::fprintf(stderr, "CANNOT MEASURE %s: %s\n", qPrintable(benchmark), qPrintable(reason));
    return 1;
}

int skipped(const QString &benchmark, const QString &reason)
{
    const QString line = QStringLiteral("SKIPPED\t%1\t%2\n").arg(benchmark, reason);
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace Bench
