/*
 * Checks the file browser's QML at three levels: single pages loaded from the resources, the
 * browser page shown with files on both sides, and the complete program, where the Explorer button
 * leads to the browser. The fixture made in init() owns the backend that the pages see as
 * fileBrowserScreenBackend, and its fake stick manager records the mount and unmount calls that
 * the tests compare. The pages hold a plain pointer to that backend, so the fixture has to outlive
 * the loader or view using it. The explorer test gives up the fixture and works with a CBackend of
 * its own.
 */
#include "testing/support/qmlloadcheck.h"
#include "testing/support/reviewshot.h"
#include "updater/Backend/cbackend.h"
#include "updater/Backend/tests/filebrowserfixture.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickView>

// The file browser's pages load without QML warnings, also while the browser shows
// both sides; on request a screenshot of it is saved for review.
class TestFileBrowserPageLoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<FileBrowserFixture> f;

    // Built anew for each load, because the pointer belongs to the current fixture and init()
    // replaces that before the next test.
    TestSupport::QmlLoadOptions options() const
    {
        TestSupport::QmlLoadOptions o;
        o.contextProperties.insert("fileBrowserScreenBackend", QVariant::fromValue<QObject *>(f->browser.get()));
        o.settleMs = 300;
        return o;
    }

    void fillBothSides()
    {
        HomeFixture::putFile(f->homeDir() + "/Update/Pelmar", "bin");
        HomeFixture::putFile(f->homeDir() + "/Prog/Prog1.csv", "1;2;3");
        HomeFixture::putFile(f->homeDir() + "/Configuration.ini", "LastLanguageCode=en_GB\n");
        HomeFixture::putFile(f->stickDir() + "/Backup/MachineBackup_4711.zip", QByteArray(20000, 'z'));
        HomeFixture::putFile(f->stickDir() + "/readme.txt", "stick");
    }

