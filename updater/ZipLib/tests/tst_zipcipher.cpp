/*
 * Checks the container format of Encryption from both sides: files go through encryptFile and
 * decryptFile, and the results are compared with containers built independently, by a bytewise XOR
 * or by openssl. A container is the plain bytes, zero fill up to a multiple of 16 and a 16-byte
 * trailer, enciphered in pieces of 512000 plain bytes. The refusal tests also list the folder
 * afterwards, because a failed call must leave no partial or temporary file. The keys are state
 * shared by the whole process, so they are set again before each test.
 */
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "testing/support/testsupport.h"
#include "updater/ZipLib/ZipLibLibary/aesencryption.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"
#include "updater/ZipLib/ZipLibLibary/libutil.h"
#include "updater/ZipLib/ZipLibLibary/libversioninfo.h"
#include "updater/ZipLib/ZipLibLibary/xorencryption.h"
#include "updater/ZipLib/tests/ziptestutil.h"

#include <stdexcept>

using namespace ZipTest;

namespace {

// The plain trailer block of a last piece with that many fill bytes.
QByteArray trailer(int fill)
{
    QByteArray block(16, '\0');
    block[1] = char(fill);
    block[2] = 4;
    block[3] = 0;
    block[4] = 2;
    block[5] = 3;
    for (int i = 6; i <= 11; ++i)
        block[i] = 1;
    return block;
}

// The key repeats from the first byte on, across piece borders too. XOR undoes itself, so the same
// function makes a container from plain bytes and plain bytes from a container. The key must not
// be empty, as its size is the divisor.
QByteArray xorWithKey(const QByteArray &bytes)
{
    const QByteArray key = xorKey();
    QByteArray out = bytes;
    for (int i = 0; i < out.size(); ++i)
        out[i] = char(out[i] ^ key[i % key.size()]);
    return out;
}

// AES-128-CBC of whole blocks by the openssl tool, from the fixed key and vector.
QByteArray opensslAes(const QByteArray &plain)
{
    // With -nopad openssl adds no padding of its own, so the input length must be a multiple of
    // 16; callers append fill and trailer first. The -K and -iv options take hex digits, not raw
    // bytes.
    const ToolResult result = runTool(
        "openssl",
        {"enc", "-aes-128-cbc", "-nopad", "-K", QString(aesKey().toHex()), "-iv", QString(initVector().toHex())},
        plain);
    // A failed run yields a text instead of an empty array, so that a comparison fails visibly and
    // cannot match an empty container by chance.
    return result.exitCode == 0 ? result.output : QByteArray("<openssl failed>");
}

} // namespace

class TestZipCipher : public QObject
{
    Q_OBJECT

    QString folder;

    QString path(const QString &name) const { return folder + "/" + name; }

private slots:
    void init()
    {
        // Qt Test calls init() before each test function and each data row. The keys must be set
        // anew because a refused setKeyMaterial() drops them, and the folder must start empty
        // because the tests compare its complete listing.
        setTestKeys();
        folder = QDir::tempPath() + "/cipher";
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
    }

    void containerSizesAndRoundTrip_data()
    {
        QTest::addColumn<int>("plainSize");
        QTest::addColumn<int>("containerSize");
        QTest::addColumn<int>("type");
        // Container size is the plain size rounded up to 16, plus 16 for the trailer. So 17 gives
        // 32 + 16 = 48, and 16 gives 16 + 16 = 32 without fill. The sizes around 512000 show that
        // a further piece adds no trailer of its own: 1024000 becomes 1024016, not 1024032.
        const QList<QPair<int, int>> sizes = {
            {0, 16},          {1, 32},          {15, 32},         {16, 32},           {17, 48},
            {511990, 512016}, {512000, 512016}, {512001, 512032}, {1000000, 1000016}, {1024000, 1024016}};
        for (const auto &size : sizes) {
            QTest::addRow("xor %d", size.first) << size.first << size.second << int(Encryption::XOR);
            QTest::addRow("aes %d", size.first) << size.first << size.second << int(Encryption::AES);
        }
    }

