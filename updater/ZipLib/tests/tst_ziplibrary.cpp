/*
 * Runs ZipManager and ZipLibrary on real folders and checks the results with independent tools:
 * Python's zipfile, unzip, zip and libzip itself. Archives go both ways, as those written here are
 * read by the tools and those made or damaged by the tools are read here. The tests share one work
 * folder and the static size limit of ZipLibrary, both reset before each test. Where a call must
 * fail, the folder listing afterwards shows which files it may leave behind.
 */
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "testing/support/testsupport.h"
#include "updater/ZipLib/ZipLibLibary/ziplibrary.h"
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"
#include "updater/ZipLib/tests/ziptestutil.h"

#include <zip.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <unistd.h>

using namespace ZipTest;

namespace {

// One row of the listing that Python prints; the -1 defaults match no real method or size.
struct EntryInfo
{
    QString name;
    // The method number of the zip format: 0 is stored, 8 is deflated.
    int method = -1;
    bool utf8Flag = false;
    qint64 size = -1;
};

// The entries of an archive as Python's zipfile module reads them.
QList<EntryInfo> pythonListing(const QString &archive)
{
    // One JSON array per line keeps names with spaces or non-ASCII letters intact, since
    // json.dumps escapes them. Bit 0x800 of the flags marks a name stored as UTF-8.
    const ToolResult result =
        runTool("python3",
                {"-c",
                 "import sys, zipfile, json\n"
                 "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                 "    print(json.dumps([i.filename, i.compress_type, bool(i.flag_bits & 0x800), i.file_size]))\n",
                 archive});
    QList<EntryInfo> entries;
    if (result.exitCode != 0) {
        qWarning() << result.output;
        // An empty list makes the caller's comparison fail, and the warning above shows why.
        return entries;
    }
    // The output ends with a newline, so split() yields an empty last part that is no entry.
    for (const QByteArray &line : result.output.split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonArray fields = QJsonDocument::fromJson(line).array();
        // JSON numbers are doubles in Qt; they hold whole sizes exactly up to 2^53.
        entries.append(
            {fields.at(0).toString(), fields.at(1).toInt(), fields.at(2).toBool(), qint64(fields.at(3).toDouble())});
    }
    return entries;
}

// Keeps the archive's order, so a comparison of the names checks the order of the entries too.
QStringList names(const QList<EntryInfo> &entries)
{
    QStringList list;
    for (const EntryInfo &entry : entries)
        list << entry.name;
    return list;
}

// An archive with the given entry names (each holding its own name), made by Python.
void pythonArchive(const QString &archive, const QStringList &entries)
{
    // ZipInfo takes a name such as ../x as it stands, which makes archives with hostile paths
    // possible. The entries are stored uncompressed, and their known content lets a test tell an
    // extracted file from one that was there before.
    QStringList arguments = {"-c",
                             "import sys, zipfile\n"
                             "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                             "    for n in sys.argv[2:]:\n"
                             "        z.writestr(zipfile.ZipInfo(n), n.encode())\n",
                             archive};
    arguments << entries;
    const ToolResult result = runTool("python3", arguments);
    // A failing QVERIFY2 returns only from this helper. The test is marked as failed, but its
    // caller carries on.
    QVERIFY2(result.exitCode == 0, result.output.constData());
}

// Flips one byte in the middle of an entry's stored data.
void corruptEntry(const QString &archive, const QString &entry)
{
    // The data starts after the 30 fixed bytes of the local header, the name and the extra field,
    // whose lengths stand at offsets 26 and 28. They are read from the local header because its
    // extra field may differ in length from the one in the central directory. With a header at 0,
    // lengths 8 and 28 and 6000 data bytes, the position is 30 + 8 + 28 + 3000 = 3066. XOR with
    // 0xff is sure to change the byte.
    const ToolResult result = runTool("python3",
                                      {"-c",
                                       "import sys, zipfile, struct\n"
                                       "path, name = sys.argv[1], sys.argv[2]\n"
                                       "with zipfile.ZipFile(path) as z: info = z.getinfo(name)\n"
                                       "with open(path, 'r+b') as f:\n"
                                       "    f.seek(info.header_offset + 26)\n"
                                       "    n, m = struct.unpack('<HH', f.read(4))\n"
                                       "    pos = info.header_offset + 30 + n + m + info.compress_size // 2\n"
                                       "    f.seek(pos); b = f.read(1); f.seek(pos); f.write(bytes([b[0] ^ 0xff]))\n",
                                       archive, entry});
    QVERIFY2(result.exitCode == 0, result.output.constData());
}

} // namespace

