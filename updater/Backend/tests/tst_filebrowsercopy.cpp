/*
 * Copies single files and folder trees between the home folder and the stick and checks the
 * target's content, the summary text and the machine log after each run. pressCopy() decides as
 * the page does whether to ask first; if it asked, nothing is copied until answer() passes a
 * result to the message box backend. A table covers the answers, the overwrite flag and failing
 * copies for one file, and the later tests add trees and links. The fixture collects the
 * summaries, so tests with several copies clear that list in between.
 */
#include "updater/Backend/tests/filebrowserfixture.h"

// Copying between the home folder and the stick as the page drives it: the
// overwrite question and its answers, folder trees, complete copies only, and copies
// that would never end.
class TestFileBrowserCopy : public QObject
{
    Q_OBJECT

    static constexpr int NoQuestion = -2;

    // What the page does on a copy button.
    static void pressCopy(FileBrowserFixture &f, const QString &source, const QString &destination)
    {
        // The question comes up only if the destination already holds an entry of that name and
        // the overwrite flag is off. Otherwise the copy runs at once with overwriting allowed,
        // which changes nothing when the target is new.
        if (f.browser->checkIfFileExists(source, destination) && !f.browser->overWriteFlag())
            f.browser->confirmOverwrite(source, destination);
        else
            f.browser->copyFile(source, destination, true);
    }

    static void answer(FileBrowserFixture &f, int answer)
    {
        f.home->getMessageBoxDialogBackend()->closeRequested(answer);
    }

    static QStringList entries(const QString &folder)
    {
        QStringList names;
        // Hidden entries are listed too, so an unfinished or temporary file left in the target
        // would break the comparisons.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        // Cuts the folder and the slash after it, so "Data/sub1/b.csv" listed from "Data" becomes
        // "sub1/b.csv". The folder must therefore be passed without a trailing slash.
        while (it.hasNext())
            names << it.next().mid(folder.size() + 1);
        names.sort();
        return names;
    }

private slots:
    void initTestCase() { MachineType::MachineTypes::registerTypes(); }

    void copyFile_data()
    {
        QTest::addColumn<bool>("toStick");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("overwriteFlag");
        // Besides the real answers there are two special values: NoQuestion (-2) for rows where no
        // box is expected, and -1 for the result of the box's exit button.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("failCopy");
        // What the target holds at the end. "<missing>" is the text readFile() returns for a file
        // it cannot open.
        QTest::addColumn<QByteArray>("content");
        // An empty text means that no summary may appear at all, not that an empty one does.
        QTest::addColumn<QString>("summary");

        const QString done = "Copy process is done.";
        const QString copied = done + "\nSuccessfully copied 1 files.";
        QTest::newRow("new file to stick")
            << true << false << false << NoQuestion << false << QByteArray("new") << copied;
        QTest::newRow("new file to home")
            << false << false << false << NoQuestion << false << QByteArray("new") << copied;
        QTest::newRow("existing, Yes") << true << true << false << int(HMI::AnswerYes) << false << QByteArray("new")
                                       << copied;
        // No still finishes the copy and counts the file as ignored, whereas Cancel and the exit
        // button below end it without a summary.
        QTest::newRow("existing, No") << true << true << false << int(HMI::AnswerNo) << false << QByteArray("old")
                                      << done + "\nIgnored 1 files which already existed.";
        QTest::newRow("existing, Cancel")
            << true << true << false << int(HMI::AnswerCancel) << false << QByteArray("old") << QString();
        QTest::newRow("existing, exit button")
            << true << true << false << -1 << false << QByteArray("old") << QString();
        QTest::newRow("existing, flag on")
            << false << true << true << NoQuestion << false << QByteArray("new") << copied;
        // The failing step has already written bytes by then, yet the old content must survive.
        // The target may be replaced only by a complete copy.
        QTest::newRow("overwrite fails") << true << true << true << NoQuestion << true << QByteArray("old")
                                         << done + "\nFailed to copy 1 files.";
        // Without an earlier file, a failed copy must leave nothing behind, not even the part
        // already written.
        QTest::newRow("new copy fails") << true << false << false << NoQuestion << true << QByteArray("<missing>")
                                        << done + "\nFailed to copy 1 files.";
    }

