/*
 * Checks the stored text form of a password hash, four fields parted by "$": marker, iteration
 * count, salt in hex and digest in hex. One fixed text serves as the reference: hashText must
 * reproduce it from its salt and count, and verify must accept it for the right password while
 * refusing texts with a changed or missing field. Texts with a salt of their own are then taken
 * apart again with parse, and the byte comparison is tried alone.
 */
#include "hmi_commonsource/CommonCore/Common/passwordhash.h"
#include "testing/support/testsupport.h"

using Common::PasswordHash;

namespace {
// The updater's shipped digest of its service password "6172".
const char *const kServiceDigest = "pbkdf2-sha256$10000$c4d20051d654247ba9da1c3bd6bcf0bd$"
                                   "4e82734c54404d9dadc7a023c6f8b544806615e9392156aceb4266b75d80c9dc";
} // namespace

class TestPasswordHash : public QObject
{
    Q_OBJECT

private slots:
    // The text form is the one the updater's settings already hold.
    void knownDigest()
    {
        // With salt and count passed in, the result is the same on each run, so the whole text can
        // be compared, including the marker, the field order and the lower-case hex.
        QCOMPARE(PasswordHash::hashText("6172", QByteArray::fromHex("c4d20051d654247ba9da1c3bd6bcf0bd"), 10000),
                 QString(kServiceDigest));
    }

    void verify_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("matches");
        const QString good = kServiceDigest;
        const QString salt = "c4d20051d654247ba9da1c3bd6bcf0bd";
        const QString digest = "4e82734c54404d9dadc7a023c6f8b544806615e9392156aceb4266b75d80c9dc";
        QTest::newRow("right") << "6172" << good << true;
        QTest::newRow("wrong") << "6173" << good << false;
        QTest::newRow("empty") << "" << good << false;
        // toUpper also changes the marker, which is put back, so only the hex digits of salt and
        // digest differ in case.
        QTest::newRow("upper-case hex") << "6172" << good.toUpper().replace("PBKDF2-SHA256", "pbkdf2-sha256") << true;
        // This text is well formed, but its digest was derived with 10000 iterations, so deriving
        // with 9999 gives other bytes.
        QTest::newRow("other count") << "6172"
                                     << "pbkdf2-sha256$9999$" + salt + "$" + digest << false;
        QTest::newRow("count zero") << "6172"
                                    << "pbkdf2-sha256$0$" + salt + "$" + digest << false;
        QTest::newRow("count negative") << "6172"
                                        << "pbkdf2-sha256$-5$" + salt + "$" + digest << false;
        QTest::newRow("count not a number") << "6172"
                                            << "pbkdf2-sha256$x$" + salt + "$" + digest << false;
        QTest::newRow("salt not hex") << "6172"
                                      << "pbkdf2-sha256$10000$zz$" + digest << false;
        // Three hex digits make one byte and a half, so this salt is no whole number of bytes.
        QTest::newRow("odd salt") << "6172"
                                  << "pbkdf2-sha256$10000$abc$" + digest << false;
        QTest::newRow("no salt") << "6172"
                                 << "pbkdf2-sha256$10000$$" + digest << false;
        QTest::newRow("no digest") << "6172"
                                   << "pbkdf2-sha256$10000$" + salt + "$" << false;
        // 62 of the 64 hex digits are 31 bytes instead of 32; a digest that is only a matching
        // beginning must not pass.
        QTest::newRow("short digest") << "6172"
                                      << "pbkdf2-sha256$10000$" + salt + "$" + digest.left(62) << false;
        QTest::newRow("extra field") << "6172" << good + "$00" << false;
        QTest::newRow("other marker") << "6172"
                                      << "pbkdf2-sha1$10000$" + salt + "$" + digest << false;
        QTest::newRow("clear text") << "6172"
                                    << "6172" << false;
        // An empty password must not match an empty setting, although the two strings are equal.
        QTest::newRow("empty text") << ""
                                    << "" << false;
    }

    void verify()
    {
        QFETCH(QString, password);
        QFETCH(QString, stored);
        QFETCH(bool, matches);
        QCOMPARE(PasswordHash::verify(password, stored), matches);
    }

    // Each new text has its own salt, and each verifies only its own password,
    // also for passwords beyond ASCII (taken as UTF-8).
    void freshSalt()
    {
        const QString password = QString::fromUtf8("Grüße ß 1");
        // Without a salt argument hashText picks one itself. The count of 100 must come back from
        // parse below, which shows that it is read from the text.
        const QString a = PasswordHash::hashText(password, 100);
        const QString b = PasswordHash::hashText(password, 100);
        QVERIFY(a != b);
        for (const QString &text : {a, b}) {
            QVERIFY(PasswordHash::hasPrefix(text));
            int iterations = 0;
            QByteArray salt, digest;
            QVERIFY(PasswordHash::parse(text, &iterations, &salt, &digest));
            QCOMPARE(iterations, 100);
            QCOMPARE(salt.size(), PasswordHash::SaltLength);
            QCOMPARE(digest.size(), PasswordHash::KeyLength);
            QVERIFY(!text.contains(password));
            QVERIFY(PasswordHash::verify(password, text));
            // Only "ß" became "ss" here, a pair that full Unicode case folding would treat as
            // equal.
            QVERIFY(!PasswordHash::verify(QString::fromUtf8("Grüsse ß 1"), text));
        }
    }

    void constantTimeComparison()
    {
        QVERIFY(PasswordHash::equalInConstantTime("abc", "abc"));
        QVERIFY(PasswordHash::equalInConstantTime("", ""));
        QVERIFY(!PasswordHash::equalInConstantTime("abc", "abd"));
        // The first three bytes agree, so only the length tells these two apart.
        QVERIFY(!PasswordHash::equalInConstantTime("abc", "abcd"));
    }
};

PANEL_TEST_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
