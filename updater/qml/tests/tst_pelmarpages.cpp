/*
 * Checks QML pages for load problems, then walks the home page through its screens to take
 * pictures, with one CBackend shared by the tests. The load check is table-driven and uses the
 * backend's engine. The picture walk keeps changing the same home screen, from the start page
 * through log-on and tabs to the radius question, so its steps build on each other.
 */
#include "testing/support/qmlloadcheck.h"
#include "testing/support/reviewshot.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/cbackend.h"
#include "updater/Backend/chomescreen.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>

// Every page of the home screen loads with the real backend without QML warnings.
class TestPelmarPages : public QObject
{
    Q_OBJECT

    QScopedPointer<CBackend> backend;

private slots:
    void initTestCase()
    {
        // The stub and the home folder are in place before the backend is constructed, so its
        // start-up already finds them.
        TestSupport::StubTool::install("blkid");
        QVERIFY(QDir().mkpath(TestSupport::sandboxPath("/home/quelto")));
        backend.reset(new CBackend("Update_Vorla"));
    }

    void cleanupTestCase()
    {
        // The backend goes first, so messages from its destruction still reach the handler in
        // place; nullptr then restores Qt's default one.
        backend.reset();
        qInstallMessageHandler(nullptr);
    }

    void pageLoads_data()
    {
        QTest::addColumn<QString>("page");
        // The path doubles as the row's name, so a failure names the page.
        for (const char *page :
             {"qrc:/Forms/Pages/Home/Home.qml", "qrc:/Forms/Pages/Login/StartUpScreen.qml",
              "qrc:/Forms/Pages/Login/UserLogin.qml", "qrc:/Forms/Pages/Login/MachineButtons.qml",
              "qrc:/Forms/Pages/Update.qml", "qrc:/Forms/Pages/UpdateUser.qml", "qrc:/Forms/Pages/UpdateFunktionen.qml",
              "qrc:/Forms/Pages/UpdateTabellen.qml", "qrc:/Forms/Pages/AskRadiusPopup.qml"})
            QTest::newRow(page) << QString(page);
    }

    void pageLoads()
    {
        QFETCH(QString, page);
        const QStringList problems = TestSupport::qmlLoadProblems(QUrl(page), {}, backend->engine());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The review screenshots: the start page, the three tabs of the update page and
    // the radius question.
    void screenshots()
    {
        QQuickItem *content = backend->quickWindow()->contentItem();
        QObject *page = CBackendBase::m_rootObject->findChild<QObject *>("homePage");
        QVERIFY(page);
        auto *home = static_cast<CHomeScreen *>(CBackendBase::getHomeScreenObject());
        QMetaObject::invokeMethod(page, "showStartScreen");
        QTest::qWait(200);
        PANEL_REVIEW_SCREENSHOT(content, "start-page");

        QVERIFY(home->requestLogin("kl", "6172"));
        home->machineTypes()->swapMachineTypes(MachineType::Vorla, true);
        // An untyped QML parameter is a QVariant to the meta-object, hence the wrapped bool.
        QMetaObject::invokeMethod(page, "showUpdateScreen", Q_ARG(QVariant, false));
        // The index counts from 0, the status text and picture name from 1: tab 2 gives "Tab 3"
        // and update-tab3.
        for (int tab = 0; tab < 3; ++tab) {
            home->controlPropertyData()->insert("m_tab_IO.SelectedIndex", tab);
            home->m_tab_SelectedIndexChanged();
            home->showStatusError(TranslationObject("Tab", QStringLiteral("Tab %1").arg(tab + 1)), false, true, false);
            QTest::qWait(200);
            PANEL_REVIEW_SCREENSHOT(content, QStringLiteral("update-tab%1").arg(tab + 1));
        }
        // Emitting the converter's signal directly asks for the popup without starting a
        // conversion here.
        emit home->getParConverter()->requestPopUp();
        QTest::qWait(300);
        PANEL_REVIEW_SCREENSHOT(content, "radius-question");
        QMetaObject::invokeMethod(page, "hideAllScreens");
    }
};

PANEL_GUI_TEST_MAIN(TestPelmarPages)
#include "tst_pelmarpages.moc"
