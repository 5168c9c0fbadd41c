/*
 * Tests the help viewer: its C++ backend, the stored password for the service manual, and the QML
 * page that shows a PDF and can open another one through the file-open dialog. Setup copies two
 * fixture manuals, one of them encrypted, into the help folder of the sandbox. The order of the
 * tests matters, because passwordSetting writes the settings file from which helpPage later reads
 * the password. A message handler records the log of the whole run, and the cleanup searches it
 * for that password.
 */
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/vorlasettings.h"
#include "hmi/users/fileopen.h"
#include "hmi/users/helpviewer.h"
#include "hmi/users/tests/pagewindow.h"
#include "hmi/users/xpdfitem.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSignalSpy>

namespace {

const QString kFixtures = QStringLiteral(PANEL_TEST_SOURCE_DIR "/fixtures/");
// Opens the encrypted fixture and is written to the settings file by passwordSetting.
// cleanupTestCase looks for this same text in the log, so it has to be a word that ordinary
// messages don't contain.
const QString kPassword = QStringLiteral("lesen7");

// Every message of the run, whatever its level.
QMutex g_logMutex;
// Guarded by g_logMutex, because Qt calls the message handler on whichever thread logs.
QStringList g_log;
QtMessageHandler g_previous = nullptr;

// Keeps the text and passes the message on, so the normal test output stays complete. The inner
// block releases the lock before the previous handler runs; that handler is foreign code and must
// not be called with the mutex held.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker lock(&g_logMutex);
        g_log << text;
    }
    if (g_previous)
        g_previous(type, context, text);
}

bool copyFixture(const char *name, const QString &target)
{
    QDir().mkpath(QFileInfo(target).path());
    // QFile::copy does not overwrite, so a copy left from an earlier run would make it fail. The
    // result of remove is ignored because the target usually isn't there.
    QFile::remove(target);
    return QFile::copy(kFixtures + QLatin1String(name), target);
}

} // namespace

// The two paths are set in initTestCase and only read afterwards. Each test has its own viewer,
// but the settings file and the recorded log last through the whole run.
class TestHelpViewer : public QObject
{
    Q_OBJECT

    QString userManual;
    QString serviceManual;

private slots:
    void initTestCase()
    {
        // Installed first so that messages from the rest of the setup are recorded as well. The
        // returned handler is kept for forwarding and for the cleanup.
        g_previous = qInstallMessageHandler(recordMessage);
        // Set before XpdfItem::init, so that a lookup of the user's configuration folder from
        // there on leads into the sandbox and not to the settings of the person running the test.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestSupport::sandboxPath("/deskhome/config")));
        XpdfItem::init(QString());
        userManual = Config::Constants::strHELP_MANUAL_DIR + "user/manual.pdf";
        serviceManual = Config::Constants::strHELP_MANUAL_DIR + "service/manual_encrypted.pdf";
        QVERIFY(copyFixture("manual.pdf", userManual));
        QVERIFY(copyFixture("manual_encrypted.pdf", serviceManual));
    }

    void cleanupTestCase()
    {
        // The handler goes back before the lock is taken. With recordMessage still installed, a
        // message logged by this thread inside the loop would wait for the mutex the thread itself
        // holds.
        qInstallMessageHandler(g_previous);
        QMutexLocker lock(&g_logMutex);
        for (const QString &line : qAsConst(g_log))
            QVERIFY2(!line.contains(kPassword), qPrintable("the password was logged: " + line));
    }