class TestZipLibrary : public QObject
{
    Q_OBJECT

    QString work;

    QString path(const QString &name) const { return work + "/" + name; }

    // a.txt, sub/b.txt, Ümlaut.txt
    QString makeTree()
    {
        const QString tree = path("tree");
        putFile(tree + "/a.txt", "alpha");
        putFile(tree + "/sub/b.txt", "beta");
        putFile(tree + QString::fromUtf8("/Ümlaut.txt"), "umlaut");
        return tree;
    }

private slots:
    void init()
    {
        work = QDir::tempPath() + "/zip";
        QDir(work).removeRecursively();
        QVERIFY(QDir().mkpath(work));
        // The limit is static and outlives a test, so the 1000 bytes set by bigFilesBecomePieces()
        // would otherwise split files in the tests after it.
        ZipLibrary::setMaxSizeForTest(200000000);
    }

    void zippedTreeIsAStandardStoredArchive()
    {
        const QString tree = makeTree();
        const QString archive = path("tree.zip");
        QVERIFY(ZipManager::ZipDirectory(tree, archive, ZipManager::Overwrite, true));
        const ToolResult test = runTool("unzip", {"-t", archive});
        QVERIFY2(test.exitCode == 0, test.output.constData());

        // The top folder's files in listing order, then those of the subfolder.
        const QStringList top = QDir(tree).entryList(QDir::Files, QDir::Unsorted);
        const QList<EntryInfo> entries = pythonListing(archive);
        QCOMPARE(names(entries), top + QStringList {"sub/b.txt"});
        for (const EntryInfo &entry : entries) {
            QCOMPARE(entry.method, 0);
            // Only the name with a non-ASCII letter has to carry the UTF-8 flag; for pure ASCII
            // names both settings mean the same.
            if (entry.name.startsWith(QString::fromUtf8("Ü")))
                QVERIFY(entry.utf8Flag);
        }
        QCOMPARE(ZipManager::getZippedFiles(archive), names(entries));

        // Without recursion sub/b.txt is left out. Create succeeds because top.zip does not exist
        // yet.
        QVERIFY(ZipManager::ZipDirectory(tree, path("top.zip"), ZipManager::Create, false));
        QCOMPARE(names(pythonListing(path("top.zip"))), top);
        QVERIFY(ZipManager::testArchive(archive));
    }

    void excludedTexts()
    {
        const QString tree = path("tree");
        for (const char *file :
             {"keep.txt", "x.REC", "y.RECORD", "Backup/c.txt", "sub/Backup/d.txt", "sub/Backupx/e.txt", "sub/f.rec"})
            putFile(tree + "/" + file, file);
        // The texts are searched anywhere in the path and with regard to case. So .REC also drops
        // y.RECORD but keeps sub/f.rec, and /Backup/ drops the folder at both depths but keeps
        // sub/Backupx. The top-level Backup/c.txt matches too, so the path compared begins with a
        // slash.
        QVERIFY(ZipManager::ZipDirectory(tree, path("x.zip"), ZipManager::Overwrite, true, {".REC", "/Backup/"}));
        QStringList listed = ZipManager::getZippedFiles(path("x.zip"));
        listed.sort();
        QCOMPARE(listed, (QStringList {"keep.txt", "sub/Backupx/e.txt", "sub/f.rec"}));
    }