    void copyFile()
    {
        QFETCH(bool, toStick);
        QFETCH(bool, existing);
        QFETCH(bool, overwriteFlag);
        QFETCH(int, answer);
        QFETCH(bool, failCopy);
        QFETCH(QByteArray, content);
        QFETCH(QString, summary);

        FileBrowserFixture f;
        f.insertStick();
        QVERIFY(f.login());
        QVERIFY(f.browser->initialize());
        const QString sourceDir = toStick ? f.homeDir() + "/Prog" : f.stickDir() + "/Prog";
        const QString targetDir = toStick ? f.stickDir() + "/Save" : f.homeDir() + "/Save";
        const QString source = sourceDir + "/Prog1.csv";
        const QString target = targetDir + "/Prog1.csv";
        HomeFixture::putFile(source, "new");
        QVERIFY(QDir().mkpath(targetDir));
        if (existing)
            HomeFixture::putFile(target, "old");
        // Has to be set before pressCopy(), which reads the flag to decide whether to ask.
        f.browser->setOverWriteFlag(overwriteFlag);
        if (failCopy) {
            // Writes part of the copy, then fails as a pulled stick would.
            f.browser->setCopyStep([source](QFile &in, QFile &out) {
                // Writes two of the three bytes of "new" and then reports failure by returning
                // false for this source. A copy that wrote straight into the target would leave
                // "ne" there.
                out.write("ne");
                return in.fileName() != source;
            });
        }

        pressCopy(f, source, targetDir);
        if (answer != NoQuestion) {
            QCOMPARE(HMI::CMessageBoxDialog::getText(), QStringLiteral("SelectedFile(s)AlreadyExistOverwrite?"));
            QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QStringLiteral("Copy"));
            QQmlPropertyMap *box = HMI::CMessageBoxDialog::controlPropertyData();
            QCOMPARE(box->value("cmd1.DialogResult").toInt(), int(HMI::AnswerYes));
            QCOMPARE(box->value("cmd2.DialogResult").toInt(), int(HMI::AnswerNo));
            QCOMPARE(box->value("cmd3.DialogResult").toInt(), int(HMI::AnswerCancel));
            // While the question is open nothing has been reported; the copy waits for the answer.
            QVERIFY(f.summaries.isEmpty());
            const int exitAnswer = box->value("m_ibExit.DialogResult").toInt();
            // The class name is needed because the fetched local variable "answer" hides the
            // helper function of the same name.
            TestFileBrowserCopy::answer(f, answer == -1 ? exitAnswer : answer);
        }

        QCOMPARE(HomeFixture::readFile(target), content);
        QCOMPARE(f.summaries, summary.isEmpty() ? QStringList() : QStringList {summary});
        // The target folder may hold the finished file or nothing. Any other entry would be a
        // remnant of a copy that failed.
        QCOMPARE(entries(targetDir), content == "<missing>" ? QStringList() : QStringList {"Prog1.csv"});
        QCOMPARE(HomeFixture::readFile(source), QByteArray("new"));

        // The log names the full source path but only the destination folder. Ignored and
        // cancelled copies write no line.
        const QStringList log = HomeFixture::machineLog();
        if (summary.contains("Successfully"))
            QCOMPARE(log, QStringList {QString("Successfully copied %1 to %2").arg(source, targetDir)});
        else if (summary.contains("Failed"))
            QCOMPARE(log, QStringList {QString("Failed to copy %1 to %2").arg(source, targetDir)});
        else
            QCOMPARE(log, QStringList());