private slots:
    void initTestCase()
    {
        MachineType::MachineTypes::registerTypes();
        // Registered as uncreatable, so QML can name the type and use its enums while the
        // instances come from C++.
        qmlRegisterUncreatableType<QFileSystemModel>("fileBrowserControl", 1, 0, "FileSystemModel",
                                                     QStringLiteral("Cannot create a FileSystemModel instance"));
    }
    // A failed login here makes Qt Test skip the test function, so no page is judged without a
    // logged-in user.
    void init()
    {
        f = std::make_unique<FileBrowserFixture>();
        f->insertStick();
        QVERIFY(f->login());
    }
    void cleanup() { f.reset(); }

    void pageLoads_data()
    {
        // The path is both the data and the row name, so a failure names the page directly.
        QTest::addColumn<QString>("page");
        for (const char *page : {"qrc:/Forms/Dialogs/File/FileBrowser.qml", "qrc:/Forms/Dialogs/File/RenameFile.qml",
                                 "qrc:/Forms/Dialogs/File/CreateSubDirectory.qml"})
            QTest::newRow(page) << QString(page);
    }
    void pageLoads()
    {
        QFETCH(QString, page);
        const QStringList problems = TestSupport::qmlLoadProblems(QUrl(page), options());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void browserShownWithBothSides_data()
    {
        QTest::addColumn<bool>("stick");
        QTest::newRow("with stick") << true;
        QTest::newRow("without stick") << false;
    }
    void browserShownWithBothSides()
    {
        QFETCH(bool, stick);
        fillBothSides();
        // The fake's answer to a mount. Both rows expect the same two calls, so a refused mount is
        // still followed by an unmount.
        f->usb->mountResult = stick;
        // Showing, renameSelected(false) and hiding run in one completion handler, so both stick
        // calls are made while the component is being loaded.
        const QByteArray qml = "import QtQuick 2.15\n"
                               "import \"qrc:/Forms/Dialogs/File\"\n"
                               "FileBrowser { width: 1280; height: 800; visible: false\n"
                               "  Component.onCompleted: { visible = true; renameSelected(false); visible = false }\n"
                               "}\n";
        const QStringList problems =
            TestSupport::qmlLoadProblemsFromText(qml, QUrl("qrc:/Forms/Dialogs/File/test.qml"), options());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // Mounted when shown, unmounted when hidden, and not before.
        QCOMPARE(f->usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));
    }

    // The program's home page opens the browser from the assembly tab's Explorer
    // button and closes it with the browser's exit button.
    void explorerButtonOpensTheBrowser()
    {
        // The program builds its own home screen, so the fixture goes first; cleanup() later
        // resets an empty pointer, which does nothing.
        f.reset();
        HomeFixture::resetPanel();
        FakeUsbManagement *usb = nullptr;
        CHomeScreen::setUsbManagementFactory([&usb](QObject *parent) { return usb = new FakeUsbManagement(parent); });
        CBackend backend("Update_Vorla");
        // The factory writes to a local variable, so it is taken out as soon as the backend has
        // used it; a screen made later must not call it.
        CHomeScreen::setUsbManagementFactory({});
        QVERIFY(usb);
        usb->addStick("STICK", "/dev/sda1", FileBrowserFixture::stickDir() + "/");
        QObject *root = CBackendBase::m_rootObject;
        QVERIFY(root);
        QObject *explorer = root->findChild<QObject *>("explorerButton");
        auto *browser = root->findChild<QQuickItem *>("fileBrowser");
        QVERIFY(explorer && browser);
        QVERIFY(!browser->isVisible());
        QVERIFY(usb->calls.isEmpty());

        // Emits the button's signal directly, so the test depends on neither the button's position
        // nor a shown window.
        QVERIFY(QMetaObject::invokeMethod(explorer, "clicked"));
        QVERIFY(browser->isVisible());
        QCOMPARE(usb->calls, QStringList {"mount /dev/sda1"});

        QVERIFY(QMetaObject::invokeMethod(browser, "exitRequested"));
        QVERIFY(!browser->isVisible());
        QCOMPARE(usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));
    }

    // The review screenshot: the browser with both sides filled.
    void screenshot()
    {
        fillBothSides();
        QQuickView view;
        view.rootContext()->setContextProperty("fileBrowserScreenBackend", f->browser.get());
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1280, 800);
        view.setSource(QUrl("qrc:/Forms/Dialogs/File/FileBrowser.qml"));
        QVERIFY2(view.status() == QQuickView::Ready,
                 qPrintable(view.errors().isEmpty() ? "" : view.errors().first().toString()));
        // Hidden until both spies exist: showing the page starts the reading, and a
        // directoryLoaded emitted earlier would be missed.
        view.rootObject()->setVisible(false);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy sdLoaded(FileBrowserFixture::sourceOf(f->browser->getSdCardFileSystemModel()),
                            &QFileSystemModel::directoryLoaded);
        QSignalSpy usbLoaded(FileBrowserFixture::sourceOf(f->browser->getusbFileSystemModel()),
                             &QFileSystemModel::directoryLoaded);
        view.rootObject()->setVisible(true);
        QVERIFY(waitForFolder(sdLoaded, f->homeDir()));
        QVERIFY(waitForFolder(usbLoaded, f->stickDir()));
        QTest::qWait(300); // the views sort and lay out the rows first
        // Untyped QML parameters are passed as QVariant, so both arguments are wrapped. The first
        // one picks the side: false for the home folder, true for the stick.
        QMetaObject::invokeMethod(
            view.rootObject(), "selectIndex", Q_ARG(QVariant, false),
            Q_ARG(QVariant, QVariant::fromValue(f->browser->sdCardIndex(f->homeDir() + "/Prog"))));
        QMetaObject::invokeMethod(
            view.rootObject(), "selectIndex", Q_ARG(QVariant, true),
            Q_ARG(QVariant, QVariant::fromValue(f->browser->usbIndex(f->stickDir() + "/Backup"))));
        QTest::qWait(300);
        PANEL_REVIEW_SCREENSHOT(view.rootObject(), "file-browser");
    }
};

// The file-system model takes its icons from the widgets application, as the program does.
PANEL_TEST_MAIN_IMPL(QApplication, TestFileBrowserPageLoad)
#include "tst_filebrowserpageload.moc"
