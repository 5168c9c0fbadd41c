/*
 * Starts one complete backend in a sandboxed home directory and examines what that start leaves
 * behind: log files, the configuration, the QML context and the loaded pages. The backend is
 * created once in initTestCase and shared, so the tests see the state left by those before them,
 * in the order of declaration. The command line is checked differently, by running the built
 * program as a separate process and reading its output.
 */
#include "hmi_commonsource/Backend/Misc/cmessagehandler.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/reviewshot.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/cbackend.h"
#include "updater/Backend/chomescreen.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QSignalSpy>

namespace {

using TestFiles::fileBytes;
using TestFiles::putFile;

// The path is joined from adjacent string literals at compile time, so PANEL_BINARY_DIR must be
// defined as a quoted literal.
QString pelmar()
{
    return QStringLiteral(PANEL_BINARY_DIR "/updater/Pelmar");
}

} // namespace

class TestPelmarStartup : public QObject
{
    Q_OBJECT

    QString home;
    QScopedPointer<CBackend> backend;

private slots:
    // The files must be in place before the backend is constructed, because the start reads and
    // changes them. The configuration deliberately names no language, and the kv-update folder is
    // there so that startUpFiles can see it disappear.
    void initTestCase()
    {
        TestSupport::StubTool::install("blkid");
        home = TestSupport::sandboxPath("/home/quelto");
        putFile(home + "/Configuration.ini", "MaschinenNr=5\n");
        putFile(home + "/kv-update/old/file", "x");
        backend.reset(new CBackend("Update_Vorla"));
    }

    // The backend goes first, so anything logged during its destruction still reaches the
    // installed handler; passing nullptr then restores Qt's default handler. Resetting here also
    // destroys the QML engine during the test run instead of leaving it to the destructor of the
    // test object.
    void cleanupTestCase()
    {
        backend.reset();
        qInstallMessageHandler(nullptr);
    }

    void debugLogWithoutQmlWarnings()
    {
        const QString log = home + "/Log/" + QCoreApplication::applicationName() + "_HMIDebugOutput.log";
        QCOMPARE(Logging::CMessageHandler::debugFilePath, log);
        // A marker of known text must come back as the last line of the file, which proves that
        // messages reach the log at once and that the right file is being read.
        qInfo() << "start-up done";
        const QStringList lines = TestSupport::readLines(log);
        QVERIFY(lines.last().contains("INFO: start-up done"));
        // QML warnings name the source they come from, so a line containing qrc:/ is taken as one.
        // The offending lines become the failure text.
        QVERIFY2(lines.filter("qrc:/").isEmpty(), qPrintable(lines.filter("qrc:/").join('\n')));
        QVERIFY(CBackendBase::m_rootObject);
        QCOMPARE(CBackendBase::m_rootObject->objectName(), QStringLiteral("updateRoot"));
        QVERIFY(backend->quickWindow());
    }

    void everyPageLoadsWithoutWarnings_data()
    {
        QTest::addColumn<QString>("page");
        for (const char *page : {"qrc:/Forms/Pages/Home/Home.qml", "qrc:/Forms/Dialogs/MessageBoxDialog.qml",
                                 "qrc:/Controls/MessageBox.qml", "qrc:/Controls/VirtualKeyboard.qml",
                                 "qrc:/Controls/NumberPad.qml", "qrc:/Forms/Pages/LanguagePage.qml",
                                 "qrc:/Forms/Dialogs/TaskStatusScreen.qml", "qrc:/Forms/Dialogs/USBManagement.qml"})
            QTest::newRow(page) << QString(page);
    }

