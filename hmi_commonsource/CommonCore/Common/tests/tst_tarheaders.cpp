/*
 * Compares the tar header reader with the real tar program. Archives are made by tar, Python or a
 * table of crafted bytes, some are then damaged, and the listing that TarHeaders::read returns is
 * held against what "tar -t" prints or "tar -x" writes to disk. A listing must be complete for a
 * whole archive, and otherwise carry a problem text that names the cause. The tests work in one
 * scratch folder, so those that build a tree or extract an archive empty it first.
 */
#include "hmi_commonsource/CommonCore/Common/tarheaders.h"
#include "hmi_commonsource/CommonCore/Common/tests/craftedtar.h"
#include "testing/support/testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString scratch()
{
    return TestSupport::sandboxPath("/tmp/tar");
}

// Creates the parent folders as needed and replaces an existing file. A failed check leaves only
// this helper: the test counts as failed, but the calling code runs on.
void putFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Gives the program's exit code, or -1 when it does not start, crashes or takes longer than 60
// seconds. It runs in the scratch folder, which is why callers can pass relative names such as
// "src" and "a.tar".
int run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.setWorkingDirectory(scratch());
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return -1;
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A path beside the scratch folder, not below it. Both calls of CraftedTar::table pass this same
// value, so a row number chosen from the first table means the same case in the second.
QByteArray outsideTarget()
{
    return TestSupport::sandboxPath("/tmp/outside").toUtf8();
}

// What a member becomes on disk, as extractedTree names it.
QString kindOf(const Common::TarMember &member)
{
    switch (member.kind) {
    case Common::TarMember::File:
        // The unpacked size is used because lstat reports the length of the extracted file;
        // member.size is the number of bytes stored in the archive at dataOffset.
        return QStringLiteral("file %1").arg(member.unpackedSize);
    case Common::TarMember::Folder:
        return QStringLiteral("folder");
    case Common::TarMember::SymbolicLink:
        return QStringLiteral("link to ") + member.linkName;
    case Common::TarMember::HardLink:
        return QStringLiteral("hard link");
    case Common::TarMember::CharacterDevice:
        return QStringLiteral("character device");
    case Common::TarMember::BlockDevice:
        return QStringLiteral("block device");
    case Common::TarMember::Fifo:
        return QStringLiteral("FIFO");
    }
    return QString();
}

// Every entry below a folder by its kind (lstat: links are not followed).
QMap<QString, QString> extractedTree(const QString &folder)
{
    QMap<QString, QString> entries;
    // QDir::System is needed for FIFOs, devices and links with no target, which the iterator would
    // otherwise pass over, and QDir::Hidden for names that begin with a dot. Without
    // FollowSymlinks the iterator does not descend into linked folders.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info;
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            continue;
        QString kind;
        if (S_ISREG(info.st_mode))
            kind = QStringLiteral("file %1").arg(qint64(info.st_size));
        else if (S_ISDIR(info.st_mode))
            kind = QStringLiteral("folder");
        else if (S_ISLNK(info.st_mode)) {
            char target[4096];
            // readlink writes no terminating zero, so the text is built from the returned length;
            // a failure returns -1, which is raised to 0 and gives an empty target.
            const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
            kind = QStringLiteral("link to ") + QString::fromUtf8(target, int(qMax<ssize_t>(length, 0)));
        } else if (S_ISCHR(info.st_mode))
            kind = QStringLiteral("character device");
        else if (S_ISBLK(info.st_mode))
            kind = QStringLiteral("block device");
        else if (S_ISFIFO(info.st_mode))
            kind = QStringLiteral("FIFO");
        // Keys are relative to the extraction folder, so they compare directly with member names.
        entries.insert(QDir(folder).relativeFilePath(path), kind);
    }
    return entries;
}

} // namespace

class TestTarHeaders : public QObject
{
    Q_OBJECT