    void containerSizesAndRoundTrip()
    {
        QFETCH(int, plainSize);
        QFETCH(int, containerSize);
        QFETCH(int, type);
        // The seed differs with the size, so the rows do not share their contents.
        const QByteArray plain = someBytes(plainSize, quint32(plainSize + 1));
        putFile(path("plain"), plain);
        const auto cipher = Encryption::EncryptionType(type);
        QVERIFY(Encryption::encryptFile(path("plain"), path("plain.bin"), cipher));
        QCOMPARE(QFileInfo(path("plain.bin")).size(), qint64(containerSize));
        QString encryptionVersion;
        QString libraryVersion;
        QVERIFY(Encryption::decryptFile(path("plain.bin"), path("back"), cipher, &encryptionVersion, &libraryVersion));
        QVERIFY(fileBytes(path("back")) == plain);
        QCOMPARE(encryptionVersion, QStringLiteral("V4.0.2.3"));
        QCOMPARE(libraryVersion, QStringLiteral("V4.0.2.3"));
        // The exact listing also proves that neither direction leaves a temporary file beside its
        // target.
        QCOMPARE(allEntries(folder), (QStringList {"back", "plain", "plain.bin"}));
    }

    void fivePlainBytesGiveTheHandMadeContainer()
    {
        const QByteArray plain("ABCDE");
        putFile(path("five"), plain);
        QVERIFY(Encryption::encryptFile(path("five"), path("five.bin"), Encryption::XOR));
        // Five bytes need 16 - 5 = 11 zero bytes to fill the block, hence 0B as the second trailer
        // byte. The trailer is spelled out in hex here, independent of trailer(), so a mistake in
        // that helper cannot hide.
        const QByteArray expected =
            xorWithKey(plain + QByteArray(11, '\0') + QByteArray::fromHex("000B0400020301010101010100000000"));
        QCOMPARE(fileBytes(path("five.bin")).toHex(), expected.toHex());
    }

    // The word-wise XOR pass gives what one XOR per byte gives, for any key length,
    // start address and length (tails shorter than a word or a key included).
    void xorPassMatchesBytewiseXor_data()
    {
        QTest::addColumn<int>("keyLength");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        for (int keyLength : {1, 5, 8, 32, 33})
            for (int start : {0, 1, 7})
                for (int length : {0, 1, 7, 31, 255, 256, 257, 4099})
                    QTest::addRow("key %d at +%d, %d bytes", keyLength, start, length) << keyLength << start << length;
    }

    void xorPassMatchesBytewiseXor()
    {
        QFETCH(int, keyLength);
        QFETCH(int, start);
        QFETCH(int, length);
        const QByteArray key = someBytes(keyLength, quint32(keyLength));
        // Nine bytes beyond the range stay in the buffer, as do the bytes before the start. They
        // must come out unchanged, so a word-sized write past either end is caught by the
        // comparison of the whole buffer.
        const QByteArray plain = someBytes(start + length + 9, quint32(length + 11));
        QByteArray expected = plain;
        // The key index counts from the start of the range, not of the buffer: at start 7 the
        // first ciphered byte still meets key[0].
        for (int i = 0; i < length; ++i)
            expected[start + i] = char(expected[start + i] ^ key[i % keyLength]);
        QByteArray bytes = plain;
        XOREncryption cipher;
        cipher.encryptionAlgorithm(reinterpret_cast<unsigned char *>(bytes.data()) + start, length,
                                   reinterpret_cast<const unsigned char *>(key.constData()), keyLength);
        QCOMPARE(bytes.toHex(), expected.toHex());
    }

    // Files of several pieces: the container is the plain bytes with zero fill and the
    // trailer, XORed with the key byte by byte from its first byte to its last.
    void xorContainerIsTheBytewiseContainer_data()
    {
        QTest::addColumn<int>("plainSize");
        for (int size : {33, 511999, 512000, 512001, 1024017, 1536000 + 5})
            QTest::addRow("%d", size) << size;
    }