    // Each page is loaded in the engine of the running backend rather than a new one, so names
    // that the page takes from the root context can be resolved as in the program.
    void everyPageLoadsWithoutWarnings()
    {
        QFETCH(QString, page);
        const QStringList problems = TestSupport::qmlLoadProblems(QUrl(page), {}, backend->engine());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void contextProperties()
    {
        QQmlContext *context = backend->engine()->rootContext();
        const QStringList names = {"homeScreenBackend",
                                   "backendControlData",
                                   "homeScreenControlData",
                                   "usbListViewModel",
                                   "backend",
                                   "messageBoxDialogBackend",
                                   "usbManagementBackend",
                                   "fileBrowserScreenBackend",
                                   "memoryUsageBackend",
                                   "parConverterBackend",
                                   "messageBoxDialogControlData",
                                   "messageBoxDialogBackendControlData",
                                   "usbManagementControlData"};
        // contextProperty returns an invalid QVariant for an unknown name, so a property that was
        // renamed or never set fails here with its name.
        for (const QString &name : names)
            QVERIFY2(context->contextProperty(name).isValid(), qPrintable(name));
        // The cast gives null if the property holds another type, hence the check before the map
        // is used.
        auto *control = qvariant_cast<QQmlPropertyMap *>(context->contextProperty("backendControlData"));
        QVERIFY(control);
        // The configuration written in initTestCase has no language entry, so this is the default
        // chosen by the start.
        QCOMPARE(control->value("languageCode").toString(), QStringLiteral("en_GB"));
        QCOMPARE(control->value("lastVisibleScreen").toString(), QStringLiteral("CHomeScreen"));
        QVERIFY(control->contains("hardwareDisplaySize"));
    }

    // Writes a value from QML through one context name and reads it in C++ through the other. The
    // value arrives only if both names lead to the same map. The brackets in the QML are needed
    // because the key contains a dot.
    void messageMapUnderTwoNames()
    {
        QQmlContext *context = backend->engine()->rootContext();
        QQmlComponent component(backend->engine());
        component.setData("import QtQml 2.15\nQtObject { Component.onCompleted: "
                          "messageBoxDialogControlData['lblMessage.Text'] = 'changed' }",
                          QUrl());
        QScopedPointer<QObject> object(component.create(context));
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *other = qvariant_cast<QQmlPropertyMap *>(context->contextProperty("messageBoxDialogBackendControlData"));
        QCOMPARE(other->value("lblMessage.Text").toString(), QStringLiteral("changed"));
    }

    // A null object alone could also come from a failed import or a syntax error, so the error
    // text is checked as well: it shows that the type was found and refused creation.
    void fileSystemModelIsNotCreatable()
    {
        QQmlComponent component(backend->engine());
        component.setData("import QtQuick 2.15\nimport fileBrowserControl 1.0\nFileSystemModel {}", QUrl());
        QScopedPointer<QObject> object(component.create());
        QVERIFY(!object);
        QVERIFY2(component.errorString().contains("Cannot create a FileSystemModel instance"),
                 qPrintable(component.errorString()));
    }

    void startUpTrace()
    {
        const QStringList lines = TestSupport::readLines(home + "/Log/ExceptionLog.txt");
        QStringList steps;
        // Takes everything from the fifth field on, so "a;b;c;d;text" gives "text", and semicolons
        // within the message itself survive.
        for (const QString &line : lines)
            steps << line.section(';', 4);
        const QStringList order = {"Beginning of Backend base constructor",
                                   "End of backend base constructor",
                                   "About to load the main qml file",
                                   "main qml file is loaded",
                                   "Assign the quick window.",
                                   "Initialize ParameterAccess"};
        // Each search begins one place after the previous hit, so other steps may lie between the
        // expected ones but the order must hold. A missing step gives -1, which is never greater
        // than at, not even in the first round.
        int at = -1;
        for (const QString &step : order) {
            const int found = steps.indexOf(step, at + 1);
            QVERIFY2(found > at, qPrintable(step));
            at = found;
        }
        // From the first match to the end of the log there must be exactly these two entries. Any
        // step logged later, also by a test that runs before this one, would break the comparison.
        QCOMPARE(steps.mid(at), (QStringList {"Initialize ParameterAccess", "Initialize ParameterAccess"}));
    }

    // The language line was not in the file written by initTestCase, so its presence shows that
    // the start saved its default.
    void startUpFiles()
    {
        QVERIFY(!QFileInfo::exists(home + "/kv-update"));
        QVERIFY(TestSupport::readLines(home + "/Configuration.ini").contains("LastLanguageCode=en_GB"));
    }

    // The review screenshots: the plain message and the language page.
    void screenshots()
    {
        QObject *homePage = CBackendBase::m_rootObject->findChild<QObject *>("homePage");
        QVERIFY(homePage);
        backend->ShowMessageBoxScreen("The stick can be removed now.");
        // The event loop runs for 200 ms so that the scene can show the change before the picture
        // is taken.
        QTest::qWait(200);
        PANEL_REVIEW_SCREENSHOT(backend->quickWindow()->contentItem(), "plain-message");
        QMetaObject::invokeMethod(homePage, "hideAllScreens");
        QMetaObject::invokeMethod(homePage, "showLanguagePage");
        QTest::qWait(200);
        PANEL_REVIEW_SCREENSHOT(backend->quickWindow()->contentItem(), "language-page");
        // Hides the pages again, since the window is shared with the whole test class.
        QMetaObject::invokeMethod(homePage, "hideAllScreens");
    }

    void commandLine()
    {
        QProcess version;
        version.start(pelmar(), {"-platform", "offscreen", "--version"});
        QVERIFY(version.waitForFinished(30000));
        QCOMPARE(version.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(version.readAllStandardOutput()).trimmed(),
                 QStringLiteral("Pelmar " PELMAR_VERSION));
        // Asking for the version must end the program before it opens its debug log.
        QVERIFY(!QFileInfo::exists(home + "/Log/Pelmar_HMIDebugOutput.log"));

        QProcess help;
        help.start(pelmar(), {"--help"});
        QVERIFY(help.waitForFinished(30000));
        QCOMPARE(help.exitCode(), 0);
        const QString text = QString::fromUtf8(help.readAllStandardOutput());
        QStringList options;
        // Option lines are those that begin with blanks and a dash. Two or more blanks separate
        // the option from its description, so "  -h, --help  Displays help" is cut to "-h,
        // --help", whose single blank stays.
        for (const QString &line : text.split('\n').filter(QRegularExpression("^\\s+-")))
            options << line.trimmed().section(QRegularExpression("\\s{2,}"), 0, 0);
        // The list is exact, so adding a command line option to the program means adding it here.
        QCOMPARE(options, (QStringList {"-v, --version", "-h, --help", "--help-all"}));
    }
};

PANEL_GUI_TEST_MAIN(TestPelmarStartup)
#include "tst_pelmarstartup.moc"