    void backend()
    {
        CHelpViewer viewer(nullptr);
        QSignalSpy changed(&viewer, &CHelpViewer::defaultFileChanged);
        // An empty name on a new viewer is no change and so raises no signal. The same holds for
        // the repeated "/a/b/c.pdf" below: two calls, one signal.
        viewer.setDefaultFile(QString());
        QCOMPARE(changed.count(), 0);
        viewer.setDefaultFile("/a/b/c.pdf");
        viewer.setDefaultFile("/a/b/c.pdf");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(viewer.getDefaultFile(), QString("/a/b/c.pdf"));
        viewer.setPdfFilePassword("secret");
        // A new password does not raise defaultFileChanged, so it does not make a listener reload
        // the file. It has to be set before the manual is opened.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(viewer.getPdfFilePassword(), QString("secret"));
        QCOMPARE(viewer.getFileName("/a/b/c.pdf"), QString("c.pdf"));
        QCOMPARE(viewer.getFileName("c.pdf"), QString("c.pdf"));
        QVERIFY(viewer.fileExists(userManual));
        QVERIFY(!viewer.fileExists(userManual + ".missing"));
        // An existing folder does not count as a file.
        QVERIFY(!viewer.fileExists(QFileInfo(userManual).path()));
        QVERIFY(!viewer.fileExists(QString()));
    }

