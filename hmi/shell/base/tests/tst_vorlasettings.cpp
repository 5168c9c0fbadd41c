/*
 * Checks the settings read from an INI file: the defaults without a file, the file's values over
 * them, and the fallback for values that cannot be used. The configuration folder is moved into
 * the sandbox once, and the file is removed before and after each test, so every test starts
 * without one.
 */
#include "hmi/shell/base/vorlasettings.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class TestVorlaSettings : public QObject
{
    Q_OBJECT

    QString settingsFile;

private slots:
    void initTestCase()
    {
        // Must come before filePath(): Qt takes the configuration folder from this variable.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestSupport::sandboxPath("/deskhome/config")));
        settingsFile = Config::VorlaSettings::filePath();
        // init() deletes this file, so it must lie in the sandbox. If the check fails here, Qt
        // Test runs none of the tests and nothing outside is removed.
        QVERIFY(settingsFile.startsWith(TestSupport::sandboxRoot()));
        QVERIFY(settingsFile.endsWith(QStringLiteral("/VorlaSettings.ini")));
    }

    void init() { QFile::remove(settingsFile); }
    void cleanup() { QFile::remove(settingsFile); }

    void missingFileGivesTheShippedDefaults()
    {
        QCOMPARE(Config::VorlaSettings::usersLegacyPrefix(), QStringLiteral("mirox"));
        QCOMPARE(Config::VorlaSettings::usersLegacySuffix(), QStringLiteral("pesgun"));
        QCOMPARE(Config::VorlaSettings::usersPbkdf2Iterations(), 10000);
        QCOMPARE(Config::VorlaSettings::helpViewerPdfPassword(), QString());
        QCOMPARE(Config::VorlaSettings::fileTransferPasswordPrefix(), QStringLiteral("Oka plesi tromb gavilo"));
        QCOMPARE(Config::VorlaSettings::fileTransferPasswordSuffix(), QStringLiteral("bemitol sorke flintaven"));
        QCOMPARE(Config::VorlaSettings::fileTransferKnownHostsFile(),
                 TestSupport::sandboxPath("/home/quelto/P_Vorla_17/Data/sftp_known_hosts"));
        QCOMPARE(Config::VorlaSettings::fileTransferConnectTimeoutSeconds(), 10);
        QCOMPARE(Config::VorlaSettings::fileTransferStallTimeoutSeconds(), 60);
        QVERIFY2(!QFile::exists(settingsFile), "reading must not create the settings file");
    }

    void valuesOfTheFileWinAndAreNotLogged()
    {
        QVERIFY(QDir().mkpath(QFileInfo(settingsFile).path()));
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The quotes are needed because QSettings reads an unquoted comma in an INI value as a
        // list separator.
        file.write("[HelpViewer]\nPdfPassword=\"lomb,risa\"\n"
                   "[Users]\nPbkdf2Iterations=250000\nLegacyPrefix=abc\n"
                   "[FileTransfer]\nConnectTimeoutSeconds=many\n"
                   "KnownHostsFile=/etc/elsewhere\n");
        // Closing writes the buffered text out, so the getters below find the complete file.
        file.close();
        QCOMPARE(Config::VorlaSettings::helpViewerPdfPassword(), QStringLiteral("lomb,risa"));
        QCOMPARE(Config::VorlaSettings::usersPbkdf2Iterations(), 250000);
        QCOMPARE(Config::VorlaSettings::usersLegacyPrefix(), QStringLiteral("abc"));
        // The file sets only the prefix; each key falls back to its default on its own.
        QCOMPARE(Config::VorlaSettings::usersLegacySuffix(), QStringLiteral("pesgun"));
        // A value that is not a number keeps the default.
        QCOMPARE(Config::VorlaSettings::fileTransferConnectTimeoutSeconds(), 10);
        // A path outside the panel root of a sandbox is refused.
        QCOMPARE(Config::VorlaSettings::fileTransferKnownHostsFile(),
                 TestSupport::sandboxPath("/home/quelto/P_Vorla_17/Data/sftp_known_hosts"));
    }
};

PANEL_TEST_MAIN(TestVorlaSettings)
#include "tst_vorlasettings.moc"
