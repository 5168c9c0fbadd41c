/*
 * Tests the manager that picks one base and one machine library from a folder, loads them and asks
 * their exported functions. Each case fills a numbered folder with copies of the built test
 * libraries, under names chosen to exercise the scan, and opens a manager on it. The scan happens
 * on construction, so the count is known before load, while look-ups give defaults until load has
 * succeeded. LogCapture checks the messages of the failing cases.
 */
#include "hmi_commonsource/Backend/Misc/mtypelibarymanager.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest/QtTest>

using DynamicLibaries::DynamicLib;
using DynamicLibaries::MTypeLibaryManager;

namespace {

QString built(const QString &name)
{
    // MTYPE_TEST_LIBS must be a string literal set by the build; "Vorla_Base_test" becomes "<that
    // folder>/libVorla_Base_test.so".
    return QStringLiteral(MTYPE_TEST_LIBS) + "/lib" + name + ".so";
}

} // namespace

// The libraries of a libs folder: which files the scan takes, loading, the four
// look-ups through the exported functions and the path redirection, with the test
// libraries built beside this test.
class TestMTypeLibaryManager : public QObject
{
    Q_OBJECT

    QString work;
    int folderCount = 0;

    // A fresh libs folder holding copies: target name -> built library ("" for a
    // file that is no library).
    QString libsFolder(const QList<QPair<QString, QString>> &files)
    {
        // The counter gives libs1, libs2 and so on, so a scan never sees the files of an earlier
        // case.
        const QString folder = work + "/libs" + QString::number(++folderCount);
        QDir().mkpath(folder);
        for (const auto &file : files) {
            // Such a file can carry a library's name and pass the scan, and then fail on loading.
            if (file.second.isEmpty()) {
                QFile f(folder + "/" + file.first);
                f.open(QIODevice::WriteOnly);
                f.write("not a library");
            } else {
                QFile::copy(built(file.second), folder + "/" + file.first);
            }
        }
        return folder;
    }

private slots:
    void initTestCase()
    {
        work = QDir::tempPath() + "/mtypelibs";
        // The counter starts at 1 again in each run and QFile::copy does not overwrite, so folders
        // of an earlier run must go first.
        QDir(work).removeRecursively();
        // Stops here with a clear cause when the test libraries were not built, as the copies made
        // later are not checked.
        QVERIFY(QFileInfo::exists(built("Vorla_Base_test")));
    }

    void loadAndAsk()
    {
        const QString folder =
            libsFolder({{"libVorla_Base_test.so", "Vorla_Base_test"}, {"libOssirak_12_test.so", "Ossirak_12_test"}});
        MTypeLibaryManager manager(folder);
        // Both libraries are counted before load, but isLoaded is still false and the look-up
        // gives an empty list.
        QCOMPARE(manager.libraryCount(), 2);
        QVERIFY(!manager.isLoaded(MTypeLibaryManager::Base));
        QCOMPARE(manager.getMappedFolders(MTypeLibaryManager::Base),
                 QStringList()); // not loaded yet
        QVERIFY(manager.load(true));
        QVERIFY(manager.isLoaded(MTypeLibaryManager::Base));
        QVERIFY(manager.isLoaded(MTypeLibaryManager::Machine));
        // The lists come back in the order the libraries name them, and a folder is not dropped
        // because it is missing on disk.
        QCOMPARE(manager.getMappedFolders(MTypeLibaryManager::Base)
                     + manager.getMappedFolders(MTypeLibaryManager::Machine),
                 (QStringList {"InstallNeu/P_Vorla_17/Data/Pictures", "InstallNeu/P_Vorla_17/Data/Keep",
                               "UpdateMTyp/ossirak_12/P_Vorla_17/Data/Sounds",
                               "UpdateMTyp/ossirak_12/P_Vorla_17/Data/Nested",
                               "UpdateMTyp/ossirak_12/P_Vorla_17/Data/Absent"}));
        QCOMPARE(manager.getMachineTyp(MTypeLibaryManager::Machine), 12);
        QCOMPARE(manager.getMachineTyp(MTypeLibaryManager::Base), 0);
        QCOMPARE(manager.getVersion(MTypeLibaryManager::Base), QString("test library 1"));
        QCOMPARE(manager.getMappedFolder(MTypeLibaryManager::Machine, "Data"), QString(":/type12/Data"));
    }

    void scan_data()
    {
        QTest::addColumn<QStringList>("names"); // "name=library" or "name=" for a plain file
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("loads");
        // Two base libraries count as one, since the scan keeps one per kind; with no machine
        // library, load fails.
        QTest::newRow("two Base, no other")
            << QStringList {"libVorla_Base_a.so=Vorla_Base_test", "libVorla_Base_b.so=Vorla_Base_test"} << 1 << false;
        // The base library is known by "base" in its file name, whatever the case; a library
        // without it is taken as the machine library.
        QTest::newRow("lower-case base") << QStringList {"libvorla_base.so=Vorla_Base_test",
                                                         "libOssirak_12.so=Ossirak_12_test"}
                                         << 2 << true;
        // "libfoo.so.1" is taken because only a version follows ".so", while "notes.so.txt" is
        // not, which leaves a count of 2.
        QTest::newRow("versioned name, .so inside a text name")
            << QStringList {"libVorla_Base.so=Vorla_Base_test", "libfoo.so.1=Ossirak_12_test",
                            "notes.so.txt=", "readme.txt="}
            << 2 << true;
        QTest::newRow("only text files") << QStringList {"notes.so.txt=", "Base.so.txt="} << 0 << false;
        // The two machine candidates are copies of the same library, so this row shows that one is
        // kept but not which.
        QTest::newRow("three libraries") << QStringList {"libVorla_Base.so=Vorla_Base_test",
                                                         "libOssirak_12.so=Ossirak_12_test",
                                                         "libOssirak_13.so=Ossirak_12_test"}
                                         << 2 << true;
        QTest::newRow("missing folder") << QStringList {"<none>"} << 0 << false;
    }
    void scan()
    {
        QFETCH(QStringList, names);
        QFETCH(int, count);
        QFETCH(bool, loads);
        QString folder;
        if (names == QStringList {"<none>"}) {
            folder = work + "/missing";
        } else {
            QList<QPair<QString, QString>> files;
            // Splits at the first "=": "libfoo.so.1=Ossirak_12_test" gives file name and library,
            // and "readme.txt=" gives an empty library, which libsFolder turns into a plain text
            // file.
            for (const QString &name : names)
                files.append({name.section('=', 0, 0), name.section('=', 1)});
            folder = libsFolder(files);
        }
        MTypeLibaryManager manager(folder);
        QCOMPARE(manager.libraryCount(), count);
        QCOMPARE(manager.load(false), loads);
        // Nothing is loaded unless there is one library of each kind.
        QCOMPARE(manager.isLoaded(MTypeLibaryManager::Base), loads);
        QCOMPARE(manager.isLoaded(MTypeLibaryManager::Machine), loads);
        if (loads)
            QCOMPARE(manager.getMachineTyp(MTypeLibaryManager::Machine), 12);
    }

