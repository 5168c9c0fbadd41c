/*
 * Tests the credentials list of a package: an enciphered text of file names with MD5 digests, a
 * marker line and a version line. One test lets the manager write a list and read it back; the
 * others encipher hand-written lists to pin how lines are parsed. Further tests cover state left
 * from an earlier read and work without keys. The tests share a sandbox folder that is emptied
 * before each of them.
 */
#include "hmi_commonsource/Backend/Misc/credentialsmanager.h"
#include "testing/support/testsupport.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"
#include "updater/ZipLib/tests/ziptestutil.h"

#include <QCryptographicHash>

using namespace ZipTest;
using Installation::CredentialsManager;

namespace {

QString digestText(const QByteArray &content)
{
    // The list holds a digest as decimal bytes joined by commas. The cast to uchar matters where
    // char is signed: the byte 0xd4 must give 212, not -44.
    QStringList numbers;
    for (const char byte : QCryptographicHash::hash(content, QCryptographicHash::Md5))
        numbers << QString::number(uchar(byte));
    return numbers.join(',');
}

} // namespace

class TestCredentialsManager : public QObject
{
    Q_OBJECT

    QString work;

    QString path(const QString &name) const { return work + "/" + name; }

    // Enciphers a hand-written plain list as a package maker would.
    QString encipheredList(const QByteArray &plain)
    {
        putFile(path("plain.txt"), plain);
        // A test may call this several times, so the list of the previous call is removed before
        // the new one is written.
        QFile::remove(path("list.cred"));
        if (!Encryption::encryptFile(path("plain.txt"), path("list.cred"), Encryption::XOR))
            return QString();
        return path("list.cred");
    }

private slots:
    // Qt Test runs this before each test function and each data row. The keys are set again every
    // time because withoutKeysNothingReads takes them away.
    void init()
    {
        setTestKeys();
        work = TestSupport::sandboxPath("/home/quelto/credentials");
        QDir(work).removeRecursively();
        QVERIFY(QDir().mkpath(work));
    }

    void writtenListReadsBack()
    {
        const QString package = path("package");
        putFile(package + "/a.bin", someBytes(3000));
        putFile(package + "/B.txt", "bravo");
        putFile(package + "/empty.dat", "");
        putFile(package + "/.hidden", "h");
        putFile(package + "/sub/inner.bin", "inner");
        putFile(package + "/Credentials.cred", "an old list");
        // The snapshots of the temp folder before and after show that neither writing nor reading
        // leaves a working file behind.
        const QStringList tempBefore = allEntries(QDir::tempPath());

        CredentialsManager writer;
        QVERIFY(writer.createCredentials(package, "V4.6.1"));
        QCOMPARE(allEntries(QDir::tempPath()), tempBefore);

        // The plain form, byte for byte.
        QVERIFY(Encryption::decryptFile(package + "/Credentials.cred", path("plain"), Encryption::XOR));
        // Only the visible files directly in the package are listed: ".hidden", "sub/inner.bin"
        // and the old "Credentials.cred" are left out. The order ignores case, so "a.bin" precedes
        // "B.txt", and no line end follows the version.
        const QByteArray expected = "a.bin;" + digestText(someBytes(3000)).toUtf8() + "\n" + "B.txt;"
            + digestText("bravo").toUtf8() + "\n"
            + "empty.dat;212,29,140,217,143,0,178,4,233,128,9,152,236,248,66,126\n"
            + "QueltoKG Document\nVersion: V4.6.1";
        QCOMPARE(fileBytes(path("plain")), expected);

        CredentialsManager reader;
        // This text is the version of a manager that has read no valid list.
        QCOMPARE(reader.getVersion(), QStringLiteral("INVALID CREDENTIALS"));
        QVERIFY(reader.readCredentials(package + "/Credentials.cred"));
        QCOMPARE(allEntries(QDir::tempPath()), tempBefore);
        QVERIFY(reader.isVaild());
        QCOMPARE(reader.getVersion(), QStringLiteral("V4.6.1"));
        QStringList listed = reader.listedDigests().keys();
        // This sort is case-sensitive, so "B.txt" now comes before "a.bin", unlike in the written
        // list.
        listed.sort();
        QCOMPARE(listed, (QStringList {"B.txt", "a.bin", "empty.dat"}));
        for (const char *file : {"a.bin", "B.txt", "empty.dat"})
            QVERIFY2(reader.verifyFile(package + "/" + file), file);
        // None of these three has an entry in the list; an unlisted file is refused whether it
        // exists or not.
        QVERIFY(!reader.verifyFile(package + "/Credentials.cred"));
        QVERIFY(!reader.verifyFile(package + "/sub/inner.bin"));
        QVERIFY(!reader.verifyFile(package + "/missing.bin"));

        // Same bare name elsewhere: compared with the same digest.
        putFile(path("elsewhere/B.txt"), "bravo");
        QVERIFY(reader.verifyFile(path("elsewhere/B.txt")));
        putFile(path("elsewhere/B.txt"), "bravO");
        QVERIFY(!reader.verifyFile(path("elsewhere/B.txt")));

        // A folder that does not exist makes the writing fail instead of giving an empty list.
        QVERIFY(!writer.createCredentials(path("no-such-folder"), "V1"));
    }