        // The answer was used once: a later answer copies nothing.
        f.summaries.clear();
        // Also run for rows that never asked: a Yes without an open question must not start a
        // copy.
        TestFileBrowserCopy::answer(f, HMI::AnswerYes);
        QVERIFY(f.summaries.isEmpty());
    }

    void copyFolderTree()
    {
        FileBrowserFixture f;
        f.insertStick();
        QVERIFY(f.login());
        QVERIFY(f.browser->initialize());
        const QString data = f.homeDir() + "/Data";
        HomeFixture::putFile(data + "/a.csv", "a");
        HomeFixture::putFile(data + "/sub1/b.csv", "b");
        HomeFixture::putFile(data + "/sub2/c.csv", "c");
        // The three hidden entries lie at the top, inside a hidden folder and inside a visible
        // one. None of them may reach the stick or the count.
        HomeFixture::putFile(data + "/.hidden", "h");
        HomeFixture::putFile(data + "/.cache/d.csv", "d");
        HomeFixture::putFile(data + "/sub2/.e", "e");

        pressCopy(f, data, f.stickDir());
        // The count includes newly created sub-folders but not the top folder: a.csv, b.csv and
        // c.csv plus sub1 and sub2 make 5. The log below has only 3 lines, because folders get
        // none.
        QCOMPARE(f.summaries, QStringList {"Copy process is done.\nSuccessfully copied 5 files."});
        QCOMPARE(entries(f.stickDir() + "/Data"), (QStringList {"a.csv", "sub1", "sub1/b.csv", "sub2", "sub2/c.csv"}));
        QCOMPARE(HomeFixture::readFile(f.stickDir() + "/Data/sub2/c.csv"), QByteArray("c"));
        QCOMPARE(HomeFixture::machineLog().size(), 3); // one line per copied file

        // Again, answered No: only what is missing is copied.
        QVERIFY(QFile::remove(f.stickDir() + "/Data/sub2/c.csv"));
        // The source now differs from the copy on the stick, which makes it visible whether a.csv
        // was replaced or left alone.
        HomeFixture::putFile(data + "/a.csv", "changed");
        f.summaries.clear();
        pressCopy(f, data, f.stickDir());
        answer(f, HMI::AnswerNo);
        // c.csv is copied again, a.csv and b.csv are ignored. The sub-folders already exist and
        // are counted in neither number.
        QCOMPARE(f.summaries,
                 QStringList {
                     "Copy process is done.\nSuccessfully copied 1 files.\nIgnored 2 files which already existed."});
        QCOMPARE(HomeFixture::readFile(f.stickDir() + "/Data/sub2/c.csv"), QByteArray("c"));
        QCOMPARE(HomeFixture::readFile(f.stickDir() + "/Data/a.csv"), QByteArray("a"));

        // And with Yes the changed file is replaced.
        f.summaries.clear();
        pressCopy(f, data, f.stickDir());
        answer(f, HMI::AnswerYes);
        // Now 3 and not 5: the three files are written again, but no folder had to be created.
        QCOMPARE(f.summaries, QStringList {"Copy process is done.\nSuccessfully copied 3 files."});
        QCOMPARE(HomeFixture::readFile(f.stickDir() + "/Data/a.csv"), QByteArray("changed"));
    }

    void copiesThatWouldNeverEnd()
    {
        FileBrowserFixture f;
        f.insertStick();
        QVERIFY(f.login());
        QVERIFY(f.browser->initialize());
        const QString data = f.homeDir() + "/Data";
        const QString outside = TestSupport::sandboxPath("/tmp/outside");
        HomeFixture::putFile(data + "/a.csv", "a");
        HomeFixture::putFile(data + "/sub1/b.csv", "b");
        HomeFixture::putFile(outside + "/e.csv", "e");
        // Two folder links with different outcomes: "loop" leads back to the folder being copied
        // and would repeat without end, "ext" leads to a folder elsewhere that has an end.
        QVERIFY(QFile::link(data, data + "/loop"));
        QVERIFY(QFile::link(outside, data + "/ext"));

        // Into its own sub-folder: nothing is copied.
        f.browser->copyFile(data, data + "/sub1", true);
        QCOMPARE(f.summaries, QStringList {"Copy process is done.\nFailed to copy 1 files."});
        // The destination must not even have gained an empty "Data" folder, so the refusal comes
        // before anything is created.
        QCOMPARE(entries(data + "/sub1"), QStringList {"b.csv"});
        QCOMPARE(HomeFixture::machineLog(), QStringList {QString("Failed to copy %1 to %2").arg(data, data + "/sub1")});

        // Onto itself: nothing either.
        f.summaries.clear();
        // The destination is the parent of the source, so the target path would be the source
        // folder itself. Overwriting is allowed here and must not destroy it.
        f.browser->copyFile(data, f.homeDir(), true);
        QCOMPARE(f.summaries, QStringList {"Copy process is done.\nFailed to copy 1 files."});

        // To the stick: the link back into the copy is left out, the other link is
        // followed.
        f.summaries.clear();
        // Must be registered before the copy. Qt Test then swallows the warning and fails the test
        // if it never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("leads back into the copy.*/Data/loop"));
        f.browser->copyFile(data, f.stickDir(), true);
        // Copied are a.csv, ext, ext/e.csv, sub1 and sub1/b.csv, which makes 5; the skipped loop
        // link is the 1 failure. One bad entry does not stop the rest.
        QCOMPARE(f.summaries,
                 QStringList {"Copy process is done.\nSuccessfully copied 5 files.\nFailed to copy 1 files."});
        QCOMPARE(entries(f.stickDir() + "/Data"), (QStringList {"a.csv", "ext", "ext/e.csv", "sub1", "sub1/b.csv"}));
        // Only membership is checked, because the log also holds the lines of the two refused
        // copies and of the copied files.
        QVERIFY(HomeFixture::machineLog().contains(
            QString("Failed to copy %1 to %2").arg(data + "/loop", f.stickDir() + "/Data")));
    }

    // File links inside a copied folder: one to a file outside the home folder and the
    // stick is left out with a warning and counts as failed; one to a file in the home
    // folder is copied as its content.
    void fileLinkOutOfBothRoots()
    {
        FileBrowserFixture f;
        f.insertStick();
        QVERIFY(f.login());
        QVERIFY(f.browser->initialize());
        const QString data = f.homeDir() + "/Data";
        const QString outside = TestSupport::sandboxPath("/etc/secret.txt");
        HomeFixture::putFile(data + "/a.csv", "a");
        HomeFixture::putFile(f.homeDir() + "/other.csv", "other");
        HomeFixture::putFile(outside, "secret");
        QVERIFY(QFile::link(outside, data + "/secret.txt"));
        QVERIFY(QDir().mkpath(data + "/sub"));
        // The link's target lies outside the copied folder but inside the home folder, which is
        // enough for it to be followed. It sits in a sub-folder, so the rule is tested below the
        // top level as well.
        QVERIFY(QFile::link(f.homeDir() + "/other.csv", data + "/sub/other.csv"));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("File link not followed.*/Data/secret.txt"));
        f.browser->copyFile(data, f.stickDir(), true);
        // The 3 are a.csv, the new folder sub and sub/other.csv; the 1 failure is secret.txt. The
        // link that was left out must not appear in the target, not even as a link.
        QCOMPARE(f.summaries,
                 QStringList {"Copy process is done.\nSuccessfully copied 3 files.\nFailed to copy 1 files."});
        QCOMPARE(entries(f.stickDir() + "/Data"), (QStringList {"a.csv", "sub", "sub/other.csv"}));
        QCOMPARE(HomeFixture::readFile(f.stickDir() + "/Data/sub/other.csv"), QByteArray("other"));
        QVERIFY(HomeFixture::machineLog().contains(
            QString("Failed to copy %1 to %2").arg(data + "/secret.txt", f.stickDir() + "/Data")));
    }
};

// The widgets application is needed for the icons of the browser's file-system models, even though
// no window is shown by these tests.
PANEL_TEST_MAIN_IMPL(QApplication, TestFileBrowserCopy)
#include "tst_filebrowsercopy.moc"
