/*
 * Checks whether a module and parameter pair is locked by a line of a text file. Such a line holds
 * a bit mask, a module and a parameter, and it locks the pair when the mask shares a bit with the
 * current type. Path, type and the lines read are static members, so init() sets them afresh;
 * CheckParameterGesperrt reads the file when first needed and keeps its lines.
 */
#include "hmi_commonsource/Backend/Misc/sonderauftrag.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "testing/support/testsupport.h"

#include <QFile>

using Parameters::Sonderauftrag;

class TestSonderauftrag : public QObject
{
    Q_OBJECT

    QString path;

    void putLocks(const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file closes when f goes out of scope, which writes the buffered bytes out before a
        // check reads them.
        f.write(bytes);
    }

private slots:
    void init()
    {
        path = TestSupport::sandboxPath("/home/quelto/Sonderauftrag.par");
        QFile::remove(path);
        Sonderauftrag::setPathFileSonderauftrag(path);
        Sonderauftrag::al_ParSonderauftrag.clear();
        Sonderauftrag::iTypSonderauftrag = 4;
    }

    void locks_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<quint32>("type");
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<bool>("locked");
        QTest::newRow("type 0 never locks") << QByteArray("6;1;72\n") << 0u << 1 << 72 << false;
        // The mask is compared with the type bit by bit: 6 & 4 = 4 locks, while 3 & 4 = 0 in the
        // next row does not.
        QTest::newRow("shared bit locks") << QByteArray("6;1;72\n") << 4u << 1 << 72 << true;
        QTest::newRow("no shared bit") << QByteArray("3;1;72\n") << 4u << 1 << 72 << false;
        QTest::newRow("other parameter") << QByteArray("6;1;72\n") << 4u << 1 << 71 << false;
        QTest::newRow("further fields ignored") << QByteArray("6;1;72;some text\n") << 4u << 1 << 72 << true;
        QTest::newRow("blank line between locks") << QByteArray("1;1;1\n\n  \n6;1;72\n") << 4u << 1 << 72 << true;
        // Modules are signed 8-bit numbers here, so 200 in the file is 200 - 256 = -56 to the
        // caller.
        QTest::newRow("module as signed 8 bits") << QByteArray("4;200;3\n") << 4u << -56 << 3 << true;
        // The row asks for parameter 0 because a missing field taken as 0 would lock exactly that
        // one.
        QTest::newRow("short line locks nothing") << QByteArray("6;1\n") << 4u << 1 << 0 << false;
        QTest::newRow("short line before a lock") << QByteArray("6\n6;2;3\n") << 4u << 2 << 3 << true;
        QTest::newRow("not numbers read as 0") << QByteArray("4;x;y\n") << 4u << 0 << 0 << true;
    }

    void locks()
    {
        QFETCH(QByteArray, contents);
        QFETCH(quint32, type);
        QFETCH(int, module);
        QFETCH(int, parameter);
        QFETCH(bool, locked);
        putLocks(contents);
        Sonderauftrag::iTypSonderauftrag = type;
        LogCapture log;
        QCOMPARE(Sonderauftrag::CheckParameterGesperrt(qint8(module), qint8(parameter)), locked);
        QVERIFY(log.texts().isEmpty());
    }

    void missingFileIsLookedForAgain()
    {
        QVERIFY(!Sonderauftrag::CheckParameterGesperrt(1, 72));
        putLocks("6;1;72\n");
        QVERIFY(Sonderauftrag::CheckParameterGesperrt(1, 72));
        // Once read, later edits are not seen.
        putLocks("3;1;72\n");
        QVERIFY(Sonderauftrag::CheckParameterGesperrt(1, 72));
        QCOMPARE(Sonderauftrag::al_ParSonderauftrag, QStringList {"6;1;72"});
    }
};

PANEL_TEST_MAIN(TestSonderauftrag)
#include "tst_updatersonderauftrag.moc"
