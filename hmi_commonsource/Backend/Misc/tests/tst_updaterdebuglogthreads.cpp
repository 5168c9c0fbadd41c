/*
 * Checks that lines sent by several threads at once are neither lost nor mixed in the log. Eight
 * threads send 200 warnings each through one handler, and the file is read only after all of them
 * have ended.
 */
#include "hmi_commonsource/Backend/Misc/cmessagehandler.h"
#include "testing/support/testsupport.h"

#include <QRegularExpression>
#include <QThread>

class TestDebugLogThreads : public QObject
{
    Q_OBJECT

private slots:
    void eightThreadsWriteWholeLines()
    {
        Logging::CMessageHandler handler {QString()};
        QList<QThread *> threads;
        for (int t = 0; t < 8; ++t) {
            threads << QThread::create([t] {
                for (int i = 0; i < 200; ++i)
                    qWarning("thread %d line %d", t, i);
            });
        }
        for (QThread *thread : threads)
            thread->start();
        for (QThread *thread : threads) {
            QVERIFY(thread->wait(60000));
            delete thread;
        }
        const QStringList lines = TestSupport::readLines(Logging::CMessageHandler::debugFilePath);
        // 8 threads times 200 messages; a lost line would lower the count.
        QCOMPARE(lines.size(), 1600);
        const QRegularExpression whole(
            "^\\d\\d:\\d\\d:\\d\\d WARNING: thread \\d line \\d+  \\|  FUNC: .* - LINE: \\d+$");
        for (const QString &line : lines)
            QVERIFY2(whole.match(line).hasMatch(), qPrintable(line));
        // Gives message output back to Qt's default handler before the local handler object is
        // destroyed.
        qInstallMessageHandler(nullptr);
    }
};

PANEL_TEST_MAIN(TestDebugLogThreads)
#include "tst_updaterdebuglogthreads.moc"
