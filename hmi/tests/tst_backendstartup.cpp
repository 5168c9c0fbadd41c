/*
 * Brings the complete panel backend up once against a simulated PLC, inspects the running result
 * and takes it down again. The test slots share that one backend: initTestCase starts it through
 * the fixture, the slots after it read statics, context properties and the QML window, and the
 * last slot stops it. Qt Test runs the slots in the order they are declared, so a slot that needs
 * the window must stand before shutdown. Calls from C++ into QML are checked through a list of
 * call texts that the fixture keeps, and window state through expressions evaluated in QML.
 */
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/users/xpdfitem.h"
#include "testing/support/quickitems.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "version.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QSignalSpy>

#include <functional>

using QmlCall = std::function<void()>;

namespace {

// Filled while start() runs and read later by dataFoldersMadeFirst. These two are globals because
// a Qt message handler is a plain function pointer and cannot capture an object.
QStringList g_writeErrors;
QtMessageHandler g_previousHandler = nullptr;

// Keeps a copy of the messages that report a failed write and passes each message on. It relies on
// g_previousHandler being set, so it may be installed only by storing the return value of
// qInstallMessageHandler there.
void recordWriteErrors(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The match is on the start of the text, whatever the message type; a message with the same
    // words further inside is not kept.
    if (message.startsWith(QLatin1String("Write_error")))
        g_writeErrors << message;
    // Without this forwarding, Qt Test would neither log the messages nor see those announced with
    // ignoreMessage while this handler is installed.
    g_previousHandler(type, context, message);
}

} // namespace
// Lets a QVariant hold the function object, which QTest::addColumn and QFETCH need for the "call"
// column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QmlCall)

// One full start-up of the backend against the simulator, its published objects and
// its calls into the main window, then the shutdown.
class TestBackendStartup : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Null until initTestCase has run, and set to null again after the fixture has stopped, so it
    // is usable only in the slots between.
    CBackend *m_backend = nullptr;

    // Asks the fixture each time instead of keeping the pointer, so after the shutdown it gives
    // null and not a stale window.
    static QObject *rootObject() { return VorlaFixture::BackendFixture::mainWindow(); }
    // Reaches items by the names QML uses for them, such as indicator or startImage. The
    // expression may also assign, as homeScreenCallShowsThePage does.
    static QVariant evaluate(const QString &expression) { return VorlaFixture::BackendFixture::evaluate(expression); }
    // Each entry is the QML function's name with its arguments in brackets, for example
    // "showErrorMessageDialog(e1)". Entries pile up until clearCalls, so a test clears first and
    // then compares the whole list.
    static QStringList recordedCalls() { return VorlaFixture::BackendFixture::homePageCalls(); }
    static void clearCalls() { VorlaFixture::BackendFixture::clearHomePageCalls(); }
    // Gives an invalid QVariant for a name that was not published. The lookup begins at the
    // window's own context and goes on to its parents, so properties set on the engine's root
    // context are found too. It needs a live window, since the context is used without a null
    // check.
    static QVariant context(const char *name)
    {
        QObject *root = rootObject();
        return qmlContext(root)->contextProperty(QLatin1String(name));
    }

