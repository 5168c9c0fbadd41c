#include "servicecredentials.h"
#include "testsupport.h"
#include "updatersettings.h"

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
    void init() { QFile::remove(Config::UpdaterSettings::filePath()); }

    void shippedDefaults_data()
    {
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
        QTest::newRow("tamp7 trailing blank") << int(S::Tamp7Password) << "tamp7 " << false;
        QTest::newRow("code") << int(S::FunctionCode) << "47dRMW93" << true;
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
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(ServiceCredentials::settingsKey(S::ServicePassword),
                              ServiceCredentials::digestForStorage("9999", QByteArray::fromHex("00112233445566778899")));
            settings.setValue(ServiceCredentials::settingsKey(S::KlPassword), "6172"); // clear text is refused
            // The data password of the display tool is its own setting.
            settings.setValue(ServiceCredentials::settingsKey(S::DataPassword),
                              ServiceCredentials::digestForStorage("4711", QByteArray::fromHex("a0a1a2a3a4a5a6a7")));
        }
        QVERIFY(ServiceCredentials::matches(S::ServicePassword, "9999"));
        QVERIFY(!ServiceCredentials::matches(S::ServicePassword, "6172"));
        QVERIFY(!ServiceCredentials::matches(S::KlPassword, "6172"));
        QVERIFY(ServiceCredentials::matches(S::AssemblyPassword, "brox1958"));
        QVERIFY(ServiceCredentials::matches(S::DataPassword, "4711"));
        QVERIFY(!ServiceCredentials::matches(S::DataPassword, "6172"));
        QCOMPARE(ServiceCredentials::settingsKey(S::TechnicianPassword), QStringLiteral("Dorvin/TechnicianPassword"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("9999"));
    }
};

PANEL_TEST_MAIN(TestServiceCredentials)
#include "tst_servicecredentials.moc"