    void xorContainerIsTheBytewiseContainer()
    {
        QFETCH(int, plainSize);
        const QByteArray plain = someBytes(plainSize, quint32(plainSize));
        putFile(path("plain"), plain);
        QVERIFY(Encryption::encryptFile(path("plain"), path("plain.bin"), Encryption::XOR));
        // Length of the last piece. The - 1 keeps an exact multiple of 512000 as a full last piece
        // instead of an empty one. For 1024017 it is 1024016 / 512000 = 2 full pieces, which
        // leaves 17 bytes and a fill of 15; for 512001 it leaves 1 byte, also with a fill of 15.
        const int lastLength = plainSize - (plainSize > 512000 ? (plainSize - 1) / 512000 * 512000 : 0);
        const int fill = (16 - lastLength % 16) % 16;
        const QByteArray expected = xorWithKey(plain + QByteArray(fill, '\0') + trailer(fill));
        QVERIFY(fileBytes(path("plain.bin")) == expected);
    }

    void withoutTrailerTheVersionStaysUnknown()
    {
        // Deciphers to 32 zero bytes: no trailer marker, nothing cut off.
        putFile(path("plain.bin"), xorKey());
        QString encryptionVersion;
        QVERIFY(Encryption::decryptFile(path("plain.bin"), path("back"), Encryption::XOR, &encryptionVersion));
        QCOMPARE(fileBytes(path("back")), QByteArray(32, '\0'));
        QCOMPARE(encryptionVersion, QStringLiteral("V-1.-1.-1.-1"));
    }

    void aesMatchesOpensslPieceByPiece()
    {
        const QByteArray small = someBytes(32, 3);
        putFile(path("small"), small);
        QVERIFY(Encryption::encryptFile(path("small"), path("small.bin"), Encryption::AES));
        // 32 bytes are whole blocks already, so the trailer follows directly with a fill count of
        // 0.
        QCOMPARE(fileBytes(path("small.bin")).toHex(), opensslAes(small + trailer(0)).toHex());

        // Each piece starts afresh from the key and vector: no chaining across pieces.
        const QByteArray big = someBytes(1000000, 4);
        putFile(path("big"), big);
        QVERIFY(Encryption::encryptFile(path("big"), path("big.bin"), Encryption::AES));
        const QByteArray container = fileBytes(path("big.bin"));
        QCOMPARE(container.size(), 1000016);
        QVERIFY(container.left(512000) == opensslAes(big.left(512000)));
        // The second piece holds the remaining 488000 bytes and the trailer. openssl starts it
        // from the initial vector again; chaining on from the last block of the first piece would
        // give different bytes.
        QVERIFY(container.mid(512000) == opensslAes(big.mid(512000) + trailer(0)));
        QVERIFY(Encryption::decryptFile(path("big.bin"), path("big.back"), Encryption::AES));
        QVERIFY(fileBytes(path("big.back")) == big);
    }

    void aesContainerWithoutTrailerIsRefused()
    {
        // 32 bytes are a valid AES length, so the refusal comes from the deciphered content and
        // not from the size. The version output is still filled in, with the unknown version,
        // although the call fails.
        putFile(path("bare.bin"), opensslAes(QByteArray(32, 'x')));
        QString encryptionVersion;
        QVERIFY(!Encryption::decryptFile(path("bare.bin"), path("back"), Encryption::AES, &encryptionVersion));
        QCOMPARE(encryptionVersion, QStringLiteral("V-1.-1.-1.-1"));
        QCOMPARE(allEntries(folder), QStringList {"bare.bin"});
    }

    void versionInfo()
    {
        // Three parts, a part that is no number, an empty part and an empty text. The constructor
        // must throw for each of them; if it returns, QFAIL ends the test.
        for (const char *text : {"V4.0.2", "V4.0.x.3", "4..0.1", ""}) {
            try {
                VersionInfo version {QString(text)};
                QFAIL(text);
            } catch (const std::invalid_argument &e) {
                QVERIFY2(QString(e.what()).startsWith(QStringLiteral("invalid format->") + text), e.what());
            }
        }
        QVERIFY(VersionInfo("V4.0.2.3") >= VersionInfo("V4.0.1.0"));
        QVERIFY(!(VersionInfo("V5.0.0.0") >= VersionInfo("V4.0.1.0")));
        QVERIFY(!(VersionInfo("V4.1.0.0") >= VersionInfo("V4.0.1.0")));
        QVERIFY(VersionInfo("V4.0.1.0") >= VersionInfo("4.0.1.0"));

        AesEncryption aes;
        QVERIFY(aes.versionCheck("V4.0.2.3", "V4.0.2.3"));
        QVERIFY(!aes.versionCheck("V-1.-1.-1.-1", "V4.0.2.3"));
        QVERIFY(aes.versionCheck("V-1.-1.-1.-1", "V3.0.0.0"));
        LogCapture log;
        QVERIFY(aes.versionCheck("garbage", "V4.0.2.3"));
        QVERIFY(log.contains("Version was not checked"));
    }

