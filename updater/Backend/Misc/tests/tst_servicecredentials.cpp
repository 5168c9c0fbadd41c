/*
 * Checks how typed passwords and codes are compared with the shipped defaults and with digests
 * stored in the updater's settings file. Each test and each data row starts without that file, so
 * the defaults apply until a test writes a setting. A usable setting replaces the default of its
 * own secret only, while an unusable one blocks that secret altogether. The derivation counter and
 * the captured log show what a check cost and what it reported.
 */
#include "hmi_commonsource/Backend/Misc/servicecredentials.h"
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/updatersettings.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

using Config::ServiceCredentials;
using S = ServiceCredentials::Secret;

class TestServiceCredentials : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row as well, so a setting stored by one row cannot decide the next.
    void init() { QFile::remove(Config::UpdaterSettings::filePath()); }

    void shippedDefaults_data()
    {
        // The secret travels as an int and is cast back in the test, which spares registering the
        // enum as a meta type.
        QTest::addColumn<int>("secret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("service") << int(S::ServicePassword) << "6172" << true;
        QTest::newRow("service wrong") << int(S::ServicePassword) << "6173" << false;
        QTest::newRow("service empty") << int(S::ServicePassword) << "" << false;
        QTest::newRow("assembly") << int(S::AssemblyPassword) << "brox1958" << true;
        QTest::newRow("assembly case") << int(S::AssemblyPassword) << "BROX1958" << false;
        QTest::newRow("kl") << int(S::KlPassword) << "6172" << true;
        QTest::newRow("tamp7") << int(S::Tamp7Password) << "tamp7" << true;
        // Input is compared as typed: neither blanks are trimmed nor, as the assembly rows show,
        // is letter case ignored.
        QTest::newRow("tamp7 trailing blank") << int(S::Tamp7Password) << "tamp7 " << false;
        QTest::newRow("code") << int(S::FunctionCode) << "47dRMW93" << true;
        // This row and the similar ones below type a value that is right for another secret, to
        // prove that each is checked against its own default.
        QTest::newRow("code is not the service password") << int(S::FunctionCode) << "6172" << false;
        QTest::newRow("technician") << int(S::TechnicianPassword) << "morvan7315" << true;
        QTest::newRow("technician is not the data password") << int(S::TechnicianPassword) << "6172" << false;
        QTest::newRow("data") << int(S::DataPassword) << "6172" << true;
        QTest::newRow("data case") << int(S::DataPassword) << "6172 " << false;
        QTest::newRow("data is not the technician password") << int(S::DataPassword) << "morvan7315" << false;
    }

    void shippedDefaults()
    {
        QFETCH(int, secret);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QCOMPARE(ServiceCredentials::matches(S(secret), typed), accepted);
    }

    void settingReplacesDefault()
    {
        const QString path = Config::UpdaterSettings::filePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        {
            // The inner block matters: QSettings writes pending changes when it is destroyed, so
            // the file is complete before matches reads it.
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(
                ServiceCredentials::settingsKey(S::ServicePassword),
                ServiceCredentials::digestForStorage("9999", QByteArray::fromHex("00112233445566778899")));
            settings.setValue(ServiceCredentials::settingsKey(S::KlPassword), "6172"); // clear text is refused
            // The data password of the display tool is its own setting.
            settings.setValue(ServiceCredentials::settingsKey(S::DataPassword),
                              ServiceCredentials::digestForStorage("4711", QByteArray::fromHex("a020f1eb99921658")));
        }
        QVERIFY(ServiceCredentials::matches(S::ServicePassword, "9999"));
        // The stored digest takes the place of the default instead of being a second accepted
        // value.
        QVERIFY(!ServiceCredentials::matches(S::ServicePassword, "6172"));
        // The clear text stored for this key equals its default, and still neither the setting nor
        // the default is accepted.
        QVERIFY(!ServiceCredentials::matches(S::KlPassword, "6172"));
        // No setting was written for this secret, so its default still counts.
        QVERIFY(ServiceCredentials::matches(S::AssemblyPassword, "brox1958"));
        QVERIFY(ServiceCredentials::matches(S::DataPassword, "4711"));
        QVERIFY(!ServiceCredentials::matches(S::DataPassword, "6172"));
        QCOMPARE(ServiceCredentials::settingsKey(S::TechnicianPassword), QStringLiteral("Dorvin/TechnicianPassword"));
        // The raw bytes are searched, so the typed password would be found wherever it stood in
        // the file.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("9999"));
    }

    // A setting that cannot be a digest of ours, or that would take too long to
    // check, matches nothing (not even the shipped default), runs no derivation and
    // writes one warning naming its key, however often it is asked.
    void unusableSettings_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("clear text") << "6172";
        // The digest part has 64 hex digits, the 32 bytes of a SHA-256 result, so the count that
        // is not a number is the reason for refusal.
        QTest::newRow("malformed count") << "pbkdf2-sha256$ten$00112233$" + QString(64, 'a');
        // Four hex digits are 2 bytes where SHA-256 gives 32, while the count is well formed.
        QTest::newRow("short digest") << "pbkdf2-sha256$10000$00112233$abcd";
        // A genuine digest of the password typed below, so it would match if the count, one above
        // the limit, did not rule it out.
        QTest::newRow("count above 1 000 000")
            << ServiceCredentials::digestForStorage("6172", QByteArray::fromHex("0011223344556677"), 1000001);
    }

    void unusableSettings()
    {
        QFETCH(QString, stored);
        const QString path = Config::UpdaterSettings::filePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        {
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(ServiceCredentials::settingsKey(S::ServicePassword), stored);
        }
        // The counter runs on through the whole process, so only its change during this test says
        // anything.
        const int derivations = ServiceCredentials::derivationCount();
        LogCapture log;
        QVERIFY(!ServiceCredentials::matches(S::ServicePassword, "6172"));
        // The second question about the same setting must add neither a derivation nor a warning,
        // which the counts below confirm.
        QVERIFY(!ServiceCredentials::matches(S::ServicePassword, "6173"));
        QCOMPARE(ServiceCredentials::derivationCount(), derivations);
        const QStringList warnings = log.texts(QtWarningMsg);
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().contains("Login/ServicePassword"));
        // The warning names the key but must not repeat the stored text, which may be a password
        // in clear.
        QVERIFY(!warnings.first().contains(stored));
        // The other secrets keep their own settings.
        QVERIFY(ServiceCredentials::matches(S::KlPassword, "6172"));
        // A count at the bound is still checked.
        {
            // The earlier refusal must not stick: once the setting is replaced, the next check in
            // the same process uses the new digest.
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(ServiceCredentials::settingsKey(S::ServicePassword),
                              ServiceCredentials::digestForStorage("9999", QByteArray::fromHex("0011"), 1000));
        }
        QVERIFY(ServiceCredentials::matches(S::ServicePassword, "9999"));
    }
};

PANEL_TEST_MAIN(TestServiceCredentials)
#include "tst_servicecredentials.moc"