private slots:
    // Qt Test runs this slot first and skips the other tests if a check here fails, so they may
    // take a running backend and window for granted.
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(VORLA_VERSION);
        // prepare() reports a failure as text, and an empty text means success. The text becomes
        // the failure message of the run.
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A new panel: the project folder has neither "Log/" nor "Data/".
        for (const char *folder : {"Log/", "Data/"}) {
            // The folder name is appended without a separator, so m_strPROJECT_DIR has to end with
            // a slash: "/p/" gives "/p/Log/". The result of the removal is not used; the check on
            // the next line decides whether the folder is really gone.
            QDir(Config::Configuration::m_strPROJECT_DIR + QLatin1String(folder)).removeRecursively();
            QVERIFY(!QFileInfo::exists(Config::Configuration::m_strPROJECT_DIR + QLatin1String(folder)));
        }
        // The handler is in place just around start(), so g_writeErrors holds messages of the
        // start-up and none from later tests.
        g_previousHandler = qInstallMessageHandler(recordWriteErrors);
        m_backend = m_fixture.start();
        // Comes before the checks because a failing QVERIFY returns from the slot at once and
        // would leave the recording handler installed.
        qInstallMessageHandler(g_previousHandler);
        QVERIFY(m_backend);
        QVERIFY(rootObject());
    }

    // The start-up made the folders before writing the protocols and the maintenance
    // amounts into them.
    void dataFoldersMadeFirst()
    {
        // Folders that exist now do not prove that they were made in time. A write that came too
        // early would have failed and left its "Write_error" message, so the empty list is what
        // shows the order.
        QVERIFY2(g_writeErrors.isEmpty(), qPrintable(g_writeErrors.join('\n')));
        QVERIFY(QFileInfo(Config::Configuration::m_strPROJECT_DIR + "Log/").isDir());
        QVERIFY(QFileInfo(Config::Configuration::m_strPROJECT_DIR + "Data/").isDir());
        // The protocol file shows that writing did take place; otherwise the empty error list
        // could simply mean that nothing was written.
        QVERIFY(QFileInfo::exists(Config::Constants::strTESTLAUF_DIR + "BS_Protokoll_Gesamt.log"));
    }

    // Besides the two statics and the PDF item, this checks that parameter files are looked up
    // below the sandbox, so that the tests work on their own copy of the configuration.
    void homeScreenAndPdfItemAreUp()
    {
        QVERIFY(CBackend::getHomeScreenObject());
        QVERIFY(CBackend::getAlarmsBackend());
        QVERIFY(XpdfItem::isInitialized());
        QCOMPARE(Parameters::ParameterAccess::m_strParameterFilesRootPath, Config::Constants::strPARAM_CONFIG_DIR);
        QVERIFY(Config::Constants::strPARAM_CONFIG_DIR.startsWith(TestSupport::sandboxRoot()));
    }

    // The PDF renderer and the SSH library are loaded when a manual is opened or a file
    // transferred, not by the start-up.
    void startLoadsNoRendererNorSshLibrary()
    {
        // A library can stay mapped in the process once loaded, so this slot has to run before any
        // test that opens a manual or transfers a file.
        for (const char *library : {"libpoppler", "libVorlaPdf", "libssh.so"}) {
            const QStringList mapped = TestSupport::libraryMappings(QLatin1String(library));
            QVERIFY2(mapped.isEmpty(), qPrintable(mapped.join('\n')));
        }
    }

    // The expected lines must appear in this order, but other trace lines may stand between them.
    // Each must match a whole trace text, not a part of one.
    void traceInOrder()
    {
        const QStringList expected {"Beginning of Backend constructor",
                                    "Initialized PLC successfully",
                                    "Initialize the XpdfItem",
                                    "Beginning of home screen constructor",
                                    "Beginning of Configuration initialize",
                                    "End of home screen constructor",
                                    "Beginning of home screen initialize",
                                    "End of home screen initialize",
                                    "Add context property to the qml application engine",
                                    "About to load the main qml file",
                                    "main qml file is loaded",
                                    "Assign the quick window.",
                                    "Install event filter.",
                                    "End of backend constructor"};
        const QStringList texts = VorlaFixture::BackendFixture::traceTexts();
        int at = -1;
        for (const QString &line : expected) {
            // The search begins just after the last hit. If one line was found at index 3, the
            // next is looked for from 4 on; a line that occurs only at index 2 then gives -1,
            // which is not greater than 3 and fails. Starting with -1 makes the first search begin
            // at 0 and still fails when nothing is found.
            const int found = texts.indexOf(line, at + 1);
            QVERIFY2(found > at, qPrintable("missing or out of order: " + line + "\n" + texts.join('\n')));
            at = found;
        }
    }

    // QML finds these objects by name at run time, so a renamed or dropped property would not show
    // when the C++ is compiled. The spelling counts, including upper and lower case.
    void contextProperties()
    {
        const QStringList names {"backend",
                                 "homeScreenBackend",
                                 "backendControlData",
                                 "optionsScreenBackend",
                                 "multiUserPermissionsScreenBackend",
                                 "setupScreenBackend",
                                 "askAllMessageDialogBackend",
                                 "protocolScreenBackend",
                                 "servoMotorsScreenBackEnd",
                                 "serviceMaintainenceScreenBackend",
                                 "maintainenceScreenBackend",
                                 "openTestlaufScreenBackend",
                                 "saveTestlaufScreenBackend",
                                 "saveScreenBackend",
                                 "machineConfigScreenBackend",
                                 "openDirectoryScreenBackend",
                                 "serviceNetworkOptionsBackend",
                                 "bluetoothOptionsBackend",
                                 "serviceParameterScreenBackend",
                                 "messageBoxDialogBackend",
                                 "userManagementBackend",
                                 "programInfoBackend",
                                 "fileOpenScreenBackend",
                                 "multiDataBackend",
                                 "operatinghoursBackend",
                                 "usbManagementBackend",
                                 "memoryUsageBackend",
                                 "usbTelegramMonitoringBackend",
                                 "internalSimulationDrawerBackend",
                                 "machineParameterControllerBackend",
                                 "helpViewerBackend",
                                 "plcVariableEditorBackend",
                                 "backendData",
                                 "plcData",
                                 "inputOutputReader",
                                 "setupChainFeederScreenBackend",
                                 "homeScreenControlData",
                                 "messageBoxDialogControlData",
                                 "setupScreenControlData",
                                 "optionsScreenControlData",
                                 "multiUserPermissionsScreenControlData",
                                 "serviceMaintainenceScreenControlData",
                                 "protocolScreenControlData",
                                 "maintainenceScreenControlData",
                                 "servoMotorsScreenControlData",
                                 "openTestlaufScreenControlData",
                                 "saveScreenBackendControlData",
                                 "machineConfigScreenBackendControlData",
                                 "openDirectoryScreenControlData",
                                 "serviceNetworkOptionsBackendControlData",
                                 "bluetoothOptionsBackendControlData",
                                 "serviceParameterScreenBackendControlData",
                                 "messageBoxDialogBackendControlData",
                                 "serviceParameterScreenControlData",
                                 "fileOpenScreenControlData",
                                 "usbManagementControlData",
                                 "inputOutputReaderData",
                                 "signalChartBackend",
                                 "signalChartControlData",
                                 "alarms",
                                 "calibrationAggregateBackend",
                                 "calibrationControlData",
                                 "usbListViewModel"};
        // These two checks guard the list itself: the first notices a name added or lost, the
        // second a name entered twice. A new property needs its name above and both numbers
        // raised.
        QCOMPARE(names.size(), 63);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 63);
        for (const QString &name : names) {
            QVERIFY2(context(qPrintable(name)).isValid(), qPrintable(name));
            // A valid QVariant can still hold a null pointer, so the object is checked as well.
            // usbListViewModel is left out because it is a string list, which does not convert to
            // QObject.
            if (name != "usbListViewModel")
                QVERIFY2(context(qPrintable(name)).value<QObject *>(), qPrintable(name));
        }
        // These names must stay unpublished. The last differs from the published
        // servoMotorsScreenBackEnd only in one letter's case, and the glue box names agree with
        // the null screen object checked in gettersGiveTheirClasses.
        QVERIFY(!context("setupGlueBoxScreenBackend").isValid());
        QVERIFY(!context("setupGlueBoxScreenControlData").isValid());
        QVERIFY(!context("servoMotorsScreenBackend").isValid());

        CHomeScreen *home = CBackend::getHomeScreenObject();
        QObject *messageMap = HMI::CMessageBoxDialog::controlPropertyData();
        // Two names lead to the same map, so a value set through one is seen through the other.
        QCOMPARE(context("messageBoxDialogControlData").value<QObject *>(), messageMap);
        QCOMPARE(context("messageBoxDialogBackendControlData").value<QObject *>(), messageMap);
        // This object belongs to the service screen and not directly to the home screen. The cast
        // gives both sides the type QObject *, as QCOMPARE needs two values of one type.
        QCOMPARE(context("openTestlaufScreenBackend").value<QObject *>(),
                 static_cast<QObject *>(home->getServiceMaintainenceBackend()->getOpenTestlaufScreenBackend()));
        QCOMPARE(context("usbListViewModel").userType(), int(QMetaType::QStringList));
        QCOMPARE(context("backend").value<QObject *>(), static_cast<QObject *>(m_backend));
        QCOMPARE(context("programInfoBackend").value<QObject *>(), static_cast<QObject *>(home->getProgramInfo()));
    }

    // The version is written out here and not taken from VORLA_VERSION, so a new version number
    // means changing both texts. The comparison is exact, down to the two spaces before "Build".
    void windowAndControlData()
    {
        auto *window = qobject_cast<QQuickWindow *>(rootObject());
        QVERIFY(window);
        QCOMPARE(window->title(), QString("Vorla version 4.5.9  Build: 1"));
        QQmlPropertyMap *data = m_backend->controlPropertyData();
        QCOMPARE(data->value("appVersion").toString(), QString("4.5.9  Build: 1"));
        QCOMPARE(data->value("lastVisibleScreen").toString(), QString("CHomeScreen"));
        // Once start() has returned, the start pictures must be hidden and the busy indicator at
        // rest, or the window would still look as if it were loading.
        QCOMPARE(evaluate("startImage.visible").toBool(), false);
        QCOMPARE(evaluate("startImage2.visible").toBool(), false);
        QCOMPARE(evaluate("indicator.running").toBool(), false);
    }

    // The window's engine takes the URLs of its files and pictures as they are: no
    // file selector looks for "+selector" variants of them, and the program's resources
    // hold no such variant that one would have found. (Qt's own controls carry shader
    // variants for the OpenGL core profile and Direct3D, which neither the software
    // renderer nor OpenGL ES selects.)
    void urlsTakenAsTheyAre()
    {
        QQmlEngine *engine = qmlEngine(rootObject());
        QVERIFY(engine);
        // QQmlApplicationEngine by default sets a file selector as its URL interceptor, so a null
        // interceptor is not what such an engine has by itself.
        QVERIFY(!engine->urlInterceptor());
        QStringList variants;
        // Variants live in folders whose name begins with "+", so walking the folders is enough
        // and files are not listed.
        QDirIterator it(QStringLiteral(":/"), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const bool qtsOwn =
                path.startsWith(QLatin1String(":/QtQuick/")) || path.startsWith(QLatin1String(":/qt-project.org/"));
            // The test looks at the folder's own name, while the whole path is collected for the
            // failure message.
            if (!qtsOwn && it.fileName().startsWith(QLatin1Char('+')))
                variants << path;
        }
        QVERIFY2(variants.isEmpty(), qPrintable(variants.join(QLatin1Char('\n'))));
    }

    // Each call reaches the home page as the window's function names it.
    void callsIntoQml_data()
    {
        // Each row carries the call itself as a function object, together with the one text it
        // must leave in the list. A new call into the window needs just a new row.
        QTest::addColumn<QmlCall>("call");
        QTest::addColumn<QString>("recorded");
        using F = QmlCall;
        // The lambda is wrapped in the column's type because the row takes the type of the value
        // it is given; a bare lambda would not match the "call" column.
        QTest::newRow("error") << F([] { CBackend::ShowErrorMessageDialog("e1"); }) << "showErrorMessageDialog(e1)";
        // The C++ and QML names differ here: the home screen is reached by hiding the other
        // screens. homeScreenCallShowsThePage checks the visible effect.
        QTest::newRow("home") << F([] { CBackend::ShowHomescreen(); }) << "hideAllScreens()";
        QTest::newRow("message") << F([] { CBackend::ShowMessageBoxScreen("m1"); }) << "showMessageBoxScreen(m1)";
        QTest::newRow("box") << F([] { CBackend::ShowMessageBoxDialogScreen(); }) << "showMessageDialogBoxScreen()";
        // Three different letters, so that arguments passed in the wrong order would show in the
        // recorded text.
        QTest::newRow("ask all") << F([] { CBackend::showAskAllDialog("t", "x", "m"); })
                                 << "showAskAllDialogScreen(t, x, m)";
        QTest::newRow("usb") << F([] { CBackend::ShowUsbTelegramMonitoring(); }) << "showUsbTelegramMonitoringScreen()";
        QTest::newRow("delete") << F([] { CBackend::showAskDeleteDialog(); }) << "showAskDeleteProgramScreen()";
        QTest::newRow("save") << F([] { CBackend::showAskSaveProgram(); }) << "showsaveProgramScreen()";
        QTest::newRow("directory") << F([] { CBackend::showOpenDirectoryDialog(); }) << "showOpenDirectoryScreen()";
        QTest::newRow("test run") << F([] { CBackend::showSaveTestLaufScreen(); }) << "showSaveTestRunScreen()";
        QTest::newRow("alarms") << F([] { CBackend::showAlarmScreen(); }) << "showAlarmScreen()";
        QTest::newRow("logon") << F([] { CBackend::showLogonScreen(); }) << "showLogonScreen()";
        QTest::newRow("task") << F([] { CBackend::showTaskStatusScreen("s1"); }) << "showTaskStatusScreen(s1)";
        QTest::newRow("hide task") << F([] { CBackend::hideTaskStatusScreen(); }) << "hideTaskStatusScreen()";
        QTest::newRow("keyboard") << F([] { CBackend::hideVirtualKeyboard(); }) << "hideVirtualKeyboard()";
        QTest::newRow("number pad") << F([] { CBackend::hideNumericKeyPad(); }) << "hideNumericKeyPad()";
    }
    // The list is cleared before the call and compared as a whole, so a second call into the page
    // fails as well as a missing one. No event loop runs in between, which means that the call
    // must reach QML directly and not through a queue.
    void callsIntoQml()
    {
        QFETCH(QmlCall, call);
        QFETCH(QString, recorded);
        clearCalls();
        call();
        QCOMPARE(recordedCalls(), QStringList {recorded});
    }

    // The page is hidden first, so that the final true can only come from the call and not from
    // the state before it.
    void homeScreenCallShowsThePage()
    {
        evaluate("homeScreen.visible = false");
        CBackend::ShowHomescreen();
        QCOMPARE(evaluate("homeScreen.visible").toBool(), true);
    }

    // The state is read straight after each call, without waiting. The z of 1 puts the indicator
    // above sibling items that keep the default of 0.
    void busyIndicatorCalls()
    {
        CBackend::startBusyIndicator();
        QCOMPARE(evaluate("indicator.running").toBool(), true);
        QCOMPARE(evaluate("indicator.z").toInt(), 1);
        CBackend::stopBusyIndicator();
        QCOMPARE(evaluate("indicator.running").toBool(), false);
    }

    // The OK button of the shown box answers once through the message box object.
    void messageBoxInTheWindow()
    {
        HMI::CMessageBoxDialog *box = CBackend::getHomeScreenObject()->getMessageBoxDialogBackend();
        QSignalSpy closed(box, &HMI::CMessageBoxDialog::dialogClosed);
        clearCalls();
        // Show is called twice without an answer in between. The page is called both times, but
        // there is one box: it carries the second text, and a single click closes it with a single
        // dialogClosed.
        HMI::CMessageBoxDialog::Show("first", false);
        HMI::CMessageBoxDialog::Show("Press OK", "", HMI::OKCancel, false);
        QCOMPARE(recordedCalls(), (QStringList {"showMessageDialogBoxScreen()", "showMessageDialogBoxScreen()"}));
        QObject *boxItem = rootObject()->findChild<QObject *>("messageBox");
        QVERIFY(boxItem);
        QCOMPARE(boxItem->property("visible").toBool(), true);
        QObject *text = rootObject()->findChild<QObject *>("messageBoxText");
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), QString("Press OK"));
        QObject *ok = rootObject()->findChild<QObject *>("messageBox_cmd1");
        QVERIFY(ok);
        QCOMPARE(ok->property("text").toString(), QString("cmdOK"));
        // Has to come before the click, which is meant for a button that is ready to be answered.
        TestSupport::waitUntilAnswerable(qobject_cast<QQuickItem *>(ok));
        // Emits the button's signal directly, so neither position nor focus matters. invokeMethod
        // returns false if the object has no such signal, and the handlers have run by the time
        // the next line counts the answers.
        QVERIFY(QMetaObject::invokeMethod(ok, "clicked"));
        QCOMPARE(closed.count(), 1);
        // The signal's first argument tells which button answered; the OK button gives 5.
        QCOMPARE(closed.at(0).at(0).toInt(), 5);
        QCOMPARE(boxItem->property("visible").toBool(), false);
    }

    // The class name comes from the meta-object, so it includes the namespace and is that of the
    // object's real class, even where the getter returns a base class pointer.
    void gettersGiveTheirClasses()
    {
        CHomeScreen *h = CBackend::getHomeScreenObject();
        const QList<QPair<QObject *, const char *>> getters {
            {h->getOptionsBackend(), "COptionsScreen"},
            {h->getMultiUserPermissionsBackend(), "CMultiUserPermissions"},
            {h->getSetupBackend(), "HMI::CSetupPopupScreen"},
            {h->getAskAllDialog(), "CAskAllDialog"},
            {h->getProtocolBackend(), "CProtocolScreen"},
            {h->getServoMotorsBackend(), "CServoMotorsScreen"},
            {h->getServiceMaintainenceBackend(), "CServiceMaintainenceScreen"},
            {h->getMaintainenceBackend(), "CMaintainenceScreen"},
            {h->getSaveTestlaufScreenBackend(), "CSaveTestlaufScreen"},
            {h->getSaveScreenBackend(), "CAskSaveProgramScreen"},
            {h->getMachineConfigBackend(), "CMachineConfigScreen"},
            {h->getOpenDirectoryBackend(), "COpenDirectoryScreen"},
            {h->getServiceNetworkOptionsBackend(), "CServiceNetworksOptionsScreen"},
            {h->getBluetoothOptionsBackend(), "CBluetoothOptionsScreen"},
            {h->getServiceParameterBackend(), "CServiceParameterScreen"},
            {h->getMessageBoxDialogBackend(), "HMI::CMessageBoxDialog"},
            {h->getUserManagement(), "CUserManagement"},
            {h->getProgramInfo(), "HMI::ProgramInfo"},
            {h->getFileOpenScreenBackend(), "HMI_Dialogs_IO::CFileOpen"},
            {h->getMultiDataBackend(), "MData::MultiData"},
            {h->getBetriebsstundenLineBackend(), "BetriebhUtil::BetriebsstundenLine"},
            {h->getUsbManagementBackend(), "ExternalStorage::usbManagement"},
            {h->getMemoryUsageBackend(), "HMI::CMemoryUsage"},
            {h->getUsbTelegramMonitoringBackend(), "Logging::CUsbTelegramMonitoring"},
            {h->getInternalSimulationDrawerBackend(), "Simulation::InternalSimulationDrawer"},
            {h->getMachineParameterController(), "HMI_Controls::CMachineParameterController"},
            {h->getHelpViewer(), "CHelpViewer"},
            {h->getPlcVariableEditor(), "CPlcVariableEditor"},
            {h->getInputOutputReader(), "InputOutputReader"},
            {h->getSetupChainFeederScreen(), "SetupChainFeederScreen"},
            {h->getSignalChartScreenBackend(), "Diagnosis::CSignalChartScreen"}};
        // Guards the table against lost rows; a new getter needs a row and a higher number.
        QCOMPARE(getters.size(), 31);
        for (const auto &g : getters) {
            // The null check must come first, since the next line follows the pointer. The class
            // name serves as the message, so a failure tells which getter gave null.
            QVERIFY2(g.first, g.second);
            // For two const char pointers QCOMPARE compares the texts, not the addresses.
            QCOMPARE(g.first->metaObject()->className(), g.second);
        }
        QCOMPARE(h->getSetupBackend()->getSetupGlueBoxScreenObject(), nullptr);
    }

    // QML type registration holds for the whole process, so a fresh engine without any of the
    // window's context properties must know UserLevel too.
    void userLevelForQml()
    {
        QQmlEngine qml;
        QQmlComponent component(&qml);
        component.setData("import QtQuick 2.4\nimport UserGroupLevelEnum 4.0\n"
                          "QtObject { property int level: UserLevel.Technician }",
                          QUrl());
        // create() hands the object to the caller. It is declared after the engine and the
        // component and so is destroyed before them.
        std::unique_ptr<QObject> object(component.create());
        // A missing registration shows here: the import fails, create() returns null and the error
        // string names the cause.
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("level").toInt(), 400);
    }

    // The vectors are compared by length as well as content, so 27, 31, 10 and 6 are part of the
    // check. The values are statics read after the slots above have run, so none of those may
    // change them.
    void startValues()
    {
        QCOMPARE(BetriebhUtil::BetriebsstundenLine::ardwData_BS, QVector<quint64>(27, 0));
        QCOMPARE(MData::MultiData::ariMultiData, QVector<qint32>(31, 0));
        QCOMPARE(CServiceMaintainenceScreen::ariDiagnoseData, QVector<qint32>(10, 0));
        QCOMPARE(CServiceMaintainenceScreen::ariVersion, QVector<qint32>(6, 0));
        QCOMPARE(MData::MultiData::strBezPowerR1A1, QString("DB"));
        QCOMPARE(CProtocolScreen::strCurrentUser, QString("NoUser"));
        QCOMPARE(CUserManagement::m_strDatabaseFilePath, QString("Vorla_usermanagement.sql"));
        QCOMPARE(CL_Home::Util::iLastLCID, QString("en_GB"));
        QCOMPARE(MData::WartungUtil::iLastLCID, QString("en_GB"));
    }

    // Last: the shutdown, in order, leaves nothing behind.
    void shutdown()
    {
        // The lambdas below write into this local list by reference. That holds because the engine
        // and the home screen are destroyed inside stop(), while this slot is still running.
        QStringList order;
        QQmlEngine *qml = qmlEngine(rootObject());
        QVERIFY(qml);
        connect(qml, &QObject::destroyed, this, [&order] { order << "engine"; });
        // QObject emits destroyed from its own destructor, after that of CHomeScreen has finished.
        // What the lambda sees is therefore the state the home screen leaves: "home finalised" if
        // the message box map is already gone, and "link up" if the PLC data still exists.
        connect(CBackend::getHomeScreenObject(), &QObject::destroyed, this, [&order] {
            order << (HMI::CMessageBoxDialog::controlPropertyData() ? "home" : "home finalised");
            order << (AppService::getPlcData() ? "link up" : "link down");
        });
        m_fixture.stop();
        m_backend = nullptr;
        // The engine goes first, so no QML binding can reach a home screen that is being
        // destroyed. The PLC data outlives the home screen and is gone once stop() has returned,
        // as the next two checks show.
        QCOMPARE(order, (QStringList {"engine", "home finalised", "link up"}));
        QVERIFY(!AppService::getPlcData());
        QVERIFY(!AppService::getData());
        // The count is taken after the stop and again after 800 ms. Any reading that still went on
        // would raise it; a request every 100 ms, for example, would add about eight.
        const int reads = m_fixture.simulator().requestCount(2);
        QTest::qWait(800);
        QCOMPARE(m_fixture.simulator().requestCount(2), reads);
        QVERIFY(!CBackend::getHomeScreenObject());
        QVERIFY(!CBackend::getAlarmsBackend());
        QVERIFY(!HMI::CMessageBoxDialog::controlPropertyData());
        QVERIFY(!rootObject());
        // From here on the window and the message box map no longer exist. The calls must cope
        // with that and return; there is no result to compare.
        CBackend::ShowMessageBoxScreen("x");
        CBackend::startBusyIndicator();
        // Must come before the call that warns. Qt Test fails the slot if no warning containing
        // "released" arrives, so the warning is required and not just tolerated.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("released"));
        HMI::CMessageBoxDialog::Show("x", false);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included at the
// end, after the class is complete.
PANEL_GUI_TEST_MAIN(TestBackendStartup)
#include "tst_backendstartup.moc"