    void passwordSetting()
    {
        // Without a settings file the password is an empty text and not an error. Removing the
        // file first makes this hold whatever ran before.
        QFile::remove(Config::VorlaSettings::filePath());
        QCOMPARE(Config::VorlaSettings::helpViewerPdfPassword(), QString());
        QVERIFY(QDir().mkpath(QFileInfo(Config::VorlaSettings::filePath()).path()));
        QFile file(Config::VorlaSettings::filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[HelpViewer]\nPdfPassword=" + kPassword.toUtf8() + "\n");
        // Closing flushes the buffered text to disk; before that the getter could read an empty
        // file.
        file.close();
        // The same getter returned an empty text a moment ago, so the value must come from the
        // file again and not be kept from the first call.
        QCOMPARE(Config::VorlaSettings::helpViewerPdfPassword(), kPassword);
    }

    void helpPage()
    {
        CHelpViewer viewer(nullptr);
        HMI_Dialogs_IO::CFileOpen fileOpen(nullptr);
        // Set before the page is loaded: the page then opens the default file on its own, without
        // a call to openManual.
        viewer.setDefaultFile(userManual);
        PageWindow window(
            {{"helpViewerBackend", QVariant::fromValue<QObject *>(&viewer)},
             {"fileOpenScreenBackend", QVariant::fromValue<QObject *>(&fileOpen)},
             {"fileOpenScreenControlData", QVariant::fromValue<QObject *>(fileOpen.controlPropertyData())}});
        const QString problem = window.load(QUrl("qrc:/HelpViewer/HelpViewer.qml"));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        auto *pdf = window.find<XpdfItem>("helpPdf");
        QVERIFY(pdf);
        QCOMPARE(window.find<QObject>("helpFileName")->property("text").toString(), QString("manual.pdf"));
        QCOMPARE(window.page->property("validDocument").toBool(), true);
        QCOMPARE(window.find<QObject>("helpOutline")->property("count").toInt(), 2);
        QCOMPARE(window.find<QObject>("helpZoom")->property("text").toString(), QString("100 %"));
        QCOMPARE(window.find<QObject>("helpPage")->property("text").toString(), QString("1 / 2"));
        // Rendering finishes later than loading, so this waits in the event loop. A plain QVERIFY
        // could fail on a slower machine.
        QTRY_VERIFY(pdf->hasRenderedPage());
        PANEL_REVIEW_SCREENSHOT(window.page.get(), "HelpViewer");

        QCOMPARE(window.call("gotoAlarmCodeInPdf", "E1234").toBool(), true);
        // The current page changes at once, while the rendered page follows and needs
        // QTRY_COMPARE. An unknown code returns false and leaves the view on page 2.
        QCOMPARE(pdf->currentPage(), 2);
        QCOMPARE(window.find<QObject>("helpPage")->property("text").toString(), QString("2 / 2"));
        QTRY_COMPARE(pdf->renderedPage(), 2);
        QCOMPARE(window.call("gotoAlarmCodeInPdf", "E9999").toBool(), false);
        QCOMPARE(pdf->currentPage(), 2);

        // Toolbar: zoom and page buttons.
        window.click(window.find<QQuickItem>("helpZoomIn"));
        QCOMPARE(pdf->zoom(), 125.0);
        window.click(window.find<QQuickItem>("helpPreviousPage"));
        QCOMPARE(pdf->currentPage(), 1);

        // The service manual opens with the password the home screen hands on.
        viewer.setPdfFilePassword(Config::VorlaSettings::helpViewerPdfPassword());
        // The page takes the password from the viewer when it opens the file, which is why it is
        // set just before.
        QCOMPARE(window.call("openManual", serviceManual).toBool(), true);
        QCOMPARE(window.find<QObject>("helpFileName")->property("text").toString(), QString("manual_encrypted.pdf"));
        QCOMPARE(window.page->property("validDocument").toBool(), true);
        QCOMPARE(pdf->pageCount(), 2);

        // Without it the page is left without a document.
        viewer.setPdfFilePassword(QString());
        QCOMPARE(window.call("openManual", serviceManual).toBool(), false);
        // A failed open also drops the manual shown before: name, outline and search are empty
        // afterwards, so no old page remains under a new title.
        QCOMPARE(window.find<QObject>("helpFileName")->property("text").toString(), QString());
        QCOMPARE(window.page->property("validDocument").toBool(), false);
        QCOMPARE(window.find<QObject>("helpOutline")->property("count").toInt(), 0);
        QCOMPARE(window.call("gotoAlarmCodeInPdf", "E1234").toBool(), false);

        // A new default file is opened.
        viewer.setDefaultFile(userManual + ".missing");
        QCOMPARE(window.page->property("validDocument").toBool(), false);
        // The missing name in between is needed. userManual has been the default since the start
        // of the test, and setting it again directly would be no change, raise no signal and open
        // nothing.
        viewer.setDefaultFile(userManual);
        QCOMPARE(window.page->property("validDocument").toBool(), true);
    }

    // Goes the way of a user: the open button, the folder "service", its manual, then OK. The
    // password is set beforehand, so the encrypted file opens without a further step.
    void anotherManualThroughTheFileDialog()
    {
        CHelpViewer viewer(nullptr);
        HMI_Dialogs_IO::CFileOpen fileOpen(nullptr);
        // This alone does not renew the listing, which still shows "user/". The entries "service"
        // and "user" expected below appear because opening the dialog from the page refreshes it.
        fileOpen.setAllowedTopLevelPath(Config::Constants::strHELP_MANUAL_DIR);
        viewer.setPdfFilePassword(kPassword);
        PageWindow window(
            {{"helpViewerBackend", QVariant::fromValue<QObject *>(&viewer)},
             {"fileOpenScreenBackend", QVariant::fromValue<QObject *>(&fileOpen)},
             {"fileOpenScreenControlData", QVariant::fromValue<QObject *>(fileOpen.controlPropertyData())}});
        const QString problem = window.load(QUrl("qrc:/HelpViewer/HelpViewer.qml"));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(window.page->property("validDocument").toBool(), false);
        window.click(window.find<QQuickItem>("helpOpen"));
        QQuickItem *dialog = window.find<QQuickItem>("openFileDialog");
        QVERIFY(dialog->isVisible());
        // "service" is the first entry and current: open it, take its manual.
        window.click(window.find<QQuickItem>("openFileOpenFolder"));
        // The dialog is an item inside the page, so its QML function is invoked on the item
        // itself. Parameters of QML functions arrive as QVariant, and the argument has to be
        // passed as one for the call to match.
        QMetaObject::invokeMethod(dialog, "select", Q_ARG(QVariant, 0));
        window.click(window.find<QQuickItem>("openFileOk"));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(window.find<QObject>("helpFileName")->property("text").toString(), QString("manual_encrypted.pdf"));
        QCOMPARE(window.page->property("validDocument").toBool(), true);
    }
};

// A QApplication: Qt Widgets is linked, and Qt Test's mouse helpers then cast the application.
PANEL_TEST_MAIN_IMPL(QApplication, TestHelpViewer)
#include "tst_helpviewer.moc"