    // A source tree with a long name, a long link target, a folder, a link and a
    // sparse file.
    void sourceTree()
    {
        QDir(scratch()).removeRecursively();
        QDir().mkpath(scratch());
        // 60 + 1 + 70 characters, and with "/file.txt" 140, are more than the 100 bytes of a tar
        // header's name field. The gnu and pax formats need an extra header for it; ustar splits
        // the path at a slash into prefix and name.
        const QString longFolder = QString(60, 'a') + "/" + QString(70, 'b');
        putFile(scratch() + "/src/start-app.sh", "#!/bin/sh\n");
        putFile(scratch() + "/src/" + longFolder + "/file.txt", QByteArray(1500, 'x'));
        putFile(scratch() + "/src/" + QString::fromUtf8("Übersicht.csv"), "1;2");
        // QFile::link takes the target first. The target need not exist, and its 150 characters
        // exceed the 100-byte link field, so this name too needs an extra header.
        QFile::link(QString(150, 'c'), scratch() + "/src/longlink");
        QFile sparse(scratch() + "/src/sparse.dat");
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        // Writing three bytes after a seek to 3 MiB gives a file of 3145731 bytes, nearly all of
        // it a hole where the file system supports holes. "tar -S" stores such a file as a sparse
        // member.
        QVERIFY(sparse.seek(qint64(3) * 1024 * 1024));
        sparse.write("end");
    }

private slots:
    // Archives as tar and Python write them, whole and damaged. The names of a whole
    // archive are those "tar -t" prints.
    void archives_data()
    {
        // The problem column is a part of the expected message, looked for with contains; the
        // empty text of the whole archives matches any message.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("problem");
        QTest::newRow("gnu format, long names") << "gnu" << true << "";
        QTest::newRow("ustar format") << "ustar" << true << "";
        QTest::newRow("pax format") << "pax" << true << "";
        QTest::newRow("blocking factor 1: no record padding") << "b1" << true << "";
        QTest::newRow("python, global pax header") << "python" << true << "";
        QTest::newRow("sparse member, old GNU form") << "sparse" << false << "sparse member refused: sparse.dat";
        QTest::newRow("sparse member, pax form") << "paxsparse" << false << "sparse member refused: sparse.dat";
        QTest::newRow("cut at a member boundary") << "boundary" << false << "end blocks";
        QTest::newRow("only one end block") << "oneblock" << false << "second end block";
        QTest::newRow("cut inside a member") << "inside" << false << "beyond the end";
        QTest::newRow("header checksum wrong") << "checksum" << false << "checksum";
        QTest::newRow("empty file") << "empty" << false << "end blocks";
        QTest::newRow("pax record malformed") << "badpax" << false << "pax header malformed";
    }

