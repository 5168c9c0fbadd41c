/*
 * Runs the whole HMI window against the simulated PLC and fails on each visible text that has no
 * English translation. initTestCase() brings up the sandbox, the configuration file and the
 * backend once, and the tests then share that one window, so init() closes the pages before each
 * of them. The tests drive the window by evaluating QML calls and read back what is shown through
 * untranslated(). Beside them a message handler gathers pictures that could not be opened, and the
 * page test checks that list last.
 */
#include "hmi/home/homescreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/users/tests/userfixture.h"
#include "testing/support/quickitems.h"
#include "testing/support/testsupport.h"
#include "testing/support/textcoverage.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QApplication>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// The pictures the pages asked for and the resources lack (Qt warns "Cannot open").
QStringList g_missingPictures;
// Whatever handler was installed before, kept so that messages still reach the test log and so
// that cleanupTestCase() can put it back.
QtMessageHandler g_nextHandler = nullptr;

// Sees each Qt message of the process while installed; it takes note of missing pictures and
// passes the message on unchanged, so no output is lost.
void notePictures(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const int at = message.indexOf(QLatin1String("qrc:/icons/"));
    if (at >= 0 && message.contains(QLatin1String("Cannot open"))) {
        // Cuts from the start of the path to the next blank: "Cannot open: qrc:/icons/a.png (x)"
        // gives "qrc:/icons/a.png". The same picture is noted once, however often pages ask for
        // it.
        const QString picture = message.mid(at).section(QLatin1Char(' '), 0, 0);
        if (!g_missingPictures.contains(picture))
            g_missingPictures << picture;
    }
    // The new handler is active before qInstallMessageHandler() has returned the old one, so a
    // message in between would meet a null pointer here.
    if (g_nextHandler)
        g_nextHandler(type, context, message);
}

} // namespace

// The machine HMI as an operator reads it: the running backend against the PLC
// simulator, started in French, of which no file ships, so that every text must come
// from the English file beneath. Every page the home page opens and every message box
// is checked at the three display sizes while it is shown.
class TestVorlaTexts : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Both files are read once in initTestCase(); untranslated() compares against them and needs
    // both filled.
    TestSupport::TranslationFile m_sources;
    TestSupport::TranslationFile m_english;

    // Null as long as there is no main window or it is not a QQuickWindow; initTestCase() checks
    // this once before the other members use it.
    static QQuickWindow *window() { return qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow()); }
    static QVariant evaluate(const QString &e) { return VorlaFixture::BackendFixture::evaluate(e); }

    // Looks at all visible texts of the window, not just of the page named in where, which serves
    // only as a label in the report. An empty result means that nothing is missing.
    QString untranslated(const QString &where) const
    {
        const QStringList faults =
            TestSupport::untranslatedTexts(TestSupport::visibleTexts(window()->contentItem()), m_sources, m_english);
        if (faults.isEmpty())
            return QString();
        // The place is filled in before the faults are appended, so a "%1" inside a faulty text is
        // not taken for a placeholder.
        return QStringLiteral("%1 shows texts without an English text (add them to vorla_en_GB.ts):\n  ").arg(where)
            + faults.join(QStringLiteral("\n  "));
    }

    void setSize(int size)
    {
        // The window follows the style through its bindings, so the width is awaited: 21 gives
        // 1920, 15 gives 1366 and any other size 1280.
        evaluate(QString("Style.screenSize = %1").arg(size));
        QTRY_COMPARE(window()->width(), size == 21 ? 1920 : size == 15 ? 1366 : 1280);
    }

    // Each entry is evaluated as "homeScreen." plus the string, so it has to match the QML method
    // name letter for letter. A new page is covered only once its call stands here.
    static QStringList pageCalls()
    {
        return {"showAlarmScreen()",
                "showLogonScreen()",
                "showInfoScreen()",
                "showProgramInfoScreen()",
                "showServiceParamScreen()",
                "showMachineConfigScreen()",
                "showOptionsScreen()",
                "showProtocolScreen()",
                "showMaintenanceScreen()",
                "showInputOutputScreen()",
                "showPlcVariableEditorScreen()",
                "showSignalChartScreen()",
                "showCalibrationScreen()",
                "showServoMotorsScreen()",
                "showServiceMaintainenceScreen()",
                "showNetworkOptionsScreen()",
                "showBluetoothOptionsScreen()",
                "showFileTransferScreen()",
                "showHelpViewerScreen()",
                "showUsbTelegramMonitoringScreen()",
                "showSetupUnitsRow1()",
                "showSetupUnitsRow2()",
                "showSetupUnitsRow2ER2MScreen()",
                "showSetupUnitsRow2Er2MHelpScreen()",
                "showSetupWorkPieceScreen()",
                "showSetupGlueAggregatsScreen()",
                "showAskDeleteProgramScreen()",
                "showsaveProgramScreen()",
                "showOpenDirectoryScreen()",
                "showSaveTestRunScreen()",
                "showOpenTestRunScreen()",
                "showMainMenu()",
                "showServiceUserScreen()"};
    }