    void handWrittenLists_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("names");
        const QByteArray entry = "f.bin;" + digestText("content").toUtf8();
        const QStringList f = {"f.bin"};
        auto row = [](const char *name, const QByteArray &plain, bool valid, const char *version,
                      const QStringList &names) {
            QTest::newRow(name) << plain << valid << QString::fromUtf8(version) << names;
        };
        // The marker may stand before, between or after the other lines, and CRLF line ends are
        // accepted.
        row("marker last", entry + "\nVersion: V4.1.5.8\nQueltoKG Document", true, "V4.1.5.8", f);
        row("marker first", "QueltoKG Document\n" + entry + "\nVersion: V4.1.5.8", true, "V4.1.5.8", f);
        row("marker between, CRLF", entry + "\r\nQueltoKG Document\r\nVersion: V4.1.5.8\r\n", true, "V4.1.5.8", f);
        row("empty version", entry + "\nQueltoKG Document\nVersion: ", true, "", f);
        // The marker alone makes a list valid; without a version line the version is empty, not
        // the invalid text.
        row("no version line", entry + "\nQueltoKG Document", true, "", f);
        // The marker must be the whole line, so one trailing blank makes the list invalid, yet its
        // file entries are still read.
        row("marker with more on the line", entry + "\nQueltoKG Document \nVersion: V1", false, "INVALID CREDENTIALS",
            f);
        // An entry needs exactly two fields and a name: "x;1,2;3" has three fields and ";1,2" no
        // name, so both are dropped and the list stays valid.
        row("three fields, empty name", "x;1,2;3\n;1,2\nQueltoKG Document\nVersion: V2", true, "V2", {});
        row("non-ASCII name", QString::fromUtf8("Ä.bin;1,2\nQueltoKG Document").toUtf8(), true, "",
            {QString::fromUtf8("Ä.bin")});
    }

    void handWrittenLists()
    {
        QFETCH(QByteArray, plain);
        QFETCH(bool, valid);
        QFETCH(QString, version);
        QFETCH(QStringList, names);
        CredentialsManager manager;
        // Reading succeeds for the invalid row too: the result tells that the list could be read,
        // and isVaild tells whether the marker was found.
        QVERIFY(manager.readCredentials(encipheredList(plain)));
        QCOMPARE(manager.isVaild(), valid);
        QCOMPARE(manager.getVersion(), version);
        QStringList listed = manager.listedDigests().keys();
        listed.sort();
        QCOMPARE(listed, names);
        // This also covers the row without a valid marker, so verifyFile goes by the digests alone
        // and a caller has to ask isVaild itself.
        if (names.contains("f.bin")) {
            putFile(path("f.bin"), "content");
            QVERIFY(manager.verifyFile(path("f.bin")));
        }
    }

    void digestTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("0,255,16") << QString("0,255,16") << QByteArray::fromHex("00ff10");
        // Numbers are cut to eight bits: 256 becomes 0x00 and -1 becomes 0xff, while "x" is no
        // number and gives 0x00.
        QTest::newRow("out of range") << QString("256,-1,x") << QByteArray::fromHex("00ff00");
        // Two commas part three empty texts, and each of them gives a zero byte.
        QTest::newRow("empty parts") << QString(",,") << QByteArray::fromHex("000000");
    }

    void digestTexts()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        CredentialsManager manager;
        QVERIFY(manager.readCredentials(encipheredList("f.bin;" + text.toUtf8() + "\nQueltoKG Document")));
        QCOMPARE(manager.listedDigests().value("f.bin").toHex(), bytes.toHex());
        putFile(path("f.bin"), "content");
        // The stored digests have three bytes and an MD5 digest has sixteen, so no content can
        // match.
        QVERIFY(!manager.verifyFile(path("f.bin")));
    }

    void everyReadStartsAfresh()
    {
        const QString file = "f.bin;" + digestText("content");
        CredentialsManager manager;
        QVERIFY(manager.readCredentials(encipheredList(file.toUtf8() + "\nQueltoKG Document\nVersion: V9")));
        QVERIFY(manager.isVaild());
        // The second list has no marker, so its own version V10 is not reported, and nothing of
        // the first list may show through.
        QVERIFY(manager.readCredentials(encipheredList("g.bin;1,2\nVersion: V10")));
        QVERIFY(!manager.isVaild());
        QCOMPARE(manager.getVersion(), QStringLiteral("INVALID CREDENTIALS"));
        QVERIFY(!manager.listedDigests().contains("f.bin"));

        QVERIFY(manager.readCredentials(encipheredList(file.toUtf8() + "\nQueltoKG Document\nVersion: V9")));
        // A failed read also drops what the read before it had filled: validity and digests are
        // gone afterwards.
        QVERIFY(!manager.readCredentials(path("missing.cred")));
        QVERIFY(!manager.isVaild());
        putFile(path("f.bin"), "content");
        QVERIFY(!manager.verifyFile(path("f.bin")));
    }

    void withoutKeysNothingReads()
    {
        // The list is enciphered while the keys are still set; the later failure to read it is
        // then due to the missing keys.
        const QString list = encipheredList("QueltoKG Document\nVersion: V9");
        const QStringList tempBefore = allEntries(QDir::tempPath());
        // Empty key material is refused with false, and from here on both reading and writing must
        // fail.
        QVERIFY(!Encryption::setKeyMaterial({}, {}));
        CredentialsManager manager;
        QVERIFY(!manager.readCredentials(list));
        QVERIFY(!manager.createCredentials(work, "V1"));
        QCOMPARE(allEntries(QDir::tempPath()), tempBefore);
    }
};

PANEL_TEST_MAIN(TestCredentialsManager)
#include "tst_credentialsmanager.moc"
