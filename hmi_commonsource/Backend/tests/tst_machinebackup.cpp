/*
 * Drives Backup end to end inside a sandbox: a home folder is filled with known files, a scripted
 * stick is attached, and what lands on the stick is listed, unpacked and compared. init() rebuilds
 * the folders and puts the static hooks (clock, zip size limit, temp space, copy step) back to
 * known values before each test. A test then typically fills the home, calls stick() and goes
 * through run(), which takes its paths from the static configuration. The free functions read the
 * results back through the system's tar and unzip, through the zip library, or through a second
 * implementation of the cipher container.
 */
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "hmi_commonsource/Backend/backup.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "testing/support/testsupport.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"
#include "updater/ZipLib/ZipLibLibary/ziplibrary.h"
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"
#include "updater/ZipLib/tests/ziptestutil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>

using TestFiles::fileBytes;
using TestFiles::putFile;

namespace {

// The same instant that init() sets as local time, 2024-03-07 14:25:30. Change both together,
// since most expected file names are built from this text.
const QString kStamp = QStringLiteral("2024_03_07_142530");
const QString kBase = QStringLiteral("MachineBackup_1234_5_2024_03_07_142530_Vorla");

QString home()
{
    return TestSupport::sandboxPath("/home/quelto");
}
QString tmpBackup()
{
    return TestSupport::sandboxPath("/tmp/Backup");
}
// Ends with a slash, so tests append file names to it directly.
QString mountPath()
{
    return TestSupport::sandboxPath("/tmp/quelto/USB/sda1/");
}
// Has to match the path that run() builds from strTESTLAUF_DIR, which init() sets.
QString coreDumps()
{
    return home() + "/P_Vorla_17/Log/CoreDumps";
}

// Every file below a folder, hidden ones included, relative to it and sorted.
QStringList filesBelow(const QString &folder)
{
    QStringList names;
    // Linked folders are not entered, because FollowSymlinks is not given.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, and the results are compared with fixed lists.
    names.sort();
    return names;
}

// Lists the names as tar prints them: in archive order, folders with a trailing slash. A failure
// gives one marker entry, so that the caller's check fails and its message shows why.
QStringList tarEntries(const QString &archive)
{
    QProcess tar;
    tar.start("tar", {"-tf", archive});
    if (!tar.waitForFinished(60000) || tar.exitCode() != 0)
        return {"<tar failed>"};
    return QString::fromUtf8(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The names of a zip's entries without the leading "/" that the library may give.
QStringList zipEntries(const QString &zip)
{
    QStringList names;
    for (QString name : ZipManager::getZippedFiles(zip)) {
        if (name.startsWith('/'))
            name.remove(0, 1);
        names << name;
    }
    names.sort();
    return names;
}

// Deciphers a ".bin" machine archive next to it and lists the zip inside.
QStringList binEntries(const QString &bin)
{
    const QString zip = bin + ".zip";
    // A zip left by an earlier call for the same archive goes first, so that the listing stems
    // from this call.
    QFile::remove(zip);
    if (!Encryption::decryptFile(bin, zip, Encryption::XOR))
        return {"<decipher failed>"};
    return zipEntries(zip);
}

// Follows the real date and not the fixed test clock, so this name changes from day to day while
// kStamp stays the same.
QString todaysVersionsFile()
{
    return "P_Vorla_17/Log/" + QDate::currentDate().toString("yyyy_MM_dd") + "_Versions.csv";
}

// The container of the file cipher built byte by byte, independently of the library:
// pieces of 512000 bytes as they are, the last piece with zero fill to whole blocks
// and the trailer block, every byte XORed with key byte (i mod 32).
QByteArray referenceContainer(const QByteArray &plain)
{
    const int piece = 512000;
    // Subtracting 1 keeps a whole last piece instead of an empty one: 512000 bytes give 0 full
    // pieces and a last length of 512000, 512001 bytes give 1 and 1, 1024000 bytes give 1 and
    // 512000.
    const int fullPieces = plain.size() > piece ? (plain.size() - 1) / piece : 0;
    const int lastLength = plain.size() - fullPieces * piece;
    // The outer modulo turns a fill of 16 into 0. A last length of 1 gives 15, and 512000, a
    // multiple of 16, gives 0.
    const int fill = (16 - lastLength % 16) % 16;
    QByteArray container = plain + QByteArray(fill, '\0');
    // The trailer is 16 bytes long and carries the fill count as its second byte. A reader thus
    // finds the count 15 bytes before the end and knows how many zeros to drop.
    container +=
        QByteArray::fromHex("00") + char(fill) + QByteArray::fromHex("04000203010101010101") + QByteArray(4, '\0');
    const QByteArray key = ZipTest::xorKey();
    // One running index is enough for all pieces: 512000 is a multiple of the 32 key bytes, so
    // each piece starts at key byte 0 anyway.
    for (int i = 0; i < container.size(); ++i)
        container[i] = char(container[i] ^ key[i % key.size()]);
    return container;
}

// Every entry of a zip with its bytes, read by the system's unzip.
QMap<QString, QByteArray> zipContents(const QString &zip, const QString &folder)
{
    // Files from an earlier run would be counted as contents, and unzip would stop to ask before
    // overwriting them.
    QDir(folder).removeRecursively();
    QProcess unzip;
    unzip.start("unzip", {"-q", zip, "-d", folder});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return {{"<unzip failed>", unzip.readAllStandardError()}};
    QMap<QString, QByteArray> contents;
    // Only files get into the map, folder entries do not. Its keys come out sorted, which makes
    // them comparable with zipEntries().
    for (const QString &name : filesBelow(folder))
        contents.insert(name, fileBytes(folder + '/' + name));
    return contents;
}

} // namespace

// The tests share one fake stick manager pointer, which init() fills and cleanup() deletes, so
// recorded calls do not leak from one test into the next.
class TestMachineBackup : public QObject
{
    Q_OBJECT

    FakeUsbManagement *usb = nullptr;

    void clearFolder(const QString &folder)
    {
        QDir(folder).removeRecursively();
        // Covers a plain file standing at the path: removeRecursively() leaves it there, and
        // mkpath() would then fail.
        QFile::remove(folder);
        // A failing QVERIFY in a helper marks the test as failed but leaves only the helper; the
        // calling test goes on.
        QVERIFY(QDir().mkpath(folder));
    }

    // The default home: files, a deep "Backup" folder, cluster files, a hidden file,
    // an empty folder, the class folder and the configuration with the number.
    void defaultHome(const QByteArray &configuration = "MaschinenNr=1234.5\n", bool classFolder = true)
    {
        putFile(home() + "/a.txt", "alpha");
        putFile(home() + "/sub/deep/b.txt", "beta");
        // The zip form of the archive leaves this folder out and the tar form takes it along;
        // defaultBackup() and zipLimit() check one side each.
        putFile(home() + "/sub/deep/Backup/old.txt", "old backup");
        putFile(home() + "/x.REC", "cluster");
        // Tells the two forms apart as well: the zip form drops this name together with "x.REC",
        // while the tar form drops "x.REC" and keeps this one.
        putFile(home() + "/data.RECORD", "record");
        putFile(home() + "/.hidden", "hidden");
        QVERIFY(QDir().mkpath(home() + "/empty"));
        QVERIFY(QDir().mkpath(home() + "/P_Vorla_17/Log"));
        putFile(home() + "/P_Vorla_17/Configuration.ini", configuration);
        if (classFolder)
            putFile(home() + "/Vorla/Vorla", "program");
        // The machine number reaches the backup through the static configuration, so the file has
        // to be read after it is written. init() empties those values again.
        Config::Configuration::Read(home() + "/P_Vorla_17/Configuration.ini");
    }

    // Two core files, and a folder beside them whose content must not be packed as a core file.
    void coreFiles()
    {
        putFile(coreDumps() + "/core.1", "first core");
        putFile(coreDumps() + "/core.2", "second core");
        putFile(coreDumps() + "/core_dir/inside", "a folder, not a core file");
    }

    // Call this before run(): without a stick the backup ends with USBNotFound, as otherCodes()
    // shows.
    void stick(double freeMB = 1024)
    {
        usb->addStick("STICK", "/dev/sda1", mountPath());
        usb->freeSpaceMB = freeMB;
    }

    // Starts the backup with the source and core folders taken from the static configuration.
    // strTESTLAUF_DIR needs its trailing slash here, because the folder name is simply appended.
    Backup::ErrorCode run(Backup &backup)
    {
        return backup.creatBackup(Config::Configuration::m_strDISK_APL,
                                  Config::ConfigurationBase::strTESTLAUF_DIR + "CoreDumps");
    }

private slots:
    void initTestCase()
    {
        // The keys have to be in place before the first archive is enciphered;
        // referenceContainer() uses the same ones.
        ZipTest::setTestKeys();
        // Both paths must lie in the sandbox, or the backup would work on other folders than those
        // that the tests fill and clear.
        QCOMPARE(Config::Configuration::m_strDISK_APL, home());
        QCOMPARE(Backup::m_alternativeBackupPath, home() + "/Backup");
    }

    void init()
    {
        clearFolder(home());
        // Removed and not recreated, since several tests check that no temp folder is left after a
        // backup.
        QDir(tmpBackup()).removeRecursively();
        clearFolder(mountPath());
        Config::ConfigurationBase::strTESTLAUF_DIR = home() + "/P_Vorla_17/Log/";
        Config::Configuration::setValues({});
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2024, 3, 7), QTime(14, 25, 30)));
        // zipLimit() lowers this static limit to 200000, so each test starts from the high value
        // again.
        ZipLibrary::setMaxSizeForTest(200000000);
        // Reports 1 TiB of room (2 to the power of 40 bytes), which keeps the backup from
        // switching to the alternative temp folder unless a test asks for that.
        Backup::setTmpSpaceReader([] { return Backup::TmpSpace {qint64(1) << 40, -1}; });
        Backup::setStickCopyStep({});
        usb = new FakeUsbManagement(this);
    }

    // Runs after a failed test too, so that the static hooks do not outlive the test that set
    // them.
    void cleanup()
    {
        delete usb;
        usb = nullptr;
        Backup::setTmpSpaceReader({});
        Backup::setStickCopyStep({});
        Platform::setLocalDateTimeForTest(QDateTime());
    }

    // The plain case without core files: one enciphered zip on the stick, with the hidden,
    // "Backup" and cluster files left out and a note in place of the core files.
    void defaultBackup()
    {
        defaultHome();
        stick();
        Backup backup(usb);
        QCOMPARE(run(backup), Backup::NoError);

        const QString name = kBase + ".bin";
        QCOMPARE(filesBelow(mountPath()), QStringList {name});
        QCOMPARE(backup.getMachineBackupFileName(), name);
        QCOMPARE(backup.getErrorMessage(), QStringLiteral("Backup is done successfully."));
        QVERIFY(backup.getBackupSize() > 0);

        const QStringList entries = binEntries(mountPath() + name);
        QVERIFY2(entries.contains("a.txt") && entries.contains("sub/deep/b.txt"), qPrintable(entries.join(' ')));
        QVERIFY(entries.contains("NoCoreDumpsFound.txt"));
        QVERIFY(entries.contains(todaysVersionsFile()));
        QVERIFY(entries.contains("P_Vorla_17/Configuration.ini"));
        // None of the left-out kinds may appear at any depth, which is why the names are searched
        // and not just compared at their start or end.
        for (const QString &entry : entries) {
            QVERIFY2(!entry.contains("Backup/") && !entry.contains(".REC") && !entry.contains("RECORD"),
                     qPrintable(entry));
            // The first test finds a hidden name at the top, the second one in any subfolder.
            QVERIFY2(!entry.startsWith('.') && !entry.contains("/."), qPrintable(entry));
        }
        QCOMPARE(fileBytes(home() + "/NoCoreDumpsFound.txt"),
                 QByteArray("There were no core dumps found on the sd card"));

        QVERIFY(!QFileInfo::exists(tmpBackup()));
        // The first pair belongs to the space check: space() sees just that pair when the stick is
        // too small. The second pair surrounds the copying.
        QCOMPARE(usb->calls,
                 (QStringList {"mount /dev/sda1", "unmount /dev/sda1", "mount /dev/sda1", "unmount /dev/sda1"}));
    }

    // The machine archive of a tree whose zip spans several cipher pieces: the container
    // on the stick is, byte for byte, the cipher's container of that zip as the format
    // defines it, and it deciphers to the zip that holds every file of the tree.
    void encipheredArchiveHoldsTheTreeByteForByte()
    {
        defaultHome();
        QMap<QString, QByteArray> tree;
        // Sizes beside the edges of the format: empty, around the 32 key bytes, and one below, at
        // and one above the piece size of 512000. Together they hold about 3.5 million bytes,
        // enough for a zip of more than three pieces.
        const QList<int> sizes = {0, 1, 31, 33, 4095, 511999, 512000, 512001, 700003, 1300007};
        for (int i = 0; i < sizes.size(); ++i) {
            const QString name = QStringLiteral("P_Vorla_17/Data/file%1.dat").arg(i);
            tree.insert(name, ZipTest::someBytes(sizes.at(i), quint32(i + 3)));
            putFile(home() + '/' + name, tree.value(name));
        }
        stick();
        Backup backup(usb);
        QCOMPARE(run(backup), Backup::NoError);
        const QString bin = mountPath() + kBase + ".bin";
        const QByteArray container = fileBytes(bin);

        // Deciphered by the reference: the zip must give that container again.
        const QByteArray key = ZipTest::xorKey();
        // XOR undoes itself, so the loop that enciphers a container also deciphers it.
        QByteArray zip = container;
        for (int i = 0; i < zip.size(); ++i)
            zip[i] = char(zip[i] ^ key[i % key.size()]);
        // The second byte of the 16-byte trailer. It is range-checked before it decides how much
        // is cut off: a fill of 13 means 29 bytes to drop.
        const int fill = zip.at(zip.size() - 15);
        QVERIFY(fill >= 0 && fill < 16);
        zip.chop(16 + fill);
        QVERIFY2(zip.size() > 3 * 512000, "the zip spans several pieces");
        // Building the container anew from the zip also proves the zero fill and the trailer,
        // which the chop above discards unseen.
        QVERIFY(referenceContainer(zip) == container);

        const QString zipPath = QDir::tempPath() + "/reference.zip";
        putFile(zipPath, zip);
        const QMap<QString, QByteArray> contents = zipContents(zipPath, QDir::tempPath() + "/unzipped");
        for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
            QVERIFY2(contents.contains(it.key()), qPrintable(QStringList(contents.keys()).join(' ')));
            QVERIFY2(contents.value(it.key()) == it.value(), qPrintable(it.key()));
        }
        // Beyond the files of the tree, the system's unzip and the library must agree on the full
        // list of names.
        QCOMPARE(QStringList(contents.keys()), zipEntries(zipPath));

        // The library's own decipher gives the same zip.
        const QString back = QDir::tempPath() + "/library.zip";
        QVERIFY(Encryption::decryptFile(bin, back, Encryption::XOR));
        QVERIFY(fileBytes(back) == zip);
    }

    void names_data()
    {
        QTest::addColumn<QByteArray>("configuration");
        QTest::addColumn<bool>("classFolder");
        QTest::addColumn<bool>("encrypted");
        QTest::addColumn<QString>("name");
        // An empty number leaves its two separators side by side in the name.
        QTest::newRow("no number") << QByteArray("Other=1\n") << true << true
                                   << "MachineBackup__" + kStamp + "_Vorla.bin";
        // Each of the four characters "/../" becomes one underscore, so a number cannot lead the
        // file into another folder.
        QTest::newRow("number with a path")
            << QByteArray("MaschinenNr=12/../x\n") << true << true << "MachineBackup_12____x_" + kStamp + "_Vorla.bin";
        // Takes "Vorla" off the end of kBase; without a class folder the name ends in "Unknown".
        QTest::newRow("no class folder") << QByteArray("MaschinenNr=1234.5\n") << false << true
                                         << kBase.chopped(5) + "Unknown.bin";
        QTest::newRow("not enciphered") << QByteArray("MaschinenNr=1234.5\n") << true << false << kBase + ".zip";
    }
    void names()
    {
        QFETCH(QByteArray, configuration);
        QFETCH(bool, classFolder);
        QFETCH(bool, encrypted);
        QFETCH(QString, name);
        defaultHome(configuration, classFolder);
        stick();
        Backup backup(usb);
        backup.setEncrypted(encrypted);
        QCOMPARE(run(backup), Backup::NoError);
        // Only the one file, in the stick's root.
        QCOMPARE(filesBelow(mountPath()), QStringList {name});
        QCOMPARE(backup.getMachineBackupFileName(), name);
        // A plain zip must be readable without the decipher step.
        if (!encrypted)
            QVERIFY(zipEntries(mountPath() + name).contains("a.txt"));
    }

    // With core files present, the stick gets a plain zip that wraps the enciphered machine
    // archive and the core files. The core files must not be packed a second time inside the
    // machine archive.
    void coreFilesTravelBesideTheMachineArchive()
    {
        defaultHome();
        coreFiles();
        stick();
        Backup backup(usb);
        QCOMPARE(run(backup), Backup::NoError);

        const QString wrapper = kBase + "_FullBackup.zip";
        QCOMPARE(filesBelow(mountPath()), QStringList {wrapper});
        QCOMPARE(backup.getMachineBackupFileName(), wrapper);
        // "core_dir" is missing on purpose: files directly in the core folder are packed, its
        // subfolders are not.
        QCOMPARE(zipEntries(mountPath() + wrapper), (QStringList {kBase + ".bin", "core.1", "core.2"}));

        const QString unpacked = TestSupport::sandboxPath("/unpacked");
        QVERIFY(QDir().mkpath(unpacked));
        QVERIFY(ZipManager::extractFiles({kBase + ".bin"}, mountPath() + wrapper, unpacked));
        const QStringList inner = binEntries(unpacked + "/" + kBase + ".bin");
        QVERIFY2(inner.contains("a.txt"), qPrintable(inner.join(' ')));
        QVERIFY(!inner.contains("NoCoreDumpsFound.txt"));
        for (const QString &entry : inner)
            QVERIFY2(!entry.contains("CoreDumps"), qPrintable(entry));

        // After a successful copy the whole core folder is removed, including the subfolder that
        // was not packed.
        QVERIFY(!QFileInfo::exists(coreDumps()));
        QVERIFY(!QFileInfo::exists(tmpBackup()));
    }

    // A copy that breaks off halfway must cost nothing: the core files, and an older backup of the
    // same name on the stick, have to survive.
    void failedCopyKeepsCoresAndTheStickFile()
    {
        defaultHome();
        coreFiles();
        stick();
        const QString wrapper = mountPath() + kBase + "_FullBackup.zip";
        putFile(wrapper, "an older backup");
        // Stands in for a stick that fails in mid-copy: part of the data is in the temporary file,
        // then the step reports failure.
        Backup::setStickCopyStep([](QFile &, QFile &temporary) {
            temporary.write("half");
            return false;
        });
        Backup backup(usb);
        LogCapture log;
        QCOMPARE(run(backup), Backup::CopyDataToUsbFailed);
        QCOMPARE(backup.getErrorMessage(), QStringLiteral("CopyDataToUsbFailed."));
        QVERIFY(log.contains("Backup failed: Copying "));
        // Holds because the data goes to a temporary file first, and the target is not replaced
        // until the copy has succeeded.
        QCOMPARE(fileBytes(wrapper), QByteArray("an older backup"));
        // The half-written temporary file must be gone from the stick as well.
        QCOMPARE(filesBelow(mountPath()), QStringList {kBase + "_FullBackup.zip"});
        // Core files may be deleted only once they have reached the stick.
        QCOMPARE(filesBelow(coreDumps()), (QStringList {"core.1", "core.2", "core_dir/inside"}));
        QCOMPARE(usb->calls.last(), QStringLiteral("unmount /dev/sda1"));
        QVERIFY(!QFileInfo::exists(tmpBackup()));
    }

    // A file at the zip library's limit: the machine archive is a tar of the home
    // folder, the final one a tar too.
    void zipLimit_data()
    {
        QTest::addColumn<bool>("cores");
        QTest::newRow("without core files") << false;
        QTest::newRow("with core files") << true;
    }
    void zipLimit()
    {
        QFETCH(bool, cores);
        defaultHome();
        if (cores)
            coreFiles();
        // 300000 bytes against the limit of 200000 set below, which makes the backup choose tar.
        // No ".bin" results then, although enciphering is on by default.
        putFile(home() + "/big.dat", ZipTest::someBytes(300000));
        ZipLibrary::setMaxSizeForTest(200000);
        stick();
        Backup backup(usb);
        QCOMPARE(run(backup), Backup::NoError);

        QString machineTar = mountPath() + kBase + ".tar";
        if (cores) {
            const QString wrapper = kBase + "_FullBackup.tar";
            QCOMPARE(filesBelow(mountPath()), QStringList {wrapper});
            QCOMPARE(backup.getMachineBackupFileName(), wrapper);
            const QStringList outer = tarEntries(mountPath() + wrapper);
            // The names start at the sandbox root, so the members carry their temp folder as a
            // prefix.
            QVERIFY2(outer.contains("tmp/Backup/" + kBase + ".tar") && outer.contains("tmp/Backup/core.1")
                         && outer.contains("tmp/Backup/core.2"),
                     qPrintable(outer.join(' ')));
            // The wrapper is built in the folder that it packs, so it must not contain itself.
            QVERIFY(!outer.contains("tmp/Backup/" + wrapper));
            const QString unpacked = TestSupport::sandboxPath("/unpacked");
            QVERIFY(QDir().mkpath(unpacked));
            QProcess tar;
            tar.start("tar", {"-xf", mountPath() + wrapper, "-C", unpacked});
            QVERIFY(tar.waitForFinished(60000) && tar.exitCode() == 0);
            machineTar = unpacked + "/tmp/Backup/" + kBase + ".tar";
            QVERIFY(!QFileInfo::exists(coreDumps()));
        } else {
            QCOMPARE(filesBelow(mountPath()), QStringList {kBase + ".tar"});
        }

        const QStringList entries = tarEntries(machineTar);
        for (const QString &entry : entries)
            QVERIFY2(entry.startsWith("home/quelto/"), qPrintable(entry));
        // What the zip form leaves out and the tar form keeps: the "Backup" folder, hidden files,
        // the ".RECORD" file and empty folders, which tar lists with a trailing slash.
        for (const char *present : {"home/quelto/sub/deep/Backup/old.txt", "home/quelto/.hidden",
                                    "home/quelto/data.RECORD", "home/quelto/empty/", "home/quelto/big.dat"})
            QVERIFY2(entries.contains(present), present);
        QVERIFY(!entries.contains("home/quelto/x.REC"));
        // The slash in the filter also catches the entry of the folder itself, not just files
        // inside it.
        QVERIFY2(entries.filter("CoreDumps/").isEmpty(), qPrintable(entries.filter("CoreDumps/").join(' ')));
    }

    // Leftovers in the temp folder must reach neither the archive nor the stick.
    void staleTempFolderIsEmptied()
    {
        defaultHome();
        putFile(tmpBackup() + "/stale.txt", "from an earlier run");
        stick();
        Backup backup(usb);
        QCOMPARE(run(backup), Backup::NoError);
        QCOMPARE(filesBelow(mountPath()), QStringList {kBase + ".bin"});
        QVERIFY(!binEntries(mountPath() + kBase + ".bin").join(' ').contains("stale"));
        QVERIFY(!QFileInfo::exists(tmpBackup()));
    }

    void space_data()
    {
        QTest::addColumn<qint64>("sourceBytes"); // one sparse file is the whole home
        QTest::addColumn<double>("freeMB");
        QTest::addColumn<qint64>("tmpAvailable");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const qint64 MiB = 1024 * 1024;
        // The default factor is 1.5: 100 MiB of source need 150 MB, and 149 are too few.
        QTest::newRow("stick too small") << 100 * MiB << 149.0 << (qint64(1) << 40) << 3
                                         << "NotEnoughSpace (USB).Required: 150 MB.";
        // 2 MiB times 1.5 is exactly 3 MB, so equal room is accepted; the next row, 0.001 MB less,
        // is refused.
        QTest::newRow("stick exactly big enough")
            << 2 * MiB << 3.0 << (qint64(1) << 40) << 0 << "Backup is done successfully.";
        QTest::newRow("just below") << 2 * MiB << 2.999 << (qint64(1) << 40) << 3
                                    << "NotEnoughSpace (USB).Required: 3 MB.";
        // The temp folder needs twice the source, 4 MiB here, and one byte is missing. That is no
        // error: the backup moves to the alternative folder in the home.
        QTest::newRow("tmp too small") << 2 * MiB << 3.0 << qint64(4 * MiB - 1) << 0 << "Backup is done successfully.";
    }
    void space()
    {
        QFETCH(qint64, sourceBytes);
        QFETCH(double, freeMB);
        QFETCH(qint64, tmpAvailable);
        QFETCH(int, code);
        QFETCH(QString, message);
        {
            QFile sparse(home() + "/sparse.dat");
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            // Growing the file by resize() leaves a hole, so even the 100 MiB row writes hardly
            // any data.
            QVERIFY(sparse.resize(sourceBytes));
        }
        // Left by an earlier backup in the alternative temp folder.
        const bool tmpTooSmall = tmpAvailable < 2 * sourceBytes;
        if (tmpTooSmall) {
            putFile(home() + "/Backup/leftover.txt", "old");
            // Three bytes off the file balance the three bytes of "old", so the source is still
            // exactly 2 MiB and the 3 MB on the stick just suffice.
            QFile::resize(home() + "/sparse.dat", sourceBytes - 3); // the leftover counts too
        }
        Backup::setTmpSpaceReader([tmpAvailable] { return Backup::TmpSpace {tmpAvailable, -1}; });
        stick(freeMB);
        Backup backup(usb);
        LogCapture log;
        QCOMPARE(int(run(backup)), code);
        QCOMPARE(backup.getErrorMessage(), message);
        if (code == Backup::NotEnoughSpace) {
            QVERIFY(log.contains("Backup failed: Not enough space on USB avialable"));
            // One pair of calls: the stick is released after the check and not mounted again for a
            // copy.
            QCOMPARE(usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));
            return;
        }
        // This home has neither a configuration nor a class folder, hence the empty number and
        // "Unknown".
        const QString name = "MachineBackup__" + kStamp + "_Unknown.bin";
        QCOMPARE(filesBelow(mountPath()), QStringList {name});
        const QStringList entries = binEntries(mountPath() + name);
        QVERIFY2(entries.contains("sparse.dat"), qPrintable(entries.join(' ')));
        // The archive is built in home()/Backup in the last row, inside the source folder, so
        // neither it nor the leftover may be packed.
        QVERIFY(entries.filter("Backup").isEmpty());
        QCOMPARE(log.contains("Creating temporary backup on " + home() + "/Backup due to limited size on /tmp/"),
                 tmpTooSmall);
        QVERIFY(!QFileInfo::exists(home() + "/Backup"));
        QVERIFY(!QFileInfo::exists(tmpBackup()));
    }

    void otherCodes()
    {
        defaultHome();
        Backup fresh(usb);
        QCOMPARE(fresh.getErrorMessage(), QStringLiteral("Backup is done successfully."));

        // No stick.
        {
            // Has to come before stick() below, as it relies on no stick being known.
            Backup backup(usb);
            QCOMPARE(run(backup), Backup::USBNotFound);
            QCOMPARE(backup.getErrorMessage(), QStringLiteral("USBNotFound."));
            QVERIFY(backup.getMachineBackupFileName().isEmpty());
        }

        stick();
        usb->calls.clear();
        // A missing source touches nothing.
        {
            QDir(tmpBackup()).removeRecursively();
            Backup backup(usb);
            // The source is checked first: no mount, no temp folder and no core dump note may
            // result from this call.
            QCOMPARE(backup.creatBackup(home() + "/missing", coreDumps()), Backup::DirectoryNotFound);
            QCOMPARE(backup.getErrorMessage(), QStringLiteral("DirectoryNotFound."));
            QVERIFY(usb->calls.isEmpty());
            QVERIFY(!QFileInfo::exists(tmpBackup()));
            QVERIFY(!QFileInfo::exists(home() + "/NoCoreDumpsFound.txt"));
        }

        // The sizing factor.
        {
            Backup backup(usb);
            LogCapture log;
            // 1.0 is rejected with one critical message, and the factor stays at 1.5. The 1024 MB
            // on the stick divided by 1.5 therefore still just fit, while factor 2.0 makes the
            // same size too large.
            backup.setSizingFactor(1.0);
            QVERIFY(log.texts(QtCriticalMsg).filter("Invalid sizing factor").size() == 1);
            QCOMPARE(backup.usbHasEnoughSpace(qint64(usb->freeSpaceMB * 1024 * 1024 / 1.5)), Backup::NoError);
            backup.setSizingFactor(2.0);
            QCOMPARE(backup.usbHasEnoughSpace(qint64(usb->freeSpaceMB * 1024 * 1024 / 1.5)), Backup::NotEnoughSpace);
        }

        // A disk that stays unwritable: repaired, still broken.
        {
            // A folder takes the place of the file "testfile", so no such file can be written and
            // the disk still counts as broken after the repair.
            QVERIFY(QDir().mkpath(home() + "/testfile"));
            // The list of system actions grows over the whole run, so only those added from here
            // on are looked at.
            const int before = TestSupport::systemActions().size();
            usb->calls.clear();
            Backup backup(usb);
            QCOMPARE(run(backup), Backup::FileSystemIsCorrupt);
            QCOMPARE(backup.getErrorMessage(), QStringLiteral("FileSystemIsCorrupt. BackupFailed."));
            const QStringList actions = TestSupport::systemActions().mid(before);
            QVERIFY2(actions.filter("fsck.vfat -y /dev/mmcblk1p1").size() == 1, qPrintable(actions.join('\n')));
            QVERIFY(usb->calls.isEmpty());
            QVERIFY(filesBelow(mountPath()).isEmpty());
        }
    }

    // Folder links are counted, a link back into the folder is not entered.
    void sizeFollowsLinksButNoCycle()
    {
        putFile(home() + "/a/one", QByteArray(100, 'x'));
        putFile(TestSupport::sandboxPath("/elsewhere/two"), QByteArray(20, 'y'));
        QVERIFY(QFile::link(TestSupport::sandboxPath("/elsewhere"), home() + "/a/linked"));
        QVERIFY(QFile::link(home(), home() + "/a/loop"));
        QVERIFY(QFile::link(home() + "/a/one", home() + "/fileLink"));
        Backup backup(usb);
        LogCapture log;
        qint64 size = 0;
        backup.getDirectorySize(home(), size);
        // The file itself, the 20 bytes reached through the linked folder, and the target of the
        // file link. The loop adds nothing but one warning.
        QCOMPARE(size, qint64(100 + 20 + 100));
        QCOMPARE(log.texts(QtWarningMsg).filter(home() + "/a/loop").size(), 1);
    }
};

// The moc output is included below because a class with Q_OBJECT is defined in this source file.
PANEL_TEST_MAIN(TestMachineBackup)
#include "tst_machinebackup.moc"
