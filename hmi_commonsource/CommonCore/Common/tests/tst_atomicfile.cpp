#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/writeall.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

class TestAtomicFile : public QObject
{
    Q_OBJECT

    QString folder;

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void init()
    {
        folder = TestSupport::sandboxPath("/home/quelto/atomic");
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
    }

    void replacesContentsAndLeavesNoTemporaryFile()
    {
        const QString path = folder + "/Configuration.ini";
        QVERIFY(Platform::writeFileAtomic(path, "old\n"));
        QVERIFY(Platform::writeTextFileAtomic(path, QString::fromUtf8("neu=Ä\n")));
        QCOMPARE(read(path), QString::fromUtf8("neu=Ä\n").toUtf8());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {"Configuration.ini"});
    }

    void keepsPermissionsOfTheOldFile()
    {
        const QString path = folder + "/script.sh";
        QVERIFY(Platform::writeFileAtomic(path, "a"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(Platform::writeFileAtomic(path, "b"));
        QVERIFY(QFile::permissions(path) & QFile::ExeOwner);
    }

    // A given mode replaces whatever mode the old file had, new files get it too.
    void givenModeReplacesTheOldOne()
    {
        const QString path = folder + "/secret.json";
        QVERIFY(Platform::writeFileAtomic(path, "a"));
        QVERIFY(QFile::permissions(path) & QFile::ReadOther);
        QVERIFY(Platform::writeFileAtomic(path, "b", 0600));
        QCOMPARE(QFileInfo(path).permissions() & 0x7777,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {"secret.json"});
        QVERIFY(Platform::writeFileAtomic(folder + "/new.json", "c", 0600));
        QCOMPARE(QFileInfo(folder + "/new.json").permissions() & 0x7777,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    void failsAndLeavesTargetWhenWriteCannotComplete()
    {
        // The target is an existing, non-empty folder.
        const QString dirTarget = folder + "/busy";
        QVERIFY(QDir().mkpath(dirTarget + "/inner"));
        QVERIFY(!Platform::writeFileAtomic(dirTarget, "x"));
        QVERIFY(QFileInfo(dirTarget + "/inner").isDir());

        // The target's folder is a regular file.
        const QString plain = folder + "/plain";
        QVERIFY(Platform::writeFileAtomic(plain, "keep"));
        QVERIFY(!Platform::writeFileAtomic(plain + "/child.txt", "x"));
        QCOMPARE(read(plain), QByteArray("keep"));
        QVERIFY(!Platform::appendToFile(plain + "/log.txt", "x"));

        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {"plain"});
    }

    // Failures once the temporary file exists: a write cut short by the file size
    // limit (which binds root too) and a rename onto an immutable target. The old
    // file stays and no temporary file is left.
    void failsAfterTheTemporaryFileExists_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("write") << "write";
        QTest::newRow("rename") << "rename";
    }

    void failsAfterTheTemporaryFileExists()
    {
        QFETCH(QString, failure);
        const QString path = folder + "/Configuration.ini";
        QVERIFY(Platform::writeFileAtomic(path, "old\n"));
        const QByteArray contents(4096, 'n');
        bool ok = true;
        if (failure == "write") {
            struct rlimit before
            {
            };
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
            struct rlimit small = before;
            small.rlim_cur = 100;
            const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
            ok = Platform::writeFileAtomic(path, contents);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &before), 0);
            ::signal(SIGXFSZ, oldHandler);
        } else {
            if (::geteuid() != 0)
                QSKIP("needs root for an immutable file");
            if (!TestSupport::setImmutable(path, true))
                QSKIP("the file system has no immutable flag");
            ok = Platform::writeFileAtomic(path, contents);
            QVERIFY(TestSupport::setImmutable(path, false));
        }
        QVERIFY(!ok);
        QCOMPARE(read(path), QByteArray("old\n"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {"Configuration.ini"});
    }

    // Whether a file holds the bytes a writer would put there: only the same bytes,
    // of a file that can be read.
    void fileHoldsOnlyTheSameBytes_data()
    {
        QTest::addColumn<QByteArray>("onCard");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("holds");
        QTest::newRow("same") << QByteArray("a=1\nb=2\n") << QByteArray("a=1\nb=2\n") << true;
        QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
        QTest::newRow("one byte other") << QByteArray("a=1\nb=2\n") << QByteArray("a=1\nb=3\n") << false;
        QTest::newRow("longer on the card") << QByteArray("a=1\nb=2\n\n") << QByteArray("a=1\nb=2\n") << false;
        QTest::newRow("shorter on the card") << QByteArray("a=1\n") << QByteArray("a=1\nb=2\n") << false;
        QTest::newRow("empty on the card") << QByteArray() << QByteArray("a=1\n") << false;
    }

    void fileHoldsOnlyTheSameBytes()
    {
        QFETCH(QByteArray, onCard);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, holds);
        const QString path = folder + QStringLiteral("/values.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(onCard), qint64(onCard.size()));
        file.close();
        QCOMPARE(Platform::fileHolds(path, bytes), holds);
    }

    void fileHoldsNothingWhereNoFileIs()
    {
        QVERIFY(!Platform::fileHolds(folder + QStringLiteral("/missing.ini"), QByteArray()));
        QVERIFY(QDir(folder).mkdir(QStringLiteral("folder.ini")));
        QVERIFY(!Platform::fileHolds(folder + QStringLiteral("/folder.ini"), QByteArray()));
    }

    void appendsToLogs()
    {
        const QString path = folder + "/log.txt";
        QVERIFY(Platform::appendToFile(path, "one\n"));
        QVERIFY(Platform::appendToFile(path, "two\n"));
        QCOMPARE(read(path), QByteArray("one\ntwo\n"));

        // A file cut off inside a line (a power cut) gets the line ended first.
        QVERIFY(QFile::resize(path, 6));
        QVERIFY(Platform::appendToFile(path, "three\n"));
        QCOMPARE(read(path), QByteArray("one\ntw\nthree\n"));
    }

    void removesTemporaryFilesOfCutOffWrites()
    {
        const QString path = folder + "/Configuration.ini";
        // Left by a writer that was killed between creating and renaming its file,
        // next to a file of another name, which stays.
        QFile stale(folder + "/.Configuration.ini.a1B2c3");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        QFile other(folder + "/.Other.ini.a1B2c3");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QVERIFY(Platform::writeFileAtomic(path, "a=1\n"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 (QStringList {".Other.ini.a1B2c3", "Configuration.ini"}));
    }

    // The write loop goes on after short writes (a pipe takes 64 KiB at a time, here
    // read in small pieces while it writes) and after a signal cut a write short, and
    // fails on a descriptor that takes nothing.
    void writesEveryByteThroughShortWrites()
    {
        int fds[2];
        QCOMPARE(::pipe(fds), 0);
        QByteArray bytes(300 * 1024, Qt::Uninitialized);
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 + i / 251);
        QByteArray received;
        std::thread reader([&] {
            char piece[1000];
            ssize_t n;
            while ((n = ::read(fds[0], piece, sizeof piece)) != 0) {
                if (n > 0)
                    received.append(piece, int(n));
                else if (errno != EINTR)
                    break;
            }
        });
        // An interval timer interrupts the writer again and again while it waits for
        // room in the pipe; the handler does nothing, so write() returns early.
        struct sigaction action = {};
        action.sa_handler = [](int) {};
        struct sigaction previous = {};
        QCOMPARE(::sigaction(SIGALRM, &action, &previous), 0);
        itimerval every {{0, 1000}, {0, 1000}};
        ::setitimer(ITIMER_REAL, &every, nullptr);
        const bool ok = Platform::writeAll(fds[1], bytes.constData(), std::size_t(bytes.size()));
        itimerval off {};
        ::setitimer(ITIMER_REAL, &off, nullptr);
        ::sigaction(SIGALRM, &previous, nullptr);
        ::close(fds[1]);
        reader.join();
        ::close(fds[0]);
        QVERIFY(ok);
        QCOMPARE(received.size(), bytes.size());
        QVERIFY(received == bytes);

        QVERIFY(Platform::writeAll(-1, nullptr, 0));
        QVERIFY(!Platform::writeAll(-1, "x", 1));
    }
};

PANEL_TEST_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
