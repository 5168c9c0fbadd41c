/*
 * Checks the logger's defaults, line layout, level mask, file rotation and behaviour under
 * concurrent writers, mostly by reading back the files it wrote. init() makes a folder named after
 * the current time for the test about to run, and each test has its own logger. A logger is given
 * its file and switched on before lines are expected in it.
 */
#include "hmi/PlcApi/kvlogger.h"

#include "testing/support/testsupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <thread>
#include <vector>

namespace {
QString readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}
} // namespace

class TestKvLogger : public QObject
{
    Q_OBJECT

private:
    QString m_dir;

private slots:
    void init()
    {
        m_dir = QDir::tempPath() + "/kvlog-" + QString::number(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(QDir().mkpath(m_dir));
    }

    void defaultFileLiesInTempFolder()
    {
        KvLogger log;
        QCOMPARE(log.fileName(), QDir::tempPath() + "/kv-plc-handler.log");
        QCOMPARE(log.capacity(), 1048576);
        QCOMPARE(log.olderFiles(), 2);
        QVERIFY(!log.isEnabled());
        QCOMPARE(log.levelMask(), 15ul);
    }

    void lineLayoutAndMask()
    {
        KvLogger log;
        const QString file = m_dir + "/link.log";
        QVERIFY(log.SetLogFile(file));
        QVERIFY(log.SetIsEnabled(true, 15));
        // Mask 15 covers the bits 1, 2, 4 and 8, so level 16 is dropped while 4 and 1 pass.
        log.Write(16, "trace line");
        log.Write(4, "Server Version: ");
        log.ContinueWrite(4, "1.0.3");
        log.Write(1, "second");
        const QString text = readAll(file);
        QVERIFY(!text.contains("trace line"));
        // An entry begins with its newline instead of ending with one. ContinueWrite puts ": "
        // before its text, hence the double colon after "Server Version: ".
        const QRegularExpression layout("^\\n\\d{4}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}:\\d{2}: Server Version: : 1\\.0\\.3"
                                        "\\n\\d{4}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}:\\d{2}: second$");
        QVERIFY2(layout.match(text).hasMatch(), qPrintable(text));

        // The answer is the resulting state, so switching off successfully gives false.
        QVERIFY(!log.SetIsEnabled(false, 15));
        log.Write(4, "after off");
        QVERIFY(!readAll(file).contains("after off"));
    }

    void missingFolderSwitchesOff()
    {
        KvLogger log;
        QVERIFY(log.SetLogFile(m_dir + "/ok.log"));
        QVERIFY(log.SetIsEnabled(true, 15));
        QVERIFY(!log.SetLogFile(m_dir + "/missing/x.log"));
        QVERIFY(!log.isEnabled());
        // The unusable file name stays set, so switching on again fails too.
        QVERIFY(!log.SetIsEnabled(true, 15));
    }

    void rotationKeepsTwoOlderFiles()
    {
        KvLogger log;
        const QString file = m_dir + "/rot.log";
        // One entry takes 1 + 19 + 2 + 10 = 32 bytes. Thirty make 960, far more than three files
        // of about 100 bytes hold, so the oldest entries must go.
        log.setCapacity(100);
        log.setOlderFiles(2);
        QVERIFY(log.SetLogFile(file));
        QVERIFY(log.SetIsEnabled(true, 15));
        for (int i = 0; i < 30; ++i)
            log.Write(4, QString("message %1").arg(i, 2, 10, QChar('0')));
        QVERIFY(QFile::exists(file));
        QVERIFY(QFile::exists(file + "0"));
        QVERIFY(QFile::exists(file + "1"));
        QVERIFY(!QFile::exists(file + "2"));
        QVERIFY(readAll(file).contains("message 29"));
        QVERIFY(!readAll(file + "0").contains("message 29"));
        QVERIFY(!(readAll(file) + readAll(file + "0") + readAll(file + "1")).contains("message 00"));
        // The 40 extra bytes leave room for one 32-byte entry that crosses the limit.
        QVERIFY(QFileInfo(file + "0").size() <= 100 + 40);
    }

    void concurrentWritersLoseNothing()
    {
        KvLogger log;
        const QString file = m_dir + "/threads.log";
        QVERIFY(log.SetLogFile(file));
        QVERIFY(log.SetIsEnabled(true, 15));
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // t is captured by value because the loop changes it while the threads run.
            threads.emplace_back([&log, t] {
                for (int i = 0; i < 1000; ++i)
                    log.Write(2, QString("thread %1 message %2 end").arg(t).arg(i));
            });
        }
        // Swapping the file while the threads write must be safe too.
        for (int i = 0; i < 20; ++i)
            QVERIFY(log.SetIsEnabled(true, 15));
        for (auto &th : threads)
            th.join();
        const QStringList lines = readAll(file).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4000);
        QSet<QString> seen;
        const QRegularExpression whole(
            "^\\d{4}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}:\\d{2}: (thread \\d message \\d+) end$");
        for (const QString &line : lines) {
            const auto m = whole.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            seen.insert(m.captured(1));
        }
        // 4000 different captures in 4000 lines mean that no entry was lost, doubled or mixed with
        // another.
        QCOMPARE(seen.size(), 4000);
    }
};

PANEL_TEST_MAIN(TestKvLogger)
#include "tst_kvlogger.moc"
