/*
 * Checks what the two file browser models show to the page: the rows below each root, the role
 * names and values, and the signals that announce the roots. initialize() sends a path and an
 * index for each side, and the tests use that index to read rows. Folders are loaded in the
 * background, so a spy on the source model is set up before loading starts, and the rows are read
 * only after the folder has been reported.
 */
#include "updater/Backend/tests/filebrowserfixture.h"

#include <QDateTime>
#include <QRegularExpression>

// The two sides of the file browser: roots, the exclusion of the updater's folder,
// hidden entries, the "." row standing for the root folder, and the roles.
class TestFileBrowserModels : public QObject
{
    Q_OBJECT

    // The rows under a filter index as "name|isDir".
    static QStringList rowNames(QAbstractItemModel *model, const QModelIndex &parent)
    {
        QStringList names;
        // Reads the file name role of the direct children only. The result is sorted, so callers
        // do not depend on the row order of the model.
        for (int row = 0; row < model->rowCount(parent); ++row)
            names << model->index(row, 0, parent).data(CFileSystemModel::FileNameRole).toString();
        names.sort();
        return names;
    }

private slots:
    void initTestCase() { MachineType::MachineTypes::registerTypes(); }

    void sdCardSideShowsTheHomeFolderWithoutUpdaterAndHiddenEntries()
    {
        FileBrowserFixture f;
        HomeFixture::putFile(f.homeDir() + "/Update/Pelmar", "bin");
        HomeFixture::putFile(f.homeDir() + "/Prog/Prog1.csv", "1;2");
        HomeFixture::putFile(f.homeDir() + "/.cache/x", "x");
        QAbstractItemModel *sd = f.browser->getSdCardFileSystemModel();
        // The spies must exist before initialize(), or a signal sent during the call would be
        // lost.
        QSignalSpy loaded(FileBrowserFixture::sourceOf(sd), &QFileSystemModel::directoryLoaded);
        QSignalSpy root(f.browser.get(), &CFileBrowserScreen::sdCardRootPathChanged);

        // False only means that there is no stick. The home side is set up and announced all the
        // same.
        QVERIFY(!f.browser->initialize());
        QCOMPARE(root.count(), 1);
        QCOMPARE(root.at(0).at(0).toString(), f.homeDir());
        // Indexes of a proxy live only until its next change; the views keep them
        // as persistent indexes.
        const QPersistentModelIndex rootIndex = root.at(0).at(1).value<QModelIndex>();
        QVERIFY(rootIndex.isValid());
        QVERIFY(waitForFolder(loaded, f.homeDir()));
        // Retried, because the rows may still change after the load signal. "Log" comes from the
        // fixture's home folder, while "Update" and ".cache" were created above and must not show.
        QTRY_COMPARE(rowNames(sd, rootIndex), (QStringList {".", "Log", "Prog"}));

        // The "." row stands for the home folder itself.
        QModelIndex dot;
        // Searched by name, since the position of the "." row is not promised.
        for (int row = 0; row < sd->rowCount(rootIndex); ++row) {
            if (sd->index(row, 0, rootIndex).data(CFileSystemModel::FileNameRole).toString() == ".")
                dot = sd->index(row, 0, rootIndex);
        }
        QCOMPARE(f.browser->getSelectedSdCardFile(dot), f.homeDir());
        QVERIFY(f.browser->isSdCardDirectory(dot));

        // A sub-folder lists its entries without its own "." row.
        const QPersistentModelIndex prog = f.browser->sdCardIndex(f.homeDir() + "/Prog");
        QVERIFY(prog.isValid());
        QVERIFY(f.browser->isSdCardDirectory(prog));
        // A file-system model reads a folder only on demand, so the sub-folder has to be requested
        // before its rows can be awaited.
        sd->fetchMore(prog);
        QVERIFY(waitForFolder(loaded, f.homeDir() + "/Prog"));
        QTRY_COMPARE(rowNames(sd, prog), QStringList {"Prog1.csv"});
        const QModelIndex file = f.browser->sdCardIndex(f.homeDir() + "/Prog/Prog1.csv");
        QCOMPARE(f.browser->getSelectedSdCardFile(file), f.homeDir() + "/Prog/Prog1.csv");
        QVERIFY(!f.browser->isSdCardDirectory(file));

        // The updater's folder has no index on this side.
        QVERIFY(!f.browser->sdCardIndex(f.homeDir() + "/Update").isValid());
        // An invalid index, as a view without a selection has, gives an empty path.
        QCOMPARE(f.browser->getSelectedSdCardFile(QModelIndex()), QString());
    }

