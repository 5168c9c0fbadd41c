#include "testing/support/quickitems.h"
#include "updater/Backend/tests/filebrowserfixture.h"

#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickView>

namespace {

// The shown item below root whose text is exactly text.
QQuickItem *shownText(QQuickItem *root, const QString &text)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->property("text").toString() == text && root->width() > 0 && root->height() > 0)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = shownText(child, text))
            return found;
    }
    return nullptr;
}

} // namespace

// The stick's side of the file browser as the operator sees it, in its own window:
// rows touched through the window, the picture of the rows read back.
class TestFileBrowserStick : public QObject
{
    Q_OBJECT

    std::unique_ptr<FileBrowserFixture> f;
    std::unique_ptr<QQuickView> view;

    QQuickItem *item(const QString &name) const { return TestSupport::findItem(view->rootObject(), name); }
    QQuickItem *usbTree() const { return item(QStringLiteral("usbTree")); }

    // The browser shown with the stick's files read.
    void showBrowser()
    {
        view = std::make_unique<QQuickView>();
        view->rootContext()->setContextProperty("fileBrowserScreenBackend", f->browser.get());
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(1280, 800);
        view->setSource(QUrl("qrc:/Forms/Dialogs/File/FileBrowser.qml"));
        QVERIFY2(view->status() == QQuickView::Ready,
                 qPrintable(view->errors().isEmpty() ? "" : view->errors().first().toString()));
        view->rootObject()->setVisible(false);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QSignalSpy usbLoaded(FileBrowserFixture::sourceOf(f->browser->getusbFileSystemModel()),
                             &QFileSystemModel::directoryLoaded);
        view->rootObject()->setVisible(true);
        QVERIFY(waitForFolder(usbLoaded, f->stickDir()));
        TestSupport::settle(300);
    }

private slots:
    void initTestCase()
    {
        MachineType::MachineTypes::registerTypes();
        qmlRegisterUncreatableType<QFileSystemModel>("fileBrowserControl", 1, 0, "FileSystemModel",
                                                     QStringLiteral("Cannot create a FileSystemModel instance"));
    }
    void init()
    {
        f = std::make_unique<FileBrowserFixture>();
        f->insertStick();
        QVERIFY(f->login());
    }
    void cleanup()
    {
        view.reset();
        f.reset();
    }

    // Two backups of one machine made the same day differ only at the end of their
    // names: the rows show them differently.
    void backupsOfOneDayReadDifferently()
    {
        const QStringList names {QStringLiteral("MachineBackup_100_01_001_01_2026_12_28_101500_Vorla.bin"),
                                 QStringLiteral("MachineBackup_100_01_001_01_2026_12_28_103000_Vorla.bin")};
        for (const QString &name : names)
            HomeFixture::putFile(f->stickDir() + "/" + name, QByteArray(100, 'b'));
        showBrowser();
        QList<QImage> rows;
        for (const QString &name : names) {
            QQuickItem *cell = nullptr;
            QTRY_VERIFY2((cell = shownText(usbTree(), name)), qPrintable(name));
            QVERIFY(cell->width() > 50);
            const QSharedPointer<QQuickItemGrabResult> shot = cell->grabToImage();
            QVERIFY(shot);
            QSignalSpy ready(shot.data(), &QQuickItemGrabResult::ready);
            QVERIFY(!ready.isEmpty() || ready.wait(5000));
            QVERIFY(!shot->image().isNull());
            rows << shot->image();
        }
        QCOMPARE(rows.at(0).size(), rows.at(1).size());
        QVERIFY2(rows.at(0) != rows.at(1), "both backups show the same name");
    }

    // The stick pulled out while the browser shows it: its side empties, the selection
    // on it goes, and no copy onto or from it can be started.
    void removedStickLeavesItsSideEmpty()
    {
        HomeFixture::putFile(f->stickDir() + "/readme.txt", "stick");
        HomeFixture::putFile(f->homeDir() + "/Prog/Prog1.csv", "1;2;3");
        showBrowser();
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = shownText(usbTree(), QStringLiteral("readme.txt"))));
        QVERIFY(TestSupport::clickCentre(row));
        QTRY_VERIFY(item(QStringLiteral("usbFooter"))->property("text").toString().endsWith("readme.txt"));

        f->usb->removeStick(QStringLiteral("STICK"));
        QTRY_VERIFY(!shownText(usbTree(), QStringLiteral("readme.txt")));
        QCOMPARE(item(QStringLiteral("usbFooter"))->property("text").toString(), QString());
        QVERIFY(!item(QStringLiteral("copyToUsbButton"))->isEnabled());
        QVERIFY(!item(QStringLiteral("copyToDeviceButton"))->isEnabled());
        // The stick's old paths are no longer acted upon.
        QVERIFY(!f->browser->deleteFile(f->stickDir() + "/readme.txt"));
        QVERIFY(QFileInfo::exists(f->stickDir() + "/readme.txt"));
    }
};

PANEL_TEST_MAIN_IMPL(QApplication, TestFileBrowserStick)
#include "tst_filebrowserstick.moc"
