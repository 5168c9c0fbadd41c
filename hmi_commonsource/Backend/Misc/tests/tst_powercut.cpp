// Power-cut trials of the data file writers: a child process rewrites a file in a loop
// through the program's own writer, with contents that differ every round, and is
// killed with SIGKILL at a random moment. The file on disk must then be one whole
// version, and the next write must leave no temporary file behind. The machine log's
// append gets the same trials: every line but the last is whole, and the next entry
// starts on a line of its own, also when the power cut took the tail of a line.
//
// PANEL_POWERCUT_TRIALS sets the trials per file kind (1000 by default).
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/machineparam.h"
#include "hmi_commonsource/Backend/Misc/updaterrecordfile.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int trials()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("PANEL_POWERCUT_TRIALS", &ok);
    return ok && n > 0 ? n : 1000;
}

// Version k of a file kind, written through that kind's writer, and the bytes it
// must give on disk. Sizes and contents change from version to version; every
// version names its number first.
struct Kind
{
    bool (*write)(const QString &path, int version);
    QByteArray (*expected)(int version);
};

int entries(int version)
{
    return 1 + (version * 7919) % 160;
}

QString text(int version, int i)
{
    return QString((version * 31 + i * 17) % 60, QChar(QLatin1Char(char('a' + (version + i) % 26))));
}

QMap<QString, QString> configuration(int version)
{
    QMap<QString, QString> values;
    values.insert(QStringLiteral("AAVersion"), QString::number(version));
    for (int i = 0; i < entries(version); ++i)
        values.insert(QStringLiteral("Key%1").arg(i, 3, 10, QLatin1Char('0')), text(version, i));
    return values;
}

bool writeConfiguration(const QString &path, int version)
{
    Config::Configuration::setValues(configuration(version));
    return Config::Configuration::Write(path);
}

QByteArray expectedConfiguration(int version)
{
    const QMap<QString, QString> values = configuration(version);
    QByteArray bytes;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bytes += (it.key() + QLatin1Char('=') + it.value() + QLatin1Char('\n')).toUtf8();
    return bytes;
}

template<typename Record> QByteArray linesOf(const QList<Record *> &records)
{
    QByteArray bytes;
    for (Record *r : records)
        bytes += (r->ToString() + QLatin1Char('\n')).toUtf8();
    return bytes;
}

QList<Parameters::MachineParamDescription *> descriptions(int version)
{
    QList<Parameters::MachineParamDescription *> records;
    records.append(new Parameters::MachineParamDescription(0, QStringLiteral("AAVersion"), QString::number(version)));
    for (int i = 0; i < entries(version); ++i)
        records.append(
            new Parameters::MachineParamDescription(i, QStringLiteral("Par%1").arg(i % 70), text(version, i)));
    return records;
}

bool writeRecordTable(const QString &path, int version)
{
    const auto records = descriptions(version);
    const bool ok = Common::UpdaterParser<Parameters::MachineParamDescription>::Write(path, records);
    qDeleteAll(records);
    return ok;
}

QByteArray expectedRecordTable(int version)
{
    const auto records = descriptions(version);
    const QByteArray bytes = linesOf(records);
    qDeleteAll(records);
    return bytes;
}

QList<Parameters::MachineParam *> parameters(int version)
{
    QList<Parameters::MachineParam *> records;
    records.append(new Parameters::MachineParam(0, QStringLiteral("AAVersion%1").arg(version), 0, 1));
    for (int i = 0; i < entries(version); ++i)
        records.append(
            new Parameters::MachineParam(quint8(i), text(version, i) + QString::number(version), quint8(i % 3), 1));
    return records;
}

bool writeParameterFile(const QString &path, int version)
{
    const auto records = parameters(version);
    const bool ok = Common::UpdaterParser<Parameters::MachineParam>::Write(path, records);
    qDeleteAll(records);
    return ok;
}