    void rolesOfTheModel()
    {
        FileBrowserFixture f;
        HomeFixture::putFile(f.homeDir() + "/data.csv", "12345");
        QAbstractItemModel *sd = f.browser->getSdCardFileSystemModel();
        QSignalSpy loaded(FileBrowserFixture::sourceOf(sd), &QFileSystemModel::directoryLoaded);
        f.browser->initialize();
        QVERIFY(waitForFolder(loaded, f.homeDir()));

        const QHash<int, QByteArray> names = sd->roleNames();
        // A plain Qt model supplies the standard role names. Each must still be present, because
        // replacing them would break views that use the usual names.
        const QHash<int, QByteArray> defaults = QStringListModel().roleNames();
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
            QCOMPARE(names.value(it.key()), it.value());
        // Qt::UserRole is 256, so the three added roles are the first free numbers after it. The
        // size check below rules out further ones.
        QCOMPARE(names.value(257), QByteArray("fileName"));
        QCOMPARE(names.value(258), QByteArray("fileSize"));
        QCOMPARE(names.value(259), QByteArray("lastModified"));
        QCOMPARE(names.size(), defaults.size() + 3);

        QModelIndex index;
        // The index is looked up again on each retry, because the entry appears only once the
        // model has read the folder.
        QTRY_VERIFY((index = f.browser->sdCardIndex(f.homeDir() + "/data.csv")).isValid());
        QCOMPARE(index.data(257).toString(), QStringLiteral("data.csv"));
        // Column 1 of Qt's file-system model is the size as display text. The next check keeps two
        // empty texts from passing as equal.
        QCOMPARE(index.data(258).toString(), index.sibling(index.row(), 1).data().toString());
        QVERIFY(!index.data(258).toString().isEmpty());
        const QString modified = index.data(259).toString();
        QVERIFY2(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$").match(modified).hasMatch(),
                 qPrintable(modified));
        QCOMPARE(modified, QFileInfo(f.homeDir() + "/data.csv").lastModified().toString("dd.MM.yyyy hh:mm:ss"));
    }

    void initializeAndFinalizeWithAndWithoutStick()
    {
        FileBrowserFixture f;
        QSignalSpy usbRoot(f.browser.get(), &CFileBrowserScreen::usbRootPathChanged);

        QVERIFY(!f.browser->initialize());
        // The stick side is announced even without a stick, with an empty path and an invalid
        // index, so the page can clear its view. No mount is tried.
        QCOMPARE(usbRoot.count(), 1);
        QCOMPARE(usbRoot.at(0).at(0).toString(), QString());
        QVERIFY(!usbRoot.at(0).at(1).value<QModelIndex>().isValid());
        QVERIFY(f.usb->calls.isEmpty());

        f.insertStick();
        HomeFixture::putFile(f.stickDir() + "/backup.zip", "zip");
        QAbstractItemModel *stick = f.browser->getusbFileSystemModel();
        QSignalSpy loaded(FileBrowserFixture::sourceOf(stick), &QFileSystemModel::directoryLoaded);
        QSignalSpy sdRoot(f.browser.get(), &CFileBrowserScreen::sdCardRootPathChanged);
        QVERIFY(f.browser->initialize());
        QCOMPARE(f.usb->calls, QStringList {"mount /dev/sda1"});
        QCOMPARE(sdRoot.count(), 1);
        QVERIFY(sdRoot.at(0).at(1).value<QModelIndex>().isValid());
        // 2, because this spy has been counting since the first initialize(); the one for the home
        // side was created later and has seen one signal.
        QCOMPARE(usbRoot.count(), 2);
        // The announced path ends with a slash, while the model's own root path below has none.
        QCOMPARE(usbRoot.at(1).at(0).toString(), f.stickDir() + "/");
        const QPersistentModelIndex rootIndex = usbRoot.at(1).at(1).value<QModelIndex>();
        QVERIFY(rootIndex.isValid());
        QCOMPARE(rootIndex.model(), stick);
        QCOMPARE(FileBrowserFixture::sourceOf(stick)->rootPath(), f.stickDir());
        QVERIFY(waitForFolder(loaded, f.stickDir()));
        QTRY_COMPARE(rowNames(stick, rootIndex), (QStringList {".", "backup.zip"}));

        f.browser->finalize();
        // finalize() releases the stick that initialize() mounted, so the calls come in pairs.
        QCOMPARE(f.usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));

        // A stick that cannot be mounted counts as none.
        f.usb->mountResult = false;
        QVERIFY(!f.browser->initialize());
        QCOMPARE(usbRoot.last().at(0).toString(), QString());
    }
};

// The file-system model takes its icons from the widgets application, as the program does.
PANEL_TEST_MAIN_IMPL(QApplication, TestFileBrowserModels)
#include "tst_filebrowsermodels.moc"