    void refusedTypesLogNothing()
    {
        putFile(path("plain"), "data");
        LogCapture log;
        // Neither number is one of the two ciphers. The refusal must come before the target is
        // created, and without a log entry.
        for (int type : {0, 3}) {
            QVERIFY(!Encryption::encryptFile(path("plain"), path("out"), Encryption::EncryptionType(type)));
            QVERIFY(!Encryption::decryptFile(path("plain"), path("out"), Encryption::EncryptionType(type)));
        }
        QVERIFY2(log.texts().isEmpty(), qPrintable(log.texts().join('\n')));
        QCOMPARE(allEntries(folder), QStringList {"plain"});
    }

    void existingTargetIsNeverWritten()
    {
        putFile(path("plain"), "data");
        putFile(path("target"), "keep");
        QVERIFY(!Encryption::encryptFile(path("plain"), path("target"), Encryption::XOR));
        QVERIFY(!Encryption::decryptFile(path("plain"), path("target"), Encryption::XOR));
        QCOMPARE(fileBytes(path("target")), QByteArray("keep"));
        QVERIFY(QFile::link(path("nowhere"), path("dangling")));
        // QFileInfo::exists() follows links and reports a dangling one as absent. A test for the
        // target by that alone would go on and create the file the link points to, so the link
        // itself has to count as an existing target.
        QVERIFY(!Encryption::encryptFile(path("plain"), path("dangling"), Encryption::XOR));
        QVERIFY(!QFileInfo::exists(path("nowhere")));

        // The ...AndRemove forms remove the source whatever the result.
        QVERIFY(!Encryption::encryptFileAndRemove(path("plain"), path("target"), Encryption::XOR));
        QVERIFY(!QFileInfo::exists(path("plain")));
        QCOMPARE(fileBytes(path("target")), QByteArray("keep"));
        // The refused call above removed the source, so it has to be written again for the
        // successful round trip.
        putFile(path("plain"), "data");
        QVERIFY(Encryption::encryptFileAndRemove(path("plain"), path("plain.bin"), Encryption::XOR));
        QString libraryVersion;
        QVERIFY(Encryption::decryptFileAndRemove(path("plain.bin"), path("plain"), Encryption::XOR, nullptr,
                                                 &libraryVersion));
        QCOMPARE(libraryVersion, QStringLiteral("V4.0.2.3"));
        // plain.bin is gone because deciphering removed it, and plain is there again as the
        // deciphered result.
        QCOMPARE(allEntries(folder), (QStringList {"dangling", "plain", "target"}));
        QCOMPARE(fileBytes(path("plain")), QByteArray("data"));
        QVERIFY(!Encryption::decryptFile(path("missing"), path("out"), Encryption::XOR));
    }

    void damagedContainersAreRefused_data()
    {
        QTest::addColumn<QByteArray>("container");
        QTest::newRow("17 bytes") << someBytes(17);
        QTest::newRow("8 bytes") << someBytes(8);
        QTest::newRow("empty") << QByteArray();
        QByteArray fill200 = trailer(0);
        // No fill can exceed 15, since it only completes a block of 16.
        fill200[1] = char(200);
        QTest::newRow("fill count 200") << xorWithKey(fill200);
        QByteArray fill15 = trailer(15);
        // 15 is a valid count, but no data precedes the trailer, so there is nothing to cut the 15
        // bytes from.
        QTest::newRow("fill 15 in the trailer alone") << xorWithKey(fill15);
        // Here 512016 bytes precede the trailer, so 200 would fit into the file as a whole. The
        // count must be refused all the same.
        QTest::newRow("fill 200 after a full piece") << xorWithKey(someBytes(512016) + fill200);
    }