    void openModes()
    {
        const QString tree = makeTree();
        const QString archive = path("tree.zip");
        // The content is no archive at all. Create must refuse on the mere existence of the file
        // and leave its bytes alone.
        putFile(archive, "not touched");
        LogCapture log;
        QVERIFY(!ZipManager::ZipDirectory(tree, archive, ZipManager::Create, true));
        QVERIFY(log.contains("zipFile already exists"));
        QCOMPARE(fileBytes(archive), QByteArray("not touched"));

        QVERIFY(ZipManager::ZipDirectory(tree, archive, ZipManager::Overwrite, true));
        QCOMPARE(ZipManager::getZippedFiles(archive).size(), 3);

        putFile(path("more/c.txt"), "gamma");
        QVERIFY(ZipManager::ZipDirectory(path("more"), archive, ZipManager::Append, true));
        QCOMPARE(ZipManager::getZippedFiles(archive).size(), 4);
        // Appended entries go behind the 3 existing ones, with names relative to their own source
        // folder.
        QCOMPARE(ZipManager::getZippedFiles(archive).last(), QStringLiteral("c.txt"));

        log.clear();
        ZipLibrary library;
        // Called on ZipLibrary directly, because OpenMode has no value that sets both flags.
        QVERIFY(!library.zipDirectory(tree, archive, {}, true, true, true));
        QVERIFY(log.contains("overriding and appending cannot be used simulatinously"));
        QVERIFY(!ZipManager::ZipDirectory(path("absent"), archive, ZipManager::Overwrite, true));
        QVERIFY(log.contains("directory doesn't exist"));

        // Folders alone yield no entries, however deep they are nested. Zipping then fails and
        // creates no archive.
        QVERIFY(QDir().mkpath(path("empty/one/two")));
        QVERIFY(QDir().mkpath(path("empty/three")));
        log.clear();
        QVERIFY(!ZipManager::ZipDirectory(path("empty"), path("empty.zip"), ZipManager::Overwrite, true));
        QVERIFY(log.contains("Succesfull: zipFile does not exist"));
        QVERIFY(log.contains("no files found to zip"));
        QVERIFY(!QFileInfo::exists(path("empty.zip")));
    }

    void bigFilesBecomePieces()
    {
        ZipLibrary::setMaxSizeForTest(1000);
        const QByteArray big = someBytes(2500);
        putFile(path("tree/big.dat"), big);
        // A file exactly at the limit is not split: 1000 bytes stay one entry, while 2500 become
        // pieces of 1000, 1000 and 500.
        putFile(path("tree/exact.dat"), someBytes(1000, 9));
        QVERIFY(ZipManager::ZipDirectory(path("tree"), path("big.zip"), ZipManager::Overwrite, true));
        QStringList listed = ZipManager::getZippedFiles(path("big.zip"));
        listed.sort();
        QCOMPARE(listed, (QStringList {"big.dat_#0", "big.dat_#1", "big.dat_#2", "exact.dat"}));

        QVERIFY(QDir().mkpath(path("out")));
        // Extraction does not join the pieces; they come out as separate files, and putting them
        // together in the order of their numbers is left to the caller.
        QVERIFY(ZipManager::extractFiles(listed, path("big.zip"), path("out")));
        QCOMPARE(fileBytes(path("out/big.dat_#0")) + fileBytes(path("out/big.dat_#1"))
                     + fileBytes(path("out/big.dat_#2")),
                 big);
        QCOMPARE(QFileInfo(path("out/big.dat_#2")).size(), qint64(500));

        // fileSizeIsSupported() is stricter than the splitting: it refuses 1000 bytes at a limit
        // of 1000, although such a file is zipped whole. A missing file counts as 0 bytes and
        // passes.
        QVERIFY(!ZipManager::fileSizeIsSupported(path("tree/exact.dat")));
        putFile(path("tree/smaller.dat"), someBytes(999));
        QVERIFY(ZipManager::fileSizeIsSupported(path("tree/smaller.dat")));
        QVERIFY(ZipManager::fileSizeIsSupported(path("tree/missing.dat")));
    }