    // A missing function gives the default and a warning naming the file; a library
    // that does not load stays as an object whose look-ups give the defaults.
    void missingFunctionAndFailedLoad()
    {
        {
            // Each case has its own block, so its manager and its capture are gone before the next
            // one starts.
            const QString folder = libsFolder(
                {{"libVorla_Base_test.so", "Vorla_Base_test"}, {"libOssirak_12_nofolders.so", "Ossirak_12_nofolders"}});
            MTypeLibaryManager manager(folder);
            QVERIFY(manager.load(true));
            // Begins after load, so that the exact comparison below sees only the message of the
            // look-up.
            LogCapture log;
            QCOMPARE(manager.getMappedFolders(MTypeLibaryManager::Machine), QStringList());
            QCOMPARE(log.texts(QtWarningMsg),
                     QStringList {"Unable to read machine type from libOssirak_12_nofolders.so"});
            // One missing function does not affect the others: the machine type is still answered.
            QCOMPARE(manager.getMachineTyp(MTypeLibaryManager::Machine), 12);
        }
        {
            const QString folder = libsFolder({{"libVorla_Base_test.so", "Vorla_Base_test"}, {"libbroken.so", ""}});
            MTypeLibaryManager manager(folder);
            // Begins before load here, because the critical message comes from the loading itself.
            LogCapture log;
            QVERIFY(!manager.load(true));
            QVERIFY(manager.isLoaded(MTypeLibaryManager::Base)); // the other one was still loaded
            QVERIFY(!manager.isLoaded(MTypeLibaryManager::Machine));
            QVERIFY(!log.texts(QtCriticalMsg).filter(" while loading libbroken.so").isEmpty());
            QCOMPARE(manager.getMappedFolders(MTypeLibaryManager::Machine), QStringList());
            // 0 is the default and also the true answer of the base library, so the type alone
            // does not tell whether a library is loaded.
            QCOMPARE(manager.getMachineTyp(MTypeLibaryManager::Machine), 0);
            QCOMPARE(manager.getVersion(MTypeLibaryManager::Machine), QString());
            QVERIFY(log.contains("Unable to read library version from libbroken.so"));
        }
        {
            // Uses DynamicLib directly: for a missing file load fails with one critical line that
            // gives the bare file name, not the path.
            DynamicLib missing(work + "/nowhere/libgone.so");
            LogCapture log;
            QVERIFY(!missing.load());
            QCOMPARE(log.texts(QtCriticalMsg), QStringList {"lib file not found: libgone.so"});
            QVERIFY(!missing.isLoaded());
            QCOMPARE(missing.getName(), QString());
        }
        {
            DynamicLib lib(built("Ossirak_12_test"));
            // The name is empty until a load has succeeded, and then it is the file name with its
            // ending.
            QCOMPARE(lib.getName(), QString());
            QVERIFY(lib.load());
            QVERIFY(lib.isLoaded());
            QCOMPARE(lib.getName(), QString("libOssirak_12_test.so"));
        }
    }

    void setPath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        // The base library answers ":/Data/", its sign that the machine library provides this
        // folder. The machine library's ":/type12/Data" is then used, with the missing slash
        // added.
        QTest::newRow("base points at its own resource: ask the machine library") << "Data"
                                                                                  << ":/type12/Data/";
        // Here the base library's own answer is final; the machine library has none for "Help".
        QTest::newRow("base answer with its slash") << "Help"
                                                    << ":/base/Help/";
        // Neither library knows "Other", so the path handed in must come back unchanged.
        QTest::newRow("two empty answers") << "Other"
                                           << "/home/quelto/P_Vorla_17/Other/";
    }
    void setPath()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        // Static, because this function runs once per data row: the libraries are copied for the
        // first row and reused by the later ones.
        static QString folderPath;
        if (folderPath.isEmpty())
            folderPath = libsFolder(
                {{"libVorla_Base_test.so", "Vorla_Base_test"}, {"libOssirak_12_test.so", "Ossirak_12_test"}});
        MTypeLibaryManager manager(folderPath);
        QVERIFY(manager.load(true));
        // The same starting path serves all rows; setPath overwrites it in place when a library
        // has an answer.
        QString path = "/home/quelto/P_Vorla_17/Other/";
        manager.setPath(path, folder);
        QCOMPARE(path, expected);
    }
};

PANEL_TEST_MAIN(TestMTypeLibaryManager)
#include "tst_mtypelibarymanager.moc"
