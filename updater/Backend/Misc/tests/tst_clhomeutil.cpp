/*
 * Tests the repair of a home folder that cannot be written and the check of option bits in a
 * parameter. Both tests work on files in the sandbox, and the system commands of the repair are
 * checked through the actions that TestSupport records.
 */
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/Misc/clhomeutil.h"

#include <QDir>
#include <QFile>

using TestFiles::putFile;

namespace {

QString home()
{
    return TestSupport::sandboxPath("/home/quelto");
}

} // namespace

class TestClHomeUtil : public QObject
{
    Q_OBJECT

private slots:
    // The updater's repair reports success even when the disk stays unwritable; it
    // removes the cluster files at the top of the home folder only.
    void repairOfABrokenDisk()
    {
        // A folder of this name makes isCorrupted() true; once it is removed at the end, the check
        // passes and leaves no "testfile" behind.
        QVERIFY(QDir().mkpath(home() + "/testfile"));
        // Only the first two names may vanish. The others cover a file in a subfolder, a hidden
        // file and a different extension.
        for (const char *name : {"A.REC", "b.REC", "sub/C.REC", ".h.REC", "keep.txt"})
            putFile(home() + "/" + name, "x");
        // The list may already hold actions, so only those added after this point are examined.
        const int before = TestSupport::systemActions().size();

        CL_Home::FileSystemRestore restore(nullptr);
        QVERIFY(restore.isCorrupted());
        // Each call swallows one matching message and has to come before the repair; a message
        // that never arrives fails the test.
        QTest::ignoreMessage(QtDebugMsg, "Repairing filesystem with: fsck.vfat -y /dev/mmcblk1p1");
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Removing \\.REC file .*/A\\.REC$"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Removing \\.REC file .*/b\\.REC$"));
        QVERIFY(restore.repair());

        const QStringList actions = TestSupport::systemActions().mid(before);
        QVERIFY2(actions.filter("fsck.vfat -y /dev/mmcblk1p1").size() == 1, qPrintable(actions.join('\n')));
        QVERIFY(!QFileInfo::exists(home() + "/A.REC"));
        QVERIFY(!QFileInfo::exists(home() + "/b.REC"));
        QVERIFY(QFileInfo::exists(home() + "/sub/C.REC"));
        QVERIFY(QFileInfo::exists(home() + "/.h.REC"));
        QVERIFY(QFileInfo::exists(home() + "/keep.txt"));
        // The blocking folder is still there, so the state is unchanged although repair() returned
        // true.
        QVERIFY(restore.isCorrupted());

        QVERIFY(QDir(home() + "/testfile").removeRecursively());
        QVERIFY(!restore.isCorrupted());
        QVERIFY(!QFileInfo::exists(home() + "/testfile"));
    }

    // A mask passes when all its bits are in the option word: 13 is 0b1101 and contains 0b101,
    // while 4 is 0b100 and lacks the lowest bit. The text "-1" stands for a word with all bits
    // set, and mask 0 asks for none.
    void checkAggregatOption_data()
    {
        QTest::addColumn<QByteArray>("optionWord");
        QTest::addColumn<uint>("mask");
        QTest::addColumn<bool>("result");
        QTest::newRow("mask 0") << QByteArray("0") << 0u << true;
        QTest::newRow("all bits set") << QByteArray("-1") << 0xffffffffu << true;
        QTest::newRow("all bits set, one bit") << QByteArray("-1") << 0x40u << true;
        QTest::newRow("every bit present") << QByteArray("13") << 0b101u << true;
        QTest::newRow("one bit missing") << QByteArray("4") << 0b101u << false;
        QTest::newRow("no option") << QByteArray("0") << 1u << false;
    }
    void checkAggregatOption()
    {
        QFETCH(QByteArray, optionWord);
        QFETCH(uint, mask);
        QFETCH(bool, result);
        const QString folder = TestSupport::sandboxPath("/home/quelto/Config");
        // The option word is the second field of the row with key 0. The parameter store is static
        // and outlasts a data row, so the file is written anew and module 1 loaded again before
        // each check.
        putFile(folder + "/Par01.par", "0;" + optionWord + ";0\n1;5;0\n");
        Config::ConfigurationBase::strPARAM_CONFIG_DIR = folder + "/";
        Parameters::ParameterAccess::initialize();
        Parameters::ParameterAccess::ReLoad(1);
        QCOMPARE(CL_Home::Util::CheckAggregatOption(mask), result);
    }
};

PANEL_TEST_MAIN(TestClHomeUtil)
#include "tst_clhomeutil.moc"