    void readsArchivesOfOtherTools()
    {
        putFile(path("src/dir/x"), QByteArray(5000, 'x'));
        putFile(path("src/top.txt"), "top");
        QProcess zip;
        // zip stores the names as given on its command line, so it has to run inside src to get
        // names relative to it.
        zip.setWorkingDirectory(path("src"));
        zip.start("zip", {"-r", "-q", path("other.zip"), "dir", "top.txt"});
        QVERIFY(zip.waitForFinished(30000) && zip.exitCode() == 0);
        const QList<EntryInfo> made = pythonListing(path("other.zip"));
        QCOMPARE(names(made), (QStringList {"dir/", "dir/x", "top.txt"}));
        QCOMPARE(made.at(1).method, 8); // deflated

        // The folder entry dir/ that Python lists is left out here.
        QCOMPARE(ZipManager::getZippedFiles(path("other.zip")), (QStringList {"dir/x", "top.txt"}));
        QVERIFY(QDir().mkpath(path("target")));
        // Entries are found without regard to case, and the file is written under the spelling
        // asked for, DIR/X. A name that is not in the archive is passed over and does not fail the
        // call.
        QVERIFY(ZipManager::extractFiles({"DIR/X", "missing"}, path("other.zip"), path("target")));
        QCOMPARE(fileBytes(path("target/DIR/X")), QByteArray(5000, 'x'));
        QCOMPARE(allEntries(path("target")), QStringList {"DIR"});

        QVERIFY(QDir().mkpath(path("all")));
        QVERIFY(ZipManager::UnzipDirectory(path("other.zip"), path("all"), false));
        QCOMPARE(fileBytes(path("all/dir/x")), QByteArray(5000, 'x'));
        QCOMPARE(fileBytes(path("all/top.txt")), QByteArray("top"));
        QVERIFY(!ZipManager::extractFiles({"top.txt"}, path("missing.zip"), path("all")));
        QVERIFY(!ZipManager::extractFiles({"top.txt"}, path("other.zip"), path("no-such-folder")));
    }

    void corruptedEntryFails_data()
    {
        QTest::addColumn<QString>("level");
        // In a stored entry the flipped byte is readable data, so only the CRC reveals it. In a
        // deflated one the decompression itself may fail first.
        QTest::newRow("stored") << "-0";
        QTest::newRow("deflated") << "-6";
    }

    void corruptedEntryFails()
    {
        QFETCH(QString, level);
        // Hex digits use 16 of the 256 byte values, so deflate can shrink them. Random bytes would
        // hardly shrink, and zip would store them even at level 6.
        putFile(path("src/good.txt"), someBytes(3000, 1).toHex());
        putFile(path("src/last.txt"), someBytes(3000, 2).toHex());
        QProcess zip;
        zip.setWorkingDirectory(path("src"));
        zip.start("zip", {"-q", level, path("c.zip"), "good.txt", "last.txt"});
        QVERIFY(zip.waitForFinished(30000) && zip.exitCode() == 0);
        QVERIFY(ZipManager::testArchive(path("c.zip")));
        corruptEntry(path("c.zip"), "last.txt");
        QVERIFY(!ZipManager::testArchive(path("c.zip")));

        QVERIFY(QDir().mkpath(path("target")));
        QVERIFY(!ZipManager::extractFiles({"good.txt", "last.txt"}, path("c.zip"), path("target")));
        // The sound entry before the damaged one stays, but nothing of last.txt may remain, not
        // even the part read before the error.
        QCOMPARE(allEntries(path("target")), QStringList {"good.txt"});
        // The target must be empty again: without overwrite, UnzipDirectory() would already refuse
        // because good.txt exists.
        QVERIFY(QDir(path("target")).removeRecursively() && QDir().mkpath(path("target")));
        QVERIFY(!ZipManager::UnzipDirectory(path("c.zip"), path("target"), false));
        QCOMPARE(allEntries(path("target")), QStringList {"good.txt"});
    }