    void archives()
    {
        QFETCH(QString, kind);
        QFETCH(bool, complete);
        QFETCH(QString, problem);
        sourceTree();
        const QString file = scratch() + "/a.tar";
        const QStringList members {"start-app.sh", QString(60, 'a'), "longlink", QString::fromUtf8("Übersicht.csv")};
        // The damaged kinds start as the same whole gnu archive and are changed in memory further
        // down.
        if (kind == "gnu" || kind == "boundary" || kind == "oneblock" || kind == "inside" || kind == "checksum") {
            QCOMPARE(run("tar", QStringList {"-C", "src", "--format=gnu", "-cf", file} + members), 0);
        } else if (kind == "ustar") {
            // The link is left out here, because ustar has no place for a target of 150
            // characters.
            QCOMPARE(run("tar",
                         {"-C", "src", "--format=ustar", "-cf", file, "start-app.sh",
                          QString(60, 'a') + "/" + QString(70, 'b')}),
                     0);
        } else if (kind == "pax" || kind == "badpax") {
            QCOMPARE(run("tar", QStringList {"-C", "src", "--format=pax", "-cf", file} + members), 0);
        } else if (kind == "b1") {
            QCOMPARE(run("tar", QStringList {"-C", "src", "-b", "1", "-cf", file} + members), 0);
            // The size is a multiple of the 512-byte block but not of 10240, tar's usual record of
            // 20 blocks, so the reader cannot count on padding after the end blocks.
            QCOMPARE(QFileInfo(file).size() % 512, 0);
            QVERIFY(QFileInfo(file).size() % 10240 != 0);
        } else if (kind == "python") {
            // The global pax header holds for the archive as a whole and is no member, so it must
            // not show up in the names. Members are added as "src/...", which is why the checks
            // below compare only the end of a name.
            QCOMPARE(run("python3",
                         {"-c",
                          "import tarfile\n"
                          "t = tarfile.open('a.tar', 'w', format=tarfile.PAX_FORMAT, "
                          "pax_headers={'comment': 'global'})\n"
                          "t.add('src/start-app.sh')\n"
                          "t.add('src/longlink')\n"
                          "t.close()\n"}),
                     0);
        } else if (kind == "sparse") {
            QCOMPARE(run("tar", {"-C", "src", "-S", "-cf", file, "start-app.sh", "sparse.dat"}), 0);
        } else if (kind == "paxsparse") {
            QCOMPARE(run("tar", {"-C", "src", "--format=posix", "-S", "-cf", file, "start-app.sh", "sparse.dat"}), 0);
        } else if (kind == "empty") {
            putFile(file, QByteArray());
        }

        QByteArray bytes = bytesOf(file);
        if (kind == "boundary" || kind == "oneblock") {
            QByteArray listing;
            // With -R tar puts the block number in front of each line, as in "block 12: ...", from
            // which the loop takes the 12.
            QCOMPARE(run("tar", {"-tvR", "-f", file}, &listing), 0);
            // The block of the last member's header, and of the end.
            qint64 last = -1;
            qint64 end = -1;
            for (const QByteArray &line : listing.split('\n')) {
                const int colon = line.indexOf(':');
                if (!line.startsWith("block ") || colon < 0)
                    continue;
                const qint64 block = line.mid(6, colon - 6).toLongLong();
                if (line.contains("** Block of NULs **"))
                    end = block;
                else
                    last = block;
            }
            QVERIFY(last > 0 && end > last);
            // If the last header were block 10 and the first zero block 12, "boundary" would keep
            // blocks 0 to 9, 5120 bytes, and lose the last member and both end blocks. "oneblock"
            // would keep blocks 0 to 12, 6656 bytes, and lose only what follows the first end
            // block.
            bytes.truncate(int((kind == "boundary" ? last : end + 1) * 512));
            putFile(file, bytes);
            QCOMPARE(run("tar", {"-tf", file}), 0); // tar itself lets both pass
        } else if (kind == "inside") {
            // Keeps 700 of the 1500 data bytes of file.txt, while its header still announces all
            // 1500.
            bytes.truncate(bytes.indexOf(QByteArray(1500, 'x')) + 700);
            putFile(file, bytes);
        } else if (kind == "checksum") {
            // Changes one bit in the first header's name; the stored checksum is a sum over the
            // header's bytes and no longer agrees.
            bytes[0] = char(bytes[0] ^ 1);
            putFile(file, bytes);
        } else if (kind == "badpax") {
            // A pax record reads "length path=value", so the byte before the blank is the last
            // digit of the length: "150 path=" would become "159 path=". The leading blank in the
            // search keeps "linkpath=" from being found.
            const int at = bytes.indexOf(" path=");
            QVERIFY(at > 0);
            bytes[at - 1] = '9'; // the record length no longer fits
            putFile(file, bytes);
        }

        const Common::TarListing listing = Common::TarHeaders::read(file);
        QCOMPARE(listing.complete, complete);
        QVERIFY2(listing.problem.contains(problem), qPrintable(listing.problem));
        if (!complete)
            return;
        QByteArray names;
        QCOMPARE(run("tar", {"-tf", file}, &names), 0);
        // tar ends each name with a newline, so the split leaves an empty last part, which is
        // skipped. Order and trailing slashes of folders must agree as well.
        QCOMPARE(listing.names(), QString::fromUtf8(names).split('\n', Qt::SkipEmptyParts));

        // The same through a device in memory.
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(Common::TarHeaders::read(buffer).names(), listing.names());

        for (const Common::TarMember &member : listing.members) {
            QVERIFY(member.dataOffset + member.size <= bytes.size());
            if (member.name.endsWith("longlink")) {
                QCOMPARE(member.kind, Common::TarMember::SymbolicLink);
                QCOMPARE(member.linkName, QString(150, 'c'));
            } else if (member.name.endsWith("file.txt")) {
                QCOMPARE(member.kind, Common::TarMember::File);
                // dataOffset must point at the contents themselves, past the member's header and
                // any extra header that carries its long name.
                QCOMPARE(bytes.mid(int(member.dataOffset), int(member.size)), QByteArray(1500, 'x'));
            } else if (member.name.endsWith('/')) {
                QCOMPARE(member.kind, Common::TarMember::Folder);
            }
        }
        if (kind == "sparse" || kind == "paxsparse")
            QVERIFY(listing.refused);
    }

    // The walk lists what tar's extraction makes, member for member: for every
    // crafted archive, the tree "tar -x" writes holds exactly the listed members
    // (the last of a name counts) and their folders, each of its kind and size;
    // and an archive whose headers declare data that extraction skips is refused,
    // naming the member.
    void listingIsWhatExtractionMakes_data()
    {
        QTest::addColumn<int>("row");
        // Only the row number travels as test data; the test builds the table again and picks its
        // case by that number.
        const QVector<CraftedTar::Case> cases = CraftedTar::table(outsideTarget());
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(cases.at(i).tag) << i;
    }

