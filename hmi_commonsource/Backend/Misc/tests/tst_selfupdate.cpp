/*
 * Drives the self-update from start to finish against a fake stick, a fake home folder and the
 * message box backend. A test builds a package on the stick, lets the tool ask its question and
 * answers through closeRequested; the work then runs from a timer, so the tests wait in the event
 * loop for the "end" event. Afterwards they check the files at their targets, the mount calls, the
 * message shown and the leftovers. The event list, the stick's call list and the message box are
 * shared by all tests, and init() resets the two lists and both folders before each one.
 */
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/tests/selfupdatefixture.h"
#include "testing/support/testsupport.h"

#include <QElapsedTimer>

using namespace SelfUpdateFixture;
using Installation::ExtractionFile;
using Installation::ExtractionMappingReader;
using Installation::InstallZipExtractionTool;
using ErrorCode = Installation::InstallZipExtractionTool::ErrorCode;

namespace {

// A tool whose copy into place fails for one source file name.
class FaultyTool : public InstallZipExtractionTool
{
public:
    // Bare file name without folder, compared with the source of each copy.
    QString failingName;

protected:
    // An empty step leaves the normal copy in force, so the entries with other names still reach
    // their targets.
    HMI::CHelper::CopyStep copyStep(const QString &source) const override
    {
        if (QFileInfo(source).fileName() != failingName)
            return {};
        // Writes some bytes before it reports failure, so the test can tell whether half a file
        // ever reaches the target.
        return [](QFile &, QFile &temporary) {
            temporary.write("partial");
            return false;
        };
    }
};

// Reads one property of the message box by its key, such as "cmd1.Text" for the label of the first
// button.
QVariant box(const QString &key)
{
    return HMI::CMessageBoxDialog::controlPropertyData()->value(key);
}

// Counts the restarts recorded so far. Callers compare the number before and after a step, not
// with zero.
int reboots()
{
    return TestSupport::systemActions().filter(QRegularExpression("^reboot")).size();
}

// Leftovers of the runs' private folders.
QStringList runFolders()
{
    // The lookahead leaves out folders whose name goes on with "package", so only the others count
    // as leftovers.
    return QDir(QDir::tempPath())
        .entryList({"selfupdate-*"}, QDir::Dirs | QDir::NoDotAndDotDot)
        .filter(QRegularExpression("^selfupdate-(?!package)"));
}

} // namespace

// The self-update from a machine package on a stick, driven through the message box
// backend as the operator answers it: the questions, the busy-indicator callbacks,
// the files put in place, the checks that keep every file inside its two
// destinations, and the restart through the system seam.
class TestSelfUpdate : public QObject
{
    Q_OBJECT

    FakeUsbManagement *usb = nullptr;
    // Created once for all tests and deleted in cleanupTestCase(); it has no parent that would do
    // so.
    HMI::CMessageBoxDialog *messageBox = nullptr;

    // Old versions of every target, to see what was touched.
    void seedTargets()
    {
        // These four targets are the ones of the default mapping. Each old text is different, so a
        // wrong or partial copy shows up.
        ZipTest::putFile(stickRoot() + "Pelmar", "old stick Pelmar");
        ZipTest::putFile(stickRoot() + "kv-update.zip", "old stick image");
        ZipTest::putFile(home() + "/Update/Pelmar", "old home Pelmar");
        ZipTest::putFile(home() + "/Update/Dorvin", "old home Dorvin");
    }
    bool targetsUntouched()
    {
        return ZipTest::fileBytes(stickRoot() + "Pelmar") == "old stick Pelmar"
            && ZipTest::fileBytes(stickRoot() + "kv-update.zip") == "old stick image"
            && ZipTest::fileBytes(home() + "/Update/Pelmar") == "old home Pelmar"
            && ZipTest::fileBytes(home() + "/Update/Dorvin") == "old home Dorvin";
    }

    // Starts the chain and answers Yes to the first question; waits for the end of
    // the work.
    void runUntilAnswer(InstallZipExtractionTool &tool, ExternalStorage::IUsbManagement *manager)
    {
        // This only shows the question. Nothing is mounted or copied until the answer arrives.
        tool.promptMessage(messageBox, manager, &onStart, &onEnd);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("USBContainsUpdate"));
        messageBox->closeRequested(HMI::AnswerYes);
        // The wait runs the event loop, which the timer of the tool needs. If it times out, only
        // this helper returns and the caller goes on to its own checks.
        QTRY_VERIFY_WITH_TIMEOUT(events().contains("end"), 20000);
    }

