/*
 * Shows the help page and the directory dialog in the running HMI and checks what they display,
 * down to drawn pixels. initTestCase() has to place the settings and the two manuals in the
 * sandbox before it starts the backend, which both tests then share. The help test builds its own
 * copy of the page over the home page, while the dialog test uses the one dialog that belongs to
 * the main window. Both read the QML items by object name and compare them with the C++ objects'
 * input.
 */
#include "hmi/home/homescreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/vorlasettings.h"
#include "hmi/users/xpdfitem.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>

namespace {

// The source folder is a string macro joined to the path at compile time, so the fixtures are read
// from the source tree.
const QString kFixtures = QStringLiteral(PANEL_SOURCE_DIR "/hmi/users/tests/fixtures/");
// Has to be the password with which the encrypted fixture opens. It is also the text looked for in
// the trace log.
const QString kPassword = QStringLiteral("lesen7");

bool copyFixture(const char *name, const QString &target)
{
    QDir().mkpath(QFileInfo(target).path());
    // QFile::copy() creates no folders and does not overwrite: the target's folder is made first,
    // and an existing target gives false.
    return QFile::copy(kFixtures + QLatin1String(name), target);
}

QImage grab(QQuickItem *item)
{
    // The grab is finished later, while the scene is rendered, so the result has to be awaited. A
    // null pointer means that it could not be started, for example for an item without a window.
    const QSharedPointer<QQuickItemGrabResult> shot = item->grabToImage();
    if (!shot)
        return QImage();
    QSignalSpy ready(shot.data(), &QQuickItemGrabResult::ready);
    // wait() reacts only to a signal still to come, so one that has already arrived is checked
    // first. After 5 seconds without it the caller gets a null image.
    if (ready.isEmpty() && !ready.wait(5000))
        return QImage();
    return shot->image();
}

} // namespace

// The help page and the directory dialog in the running backend, against the PLC
// simulator, under the offscreen software renderer.
class TestHelpDialogs : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    QString m_userManual;
    QString m_serviceManual;

