#include "hmi_commonsource/CommonCore/Common/tarheaders.h"
#include "testing/support/testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

QString scratch()
{
    return TestSupport::sandboxPath("/tmp/tar");
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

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

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
        const QString longFolder = QString(60, 'a') + "/" + QString(70, 'b');
        putFile(scratch() + "/src/start-app.sh", "#!/bin/sh\n");
        putFile(scratch() + "/src/" + longFolder + "/file.txt", QByteArray(1500, 'x'));
        putFile(scratch() + "/src/" + QString::fromUtf8("Übersicht.csv"), "1;2");
        QFile::link(QString(150, 'c'), scratch() + "/src/longlink");
        QFile sparse(scratch() + "/src/sparse.dat");
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        QVERIFY(sparse.seek(3 * 1024 * 1024));
        sparse.write("end");
    }

private slots:
    // Archives as tar and Python write them, whole and damaged. The names of a whole
    // archive are those "tar -t" prints.
    void archives_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("problem");
        QTest::newRow("gnu format, long names") << "gnu" << true << "";
        QTest::newRow("ustar format") << "ustar" << true << "";
        QTest::newRow("pax format") << "pax" << true << "";
        QTest::newRow("blocking factor 1: no record padding") << "b1" << true << "";
        QTest::newRow("python, global pax header") << "python" << true << "";
        QTest::newRow("sparse member") << "sparse" << true << "";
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
        if (kind == "gnu" || kind == "boundary" || kind == "oneblock" || kind == "inside" || kind == "checksum") {
            QCOMPARE(run("tar", QStringList {"-C", "src", "--format=gnu", "-cf", file} + members), 0);
        } else if (kind == "ustar") {
            QCOMPARE(run("tar",
                         {"-C", "src", "--format=ustar", "-cf", file, "start-app.sh",
                          QString(60, 'a') + "/" + QString(70, 'b')}),
                     0);
        } else if (kind == "pax" || kind == "badpax") {
            QCOMPARE(run("tar", QStringList {"-C", "src", "--format=pax", "-cf", file} + members), 0);
        } else if (kind == "b1") {
            QCOMPARE(run("tar", QStringList {"-C", "src", "-b", "1", "-cf", file} + members), 0);
            QCOMPARE(QFileInfo(file).size() % 512, 0);
            QVERIFY(QFileInfo(file).size() % 10240 != 0);
        } else if (kind == "python") {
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
        } else if (kind == "empty") {
            putFile(file, QByteArray());
        }

        QByteArray bytes = bytesOf(file);
        if (kind == "boundary" || kind == "oneblock") {
            QByteArray listing;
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
            bytes.truncate(int((kind == "boundary" ? last : end + 1) * 512));
            putFile(file, bytes);
            QCOMPARE(run("tar", {"-tf", file}), 0); // tar itself lets both pass
        } else if (kind == "inside") {
            bytes.truncate(bytes.indexOf(QByteArray(1500, 'x')) + 700);
            putFile(file, bytes);
        } else if (kind == "checksum") {
            bytes[0] = char(bytes[0] ^ 1);
            putFile(file, bytes);
        } else if (kind == "badpax") {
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
                QCOMPARE(bytes.mid(int(member.dataOffset), int(member.size)), QByteArray(1500, 'x'));
            } else if (member.name.endsWith("sparse.dat")) {
                QCOMPARE(member.unpackedSize, qint64(3 * 1024 * 1024 + 3));
                QVERIFY(member.size < 100000);
            } else if (member.name.endsWith('/')) {
                QCOMPARE(member.kind, Common::TarMember::Folder);
            }
        }
        if (kind == "sparse")
            QVERIFY(listing.unpackedBytes > 3 * 1024 * 1024);
    }

    // Extended headers at their bounds are refused, not read whole.
    void boundedExtendedHeaders()
    {
        QDir().mkpath(scratch());
        // A GNU long-name header announcing more than the bound.
        QByteArray header(512, '\0');
        const QByteArray name = "././@LongLink";
        header.replace(0, name.size(), name);
        const QByteArray size =
            QByteArray::number(qint64(Common::TarHeaders::MaxLongNameBytes) + 1, 8).rightJustified(11, '0');
        header.replace(124, 11, size);
        header[156] = 'L';
        header.replace(257, 8, QByteArray("ustar  \0", 8));
        header.replace(148, 8, QByteArray(8, ' '));
        unsigned sum = 0;
        for (char c : qAsConst(header))
            sum += static_cast<unsigned char>(c);
        header.replace(148, 7, QByteArray::number(sum, 8).rightJustified(6, '0') + '\0');
        QByteArray bytes = header + QByteArray(Common::TarHeaders::MaxLongNameBytes + 2048, 'n');
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const Common::TarListing listing = Common::TarHeaders::read(buffer);
        QVERIFY(!listing.complete);
        QVERIFY2(listing.problem.contains("too long"), qPrintable(listing.problem));
    }
};

PANEL_TEST_MAIN(TestTarHeaders)
#include "tst_tarheaders.moc"