private slots:
    void initTestCase()
    {
        // Done once, ahead of every test that builds or reads a package.
        ZipTest::setTestKeys();
        messageBox = new HMI::CMessageBoxDialog;
        usb = new FakeUsbManagement(this);
        // Device and folder belong together: the calls are recorded with the device name, the
        // files are looked for in the folder.
        usb->addStick("STICK", "/dev/sda1", stickRoot());
    }
    void cleanupTestCase()
    {
        delete messageBox;
        HMI::CMessageBoxDialog::terminate();
    }
    void init()
    {
        events().clear();
        usb->calls.clear();
        // Both folders are emptied first, so that packages and targets of the previous test cannot
        // influence the next one.
        QDir(stickRoot()).removeRecursively();
        QDir(home()).removeRecursively();
        QVERIFY(QDir().mkpath(stickRoot()));
        QVERIFY(QDir().mkpath(home()));
        seedTargets();
    }

    void errorTexts()
    {
        // Pins the number of each code to its text; failures_data() relies on the same numbers.
        // Both 8 and -1 give the unspecified text.
        const QList<QPair<int, QString>> texts = {
            {0, "Process was successful"},
            {1, "Zip source directory not found"},
            {2, "No matching file in source directory found"},
            {3, "Extracted data on usb already exists"},
            {4, "Requiered files in zip file are missing"},
            {5, "Invalid data in zip file"},
            {6, "Extraction failed"},
            {7, "Failed to copy from tmp to target"},
            {8, "Unspecified error"},
            {-1, "Unspecified error"},
        };
        for (const auto &text : texts)
            QCOMPARE(InstallZipExtractionTool::getErrorMessage(ErrorCode(text.first)), text.second);
    }

    void update_data()
    {
        QTest::addColumn<QByteArray>("mapping"); // "raw:" puts an undecipherable file
        QTest::addColumn<bool>("restart");
        // An empty mapping stands for a package without a mapping file, as the log message checked
        // in update() shows.
        QTest::newRow("default mapping, restart") << QByteArray() << true;
        QTest::newRow("default mapping, no restart") << QByteArray() << false;
        // Names the same four targets as the default. The first line is a comment, and the home
        // folder is written once with and once without a final "/"; both must work.
        QTest::newRow("mapping like the default") << QByteArray("# Destination;File\n<<USB>>;Pelmar\n"
                                                                "<<USB>>;kv-update.zip\n<<HOME>>/Update;Pelmar\n"
                                                                "<<HOME>>/Update/;Dorvin\n")
                                                  << false;
        // The raw text names only one target, but update() expects all four to be replaced. That
        // proves the default was used and not the unreadable file.
        QTest::newRow("mapping not decipherable") << QByteArray("raw:<<USB>>;Pelmar\n") << false;
    }
    void update()
    {
        QFETCH(QByteArray, mapping);
        QFETCH(bool, restart);
        const bool raw = mapping.startsWith("raw:");
        // The callback gets the folder with the package's files and can change it; here it adds
        // the undecipherable mapping.
        QVERIFY(putPackage(raw ? QByteArray() : mapping, [&](const QString &folder) {
            if (raw)
                putRawMapping(folder, mapping.mid(4));
        }));
        // A backup beside the package is no extracted package data.
        ZipTest::putFile(stickRoot() + "MachineBackup_1_2026_01_01_000000_Vorla.bin", "backup");

        InstallZipExtractionTool tool;
        QCOMPARE(tool.homePath(), home());
        // Must exist before the run, because it is asked below for the messages logged during it.
        LogCapture log;
        tool.promptMessage(messageBox, usb, &onStart, &onEnd);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("USBContainsUpdate"));
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QString("Update"));
        QCOMPARE(box("cmd1.Text").toString(), QString("cmdYes"));
        QCOMPARE(box("cmd2.Text").toString(), QString("cmdNo"));
        QCOMPARE(box("cmd1.DialogResult").toInt(), 7);

        // Started before the answer, so the measured time covers the full delay of the work.
        QElapsedTimer clock;
        clock.start();
        messageBox->closeRequested(HMI::AnswerYes);
        // The start callback at once, the work only after the timer.
        QCOMPARE(events(), QStringList {"start"});
        // No mount yet: the stick is touched only by the delayed part.
        QVERIFY(usb->calls.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(events().contains("end"), 20000);
        // One millisecond is allowed for rounding between the two clocks.
        QVERIFY(clock.elapsed() >= InstallZipExtractionTool::kWorkDelayMs - 1);
        QCOMPARE(events(), (QStringList {"start", "end"}));
        // Exactly one mount and one unmount, in this order.
        QCOMPARE(usb->calls, (QStringList {"mount /dev/sda1", "unmount /dev/sda1"}));

        QCOMPARE(ZipTest::fileBytes(stickRoot() + "Pelmar"), newContent("Pelmar"));
        QCOMPARE(ZipTest::fileBytes(stickRoot() + "kv-update.zip"), newContent("kv-update.zip"));
        QCOMPARE(ZipTest::fileBytes(home() + "/Update/Pelmar"), newContent("Pelmar"));
        QCOMPARE(ZipTest::fileBytes(home() + "/Update/Dorvin"), newContent("Dorvin"));
        // Qt keeps the owner's rights in the top four bits and those of user, group and others in
        // the lower twelve. The mask drops the owner, and hex 0x0755 then reads like the usual
        // mode 755.
        for (const QString &program : {home() + "/Update/Pelmar", home() + "/Update/Dorvin"})
            QCOMPARE(int(QFileInfo(program).permissions() & 0x0fff), int(0x0755));
        // Dorvin is mapped to the home folder only, so it must not appear on the stick.
        QVERIFY(!QFileInfo::exists(stickRoot() + "Dorvin"));
        QCOMPARE(runFolders(), QStringList());
        if (raw)
            QVERIFY(log.contains("Failed to decrypt extraction file. Default extraction used"));
        else if (mapping.isEmpty())
            QVERIFY(log.contains("No mapping file for extraction found. Default extraction used"));

        // The restart question.
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("PrepSuccessRestartNow\nKeepUSBConnected!"));
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QString("Update"));
        QCOMPARE(box("cmd2.Text").toString(), QString("cmdNo"));
        // The record of actions is not cleared in init(), so restarts of earlier table rows may
        // still be in it.
        const int before = reboots();
        clock.restart();
        messageBox->closeRequested(restart ? HMI::AnswerYes : HMI::AnswerNo);
        if (restart) {
            QTRY_VERIFY_WITH_TIMEOUT(reboots() > before, 5000);
            // A coarse timer may fire up to 5 % early.
            QVERIFY2(clock.elapsed() >= InstallZipExtractionTool::kRestartDelayMs * 95 / 100,
                     qPrintable(QString::number(clock.elapsed())));
            // Waits a little longer to catch a second restart, which the check above would not
            // notice.
            QTest::qWait(200);
            QCOMPARE(reboots(), before + 1);
        } else {
            // Waits 500 ms past the restart delay, so that a restart wrongly scheduled after No
            // would have happened by now.
            QTest::qWait(InstallZipExtractionTool::kRestartDelayMs + 500);
            QCOMPARE(reboots(), before);
        }
    }

    void failures_data()
    {
        // The scenario is either a keyword that failures() turns into a setup, or "map:" followed
        // by the text of a mapping. The code is the number whose message must be shown.
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("code");
        QTest::newRow("files of a package beside the zip") << "loose list" << 3;
        QTest::newRow("base component beside the zip") << "loose base" << 3;
        QTest::newRow("no package zip") << "no zip" << 2;
        // The package is there, but its name begins with a small letter: the search respects case
        // and finds no match.
        QTest::newRow("class word in lower case") << "lower case" << 2;
        QTest::newRow("stick folder missing") << "no folder" << 1;
        QTest::newRow("Dorvin missing") << "no Dorvin" << 4;
        QTest::newRow("changed byte in Pelmar") << "changed" << 5;
        QTest::newRow("no integrity list") << "no list" << 5;
        QTest::newRow("mapped file not listed") << "unlisted" << 5;
        QTest::newRow("parent in the name") << "map:<<USB>>;../x\n" << 5;
        QTest::newRow("folder in the name") << "map:<<USB>>;sub/x\n" << 5;
        QTest::newRow("hidden name") << "map:<<USB>>;.profile\n" << 5;
        QTest::newRow("parent in the destination") << "map:<<HOME>>/../../etc;Pelmar\n" << 5;
        QTest::newRow("absolute destination") << "map:/usr/bin;Pelmar\n" << 5;
        QTest::newRow("placeholder run on") << "map:<<HOME>>x;Pelmar\n" << 5;
        // The first entry is good, yet no target may change. So every entry has to be checked
        // before the first copy starts.
        QTest::newRow("one bad entry of two") << "map:<<USB>>;Pelmar\n<<USB>>/..;Pelmar\n" << 5;
        // A mapping that can be read but has no entries is an error; the default is not used in
        // its place.
        QTest::newRow("no entry") << "map:# Destination;File\n" << 5;
    }
    void failures()
    {
        QFETCH(QString, scenario);
        QFETCH(int, code);
        // A second manager with its own call list, used only when the stick folder is missing.
        FakeUsbManagement other;
        ExternalStorage::IUsbManagement *manager = usb;
        if (scenario == "loose list") {
            QVERIFY(putPackage());
            // The package itself is complete; one loose file of its kind beside the zip is enough
            // to stop the update.
            ZipTest::putFile(stickRoot() + "Credentials.cred", "list");
        } else if (scenario == "loose base") {
            QVERIFY(putPackage());
            ZipTest::putFile(stickRoot() + "ABase.bin", "base");
        } else if (scenario == "lower case") {
            QVERIFY(putPackage({}, {}, "vorla_V4.6.1.zip"));
        } else if (scenario == "no folder") {
            // A plain file takes the place of the stick folder, so the path with "/" behind it is
            // no directory, although a stick is reported.
            const QString file = Config::ConfigurationBase::m_strDISK_USB + "/sdb1";
            ZipTest::putFile(file, "not a folder");
            other.addStick("OTHER", "/dev/sdb1", file + "/");
            manager = &other;
        } else if (scenario == "no Dorvin") {
            // The file list leaves out Dorvin, one of the files the default mapping needs.
            QVERIFY(putPackage({}, {}, "Vorla_V4.6.1.zip", {"Pelmar", "kv-update.zip"}));
        } else if (scenario == "changed") {
            QVERIFY(putPackage({}, [](const QString &folder) { ZipTest::putFile(folder + "/Pelmar", "evil"); }));
        } else if (scenario == "no list") {
            QVERIFY(putPackage({}, [](const QString &folder) { QFile::remove(folder + "/Credentials.cred"); }));
        } else if (scenario == "unlisted") {
            // Extra is in the zip and in the mapping but not in the integrity list, and that alone
            // must stop it.
            QVERIFY(putPackage("<<USB>>;Extra\n",
                               [](const QString &folder) { ZipTest::putFile(folder + "/Extra", "extra"); }));
        } else if (scenario.startsWith("map:")) {
            // Cuts off the four characters of "map:" and passes on the rest as the mapping.
            QVERIFY(putPackage(scenario.mid(4).toUtf8()));
        }
        InstallZipExtractionTool tool;
        runUntilAnswer(tool, manager);
        QCOMPARE(events(), (QStringList {"start", "end"}));
        QCOMPARE(HMI::CMessageBoxDialog::getText(), InstallZipExtractionTool::getErrorMessage(ErrorCode(code)));
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QString("Update available"));
        QCOMPARE(box("cmd1.Text").toString(), QString("cmdOK"));
        QCOMPARE(box("cmd2.Text").toString(), QString());
        // Holds for every scenario, since all of them fail before the copying begins.
        QVERIFY(targetsUntouched());
        QVERIFY(!QFileInfo::exists(stickRoot() + "x") && !QFileInfo::exists(home() + "/x"));
        QCOMPARE(runFolders(), QStringList());
        // A failed run must still unmount. The cast fits because manager points to usb or other,
        // and both are of the fake type.
        QCOMPARE(static_cast<FakeUsbManagement *>(manager)->calls.size(), 2);
        QVERIFY(static_cast<FakeUsbManagement *>(manager)->calls.last().startsWith("unmount"));
    }

    void noAtTheFirstQuestion()
    {
        QVERIFY(putPackage());
        InstallZipExtractionTool tool;
        tool.promptMessage(messageBox, usb, &onStart, &onEnd);
        messageBox->closeRequested(HMI::AnswerNo);
        QTest::qWait(100);
        // Not even the start callback runs after No, so no busy indicator would be left standing.
        QCOMPARE(events(), QStringList());
        QVERIFY(usb->calls.isEmpty());
        QVERIFY(targetsUntouched());
        // The text is still the question, so no further message was shown.
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("USBContainsUpdate"));
    }

    void noStick()
    {
        QVERIFY(putPackage());
        FakeUsbManagement none;
        InstallZipExtractionTool tool;
        runUntilAnswer(tool, &none);
        // Both callbacks run even without a stick, so an indicator switched on at the start is
        // switched off again.
        QCOMPARE(events(), (QStringList {"start", "end"}));
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("AbortUpdate. USBNotFound."));
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QString("Update"));
        QCOMPARE(box("cmd1.Text").toString(), QString("cmdOK"));
        QVERIFY(none.calls.isEmpty());
        QVERIFY(targetsUntouched());
    }

    // Header lines and lines of three fields are passed over; the rest is used.
    void mappingLinesIgnored()
    {
        // Of the four lines only the last counts: the first is a header, the second a comment, the
        // third has three fields. The Pelmar targets must therefore keep their old content.
        QVERIFY(putPackage("Destination;File\n#<<USB>>;Pelmar\n<<USB>>;Pelmar;x\n<<HOME>>/Update;Dorvin\n"));
        InstallZipExtractionTool tool;
        runUntilAnswer(tool, usb);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("PrepSuccessRestartNow\nKeepUSBConnected!"));
        QCOMPARE(ZipTest::fileBytes(home() + "/Update/Dorvin"), newContent("Dorvin"));
        QCOMPARE(ZipTest::fileBytes(stickRoot() + "Pelmar"), QByteArray("old stick Pelmar"));
        QCOMPARE(ZipTest::fileBytes(home() + "/Update/Pelmar"), QByteArray("old home Pelmar"));
        // Answers the restart question with No, so that no restart falls into a later test.
        messageBox->closeRequested(HMI::AnswerNo);
    }

    // A copy that fails keeps its target; the entries before it are in place.
    void failedCopy()
    {
        QVERIFY(putPackage());
        FaultyTool tool;
        // This is the second entry of the default mapping. Pelmar on the stick comes before it and
        // is replaced; the two home entries come after it and are not reached.
        tool.failingName = "kv-update.zip";
        runUntilAnswer(tool, usb);
        QCOMPARE(HMI::CMessageBoxDialog::getText(),
                 InstallZipExtractionTool::getErrorMessage(ErrorCode::FailedToCopyToTarget));
        QCOMPARE(ZipTest::fileBytes(stickRoot() + "Pelmar"), newContent("Pelmar"));
        // The bytes "partial" went to the temporary file, so the old target must be intact.
        QCOMPARE(ZipTest::fileBytes(stickRoot() + "kv-update.zip"), QByteArray("old stick image"));
        QCOMPARE(ZipTest::fileBytes(home() + "/Update/Pelmar"), QByteArray("old home Pelmar"));
        QCOMPARE(ZipTest::fileBytes(home() + "/Update/Dorvin"), QByteArray("old home Dorvin"));
        // The names begin with a dot, and without the Hidden filter the list would be empty in any
        // case.
        QCOMPARE(QDir(stickRoot()).entryList({".copy-*"}, QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(runFolders(), QStringList());
    }

    // A home path set with a final "/" and a missing target folder.
    void homePath()
    {
        QVERIFY(putPackage());
        // Removes the target folder, so the run has to create it under the new home path.
        QDir(home() + "/Update").removeRecursively();
        const QString other = QDir::tempPath() + "/otherhome";
        InstallZipExtractionTool tool;
        tool.setHomePath(other + "/");
        // The final "/" is dropped, so paths joined with "/" have no double slash.
        QCOMPARE(tool.homePath(), other);
        runUntilAnswer(tool, usb);
        QCOMPARE(ZipTest::fileBytes(other + "/Update/Dorvin"), newContent("Dorvin"));
        // The old home path must not be used at all once another one is set.
        QVERIFY(!QFileInfo::exists(home() + "/Update"));
        messageBox->closeRequested(HMI::AnswerNo);
    }

    void mappingReader()
    {
        const QString path = QDir::tempPath() + "/mapping.txt";
        // Mixes good lines with a header, a comment, an empty line, one line of three fields and
        // one of a single field. The Dorvin line ends in a carriage return, which must not become
        // part of the name.
        ZipTest::putFile(path,
                         "Destination;FileName\n# comment\n<<USB>>;Pelmar\n\n<<HOME>>/Update;Dorvin\r\n"
                         "a;b;c\nonly\n;empty\n");
        bool ok = false;
        ExtractionMappingReader reader;
        const QList<ExtractionFile> files = reader.read(path, &ok);
        QVERIFY(ok);
        // The reader keeps ";empty" with its empty destination: it only splits lines and does not
        // judge destinations.
        QCOMPARE(files, (QList<ExtractionFile> {{"<<USB>>", "Pelmar"}, {"<<HOME>>/Update", "Dorvin"}, {"", "empty"}}));
        QVERIFY(reader.read(path + ".missing", &ok).isEmpty());
        // The flag tells a file that cannot be read from one without entries, as both give an
        // empty list.
        QVERIFY(!ok);
        QCOMPARE(InstallZipExtractionTool::defaultExtractionFiles.size(), 4);
        QCOMPARE(InstallZipExtractionTool::m_mappingFile, QString("extractionMapping.bin"));
    }
};

PANEL_TEST_MAIN(TestSelfUpdate)
#include "tst_selfupdate.moc"
