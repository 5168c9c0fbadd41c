/*
 * Tests the folder chooser and the file-open dialog, first through their C++ handlers and then
 * through their QML pages. Both dialogs publish their display state in a property map, and the
 * tests compare its keys together with the row objects of the current listing. The folder tests
 * each build a tree of their own in the sandbox, while the file-open tests share the help folder
 * filled once in initTestCase. The page tests load the real QML form on a live dialog object and
 * click its buttons, so they also cover the bindings between form and map.
 */
#include "hmi/shell/base/constants.h"
#include "hmi/users/fileopen.h"
#include "hmi/users/opendirectoryscreen.h"
#include "hmi/users/tests/pagewindow.h"
#include "testing/support/recordingmainwindow.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace {

// Builds folders and small files below root. A failing QVERIFY marks the test as failed but
// returns from this helper alone, so the calling test carries on with an incomplete tree.
void makeTree(const QString &root, const QStringList &dirs, const QStringList &files = {})
{
    for (const QString &dir : dirs)
        QVERIFY(QDir().mkpath(root + QLatin1Char('/') + dir));
    for (const QString &file : files) {
        QFile f(root + QLatin1Char('/') + file);
        // QFile::open creates no folders, so the parent is made first. This lets a caller name
        // "user/sub/c.pdf" without listing each folder on the way.
        QVERIFY(QDir().mkpath(QFileInfo(f.fileName()).path()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
}

// Reads the displayed names through the property system, as QML does. The order of the rows is
// kept, so a comparison with the result also checks the sorting.
QStringList rowNames(const COpenDirectoryScreen &dialog)
{
    QStringList names;
    for (QObject *row : dialog.getProgramDirectoriesList())
        names << row->property("directoryName").toString();
    return names;
}

QStringList entryNames(const HMI_Dialogs_IO::CFileOpen &dialog)
{
    QStringList names;
    for (QObject *entry : dialog.getFilesList())
        names << entry->property("fileName").toString();
    return names;
}

// Copies keys and values, since the map is a live QObject: a kept pointer would show the later
// state and could not reveal a change. QVariantMap sorts by key, so the order of insertion has no
// influence on a comparison.
QVariantMap snapshot(QQmlPropertyMap *map)
{
    QVariantMap values;
    for (const QString &key : map->keys())
        values.insert(key, map->value(key));
    return values;
}

// Selects a row as the page does: the index into the map, then the handler.
void selectDirectory(COpenDirectoryScreen &dialog, int row)
{
    dialog.controlPropertyData()->insert(QStringLiteral("m_listDirectories.SelectedIndex"), row);
    // insert() from C++ emits no valueChanged, so the handler has to be called by hand. The index
    // goes in first so that the handler finds map and argument in agreement.
    dialog.m_listDirectories_SelectedIndexChanged(row);
}

void selectFile(HMI_Dialogs_IO::CFileOpen &dialog, int row)
{
    dialog.controlPropertyData()->insert(QStringLiteral("m_listFiles.SelectedIndex"), row);
    dialog.m_listFiles_SelectedIndexChanged(row);
}

} // namespace

// Qt Test runs the private slots in the order of declaration, with initTestCase ahead of them.
// Each test creates its own dialog, so no selection or current folder is carried from one to the
// next; the help folder on disk is the shared part and is not changed after the setup.
class TestFileDialogs : public QObject
{
    Q_OBJECT

    QString helpDir;

private slots:
    void initTestCase()
    {
        helpDir = Config::Constants::strHELP_MANUAL_DIR;
        // Guards the writes below: if the constant pointed outside the sandbox, makeTree would put
        // files into a real help folder. A failure here makes Qt Test skip all test functions.
        QVERIFY(helpDir.startsWith(TestSupport::sandboxRoot()));
        // The names are chosen for the listing rules: "b.PDF" for a suffix in capitals,
        // "notes.txt" for a file that must be left out, "sub" for a folder among files, and
        // "service" for a folder outside the default top level.
        makeTree(helpDir, {"user/sub", "service"},
                 {"user/A.pdf", "user/b.PDF", "user/notes.txt", "user/sub/c.pdf", "service/S.pdf"});
    }

    // ---- directory dialog ----

    void displayedForm_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("shownWithFlag");
        // The short form starts at the component "sda1". Without the flag that name stays, giving
        // "sda1/data/sub"; with the flag it is cut as well, leaving "/data/sub" with its leading
        // slash.
        QTest::newRow("below") << "/tmp/x/sda1/data/sub"
                               << "sda1/data/sub"
                               << "/data/sub";
        QTest::newRow("itself") << "/tmp/x/sda1"
                                << "sda1"
                                << "";
        // ".." is kept as text and not resolved; otherwise the parent row would show the name of
        // another folder.
        QTest::newRow("parent row") << "/tmp/x/sda1/.."
                                    << "sda1/.."
                                    << "/..";
        // A path without the root component gives an empty text in both forms, not the full path.
        QTest::newRow("elsewhere") << "/tmp/x/sdb1/data"
                                   << ""
                                   << "";
        // "sda10" contains "sda1" as a part of its name, so a plain text search would match here.
        // The root has to match a whole path component.
        QTest::newRow("name inside a component") << "/tmp/x/sda10/data"
                                                 << ""
                                                 << "";
    }
    // Runs once for each row of displayedForm_data. The function under test is static and works on
    // the text alone, so none of these paths has to exist.
    void displayedForm()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QFETCH(QString, shownWithFlag);
        QCOMPARE(CListOpenDirectoryViewData::hidePartOfDirectory("sda1", path, false), shown);
        QCOMPARE(CListOpenDirectoryViewData::hidePartOfDirectory("sda1", path, true), shownWithFlag);
    }

    // Covers the start with the flag set, where the root name is kept out of the title and the
    // rows. The stick is a plain sandbox folder named like a device.
    void stickWithHiddenRoot()
    {
        const QString stick = TestSupport::sandboxPath("/tmp/x/sda1");
        // ".hidden" must not appear in the rows. "data" before "Logs" shows that sorting ignores
        // case, as by character code the capital L would come first.
        makeTree(stick, {"data", "Logs", ".hidden"});
        RecordingMainWindow host;
        COpenDirectoryScreen dialog(host);
        QQmlPropertyMap *map = dialog.controlPropertyData();
        dialog.Intialize(stick, "sda1", "sda1", true);
        QCOMPARE(map->value("m_listDirectories.headerTitle").toString(), QString());
        QCOMPARE(rowNames(dialog), (QStringList {"/..", "/data", "/Logs"}));
        QCOMPARE(map->value("m_ibUp.Enabled").toBool(), false);
        // Right after Intialize this key is true although no row is selected. The handler called
        // with -1 switches it off, see failuresChangeNothing.
        QCOMPARE(map->value("m_ibNavigate.Enabled").toBool(), true);
        QCOMPARE(map->value("m_listDirectories.SelectedIndex").toInt(), -1);
        selectDirectory(dialog, 1);
        // The label carries the shortened text, while getSelectedDirectory returns the full path.
        // Code that goes on to use the folder needs the latter.
        QCOMPARE(map->value("m_labelCurrFile.Text").toString(), QString("/data"));
        QCOMPARE(dialog.getSelectedDirectory(), stick + "/data");
        // Opening ".." while going up is disabled does nothing.
        dialog.m_listDirectories_DoubleClick(0);
        QCOMPARE(rowNames(dialog), (QStringList {"/..", "/data", "/Logs"}));
        QVERIFY(host.errors.isEmpty());
    }

    // Covers the start with the flag cleared, where the root name leads the title and each row,
    // and walks down and up again by double click and by button.
    void parameterFolderWithoutFlag()
    {
        const QString cfg = TestSupport::sandboxPath("/a/b/Cfg");
        makeTree(cfg, {"x"});
        RecordingMainWindow host;
        COpenDirectoryScreen dialog(host);
        QQmlPropertyMap *map = dialog.controlPropertyData();
        QSignalSpy accepted(&dialog, &COpenDirectoryScreen::accepted);
        QSignalSpy rejected(&dialog, &COpenDirectoryScreen::rejected);

        // The slash at the end of the start path must not survive: getSelectedDirectory is
        // compared with cfg without it below. With no row selected, that call returns the current
        // folder.
        dialog.Intialize(cfg + "/", "Cfg", "Cfg", false);
        QCOMPARE(map->value("m_listDirectories.headerTitle").toString(), QString("Cfg"));
        QCOMPARE(rowNames(dialog), (QStringList {"Cfg/..", "Cfg/x"}));
        QCOMPARE(map->value("m_ibUp.Enabled").toBool(), false);
        QCOMPARE(dialog.getSelectedDirectory(), cfg);

        // Opening "Cfg/x": a folder without subfolders lists only "..".
        dialog.m_listDirectories_DoubleClick(1);
        QCOMPARE(map->value("m_listDirectories.headerTitle").toString(), QString("Cfg/x"));
        QCOMPARE(rowNames(dialog), QStringList {"Cfg/x/.."});
        QCOMPARE(map->value("m_ibUp.Enabled").toBool(), true);
        QCOMPARE(dialog.currentDirectory(), cfg + "/x");
        // Selecting ".." stands for the current folder, not for its parent: in "Cfg/x" the result
        // is cfg + "/x". Going up takes a double click or a button.
        selectDirectory(dialog, 0);
        QCOMPARE(dialog.getSelectedDirectory(), cfg + "/x");

        // ".." goes back up to the root, where going up stops.
        dialog.m_listDirectories_DoubleClick(0);
        QCOMPARE(rowNames(dialog), (QStringList {"Cfg/..", "Cfg/x"}));
        QCOMPARE(map->value("m_ibUp.Enabled").toBool(), false);

        // The navigate button opens the selected row; nothing selected opens nothing.
        map->insert("m_listDirectories.SelectedIndex", -1);
        dialog.m_ibNavigate_Click();
        QCOMPARE(rowNames(dialog), (QStringList {"Cfg/..", "Cfg/x"}));
        selectDirectory(dialog, 1);
        dialog.m_ibNavigate_Click();
        QCOMPARE(rowNames(dialog), QStringList {"Cfg/x/.."});
        dialog.m_ibUp_Click();
        QCOMPARE(rowNames(dialog), (QStringList {"Cfg/..", "Cfg/x"}));

        // OK followed by close gives one accepted and one rejected. A listener therefore can't
        // read rejected as a cancel without checking whether accepted came before.
        dialog.m_ibOk_Click();
        dialog.close();
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(rejected.count(), 1);
        QVERIFY(host.errors.isEmpty());
    }

    // Takes the rows and map keys of a good start as a baseline and compares them after each kind
    // of bad input, so a key changed halfway through a failed step would be noticed.
    void failuresChangeNothing()
    {
        const QString cfg = TestSupport::sandboxPath("/c/Cfg");
        makeTree(cfg, {"x", "y"});
        RecordingMainWindow host;
        COpenDirectoryScreen dialog(host);
        QQmlPropertyMap *map = dialog.controlPropertyData();
        dialog.Intialize(cfg, "Cfg", "Cfg", false);
        const QStringList rows = rowNames(dialog);
        const QVariantMap keys = snapshot(map);

        // A start path that does not exist changes no key and keeps the rows.
        dialog.Intialize(TestSupport::sandboxPath("/c/missing"), "missing", "missing", false);
        QCOMPARE(snapshot(map), keys);
        QCOMPARE(rowNames(dialog), rows);

        // A missing target shows "DirNotFound" and keeps the listing.
        dialog.Intialize(cfg, "Cfg", "Cfg", false);
        // The second Intialize above returns to cfg, so the baseline still applies when the
        // navigation to the missing folder fails.
        dialog.navigate(cfg + "/gone");
        // The list must hold exactly this one entry, which also shows that the failed Intialize
        // before it reported nothing to the host. The expected text goes through translate() so
        // that it matches with a translation installed too.
        QCOMPARE(host.errors, QStringList {QCoreApplication::translate("COpenDirectoryScreen", "DirNotFound")});
        QCOMPARE(rowNames(dialog), rows);
        QCOMPARE(snapshot(map), keys);

        // Rows outside the list do nothing.
        dialog.m_listDirectories_SelectedIndexChanged(7);
        // The list holds "..", "x" and "y", so the valid rows are 0 to 2. Both 7 and -1 have to be
        // caught before the list is accessed.
        dialog.m_listDirectories_DoubleClick(7);
        dialog.m_listDirectories_DoubleClick(-1);
        QCOMPARE(snapshot(map), keys);
        QCOMPARE(rowNames(dialog), rows);

        // No selection: the navigate button is off and the current folder shown.
        dialog.m_listDirectories_SelectedIndexChanged(-1);
        QCOMPARE(map->value("m_ibNavigate.Enabled").toBool(), false);
        // This label holds the full path, unlike the row names, which start at "Cfg".
        QCOMPARE(map->value("m_labelCurrDir.Text").toString(), cfg);
        // GetDirectoryRoot gives an empty text for this existing folder as well as for the missing
        // one.
        QCOMPARE(COpenDirectoryScreen::GetDirectoryRoot(cfg), QString());
        QCOMPARE(COpenDirectoryScreen::GetDirectoryRoot(cfg + "/gone"), QString());
    }

    // Drives the same dialog through its QML form and checks what the user sees against the map.
    void directoryPage()
    {
        const QString cfg = TestSupport::sandboxPath("/p/Cfg");
        makeTree(cfg, {"first", "second"});
        RecordingMainWindow host;
        COpenDirectoryScreen dialog(host);
        dialog.Intialize(cfg, "Cfg", "Cfg", false);
        // The window is declared after the dialog and so is destroyed before it. In the opposite
        // order the page would outlive the backend and the map it is bound to.
        PageWindow window(
            {{"openDirectoryScreenBackend", QVariant::fromValue<QObject *>(&dialog)},
             {"openDirectoryScreenControlData", QVariant::fromValue<QObject *>(dialog.controlPropertyData())}});
        // load returns a description of the problem, and an empty text means that the page is up.
        // QVERIFY2 prints it, so an error in the QML can be read in the test output.
        const QString problem = window.load(QUrl("qrc:/Forms/Dialogs/File/OpenDirectory.qml"));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        window.call("show");
        QVERIFY(window.page->isVisible());
        QCOMPARE(window.find<QObject>("openDirectoryTitle")->property("text").toString(), QString("Select Directory"));
        QCOMPARE(window.find<QObject>("openDirectoryHeader")->property("text").toString(), QString("Cfg"));
        QObject *list = window.find<QObject>("listDirectories");
        // Three rows: "..", "first" and "second". Row 2, selected below, is therefore "second".
        QCOMPARE(list->property("count").toInt(), 3);
        QCOMPARE(list->property("currentIndex").toInt(), -1);
        QCOMPARE(window.find<QObject>("openDirectoryUp")->property("enabled").toBool(), false);
        QCOMPARE(window.find<QObject>("openDirectoryOpen")->property("enabled").toBool(), false);

        window.call("selectRow", 2);
        // Here the page itself has to write the index into the map; selectDirectory does this by
        // hand for the tests without a page.
        QCOMPARE(dialog.controlPropertyData()->value("m_listDirectories.SelectedIndex").toInt(), 2);
        QCOMPARE(window.find<QObject>("openDirectoryCurrentFile")->property("text").toString(), QString("Cfg/second"));
        QCOMPARE(window.find<QObject>("openDirectoryOpen")->property("enabled").toBool(), true);
        PANEL_REVIEW_SCREENSHOT(window.page.get(), "OpenDirectory");

        window.click(window.find<QQuickItem>("openDirectoryOpen"));
        QCOMPARE(window.find<QObject>("openDirectoryHeader")->property("text").toString(), QString("Cfg/second"));
        // "second" has no subfolders, so ".." is the one row left.
        QCOMPARE(list->property("count").toInt(), 1);
        QCOMPARE(window.find<QObject>("openDirectoryUp")->property("enabled").toBool(), true);
        window.click(window.find<QQuickItem>("openDirectoryUp"));
        QCOMPARE(list->property("count").toInt(), 3);
        QCOMPARE(window.find<QObject>("openDirectoryUp")->property("enabled").toBool(), false);

        // OK: accepted, then rejected; cancel: rejected only.
        QStringList order;
        // Both signals write into one list because their order matters. Two separate spies would
        // give the counts but not show which signal came first.
        connect(&dialog, &COpenDirectoryScreen::accepted, this, [&order]() { order << "accepted"; });
        connect(&dialog, &COpenDirectoryScreen::rejected, this, [&order]() { order << "rejected"; });
        window.click(window.find<QQuickItem>("openDirectoryOk"));
        QCOMPARE(order, (QStringList {"accepted", "rejected"}));
        QVERIFY(!window.page->isVisible());
        order.clear();
        // The page hides itself when it is closed, so it has to be shown again before the next
        // button can be clicked.
        window.call("show");
        window.click(window.find<QQuickItem>("openDirectoryCancel"));
        QCOMPARE(order, QStringList {"rejected"});
        QVERIFY(!window.page->isVisible());
        order.clear();
        window.call("show");
        // The close button has to behave like cancel and must not emit accepted.
        window.click(window.find<QQuickItem>("openDirectoryClose"));
        QCOMPARE(order, QStringList {"rejected"});
    }

    // ---- file-open dialog ----

    void fileListingAndNavigation()
    {
        // The constructor already fills the list, as no refresh is called here. The default top
        // level is "user/", folders come before files, and "notes.txt" is missing from the
        // entries.
        HMI_Dialogs_IO::CFileOpen dialog(nullptr);
        QQmlPropertyMap *map = dialog.controlPropertyData();
        QCOMPARE(dialog.getAllowedTopLevelPath(), helpDir + "user/");
        QCOMPARE(entryNames(dialog), (QStringList {"sub", "A.pdf", "b.PDF"}));
        QCOMPARE(dialog.getFilesList().first()->property("isDir").toBool(), true);
        QCOMPARE(dialog.getFilesList().last()->property("isDir").toBool(), false);
        QCOMPARE(map->value("m_ibUp.Enabled").toBool(), false);
        QCOMPARE(map->value("m_listFiles.SelectedIndex").toInt(), -1);
        QCOMPARE(dialog.isValidFile(), false);

        // Going up at the top changes nothing.
        dialog.m_ibUp_Click();
        QCOMPARE(dialog.getCurrentDirectory(), helpDir + "user/");
        QCOMPARE(entryNames(dialog), (QStringList {"sub", "A.pdf", "b.PDF"}));

        selectFile(dialog, 0);
        QCOMPARE(map->value("m_ibNavigate.Enabled").toBool(), true);
        QCOMPARE(dialog.isValidFile(), false);
        // With a folder selected the label shows the current folder, not the selected one, and the
        // selection does not count as a valid file.
        QCOMPARE(map->value("m_labelCurrFile.Text").toString(), helpDir + "user/");
        dialog.m_ibNavigate_Click();
        // There is no ".." row here, unlike in the folder chooser, so the way back leads through
        // m_ibUp_Click.
        QCOMPARE(entryNames(dialog), QStringList {"c.pdf"});
        QCOMPARE(map->value("m_ibUp.Enabled").toBool(), true);
        dialog.m_ibUp_Click();
        QCOMPARE(entryNames(dialog), (QStringList {"sub", "A.pdf", "b.PDF"}));
        QCOMPARE(map->value("m_ibUp.Enabled").toBool(), false);
        dialog.m_ibUp_Click();
        QCOMPARE(entryNames(dialog), (QStringList {"sub", "A.pdf", "b.PDF"}));

        // Service staff see both folders.
        dialog.setAllowedTopLevelPath(helpDir);
        QCOMPARE(entryNames(dialog), (QStringList {"sub", "A.pdf", "b.PDF"}));
        // Setting the top level leaves the old listing in place until this refresh, which then
        // moves to the new top. That is why going up is disabled again afterwards.
        dialog.refreshFileList();
        QCOMPARE(entryNames(dialog), (QStringList {"service", "user"}));
        QCOMPARE(map->value("m_ibUp.Enabled").toBool(), false);
    }

    // The rows are "sub" (0), "A.pdf" (1) and "b.PDF" (2), so index 3 is the first one past the
    // end.
    void fileSelection()
    {
        HMI_Dialogs_IO::CFileOpen dialog(nullptr);
        QQmlPropertyMap *map = dialog.controlPropertyData();
        QSignalSpy validChanged(&dialog, &HMI_Dialogs_IO::CFileOpen::validFileSelectionChanged);

        selectFile(dialog, 2);
        QCOMPARE(dialog.isValidFile(), true);
        QCOMPARE(map->value("m_labelCurrFile.Text").toString(), helpDir + "user/b.PDF");
        QCOMPARE(map->value("m_ibNavigate.Enabled").toBool(), false);

        // An index outside the list clears the flag only.
        selectFile(dialog, 3);
        QCOMPARE(dialog.isValidFile(), false);
        QCOMPARE(map->value("m_labelCurrFile.Text").toString(), helpDir + "user/b.PDF");

        // -1 means no selection and clears the label too, while index 3 above left the old file
        // name in it.
        selectFile(dialog, -1);
        QCOMPARE(dialog.isValidFile(), false);
        QCOMPARE(map->value("m_labelCurrFile.Text").toString(), QString());
        // Three selections give three signals although the flag changed just twice: to true, to
        // false, and then it stayed false. A receiver must read the flag and not take the signal
        // as a change.
        QCOMPARE(validChanged.count(), 3);

        // A listing of a missing folder keeps the listing.
        dialog.setAllowedTopLevelPath(helpDir + "nothing/");
        // The missing folder becomes the top level, but the refresh finds nothing to list there
        // and must not empty the rows.
        dialog.refreshFileList();
        QCOMPARE(entryNames(dialog), (QStringList {"sub", "A.pdf", "b.PDF"}));
    }

    void convertedPath()
    {
        HMI_Dialogs_IO::CFileOpen dialog(nullptr);
        // Checked with isNull because QCOMPARE treats a null and an empty QString as equal and
        // would not notice the difference.
        QVERIFY(dialog.getConvertedPath(QString()).isNull());
        QCOMPARE(dialog.getConvertedPath(QString("")), QString(""));
        QCOMPARE(dialog.getConvertedPath(QString::fromUtf8("/h/ä.pdf")), QString::fromUtf8("/h/ä.pdf"));
        // The path ends at an embedded zero character: "/h/a", zero, "b.pdf" becomes "/h/a". The
        // zero is joined on as a QChar because a string literal would already stop there.
        QCOMPARE(dialog.getConvertedPath(QString("/h/a") + QChar(0) + "b.pdf"), QString("/h/a"));
    }

    void fileOpenPage()
    {
        HMI_Dialogs_IO::CFileOpen dialog(nullptr);
        PageWindow window(
            {{"fileOpenScreenBackend", QVariant::fromValue<QObject *>(&dialog)},
             {"fileOpenScreenControlData", QVariant::fromValue<QObject *>(dialog.controlPropertyData())}});
        const QString problem = window.load(QUrl("qrc:/Forms/Dialogs/File/OpenFile.qml"));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // The signal is declared in QML, so there is no C++ member to point to and the spy needs
        // the text form with SIGNAL.
        QSignalSpy accepted(window.page.get(), SIGNAL(accepted(QString)));
        window.call("show");
        QCOMPARE(window.find<QObject>("openFileTitle")->property("text").toString(), QString("Open"));
        QObject *list = window.find<QObject>("listFiles");
        QCOMPARE(list->property("count").toInt(), 3);
        // This page starts with the first row current, whereas the folder page starts with none.
        // Row 0 is the folder "sub", hence OK is off and the button for opening a folder is on.
        QCOMPARE(list->property("currentIndex").toInt(), 0);
        QQuickItem *ok = window.find<QQuickItem>("openFileOk");
        QCOMPARE(ok->property("enabled").toBool(), false);
        QCOMPARE(window.find<QObject>("openFileOpenFolder")->property("enabled").toBool(), true);

        window.click(window.find<QQuickItem>("openFileOpenFolder"));
        QCOMPARE(list->property("count").toInt(), 1);
        // After the folder is opened its first row, "c.pdf", is current at once, so OK is enabled
        // without a further selection. The label leaves out the path of the top level and shows
        // "/sub/c.pdf".
        QCOMPARE(ok->property("enabled").toBool(), true);
        QCOMPARE(window.find<QObject>("openFileCurrentFile")->property("text").toString(), QString("/sub/c.pdf"));
        window.click(window.find<QQuickItem>("openFileUp"));
        QCOMPARE(list->property("count").toInt(), 3);
        QCOMPARE(ok->property("enabled").toBool(), false);

        window.call("select", 1);
        QCOMPARE(ok->property("enabled").toBool(), true);
        PANEL_REVIEW_SCREENSHOT(window.page.get(), "OpenFile");
        window.click(ok);
        QCOMPARE(accepted.count(), 1);
        // The signal hands out the converted path, so the expected value takes the same route
        // through getConvertedPath.
        QCOMPARE(accepted.first().first().toString(), dialog.getConvertedPath(helpDir + "user/A.pdf"));
        QVERIFY(!window.page->isVisible());
    }
};

// A QApplication: Qt Widgets is linked, and Qt Test's mouse helpers then cast the application.
PANEL_TEST_MAIN_IMPL(QApplication, TestFileDialogs)
#include "tst_filedialogs.moc"