private slots:
    void initTestCase()
    {
        // Set before the settings path is asked for, so the desktop's own configuration folder
        // stays out of the test.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestSupport::sandboxPath("/deskhome/config")));
        QDir().mkpath(QFileInfo(Config::VorlaSettings::filePath()).path());
        QFile settings(Config::VorlaSettings::filePath());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        // Written as plain text before the backend starts; the help test later reads this password
        // back through VorlaSettings.
        settings.write("[HelpViewer]\nPdfPassword=" + kPassword.toUtf8() + "\n");
        settings.close();
        m_userManual = Config::Constants::strHELP_MANUAL_DIR + "user/manual.pdf";
        m_serviceManual = Config::Constants::strHELP_MANUAL_DIR + "service/manual_encrypted.pdf";
        QVERIFY(copyFixture("manual.pdf", m_userManual));
        QVERIFY(copyFixture("manual_encrypted.pdf", m_serviceManual));

        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_fixture.start();
        QVERIFY(VorlaFixture::BackendFixture::mainWindow());
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void helpPageShowsTheManual()
    {
        CHelpViewer *viewer = CBackend::getHomeScreenObject()->getHelpViewer();
        viewer->setDefaultFile(m_userManual);
        auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(window);
        // The engine of the running window, so the page is created in the same QML environment as
        // the rest of the HMI.
        QQmlEngine *engine = qmlEngine(window);
        QQmlComponent component(engine, QUrl("qrc:/HelpViewer/HelpViewer.qml"));
        // The caller owns what create() returns. setParentItem() below sets just the visual
        // parent, so the unique_ptr removes the page again at the end of the test.
        std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(page, qPrintable(component.errorString()));
        page->setParentItem(window->contentItem());
        page->setSize(window->contentItem()->size());
        // Lifts the page above the home page's items, which share the same parent.
        page->setZ(10);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QCOMPARE(page->findChild<QObject *>("helpFileName")->property("text").toString(), QString("manual.pdf"));
        QCOMPARE(page->findChild<QObject *>("helpOutline")->property("count").toInt(), 2);
        auto *pdf = page->findChild<XpdfItem *>("helpPdf");
        QVERIFY(pdf);
        // The page is rendered in another thread, as checked below, so the result has to be
        // awaited before its number and image are read.
        QTRY_VERIFY(pdf->hasRenderedPage());
        QCOMPARE(pdf->renderedPage(), 1);
        QVERIFY(pdf->lastRenderThread() != QThread::currentThread());
        QVERIFY2(!TestSupport::isBlankImage(grab(pdf)), "the first page is not drawn");

        // The service manual, with the password of the settings store.
        viewer->setPdfFilePassword(Config::VorlaSettings::helpViewerPdfPassword());
        QVariant opened;
        // An untyped QML function takes and returns QVariant, so the argument types must match
        // that. If the call fails, opened stays invalid, toBool() gives false and the next line
        // reports it.
        QMetaObject::invokeMethod(page.get(), "openManual", Q_RETURN_ARG(QVariant, opened),
                                  Q_ARG(QVariant, m_serviceManual));
        QCOMPARE(opened.toBool(), true);
        QCOMPARE(page->findChild<QObject *>("helpFileName")->property("text").toString(),
                 QString("manual_encrypted.pdf"));
        // Read after the manual was opened, so the lines cover the use of the password too.
        for (const QString &line : VorlaFixture::BackendFixture::traceLines())
            QVERIFY2(!line.contains(kPassword), "the trace log holds the password");
    }

    void directoryDialogShowsItsRows()
    {
        const QString cfg = Config::Constants::strPARAM_CONFIG_DIR + "Cfg";
        QVERIFY(QDir().mkpath(cfg + "/x"));
        QVERIFY(QDir().mkpath(cfg + "/y"));
        // The exact list is compared below, so calls from start-up have to go first.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        COpenDirectoryScreen *dialog = CBackend::getHomeScreenObject()->getOpenDirectoryBackend();
        dialog->Intialize(cfg, "Cfg", "Cfg", false);
        CBackend::showOpenDirectoryDialog();
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls(), QStringList {"showOpenDirectoryScreen()"});

        QObject *window = VorlaFixture::BackendFixture::mainWindow();
        auto *page = window->findChild<QQuickItem *>("openDirectoryDialog");
        QVERIFY(page);
        QVERIFY(page->isVisible());
        QCOMPARE(page->findChild<QObject *>("openDirectoryHeader")->property("text").toString(), QString("Cfg"));
        // Three rows for the two folders x and y: the list has one row beyond the subfolders. The
        // empty folder x further down accordingly gives 1.
        QCOMPARE(page->findChild<QObject *>("listDirectories")->property("count").toInt(), 3);
        QVERIFY2(!TestSupport::isBlankImage(grab(page)), "the dialog is not drawn");

        // A folder that went missing: the error panel of the home page.
        dialog->navigate(cfg + "/gone");
        // The expected text goes through the same translation context as the dialog's, so the
        // check holds in whichever language is loaded.
        QCOMPARE(VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog"),
                 QStringList {QCoreApplication::translate("COpenDirectoryScreen", "DirNotFound")});
        auto *error = window->findChild<QQuickItem *>("errorMessageBox");
        QVERIFY(error);
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("messageDescription").toString(),
                 QCoreApplication::translate("COpenDirectoryScreen", "DirNotFound"));

        // The same one dialog is shown again after the next set-up.
        dialog->Intialize(cfg + "/x", "Cfg", "Cfg", false);
        CBackend::showOpenDirectoryDialog();
        // Exactly one dialog after the second showing, so page still points to the item on display
        // and the next two lines read its new content.
        QCOMPARE(window->findChildren<QQuickItem *>("openDirectoryDialog").size(), 1);
        QCOMPARE(page->findChild<QObject *>("listDirectories")->property("count").toInt(), 1);
        QCOMPARE(page->findChild<QObject *>("openDirectoryUp")->property("enabled").toBool(), true);
    }
};

PANEL_GUI_TEST_MAIN(TestHelpDialogs)
#include "tst_helpdialogs.moc"
