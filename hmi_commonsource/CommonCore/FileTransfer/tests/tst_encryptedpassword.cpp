/*
 * Checks a password holder that keeps its text compressed between two process-wide phrases and
 * shows it as decimal byte values joined by dots. The phrases are static state, set once before
 * the tests, so a test that swaps them must put them back. The tests go from plain text to the
 * dotted form and back, compare the bytes with Qt's own compression, and feed in malformed dotted
 * text to see what is kept, what is logged and when reading yields nothing.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Storage/encryptedpassword.h"
#include "hmi_commonsource/CommonCore/FileTransfer/tests/logcapture.h"
#include "testing/support/testsupport.h"

#include <QRegularExpression>

using Encryption::EncryptedPassword;

namespace {
const QString kPrefix = QStringLiteral("Oka plesi tromb gavilo");
const QString kSuffix = QStringLiteral("bemitol sorke flintaven");
// The escapes are ä and ß, two bytes each in UTF-8, so a length counted in characters would not
// match one counted in bytes.
const QString kSecret = QStringLiteral("Geheim!-\u00e4\u00df");

QByteArray bytesOf(const EncryptedPassword &password)
{
    QByteArray bytes;
    for (const QString &part : password.getEncryptedPassword().split('.', Qt::SkipEmptyParts))
        bytes.append(char(part.toInt()));
    return bytes;
}
} // namespace

class TestEncryptedPassword : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LogCapture::install();
        EncryptedPassword::setPhrases(kPrefix, kSuffix);
    }

    void emptyPassword()
    {
        EncryptedPassword password(QStringLiteral("x"));
        password.setPassword(QString());
        QVERIFY(password.getEncryptedPassword().isEmpty());
        QVERIFY(password.getPassword().isEmpty());
        QVERIFY(password == EncryptedPassword());
        password.setEncryptedPassword(QString());
        QVERIFY(password.getPassword().isEmpty());
    }

    void roundTripThroughTextForm()
    {
        const EncryptedPassword first(kSecret);
        const QString text = first.getEncryptedPassword();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9]+(\\.[0-9]+)*$")).match(text).hasMatch());
        for (const QString &part : text.split('.')) {
            QVERIFY(part == QLatin1String("0") || !part.startsWith('0'));
            QVERIFY(part.toInt() <= 255);
        }

        EncryptedPassword second;
        second.setEncryptedPassword(text);
        QVERIFY(second == first);
        QVERIFY(!(second != first));
        QCOMPARE(second.getPassword(), kSecret);
        QVERIFY(second.passwordValid(kSecret));

        // Copies hold their own bytes.
        EncryptedPassword copy(first);
        EncryptedPassword assigned;
        assigned = first;
        copy.setPassword(QStringLiteral("changed"));
        QCOMPARE(assigned.getPassword(), kSecret);
        QCOMPARE(first.getPassword(), kSecret);
        QVERIFY(copy != first);
    }

    void storedForm()
    {
        const EncryptedPassword password(kSecret);
        const QByteArray bytes = bytesOf(password);
        const QByteArray plain = (kPrefix + kSecret + kSuffix).toUtf8();
        QVERIFY(bytes.size() > 4);
        // The first four bytes hold the uncompressed length, highest byte first: 0, 0, 1, 44 would
        // mean 256 + 44 = 300. It counts UTF-8 bytes with both phrases included.
        const quint32 length = (quint32(uchar(bytes[0])) << 24) | (quint32(uchar(bytes[1])) << 16)
            | (quint32(uchar(bytes[2])) << 8) | quint32(uchar(bytes[3]));
        QCOMPARE(length, quint32(plain.size()));
        QCOMPARE(qUncompress(bytes), plain);
        // Comparing with level 9 pins the exact bytes; data packed at another level could still
        // pass the check before.
        QCOMPARE(bytes, qCompress(plain, 9));
        QVERIFY(!password.getEncryptedPassword().contains(QStringLiteral("Geheim")));
    }

    void textFormParts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("criticalLines");
        // A part that cannot be read is dropped and logged once, and its neighbours move together.
        QTest::newRow("empty part") << "1..2"
                                    << "1.2" << 1;
        // Only the low eight bits stay and nothing is logged: 300 - 256 = 44, and in the next row
        // -1 + 256 = 255.
        QTest::newRow("300 wraps") << "300"
                                   << "44" << 0;
        QTest::newRow("-1 wraps") << "-1"
                                  << "255" << 0;
        QTest::newRow("not a number") << "7.x.8"
                                      << "7.8" << 1;
        QTest::newRow("trailing dot") << "5."
                                      << "5" << 1;
    }

    void textFormParts()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(int, criticalLines);
        const int mark = LogCapture::mark();
        EncryptedPassword password;
        password.setEncryptedPassword(text);
        QCOMPARE(password.getEncryptedPassword(), stored);
        const QStringList critical = LogCapture::since(mark, QtCriticalMsg);
        QCOMPARE(critical.size(), criticalLines);
        for (const QString &line : critical)
            QVERIFY2(line.startsWith(QStringLiteral("Failed to read value as integer \"")), qPrintable(line));
    }

    void bytesThatAreNoStream_data()
    {
        QTest::addColumn<QString>("text");
        // These bytes are a length of 10 with no compressed data after it.
        QTest::newRow("four bytes") << "0.0.0.10";
        QTest::newRow("garbage") << "0.0.0.5.1.2.3.4.5";
        QTest::newRow("single byte") << "44";
        // The length field reads 127 * 2^24 + 255 * 2^16 + 255 * 2^8 + 255 = 2147483647, far more
        // than the few bytes behind it can deliver, and reading has to end with an empty password.
        QTest::newRow("claims gigabytes") << "127.255.255.255.120.156.1.2.3";
    }

    void bytesThatAreNoStream()
    {
        QFETCH(QString, text);
        EncryptedPassword password;
        password.setEncryptedPassword(text);
        QVERIFY(password.getPassword().isEmpty());
        QVERIFY(!password.passwordValid(QStringLiteral("x")));
    }

    void phrasesInsideThePassword()
    {
        // The phrases are taken out wherever they occur, not only at the ends, so a password
        // containing them comes back shorter: a + prefix + b + suffix is read as ab.
        const EncryptedPassword password(QStringLiteral("a") + kPrefix + QStringLiteral("b") + kSuffix);
        QCOMPARE(password.getPassword(), QStringLiteral("ab"));
    }

    void passwordValidIsExact()
    {
        const EncryptedPassword password(QStringLiteral("Geheim!"));
        QVERIFY(password.passwordValid(QStringLiteral("Geheim!")));
        QVERIFY(!password.passwordValid(QStringLiteral("geheim!")));
        QVERIFY(!password.passwordValid(QStringLiteral("Geheim! ")));
        QVERIFY(!password.passwordValid(QString()));
    }

    void otherPhrasesReadWrongly()
    {
        const EncryptedPassword written(kSecret);
        EncryptedPassword::setPhrases(QStringLiteral("other prefix"), QStringLiteral("other suffix"));
        EncryptedPassword read;
        read.setEncryptedPassword(written.getEncryptedPassword());
        QVERIFY(read.getPassword() != kSecret);
        // The foreign phrases are not found, so the old ones stay around the password in the
        // result.
        QVERIFY(read.getPassword().contains(kSecret));
        // The phrases are applied on each read, so putting them back makes the same object
        // readable without storing it again.
        EncryptedPassword::setPhrases(kPrefix, kSuffix);
        QCOMPARE(read.getPassword(), kSecret);
    }

    void cleanupTestCase()
    {
        QVERIFY(LogCapture::containing(kSecret).isEmpty());
        QVERIFY(LogCapture::containing(QStringLiteral("Geheim!")).isEmpty());
    }
};

PANEL_TEST_MAIN(TestEncryptedPassword)
#include "tst_encryptedpassword.moc"
