#include "hmi/home/homescreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/users/usermanagement.h"
#include "testing/support/quickitems.h"
#include "testing/support/readfault.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// Vorla started while the card fails to read the files the start-up reads: the
// configuration, the total protocol, this month's alarm log, the maintenance amounts
// and a last-value list. The window comes up, one message names every file, and none
// of them is rewritten, also when a page later tries to store a setting.
namespace {

struct FaultedFile
{
    QString path;
    QByteArray contents;
};

QList<FaultedFile> faultedFiles()
{
    const QDate today = QDate::currentDate();
    const QString month = QStringLiteral("%1-%2.log").arg(today.year()).arg(today.month(), 2, 10, QLatin1Char('0'));
    return {
        {Config::Configuration::m_strCONFIG_PATH,
         "LastLanguageCode=en_GB\nMaschinenNr=777.01.001.99\nStaticIPAddress=10.1.2.3\nStaticIPAddressActive=false\n"
         "Umschaltung_Celsius_Fahrenheit=true\nUmschaltung_mm_inch=true\n"},
        {Config::Constants::strTESTLAUF_DIR + QStringLiteral("BS_Protokoll_Gesamt.log"),
         "1;Laufzeit;;100;20;00:01:40;00:00:20;h\n2;Werkstuecke;;7;3;7;3;Anzahl\n"},
        {Config::Constants::strALARM_DIR + month,
         "Time;group;key;ID;value;text;class\n01.01.2026 10:00:00;Machine;Alarm_X;ID000024;0;Text;Alarm\n"},
        {Config::Constants::strDATA_DIR + QStringLiteral("Wartung_Ist.log"), "1;12;34;50;60\n2;56;78;70;80\n"},
        {Config::Constants::strDATA_DIR + QStringLiteral("Thickness.csv"), "200\n150\n"},
    };
}

QStringList errorDialogs()
{
    return VorlaFixture::BackendFixture::homePageCallArguments(QStringLiteral("showErrorMessageDialog"));
}

} // namespace

class TestStartupReadFaults : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

    QStringList m_names;

    // The check reads the files too: with the fault off for the while.
    void verifyUnchanged(const QList<FaultedFile> &files)
    {
        TestSupport::failReadsOf(QString());
        for (const FaultedFile &file : files)
            QVERIFY2(TestSupport::readFile(file.path) == file.contents, qPrintable(file.path));
        TestSupport::failReadsOfEach(m_names, 8);
    }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void cleanupTestCase()
    {
        TestSupport::failReadsOf(QString());
        m_fixture.stop();
    }

    void startsAndKeepsWhatItCouldNotRead()
    {
        const QList<FaultedFile> files = faultedFiles();
        for (const FaultedFile &file : files) {
            QVERIFY(QDir().mkpath(QFileInfo(file.path).absolutePath()));
            QVERIFY2(TestSupport::writeFile(file.path, file.contents), qPrintable(file.path));
            m_names << QFileInfo(file.path).fileName();
        }
        // A few bytes come, then the card fails.
        TestSupport::failReadsOfEach(m_names, 8);

        QElapsedTimer started;
        started.start();
        QVERIFY(m_fixture.start());
        auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(started.elapsed() < 10000, qPrintable(QString::number(started.elapsed())));

        // The start-up says which files it could not read.
        auto unnamed = [&files]() {
            const QString shown = errorDialogs().join(QLatin1Char('\n'));
            QStringList missing;
            for (const FaultedFile &file : files)
                if (!shown.contains(QFileInfo(file.path).fileName()))
                    missing << file.path;
            return missing;
        };
        (void)QTest::qWaitFor([&unnamed]() { return unnamed().isEmpty(); }, 5000);
        QVERIFY2(unnamed().isEmpty(), qPrintable(unnamed().join(' ') + " not in: " + errorDialogs().join('\n')));
        verifyUnchanged(files);

        // A page stores a setting: the configuration is not rewritten, and the page
        // gets the refusal.
        auto *home = qobject_cast<QQuickItem *>(
            VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen")).value<QObject *>());
        QVERIFY(home);
        // The operator closes the message first.
        QQuickItem *box = home->findChild<QQuickItem *>(QStringLiteral("errorMessageBox"));
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QVERIFY(TestSupport::clickCentre(box->findChild<QQuickItem *>(QStringLiteral("plainMessageOk"))));
        QTRY_VERIFY(!box->isVisible());
        VorlaFixture::BackendFixture::clearHomePageCalls();
        // The page opens for a Technician.
        CBackend::getHomeScreenObject()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
        VorlaFixture::BackendFixture::evaluate(QStringLiteral("homeScreen.showNetworkOptionsScreen()"));
        QQuickItem *loader = home->findChild<QQuickItem *>(QStringLiteral("networkOptionsLoader"));
        QVERIFY(loader);
        auto *page = loader->property("item").value<QQuickItem *>();
        QVERIFY(page);
        QTRY_VERIFY(page->isVisible());
        QQuickItem *save = page->findChild<QQuickItem *>(QStringLiteral("menuSave"));
        QVERIFY(save);
        QVERIFY(TestSupport::clickCentre(save));
        QTRY_VERIFY(!errorDialogs().isEmpty());
        QCOMPARE(errorDialogs().last(), QStringLiteral("Write_error: ") + Config::Configuration::m_strCONFIG_PATH);
        verifyUnchanged(files);

        // The shutdown writes none of them either.
        m_fixture.stop();
        verifyUnchanged(files);
        TestSupport::failReadsOf(QString());
    }
};

PANEL_GUI_TEST_MAIN(TestStartupReadFaults)
#include "tst_startupreadfaults.moc"