    void testArchiveRefusesWhatIsNoArchive()
    {
        QVERIFY(!ZipManager::testArchive(path("missing.zip")));
        // A file of no bytes must not pass as an archive without entries.
        putFile(path("empty.zip"), "");
        QVERIFY(!ZipManager::testArchive(path("empty.zip")));
        putFile(path("text.zip"), "no archive at all");
        QVERIFY(!ZipManager::testArchive(path("text.zip")));
        QVERIFY(ZipManager::getZippedFiles(path("text.zip")).isEmpty());
    }

    void namesLeadingOutsideAreNeverWritten()
    {
        pythonArchive(path("bad.zip"), {"../x", "/x", "a\\b", "sub/../../y", "ok.txt"});
        QVERIFY(QDir().mkpath(path("target")));
        // The call reports failure, yet the bad names do not stop it: ok.txt comes last and is
        // still extracted.
        QVERIFY(!ZipManager::UnzipDirectory(path("bad.zip"), path("target"), true));
        QCOMPARE(allEntries(path("target")), QStringList {"ok.txt"});
        // The work folder is the parent of the target, so ../x and sub/../../y would show up here
        // as x and y.
        QCOMPARE(allEntries(work), (QStringList {"bad.zip", "target"}));
        // Each name is tried by itself, so that the refusal of one cannot hide that another is
        // accepted.
        for (const char *name : {"../x", "/x", "a\\b", "sub/../../y"})
            QVERIFY2(!ZipManager::extractFiles({name}, path("bad.zip"), path("target")), name);
        QCOMPARE(allEntries(path("target")), QStringList {"ok.txt"});
        QCOMPARE(allEntries(work), (QStringList {"bad.zip", "target"}));
    }

    void linksInTheTargetAreNotWrittenThrough()
    {
        QVERIFY(QDir().mkpath(path("outside")));
        QVERIFY(QDir().mkpath(path("target")));
        putFile(path("outside/secret"), "secret");
        // Two kinds of link are set up: a folder link within the path of an entry, and a file link
        // in the place of the entry itself. The first must stop the entry, the second may only be
        // replaced, never followed.
        QVERIFY(QFile::link(path("outside"), path("target/l")));
        QVERIFY(QFile::link(path("outside/secret"), path("target/f.txt")));
        pythonArchive(path("links.zip"), {"l/f", "l/new/g", "f.txt"});

        QVERIFY(!ZipManager::extractFiles({"l/f"}, path("links.zip"), path("target")));
        // Fails because of the two entries below l, but f.txt is still written.
        QVERIFY(!ZipManager::UnzipDirectory(path("links.zip"), path("target"), true));
        QCOMPARE(allEntries(path("outside")), QStringList {"secret"});
        QCOMPARE(fileBytes(path("outside/secret")), QByteArray("secret"));
        // The link of the final name was replaced by the extracted file.
        QVERIFY(!QFileInfo(path("target/f.txt")).isSymLink());
        QCOMPARE(fileBytes(path("target/f.txt")), QByteArray("f.txt"));
    }