QByteArray expectedParameterFile(int version)
{
    const auto records = parameters(version);
    const QByteArray bytes = linesOf(records);
    qDeleteAll(records);
    return bytes;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs `body` in a forked child and kills it a random time (up to maxWaitUs) after
// the child called `started` (through the pipe's write end it is handed).
template<typename Body> void killRandomly(Body body, int maxWaitUs)
{
    int ready[2];
    QVERIFY(::pipe(ready) == 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        body(ready[1]);
        ::_exit(0);
    }
    ::close(ready[1]);
    QVERIFY(pid > 0);
    char c;
    while (::read(ready[0], &c, 1) < 0 && errno == EINTR) { }
    ::close(ready[0]);
    ::usleep(useconds_t(QRandomGenerator::global()->bounded(maxWaitUs)));
    ::kill(pid, SIGKILL);
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
}

void started(int ready)
{
    const char c = 1;
    (void)!::write(ready, &c, 1);
    ::close(ready);
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestPowerCut : public QObject
{
    Q_OBJECT

    QString base;

private slots:
    void initTestCase()
    {
        // Writes and kills only inside a sandbox.
        QVERIFY2(qEnvironmentVariableIsSet("PANEL_ROOT"), "run through the test launcher");
        base = TestSupport::sandboxPath("/home/quelto/powercut");
        QVERIFY(QDir().mkpath(base));
    }

    void rewrites_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("configuration") << 0 << "Configuration.ini";
        QTest::newRow("record table") << 1 << "ParamDescriptions.txt";
        QTest::newRow("parameter file") << 2 << "Par07.par";
    }

    void rewrites()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        static const Kind kinds[] = {{writeConfiguration, expectedConfiguration},
                                     {writeRecordTable, expectedRecordTable},
                                     {writeParameterFile, expectedParameterFile}};
        const auto write = kinds[kind].write;
        const QString folder = base + QLatin1Char('/') + QString(name).replace(QLatin1Char('.'), QLatin1Char('_'));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QLatin1Char('/') + name;
        const QRegularExpression versionField(QStringLiteral("AAVersion[=;]?(\\d+)"));

        int next = 1;
        QVERIFY(write(path, 0));
        int torn = 0, between = 0;
        for (int trial = 0; trial < trials(); ++trial) {
            const int first = next;
            killRandomly(
                [&](int ready) {
                    for (int v = first;; ++v) {
                        write(path, v);
                        if (v == first)
                            started(ready);
                    }
                },
                4000);

            // One whole version: the one before the trial or one the child wrote.
            const QByteArray onDisk = bytesOf(path);
            const QRegularExpressionMatch m = versionField.match(QString::fromUtf8(onDisk));
            const int version = m.hasMatch() ? m.captured(1).toInt() : -1;
            if (version < first - 1 || onDisk != kinds[kind].expected(version)) {
                ++torn;
                qWarning("trial %d: %s is no whole version (%d bytes, version %d)", trial, qPrintable(name),
                         int(onDisk.size()), version);
                QFile::copy(path, folder + QStringLiteral("-torn-%1").arg(trial));
                if (torn > 3)
                    break;
            }
            if (entriesOf(folder).size() > 1)
                ++between;

            // The next write leaves the file alone in its folder.
            next = qMax(first, version + 1) + 1;
            QVERIFY(write(path, next));
            QCOMPARE(entriesOf(folder), QStringList {name});
            ++next;
        }
        qInfo("%s: %d trials, %d left a temporary file until the next write", qPrintable(name), trials(), between);
        QCOMPARE(torn, 0);
    }

    void machineLogAppend()
    {
        const QString folder = base + QStringLiteral("/log");
        QVERIFY(QDir().mkpath(folder));
        QString path = folder + QStringLiteral("/2026_Eichung.log");
        const QRegularExpression line(
            QStringLiteral("^\\d{4}\\.\\d\\d\\.\\d\\d;\\d\\d:\\d\\d:\\d\\d;entry (\\d+) (x*) (\\d+)$"));
        auto entry = [](int n) {
            const int length = int((qint64(n) * 37) % 300);
            return QStringLiteral("entry %1 %2 %3").arg(n).arg(QString(length, QLatin1Char('x'))).arg(n + length);
        };
        // Lines that an earlier trial cut off on purpose.
        QSet<QByteArray> cutOff;
        // Every whole line is the header or a whole entry; returns the whole lines.
        auto check = [&](const QByteArray &bytes, bool *ok) {
            const QList<QByteArray> parts = bytes.split('\n');
            *ok = true;
            for (int i = 0; i + 1 < parts.size(); ++i) {
                const QString l = QString::fromUtf8(parts.at(i));
                if (l == QStringLiteral("date;time;entry") || cutOff.contains(parts.at(i)))
                    continue;
                const QRegularExpressionMatch m = line.match(l);
                if (!m.hasMatch() || m.captured(3).toInt() != m.captured(1).toInt() + m.captured(2).size()) {
                    qWarning("broken log line %d: %s", i, qPrintable(l.left(80)));
                    *ok = false;
                }
            }
            return parts.size() - 1;
        };

        int next = 0;
        for (int trial = 0; trial < trials(); ++trial) {
            const int first = next;
            killRandomly(
                [&](int ready) {
                    started(ready);
                    for (int n = first;; ++n) {
                        QString message = entry(n);
                        QStringList columns {QStringLiteral("entry")};
                        HMI::CLogMessage::writeLogToFile(path, columns, message);
                    }
                },
                3000);
            next = first + 100000;

            QByteArray bytes = bytesOf(path);
            bool ok = false;
            check(bytes, &ok);
            QVERIFY2(ok, qPrintable(QStringLiteral("trial %1").arg(trial)));
            // The kernel may end a write that crosses a page at the kill, as a power cut
            // may: that line stays cut off, and the next entry must start a line of its own.
            if (!bytes.endsWith('\n'))
                cutOff.insert(bytes.mid(bytes.lastIndexOf('\n') + 1));

            // Half the trials also lose the tail of the file, as a power cut can: the
            // file ends inside a line.
            if (trial % 2 == 1 && bytes.size() > 2) {
                const int cut = bytes.size() - 1 - QRandomGenerator::global()->bounded(qMin(bytes.size() - 1, 200));
                QVERIFY(QFile::resize(path, cut));
                bytes.truncate(cut);
                cutOff.insert(bytes.mid(bytes.lastIndexOf('\n') + 1));
            }

            // The next entry is a whole line of its own.
            QString message = entry(next);
            QStringList columns {QStringLiteral("entry")};
            HMI::CLogMessage::writeLogToFile(path, columns, message);
            const QByteArray after = bytesOf(path);
            QVERIFY(after.startsWith(bytes));
            QVERIFY2(after.endsWith(entry(next).toUtf8() + '\n'), qPrintable(QStringLiteral("trial %1").arg(trial)));
            const int start = after.lastIndexOf('\n', after.size() - 2) + 1;
            QVERIFY2(line.match(QString::fromUtf8(after.mid(start, after.size() - 1 - start))).hasMatch(),
                     qPrintable(QStringLiteral("trial %1: the next entry does not start a line").arg(trial)));
            ++next;

            // A fresh file now and then keeps the trials fast.
            if (after.size() > 4 * 1024 * 1024) {
                QVERIFY(QFile::remove(path));
                cutOff.clear();
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestPowerCut)
#include "tst_powercut.moc"
