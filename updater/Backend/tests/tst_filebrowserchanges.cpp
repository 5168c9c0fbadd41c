/*
 * Runs the file browser's delete, rename, create and copy calls on real folders in the sandbox and
 * compares the return value, the files on disk and the machine log. Tests that need a permitted
 * user start from prepare(), which inserts the stick, logs in, initializes the browser and lays
 * out known files; the rights test does its own login instead. Deletion takes two steps:
 * confirmDeletion() puts the question, and the answer sent to the message box backend decides.
 * Refusals are checked by listing the folder trees before and after the call.
 */
#include "updater/Backend/tests/filebrowserfixture.h"

// Deleting, renaming and creating folders in the file browser, the places it may
// change, and the rights it asks for.
class TestFileBrowserChanges : public QObject
{
    Q_OBJECT

    static QString outsideDir() { return TestSupport::sandboxPath("/tmp/outside"); }

    // A logged-in browser with a mounted stick and a victim file outside both roots.
    static void prepare(FileBrowserFixture &f)
    {
        // The folder lies beside the home folder, so emptying the home folder does not reach it.
        // Removing it here gives each data row exactly one fresh victim.txt.
        QDir(outsideDir()).removeRecursively();
        // The stick has to be in before initialize(), which returns true only when a stick could
        // be mounted.
        f.insertStick();
        QVERIFY(f.login());
        QVERIFY(f.browser->initialize());
        HomeFixture::putFile(outsideDir() + "/victim.txt", "keep");
        // A real file in the updater's folder, so that the refusals there concern something that
        // exists and not just an absent path.
        HomeFixture::putFile(f.homeDir() + "/Update/Pelmar", "bin");
        HomeFixture::putFile(f.homeDir() + "/notes.txt", "notes");
        HomeFixture::putFile(f.stickDir() + "/stick.txt", "stick");
    }

private slots:
    void initTestCase() { MachineType::MachineTypes::registerTypes(); }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Yes") << int(HMI::AnswerYes) << true;
        QTest::newRow("No") << int(HMI::AnswerNo) << false;
        // -1 is no answer by itself. It tells the test to send whatever result the box holds for
        // its exit button.
        QTest::newRow("exit button") << -1 << false;
    }

    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        FileBrowserFixture f;
        prepare(f);
        const QString folder = f.homeDir() + "/Old";
        // The file sits one level down, so Yes has to remove a folder that is not empty, together
        // with its sub-folder.
        HomeFixture::putFile(folder + "/sub/x.csv", "x");

        f.browser->confirmDeletion(folder);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("DoYouReallyWantToDelete%1 ?").arg(folder));
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QStringLiteral("Delete"));
        QQmlPropertyMap *box = HMI::CMessageBoxDialog::controlPropertyData();
        QCOMPARE(box->value("cmd1.DialogResult").toInt(), int(HMI::AnswerYes));
        // The third button has no label in this question, while the overwrite question of the copy
        // test gives it AnswerCancel.
        QCOMPARE(box->value("cmd3.Text").toString(), QString());
        // The answer goes in through the same backend call for the buttons and the exit button;
        // only the number differs.
        f.home->getMessageBoxDialogBackend()->closeRequested(answer == -1 ? box->value("m_ibExit.DialogResult").toInt()
                                                                          : answer);

        QCOMPARE(QFileInfo::exists(folder), !deleted);
        QCOMPARE(HomeFixture::machineLog(), deleted ? QStringList {"Deleted " + folder} : QStringList());
        // Summaries belong to copying. A deletion shows up only in the machine log, and only when
        // it was carried out.
        QVERIFY(f.summaries.isEmpty());
    }

    // "data.old" and "data" share the part before the dot. A rename that cut the name there, or
    // matched by prefix, would hit the wrong folder, so both are checked afterwards.
    void renameKeepsItsNeighbours()
    {
        FileBrowserFixture f;
        prepare(f);
        QVERIFY(QDir().mkpath(f.homeDir() + "/data.old"));
        QVERIFY(QDir().mkpath(f.homeDir() + "/data"));
        // One spy for each side: a rename may be signalled only on the side that holds the file,
        // so the first rename must leave the stick's count at 0.
        QSignalSpy sdRenamed(f.browser.get(), &CFileBrowserScreen::sdCardFileRenamed);
        QSignalSpy usbRenamed(f.browser.get(), &CFileBrowserScreen::usbFileRenamed);

        QVERIFY(f.browser->renameFile(f.homeDir() + "/data.old", "data.new"));
        QVERIFY(QFileInfo(f.homeDir() + "/data.new").isDir());
        QVERIFY(QFileInfo(f.homeDir() + "/data").isDir());
        QVERIFY(!QFileInfo::exists(f.homeDir() + "/data.old"));
        QCOMPARE(sdRenamed.count(), 1);
        QCOMPARE(usbRenamed.count(), 0);
        // The signal carries the index of the renamed entry. Mapping it back to a path must give
        // the new name, otherwise a view following the signal would select the wrong row.
        QCOMPARE(f.browser->getSelectedSdCardFile(sdRenamed.at(0).at(0).value<QModelIndex>()),
                 f.homeDir() + "/data.new");

        QVERIFY(f.browser->renameFile(f.stickDir() + "/stick.txt", "stick.bak"));
        QCOMPARE(usbRenamed.count(), 1);
        QCOMPARE(f.browser->getSelectedUsbFile(usbRenamed.at(0).at(0).value<QModelIndex>()),
                 f.stickDir() + "/stick.bak");
        // Compared before the refused rename below, because a refusal can write a line of its own.
        // The lines hold full paths on both sides, although the new name was passed without a
        // folder.
        QCOMPARE(HomeFixture::machineLog(),
                 (QStringList {
                     QString("Successfully renamed %1 to %2").arg(f.homeDir() + "/data.old", f.homeDir() + "/data.new"),
                     QString("Successfully renamed %1 to %2")
                         .arg(f.stickDir() + "/stick.txt", f.stickDir() + "/stick.bak")}));

        // A taken name is refused and nothing changes.
        QVERIFY(!f.browser->renameFile(f.homeDir() + "/data.new", "data"));
        QVERIFY(QFileInfo(f.homeDir() + "/data.new").isDir());
    }

    void createDirectory()
    {
        FileBrowserFixture f;
        prepare(f);
        QVERIFY(f.browser->createDirectory(f.homeDir(), "New"));
        QVERIFY(QFileInfo(f.homeDir() + "/New").isDir());
        // The parent may come with or without a trailing slash; the home folder above is passed
        // without one.
        QVERIFY(f.browser->createDirectory(f.stickDir() + "/", "Save"));
        QVERIFY(QFileInfo(f.stickDir() + "/Save").isDir());
        // An existing folder counts as a failure, not as success without work, and a parent that
        // does not exist is not created on the way.
        QVERIFY(!f.browser->createDirectory(f.homeDir(), "New"));
        QVERIFY(!f.browser->createDirectory(f.homeDir() + "/missing", "x"));
    }

    // Paths from the page act only inside the home folder and the mounted stick,
    // never on the roots themselves or the updater's folder, and new names are plain.
    void refusedPaths_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        // The meaning depends on the operation: the new name for rename and create, the
        // destination folder for copy, and unused for delete.
        QTest::addColumn<QString>("argument");
        const QString home = FileBrowserFixture::homeDir();
        const QString stick = FileBrowserFixture::stickDir();
        const QString victim = outsideDir() + "/victim.txt";
        // Five names that are empty, contain a slash or stand for a folder itself. Each is tried
        // as a rename target and as a new folder, which gives ten rows.
        for (const char *name : {"", "a/b", ".", "..", "../x"}) {
            QTest::addRow("rename to \"%s\"", name) << "rename" << home + "/notes.txt" << name;
            QTest::addRow("create \"%s\"", name) << "create" << home << name;
        }
        // The same few places in several spellings, because a plain text comparison of the path
        // would miss the trailing slash or the way through the link. Each of the nine entries
        // gives a delete row and a rename row, eighteen in all.
        const QList<QPair<const char *, QString>> protectedPaths {
            {"home root", home},
            {"home root with slash", home + "/"},
            {"stick root", stick + "/"},
            {"updater folder", home + "/Update"},
            {"file in updater folder", home + "/Update/Pelmar"},
            {"outside victim", victim},
            {"victim through a link", home + "/escape/victim.txt"},
            {"victim by dot-dot", home + "/../../../tmp/outside/victim.txt"},
            {"relative path", "victim.txt"}};
        for (const auto &entry : protectedPaths) {
            QTest::addRow("delete %s", entry.first) << "delete" << entry.second << QString();
            QTest::addRow("rename %s", entry.first) << "rename" << entry.second << "renamed";
        }
        // "Update" is a plain name, so the name rows above do not cover it. The folder of that
        // name already exists from prepare().
        QTest::newRow("rename into the updater's name") << "rename" << home + "/notes.txt"
                                                        << "Update";
        QTest::newRow("create in updater folder") << "create" << home + "/Update"
                                                  << "x";
        QTest::newRow("create outside") << "create" << outsideDir() << "x";
        // The copy rows test both ends: three with a forbidden destination and one with a
        // forbidden source.
        QTest::newRow("copy outside") << "copy" << home + "/notes.txt" << outsideDir();
        QTest::newRow("copy through a link") << "copy" << home + "/notes.txt" << home + "/escape";
        QTest::newRow("copy into updater folder") << "copy" << home + "/notes.txt" << home + "/Update";
        QTest::newRow("copy from outside") << "copy" << victim << home;
    }

    void refusedPaths()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(QString, argument);
        FileBrowserFixture f;
        prepare(f);
        // Made before the first listing, so the link itself belongs to the expected state. It
        // exists in every row, though only the "escape" paths use it.
        QVERIFY(QFile::link(outsideDir(), f.homeDir() + "/escape"));
        // Lists the paths below the three roots. The iterator guarantees no order, hence the sort
        // before comparing. Contents are not part of the list, which is why victim.txt is read
        // separately at the end.
        const auto tree = [&] {
            QStringList all;
            for (const QString &root : {f.homeDir(), f.stickDir(), outsideDir()}) {
                // Hidden entries are included so that a leftover dot file would be noticed. Links
                // are listed but not entered, because FollowSymlinks is not set.
                QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
                while (it.hasNext()) {
                    const QString entry = it.next();
                    // The slash at the end keeps the "Log" folder itself in the list and drops
                    // only what lies in it.
                    if (!entry.startsWith(f.homeDir() + "/Log/")) // the machine log is written
                        all << entry;
                }
            }
            all.sort();
            return all;
        };
        const QStringList before = tree();

        QString expectedLog;
        if (operation == "delete") {
            QVERIFY(!f.browser->deleteFile(path));
            // The log repeats the path exactly as it was passed, not a resolved form, so the link
            // and dot-dot rows expect their own spelling.
            expectedLog = "Could not delete " + path;
        } else if (operation == "rename") {
            QVERIFY(!f.browser->renameFile(path, argument));
            expectedLog = QString("Failed to rename %1 to %2").arg(path, argument);
        } else if (operation == "create") {
            // A refused creation writes no log line. expectedLog stays empty, and the log must
            // then be empty too.
            QVERIFY(!f.browser->createDirectory(path, argument));
        } else {
            // The result is read from the summary: a refused copy still ends with one and counts
            // as one failed file, even though overwriting is allowed here.
            f.browser->copyFile(path, argument, true);
            QCOMPARE(f.summaries, QStringList {"Copy process is done.\nFailed to copy 1 files."});
            expectedLog = QString("Failed to copy %1 to %2").arg(path, argument);
        }

        QCOMPARE(tree(), before);
        QCOMPARE(HomeFixture::readFile(outsideDir() + "/victim.txt"), QByteArray("keep"));
        QCOMPARE(HomeFixture::machineLog(), expectedLog.isEmpty() ? QStringList() : QStringList {expectedLog});
        // A forbidden path is not reported as an access error; that message is for users without
        // the right, as onlyAssemblyUsersChangeFiles() expects.
        QCOMPARE(f.errors(), QStringList());
    }

    void deletingALinkKeepsWhatItLeadsTo()
    {
        FileBrowserFixture f;
        prepare(f);
        HomeFixture::putFile(f.homeDir() + "/Prog/p.csv", "p");
        QVERIFY(QFile::link(f.homeDir() + "/Prog", f.homeDir() + "/ProgLink"));
        QVERIFY(f.browser->deleteFile(f.homeDir() + "/ProgLink"));
        // isSymLink() looks at the link itself, while exists() follows it and would also be false
        // for a link whose target is gone.
        QVERIFY(!QFileInfo(f.homeDir() + "/ProgLink").isSymLink());
        QCOMPARE(HomeFixture::readFile(f.homeDir() + "/Prog/p.csv"), QByteArray("p"));
    }

    void onlyAssemblyUsersChangeFiles_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // An empty user name makes the test skip the login altogether. The other two rows log in
        // successfully and must be refused all the same.
        QTest::newRow("nobody") << QString() << QString();
        QTest::newRow("SERVICE in capitals") << "SERVICE"
                                             << "6172";
        QTest::newRow("tamp7") << "tamp7"
                               << "tamp7";
    }

    void onlyAssemblyUsersChangeFiles()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        FileBrowserFixture f;
        f.insertStick();
        QVERIFY(f.browser->initialize());
        if (!user.isEmpty())
            QVERIFY(f.login(user, password));
        HomeFixture::putFile(f.homeDir() + "/notes.txt", "notes");

        f.browser->copyFile(f.homeDir() + "/notes.txt", f.stickDir(), true);
        QVERIFY(!f.browser->deleteFile(f.homeDir() + "/notes.txt"));
        QVERIFY(!f.browser->renameFile(f.homeDir() + "/notes.txt", "other.txt"));
        QVERIFY(!f.browser->createDirectory(f.homeDir(), "New"));
        f.browser->confirmDeletion(f.homeDir() + "/notes.txt");
        // The Yes is sent although confirmDeletion() was refused: it must find no pending deletion
        // to carry out.
        f.home->getMessageBoxDialogBackend()->closeRequested(HMI::AnswerYes);

        QCOMPARE(HomeFixture::readFile(f.homeDir() + "/notes.txt"), QByteArray("notes"));
        QVERIFY(!QFileInfo::exists(f.stickDir() + "/notes.txt"));
        QVERIFY(!QFileInfo::exists(f.homeDir() + "/New"));
        QVERIFY(f.summaries.isEmpty());
        // Five refused calls give five errors: copy, delete, rename, create and the deletion
        // question. The Yes that follows adds no sixth.
        QCOMPARE(f.errors(), QVector<QString>(5, "Error: AccessDenied").toList());
    }

    void pathHelpers()
    {
        FileBrowserFixture f;
        HomeFixture::putFile(f.homeDir() + "/Prog/p.csv", "p");
        CFileBrowserScreen &b = *f.browser;
        // Three cases: a path that does not exist gives an empty string, a folder gives itself,
        // and a file gives the folder it lies in.
        QCOMPARE(b.getParentDirectory(f.homeDir() + "/missing"), QString());
        QCOMPARE(b.getParentDirectory(f.homeDir() + "/Prog"), f.homeDir() + "/Prog");
        QCOMPARE(b.getParentDirectory(f.homeDir() + "/Prog/p.csv"), f.homeDir() + "/Prog");
        QVERIFY(!b.checkIfFileExists(QString(), f.homeDir()));
        QVERIFY(!b.checkIfFileExists(f.homeDir() + "/p.csv", QString()));
        // Only the last part of the source path counts. The test never creates p.csv on the stick,
        // yet the answer is true because the destination holds an entry of that name; the next
        // check shows the same for a folder.
        QVERIFY(b.checkIfFileExists(f.stickDir() + "/p.csv", f.homeDir() + "/Prog"));
        QVERIFY(b.checkIfFileExists(f.stickDir() + "/Prog", f.homeDir()));
        QVERIFY(!b.checkIfFileExists(f.stickDir() + "/q.csv", f.homeDir() + "/Prog"));
    }
};

// A QApplication is used because the browser's file-system models take their icons from the
// widgets application. The moc file has to be included below, since the Q_OBJECT class is defined
// in this source file.
PANEL_TEST_MAIN_IMPL(QApplication, TestFileBrowserChanges)
#include "tst_filebrowserchanges.moc"