    void damagedContainersAreRefused()
    {
        QFETCH(QByteArray, container);
        putFile(path("damaged.bin"), container);
        for (int type : {int(Encryption::XOR), int(Encryption::AES)}) {
            QVERIFY(!Encryption::decryptFile(path("damaged.bin"), path("out"), Encryption::EncryptionType(type)));
            QCOMPARE(allEntries(folder), QStringList {"damaged.bin"});
        }
    }

    void writeFailureLeavesNothing()
    {
        putFile(path("plain"), someBytes(1000000));
        {
            // The limit lies between the first piece of 512000 bytes and the full 1000016, so
            // writing starts well and fails later, when there is already a partial file to remove.
            // The inner block ends the limit; the next encryptFile() needs to write the full size.
            ResourceLimit limit(RLIMIT_FSIZE, 600000);
            QVERIFY(limit.active());
            QVERIFY(!Encryption::encryptFile(path("plain"), path("plain.bin"), Encryption::XOR));
        }
        QCOMPARE(allEntries(folder), QStringList {"plain"});

        QVERIFY(Encryption::encryptFile(path("plain"), path("plain.bin"), Encryption::XOR));
        {
            ResourceLimit limit(RLIMIT_FSIZE, 600000);
            QVERIFY(!Encryption::decryptFile(path("plain.bin"), path("back"), Encryption::XOR));
        }
        QCOMPARE(allEntries(folder), (QStringList {"plain", "plain.bin"}));

        const QByteArray bytes = someBytes(2000);
        const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
        const std::string written = path("written").toStdString();
        {
            ResourceLimit limit(RLIMIT_FSIZE, 1000);
            QVERIFY(!LibUtil::writeDataToFile(data, bytes.size(), written, false));
        }
        QVERIFY(LibUtil::writeDataToFile(data, bytes.size(), written, false));
        QVERIFY(LibUtil::writeDataToFile(data, 10, written, true));
        // The last argument chooses between starting the file anew and appending. The exact
        // content shows that nothing of the write that failed at 1000 bytes is left in front.
        QCOMPARE(fileBytes(path("written")), bytes + bytes.left(10));
    }

    void missingOrMalformedKeysRefuseEveryCall_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("vector");
        QTest::newRow("missing") << QByteArray() << QByteArray();
        QTest::newRow("vector missing") << aesKey() << QByteArray();
        QTest::newRow("15 characters") << aesKey().left(15) << initVector();
        QTest::newRow("17 characters") << aesKey() << initVector() + "x";
        // This row and the next have the right length of 16, so only the check of the characters
        // can refuse them.
        QTest::newRow("control character") << aesKey() << QByteArray("IvForTests--000\n");
        QTest::newRow("not ASCII") << QByteArray("K3yForTests-000\xc3") << initVector();
    }

    void missingOrMalformedKeysRefuseEveryCall()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, vector);
        putFile(path("plain"), "data");
        // Done while the keys from init() still hold. The container is therefore intact, and the
        // later calls fail for want of keys.
        QVERIFY(Encryption::encryptFile(path("plain"), path("plain.bin"), Encryption::XOR));
        QVERIFY(!Encryption::setKeyMaterial(key, vector));
        // A refused pair does not leave the earlier keys in force: one bad half is enough to drop
        // both, and after that XOR is refused as well as AES.
        QVERIFY(!Encryption::hasKeyMaterial());
        LogCapture log;
        QVERIFY(!Encryption::encryptFile(path("plain"), path("again.bin"), Encryption::XOR));
        QCOMPARE(log.texts(QtCriticalMsg), QStringList {"Cipher keys not configured"});
        log.clear();
        QVERIFY(!Encryption::decryptFile(path("plain.bin"), path("back"), Encryption::AES));
        QCOMPARE(log.texts(QtCriticalMsg), QStringList {"Cipher keys not configured"});
        // The error may say that keys are missing but must not print their text, so the log lines
        // of the decipher call are searched at each level.
        for (const QString &line : log.texts()) {
            QVERIFY(!line.contains(QString(aesKey())));
            QVERIFY(!line.contains(QString(initVector())));
        }
        QCOMPARE(allEntries(folder), (QStringList {"plain", "plain.bin"}));
    }
};

PANEL_TEST_MAIN(TestZipCipher)
#include "tst_zipcipher.moc"
