#include "cbackend.h"
#include "chomescreen.h"
#include "qmlloadcheck.h"
#include "stubtool.h"
#include "testsupport.h"

#include <QDir>
#include <QQmlApplicationEngine>

// Every page of the home screen loads with the real backend without QML warnings.
class TestPelmarPages : public QObject
{
    Q_OBJECT

    QScopedPointer<CBackend> backend;

private slots:
    void initTestCase()
    {
        TestSupport::StubTool::install("blkid");
        QVERIFY(QDir().mkpath(TestSupport::sandboxPath("/home/quelto")));
        backend.reset(new CBackend("Update_Vorla"));
    }

    void cleanupTestCase()
    {
        backend.reset();
        qInstallMessageHandler(nullptr);
    }

    void pageLoads_data()
    {
        QTest::addColumn<QString>("page");
        for (const char *page :
             {"qrc:/Forms/Pages/Home/Home.qml", "qrc:/Forms/Pages/Login/StartUpScreen.qml",
              "qrc:/Forms/Pages/Login/UserLogin.qml", "qrc:/Forms/Pages/Login/MachineButtons.qml",
              "qrc:/Forms/Pages/Update.qml", "qrc:/Forms/Pages/UpdateUser.qml",
              "qrc:/Forms/Pages/UpdateFunktionen.qml", "qrc:/Forms/Pages/UpdateTabellen.qml",
              "qrc:/Forms/Pages/AskRadiusPopup.qml"})
            QTest::newRow(page) << QString(page);
    }

    void pageLoads()
    {
        QFETCH(QString, page);
        const QStringList problems = TestSupport::qmlLoadProblems(QUrl(page), {}, backend->engine());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

PANEL_GUI_TEST_MAIN(TestPelmarPages)
#include "tst_pelmarpages.moc"