private slots:
    void initTestCase()
    {
        // Installed before the backend starts, so that pictures missing from the very first page
        // are noted too.
        g_nextHandler = qInstallMessageHandler(notePictures);
        // read() hands back a text that is empty on success, hence the test for emptiness.
        QVERIFY2(m_sources.read(QStringLiteral(VORLA_SOURCE_TEXTS)).isEmpty(), VORLA_SOURCE_TEXTS);
        QVERIFY2(m_english.read(QStringLiteral(VORLA_ENGLISH_TS)).isEmpty(), VORLA_ENGLISH_TS);
        UserFixture::useSandboxSettings();
        QVERIFY(UserFixture::create());
        CUserManagement::setDatabaseFolder(UserFixture::folder());
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Written after prepare() and before start(), so that the backend finds French when it
        // comes up. WriteOnly truncates, so these two lines are the entire file, and close()
        // flushes them to disk first.
        QFile config(Config::Configuration::m_strCONFIG_PATH);
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("MaschinenNr=202.01.001.15\nLastLanguageCode=fr_FR\n");
        config.close();
        QVERIFY(m_fixture.start());
        QVERIFY(window());
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QCOMPARE(CBackend::getCurrentLCID(), QString("fr_FR"));
        // A Technician: the network and file-transfer pages open for no one below.
        CBackend::getHomeScreenObject()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Technician);
    }
    void cleanupTestCase()
    {
        // The backend stops while notePictures() is still installed, so messages of the shutdown
        // take the same path as all others.
        m_fixture.stop();
        qInstallMessageHandler(g_nextHandler);
    }
    // Qt Test calls this before every data row as well, so each row starts from the bare home
    // page.
    void init()
    {
        evaluate("homeScreen.hideAllScreens()");
        evaluate("homeScreen.hideSetupScreens()");
    }

    // Each size shows every page once, one after the other; the faults of all pages
    // come together.
    void everyPageInEnglish_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("10 inch") << 10;
        QTest::newRow("15 inch") << 15;
        QTest::newRow("21 inch") << 21;
    }
    void everyPageInEnglish()
    {
        QFETCH(int, size);
        setSize(size);
        QStringList faults;
        // The empty string in front stands for the home page itself: everything is closed and no
        // page is opened.
        for (const QString &call : QStringList {QString()} + pageCalls()) {
            evaluate("homeScreen.hideAllScreens()");
            evaluate("homeScreen.hideSetupScreens()");
            if (!call.isEmpty())
                evaluate("homeScreen." + call);
            // Lets the page load and its bindings settle before its texts are read.
            TestSupport::settle(150);
            const QString pageFaults = untranslated(call.isEmpty() ? QStringLiteral("the home page") : call);
            if (!pageFaults.isEmpty())
                faults << pageFaults;
        }
        // Cleaned up ahead of the checks, because a failing QVERIFY2 returns at once and would
        // leave the following tests with an open page at the size of this row.
        evaluate("homeScreen.hideAllScreens()");
        evaluate("Style.screenSize = 10");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // A picture without a file of its own belongs in hmi/qml/icons/placeholders.txt.
        QVERIFY2(g_missingPictures.isEmpty(),
                 qPrintable("pictures without a file, missing in placeholders.txt: " + g_missingPictures.join(", ")));
    }

    // A shown page's texts change the moment the language does, both ways.
    void languageChangesAtOnce()
    {
        evaluate("homeScreen.showOptionsScreen()");
        QQuickItem *box = TestSupport::findItem(window()->contentItem(), "checkBoxLogPLC");
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->property("text").toString(), QString("PLC log"));
        CBackend *backend = m_fixture.backend();
        // QCOMPARE without a retry is the point of this test: the new text must be there when
        // changeLanguage() returns, with no event loop run in between.
        backend->changeLanguage("de_DE");
        QCOMPARE(box->property("text").toString(), QString("SPS-Protokoll"));
        // French has no file, so the English text returns. It also leaves the language as the
        // message box test needs it, since that runs afterwards.
        backend->changeLanguage("fr_FR");
        QCOMPARE(box->property("text").toString(), QString("PLC log"));
    }

    // Every button set of the message box.
    void messageBoxesInEnglish_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("OK") << int(HMI::OK) << QStringList {"OK"};
        QTest::newRow("OK, Cancel") << int(HMI::OKCancel) << QStringList {"OK", "Cancel"};
        QTest::newRow("Yes, No") << int(HMI::YesNo) << QStringList {"Yes", "No"};
        QTest::newRow("Yes, No, Cancel") << int(HMI::YesNoCancel) << QStringList {"Yes", "No", "Cancel"};
        QTest::newRow("Retry, Cancel") << int(HMI::RetryCancel) << QStringList {"Retry", "Cancel"};
        QTest::newRow("Abort, Retry, Ignore") << int(HMI::AbortRetryIgnore) << QStringList {"Abort", "Retry", "Ignore"};
    }
    void messageBoxesInEnglish()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, labels);
        // An error an earlier page showed (a help file the sandbox lacks) lies above
        // the message box: its OK key closes it first.
        QQuickItem *error = TestSupport::findItem(window()->contentItem(), "errorMessageBox");
        QVERIFY(error);
        if (error->isVisible()) {
            QVERIFY(TestSupport::clickCentre(TestSupport::findItem(error, "plainMessageOk")));
            QTRY_VERIFY(!error->isVisible());
        }
        // The checks and the click below rely on Show() returning while the box is still open.
        HMI::CMessageBoxDialog::Show(QStringLiteral("A question"), QStringLiteral("A caption"),
                                     HMI::MessageBoxButtons(buttons), false);
        QQuickItem *box = TestSupport::findItem(window()->contentItem(), "messageBox");
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        // This covers the whole window including what lies beneath the box, whereas the labels
        // below are looked for in the box alone.
        const QString faults = untranslated("the message box");
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        // A label has to equal one whole visible text; the order of the keys and further texts
        // such as the caption do not matter.
        const QStringList shown = TestSupport::visibleTexts(box);
        for (const QString &label : labels)
            QVERIFY2(shown.contains(label), qPrintable(label + " in " + shown.join('|')));
        // The first key, touched once the row of keys is laid out, closes the box.
        TestSupport::settle(100);
        QVERIFY(TestSupport::clickCentre(TestSupport::findItem(box, "messageBox_cmd1")));
        QTRY_VERIFY(!box->isVisible());
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestVorlaTexts)
#include "tst_vorlatexts.moc"