    void listingIsWhatExtractionMakes()
    {
        QFETCH(int, row);
        const CraftedTar::Case crafted = CraftedTar::table(outsideTarget()).at(row);
        QDir(scratch()).removeRecursively();
        const QString file = scratch() + "/crafted.tar";
        putFile(file, crafted.bytes);
        const QString target = scratch() + "/x";
        QVERIFY(QDir().mkpath(target));
        // tar writes devices only for root, and tells so on its error output.
        QProcess tar;
        tar.start("tar", {"-xf", file, "-C", target});
        // Only the end of tar is checked, not its exit code: it reports a failure for a member it
        // cannot make, yet goes on with the others.
        QVERIFY(tar.waitForFinished(60000));
        const bool root = ::geteuid() == 0;

        const Common::TarListing listing = Common::TarHeaders::read(file);
        QMap<QString, QString> expected;
        bool hides = false;
        for (const Common::TarMember &member : listing.members) {
            QString name = member.name;
            // tar's own name rules: a name with a ".." part is not extracted, a
            // leading "/" is dropped.
            if (name.split('/').contains(".."))
                continue;
            while (name.startsWith('/'))
                name.remove(0, 1);
            while (name.endsWith('/'))
                name.chop(1);
            const QStringList parts = name.split('/');
            // Parents need no members of their own, since tar creates them: "a/b/c" adds "a" and
            // "a/b" as folders. They are entered before the device check, so a device that is left
            // out still has its folders expected.
            for (int i = 1; i < parts.size(); ++i)
                expected.insert(parts.mid(0, i).join('/'), "folder");
            const bool device =
                member.kind == Common::TarMember::CharacterDevice || member.kind == Common::TarMember::BlockDevice;
            if (device && !root)
                continue;
            // insert replaces an earlier entry, as a later member of the same name replaces the
            // earlier one on disk.
            expected.insert(name, kindOf(member));
            hides = hides || member.hidesData();
        }
        QCOMPARE(extractedTree(target), expected);
        // One member with hidden data is enough to make the whole listing incomplete, even though
        // the extracted tree agreed with it.
        QCOMPARE(listing.complete, !hides);
        if (hides) {
            QVERIFY(listing.refused);
            QCOMPARE(listing.problemMember, crafted.member);
        }
    }

    // Extended headers at their bounds are refused, not read whole.
    void boundedExtendedHeaders()
    {
        QDir().mkpath(scratch());
        // A GNU long-name header announcing more than the bound.
        QByteArray header(512, '\0');
        const QByteArray name = "././@LongLink";
        header.replace(0, name.size(), name);
        // The size field takes 11 octal digits, filled with zeros on the left; the value is one
        // more than the bound, the smallest that must be refused.
        const QByteArray size =
            QByteArray::number(qint64(Common::TarHeaders::MaxLongNameBytes) + 1, 8).rightJustified(11, '0');
        header.replace(124, 11, size);
        // Type "L" marks a GNU header whose data is the long name of the member after it.
        header[156] = 'L';
        // The length of 8 is given because the text ends in a zero byte, which a plain conversion
        // would drop.
        header.replace(257, 8, QByteArray("ustar  \0", 8));
        // The checksum is defined with its own field taken as eight blanks, so they must be in
        // place before the sum is formed.
        header.replace(148, 8, QByteArray(8, ' '));
        unsigned sum = 0;
        // The cast is needed where char is signed: bytes of 128 and more would otherwise lower the
        // sum.
        for (char c : qAsConst(header))
            sum += static_cast<unsigned char>(c);
        // Six octal digits and a zero byte fill seven places; the eighth keeps its blank from
        // above. A wrong sum would have the header refused for its checksum before the size
        // mattered.
        header.replace(148, 7, QByteArray::number(sum, 8).rightJustified(6, '0') + '\0');
        // More data follows than the header announces, so the refusal comes from the bound and not
        // from a file that ends too early.
        QByteArray bytes = header + QByteArray(Common::TarHeaders::MaxLongNameBytes + 2048, 'n');
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const Common::TarListing listing = Common::TarHeaders::read(buffer);
        QVERIFY(!listing.complete);
        QVERIFY2(listing.problem.contains("too long"), qPrintable(listing.problem));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
PANEL_TEST_MAIN(TestTarHeaders)
#include "tst_tarheaders.moc"