    void unzipRefusesAnExistingFirstEntry()
    {
        pythonArchive(path("two.zip"), {"a.txt", "b.txt"});
        QVERIFY(QDir().mkpath(path("target")));
        putFile(path("target/a.txt"), "mine");
        QVERIFY(!ZipManager::UnzipDirectory(path("two.zip"), path("target"), false));
        // Without overwrite the call ends before b.txt, so the target stays exactly as it was.
        QCOMPARE(allEntries(path("target")), QStringList {"a.txt"});
        QCOMPARE(fileBytes(path("target/a.txt")), QByteArray("mine"));
        QVERIFY(ZipManager::UnzipDirectory(path("two.zip"), path("target"), true));
        QCOMPARE(fileBytes(path("target/a.txt")), QByteArray("a.txt"));
        QCOMPARE(fileBytes(path("target/b.txt")), QByteArray("b.txt"));
        LogCapture log;
        QVERIFY(!ZipManager::UnzipDirectory(path("none.zip"), path("target"), true));
        QVERIFY(log.contains("zipFile doesn't exist"));
        QVERIFY(!ZipManager::UnzipDirectory(path("two.zip"), path("none"), true));
        QVERIFY(log.contains("target dir doesn't exist"));
    }

    void linkCycleIsWalkedOnce()
    {
        const QString tree = makeTree();
        // The relative link resolves from tree/sub and so leads back to tree. Through sub2 it is
        // reached a second time, as sub2/loop.
        QVERIFY(QFile::link("..", tree + "/sub/loop"));
        QVERIFY(QFile::link(tree + "/sub", tree + "/sub2"));
        LogCapture log;
        QVERIFY(ZipManager::ZipDirectory(tree, path("loop.zip"), ZipManager::Overwrite, true));
        QStringList listed = ZipManager::getZippedFiles(path("loop.zip"));
        listed.sort();
        // sub2 is followed although it is the same folder as sub, so b.txt appears under both
        // names. What is cut off is a link back to a folder that is still being walked, not each
        // folder seen before.
        QCOMPARE(listed, (QStringList {"a.txt", "sub/b.txt", "sub2/b.txt", QString::fromUtf8("Ümlaut.txt")}));
        const QStringList warnings = log.texts(QtWarningMsg);
        // One warning for each way to the link; more would mean that the cycle was entered.
        QCOMPARE(warnings.filter("/sub/loop").size(), 1);
        QCOMPARE(warnings.filter("/sub2/loop").size(), 1);
    }

    void manyFilesWithFewDescriptors()
    {
        for (int i = 0; i < 2000; ++i)
            putFile(path("many/f%1.txt").arg(i), QByteArray::number(i));
        {
            // 2000 files against 256 descriptors: zipping must not keep the source files open
            // until the archive is closed.
            ResourceLimit limit(RLIMIT_NOFILE, 256);
            QVERIFY(limit.active());
            QVERIFY(ZipManager::ZipDirectory(path("many"), path("many.zip"), ZipManager::Overwrite, true));
        }
        QCOMPARE(ZipManager::getZippedFiles(path("many.zip")).size(), 2000);
        QVERIFY(ZipManager::testArchive(path("many.zip")));
    }

    void missingOrUnreadableFileEndsZipping()
    {
        putFile(path("tree/a.txt"), "a");
        putFile(path("tree/c.txt"), "c");
        // The paths start with a slash and are joined to the base folder given as the third
        // argument.
        std::vector<std::string> paths = {"/a.txt", "/gone.txt", "/c.txt"};
        LogCapture log;
        ZipLibrary library;
        QVERIFY(!library.zipFiles(paths, path("gone.zip").toStdString(), path("tree").toStdString()));
        QVERIFY(log.contains("ZipLibrary::zipFilesfile : This File has a Problem an will not be in the ZIP: "
                             + path("tree/gone.txt")));
        // a.txt was readable, but one missing file fails the call, and no archive with the rest is
        // left.
        QVERIFY(!QFileInfo::exists(path("gone.zip")));

        // Root can read a file whatever its permission bits say, so this part would fail under
        // that account.
        if (::geteuid() != 0) {
            putFile(path("tree/locked.txt"), "locked");
            QVERIFY(QFile::setPermissions(path("tree/locked.txt"), QFileDevice::Permissions()));
            QVERIFY(!ZipManager::ZipDirectory(path("tree"), path("locked.zip"), ZipManager::Overwrite, true));
            QVERIFY(!QFileInfo::exists(path("locked.zip")));
        }
    }

    // A new archive is written through the library's own large-buffer writer: its
    // bytes are those libzip's file target writes for the same entries (files across
    // the writer's buffer and hand-over sizes included), and a write that fails leaves
    // neither the archive nor a temporary file behind.
    void newArchiveIsWhatLibzipWrites()
    {
        putFile(path("src/a.txt"), "alpha");
        // 5 MiB + 3 and 1 MiB + 1 are no round sizes, so the last write of each file is a short
        // one. The empty file adds an entry without data.
        putFile(path("src/sub/big.bin"), someBytes(5 * 1024 * 1024 + 3, 4));
        putFile(path("src/sub/mid.bin"), someBytes(1024 * 1024 + 1, 5));
        putFile(path("src/empty.txt"), QByteArray());
        QVERIFY(ZipManager::ZipDirectory(path("src"), path("ours.zip"), ZipManager::Create, true));
        // The names are taken from the finished archive so that libzip gets the entries in the
        // same order; another order would give other bytes.
        const QStringList names = ZipManager::getZippedFiles(path("ours.zip"));
        QCOMPARE(names.size(), 4);

        int error = 0;
        zip_t *archive = zip_open(QFile::encodeName(path("libzip.zip")).constData(), ZIP_CREATE, &error);
        QVERIFY(archive);
        for (const QString &name : names) {
            // Start 0 and length 0 mean the whole file. libzip opens and reads it only in
            // zip_close(), and the archive owns the source once zip_file_add() has succeeded.
            zip_source_t *source = zip_source_file(archive, QFile::encodeName(path("src/" + name)).constData(), 0, 0);
            QVERIFY(source);
            const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
            QVERIFY(index >= 0);
            // libzip would deflate by default, while the library stores its entries.
            QCOMPARE(zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0), 0);
        }
        // The archive is written only now; until this call the entries are merely registered.
        QCOMPARE(zip_close(archive), 0);
        QVERIFY(fileBytes(path("ours.zip")) == fileBytes(path("libzip.zip")));
        // Equal bytes are not enough: a file written under a temporary name can end up with
        // narrower permissions than one created directly.
        QCOMPARE(QFileInfo(path("ours.zip")).permissions(), QFileInfo(path("libzip.zip")).permissions());

        QVERIFY(QDir().mkpath(path("full")));
        {
            // 3 MiB is less than big.bin alone, so the write is sure to fail part of the way. The
            // folder of its own makes any leftover visible.
            ResourceLimit limit(RLIMIT_FSIZE, 3 * 1024 * 1024);
            QVERIFY(limit.active());
            QVERIFY(!ZipManager::ZipDirectory(path("src"), path("full/x.zip"), ZipManager::Create, true));
        }
        QCOMPARE(allEntries(path("full")), QStringList());
    }

    void fullDiskFailsTheEntry()
    {
        putFile(path("src/big.bin"), someBytes(200000));
        putFile(path("src/small.txt"), "small");
        QVERIFY(ZipManager::ZipDirectory(path("src"), path("d.zip"), ZipManager::Overwrite, true));
        QVERIFY(QDir().mkpath(path("target")));
        {
            // The archive was made before the limit took effect. At 100000 bytes small.txt fits
            // and big.bin with 200000 does not.
            ResourceLimit limit(RLIMIT_FSIZE, 100000);
            QVERIFY(!ZipManager::extractFiles({"small.txt", "big.bin"}, path("d.zip"), path("target")));
        }
        // The finished file stays and the partial big.bin is removed, as with a damaged entry.
        QCOMPARE(allEntries(path("target")), QStringList {"small.txt"});
    }
};

PANEL_TEST_MAIN(TestZipLibrary)
#include "tst_ziplibrary.moc"
