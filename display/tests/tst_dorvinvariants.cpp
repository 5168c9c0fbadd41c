/*
 * Checks shared panel classes once the tool's own variants have been installed: machine type
 * tables, unique names, parameters read from a folder, core dump clean-up, backup names and
 * message box button sets. The installation runs once, before the first test, and the later tests
 * build on it. Much of what they look at is static state, such as the message box property map,
 * the parameter cache and the configuration values, so it outlives a single test. Files are
 * written below sandbox paths, and the message box tests read the displayed state from the
 * property map rather than from a window.
 */
#include "display/Backend/MachineType/machinetypes.h"
#include "display/Backend/variants.h"
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/hmiutil.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "hmi_commonsource/Backend/backup.h"
#include "hmi_commonsource/Backend/crashhandler.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QQmlPropertyMap>

using MachineType::MachineTypes;
using TestFiles::putFile;

namespace {

// An unset key gives an invalid QVariant and so an empty string, which means an expected "" label
// matches a missing entry as well as an empty one.
QString box(const char *key)
{
    return HMI::CMessageBoxDialog::controlPropertyData()->value(key).toString();
}

// Hands back the raw QVariant for flags and numbers. A missing key would convert to 0 or false, so
// an expected answer of -1 passes only if that value was really stored.
QVariant boxValue(const char *key)
{
    return HMI::CMessageBoxDialog::controlPropertyData()->value(key);
}

} // namespace

// The tool's forms of the shared classes.
class TestDorvinVariants : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the others, so the lookups and button sets below already
    // see the installed variants.
    void initTestCase() { Dorvin::installSharedClassVariants(); }

    // A class or group of -1 means that none was found. The two are independent: 608 has class 0
    // but no group, while 12345 has neither and gets the fallback name.
    void machineTypeLookups_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("machineClass");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("name");
        QTest::newRow("T27") << 601242 << 0 << 9 << "ossirak T27 60.12 k-drive";
        QTest::newRow("T21 short") << 450311 << 0 << 5 << "ossirak T21 45.03";
        QTest::newRow("2016 type, shared name") << 60081 << 0 << 8 << "ossirak 60.08 q-drive Plus 2016";
        QTest::newRow("galvory, no group") << 608 << 0 << -1 << "galvory 608 q-drive Plus";
        QTest::newRow("saw") << 45012 << 1 << 0 << "Lintu 450";
        QTest::newRow("milling") << 9212 << 2 << 4 << "Bremsa 92";
        QTest::newRow("XJP") << 700012 << 3 << 10 << "XJP Lintu Automatic";
        QTest::newRow("unknown") << 12345 << -1 << -1 << "Invalid machine type";
    }
    void machineTypeLookups()
    {
        QFETCH(int, number);
        QFETCH(int, machineClass);
        QFETCH(int, group);
        QFETCH(QString, name);
        QCOMPARE(int(MachineTypes::getMachineClassForType(number)), machineClass);
        QCOMPARE(int(MachineTypes::getMachineGroupForType(number)), group);
        QCOMPARE(MachineTypes::findNameForType(number), name);
        // Validity follows the class and not the group, so 608 with group -1 is valid and 12345
        // with class -1 is not.
        QCOMPARE(MachineTypes::isValidMachineType(MachineType::MachineTypeNumber(number)), machineClass >= 0);
    }

    // Classes 0 and 3 are the outermost valid ones, and -1 and 4 are the first values beyond them.
    // The same object is then refilled by swapMachineTypes, so each row count also shows that the
    // previous list was replaced and not added to.
    void machineClassesAndLists()
    {
        QVERIFY(MachineTypes::isValidMachineClass(MachineType::MachineClass(0)));
        QVERIFY(MachineTypes::isValidMachineClass(MachineType::MachineClass(3)));
        QVERIFY(!MachineTypes::isValidMachineClass(MachineType::MachineClass(4)));
        QVERIFY(!MachineTypes::isValidMachineClass(MachineType::MachineClass(-1)));

        MachineTypes types(MachineType::Vorla, true);
        QCOMPARE(types.rowCount(), 15);
        QCOMPARE(int(types.machineTypes().first()), 450311);
        QCOMPARE(int(types.machineTypes().last()), 601242);
        // The flag selects between two lists of the same class: 15 rows with true, 26 with false.
        types.swapMachineTypes(MachineType::Vorla, false);
        QCOMPARE(types.rowCount(), 26);
        types.swapMachineTypes(MachineType::Saw, true);
        QCOMPARE(types.rowCount(), 5);
        // A class outside the valid range must empty the list; the 5 saw rows from the call before
        // may not remain.
        types.swapMachineTypes(MachineType::MachineClass(4), false);
        QCOMPARE(types.rowCount(), 0);

        types.swapMachineTypes(MachineType::Milling, true);
        // The spy is created after the swap, so it counts just the signals of the two
        // setCurrentMachine calls.
        QSignalSpy changed(&types, &MachineTypes::selectedMachineChanged);
        types.setCurrentMachine(MachineType::MachineTypeNumber(9212));
        QCOMPARE(types.getCurrentName(), QStringLiteral("Bremsa 92"));
        // 601242 is a known number, but not one of the milling list now loaded, so the current
        // name is empty. The change is still signalled, which makes the count 2.
        types.setCurrentMachine(MachineType::MachineTypeNumber(601242));
        QCOMPARE(types.getCurrentName(), QString());
        QCOMPARE(changed.count(), 2);

        // QMetaType::type looks a type up by its name and returns UnknownType for a name that was
        // not registered.
        MachineTypes::registerTypes();
        QVERIFY(QMetaType::type("MachineClass") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("MachineTypeNumber") != QMetaType::UnknownType);
    }

    // A free name comes back unchanged. Otherwise " - Copy" is tried first and then a counter from
    // 1: with "Prog", "Prog - Copy" and "Prog - Copy(1)" taken, the result is "Prog - Copy(2)".
    // The comparison is case-sensitive, so "prog" does not block "Prog".
    void uniqueName()
    {
        QCOMPARE(HMI::HmiUtil::getUniqueName("Prog", {"Other"}), QStringLiteral("Prog"));
        QCOMPARE(HMI::HmiUtil::getUniqueName("Prog", {"Prog"}), QStringLiteral("Prog - Copy"));
        QCOMPARE(HMI::HmiUtil::getUniqueName("Prog", {"Prog", "Prog - Copy", "Prog - Copy(1)"}),
                 QStringLiteral("Prog - Copy(2)"));
        QCOMPARE(HMI::HmiUtil::getUniqueName("Prog", {"prog"}), QStringLiteral("Prog"));
    }

    // Parameters of another folder are read anew at every call.
    void parameterFromFolder()
    {
        const QString folder = TestSupport::sandboxPath("/media/x");
        putFile(folder + "/Par05.par", "0;11;0\n1;n;0\n");
        QCOMPARE(Parameters::ParameterAccess::Get(5, 0, folder), 11);
        // The new content has the same length as the old one, so the file size cannot give the
        // change away; 22 comes back only if the content is read again.
        putFile(folder + "/Par05.par", "0;22;0\n1;n;0\n");
        QCOMPARE(Parameters::ParameterAccess::Get(5, 0, folder + "/"), 22);
        // Row 1 holds "n" instead of a number and row 9 does not exist; both give 0, so a caller
        // cannot tell these cases from a stored 0.
        QCOMPARE(Parameters::ParameterAccess::Get(5, 1, folder), 0);
        QCOMPARE(Parameters::ParameterAccess::Get(5, 9, folder), 0);
        QVERIFY(Parameters::ParameterAccess::m_dictCacheTools.contains(5));
        // The cached path has a single slash before the file name, although the folder was passed
        // both with and without a trailing one.
        QCOMPARE(Parameters::ParameterAccess::m_dictCacheTools.value(5)->getFilePath(), folder + "/Par05.par");
        Parameters::ParameterAccess::clearDictCacheTools();
        QVERIFY(Parameters::ParameterAccess::m_dictCacheTools.isEmpty());
    }

    // The files are written in the order b, c, a but stamped 11, 12 and 10 o'clock, so removal has
    // to go by modification time and not by the order of writing.
    void crashHandlerRemovesTheOldestFirst()
    {
        const QString folder = TestSupport::sandboxPath("/home/quelto/CoreDumps");
        QDir().mkpath(folder);
        const QDate day(2024, 3, 7);
        const QList<QPair<QString, int>> files = {{"core.b", 11}, {"core.c", 12}, {"core.a", 10}};
        for (const auto &entry : files) {
            putFile(folder + "/" + entry.first, "x");
            QFile file(folder + "/" + entry.first);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The time is set after putFile because writing would renew it, and setFileTime needs
            // the file to be open.
            QVERIFY(file.setFileTime(QDateTime(day, QTime(entry.second, 0)), QFileDevice::FileModificationTime));
        }
        HMI::CrashHandler handler;
        QList<QFileInfo> list = handler.getAllfiles(folder);
        QCOMPARE(list.size(), 3);
        // The list is changed in place along with the disk: it shrinks from 3 to 2, and the next
        // call then finds core.b as the oldest.
        handler.removeOldestFile(list);
        QVERIFY(!QFile::exists(folder + "/core.a"));
        QCOMPARE(list.size(), 2);
        handler.removeOldestFile(list);
        QVERIFY(!QFile::exists(folder + "/core.b"));
        QVERIFY(QFile::exists(folder + "/core.c"));
        QList<QFileInfo> empty;
        // An empty list must be accepted without a crash; nothing is compared afterwards.
        handler.removeOldestFile(empty);
    }

    // The backup names the installed class by the shared numbering, whatever the
    // tool's own numbering of the machine classes.
    void backupOfAnEdgeBanderIsNamedVorla()
    {
        QDir().mkpath(TestSupport::sandboxPath("/home/quelto/Vorla"));
        Config::Configuration::setValues({{"MaschinenNr", "1234.5"}});
        const QDateTime when(QDate(2024, 3, 7), QTime(14, 25, 30));
        // The dot of 1234.5 becomes an underscore, and 14:25:30 is written without separators as
        // 142530.
        QCOMPARE(Backup::machineArchiveBaseName(when), QStringLiteral("MachineBackup_1234_5_2024_03_07_142530_Vorla"));
    }

    // A row uses either the number or the enumerator and sets the other to -1. The exit answer is
    // expected even where the exit is hidden: set 2 hides it and still expects 5, the answer of
    // its OK button.
    void messageBoxSets_data()
    {
        QTest::addColumn<int>("number"); // -1: by enumerator
        QTest::addColumn<int>("enumerator");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("exitVisible");
        QTest::addColumn<int>("exitAnswer");
        QTest::newRow("2: OK without exit") << 2 << -1 << QStringList {"cmdOK", "", ""} << false << 5;
        QTest::newRow("3: OK/Cancel") << 3 << -1 << QStringList {"cmdOK", "cmdCancel", ""} << true << 1;
        QTest::newRow("4: Retry/Cancel") << 4 << -1 << QStringList {"cmdRetry", "cmdCancel", ""} << true << 1;
        QTest::newRow("5: Yes/No") << 5 << -1 << QStringList {"cmdYes", "cmdNo", ""} << false << 3;
        QTest::newRow("7: Cancel") << 7 << -1 << QStringList {"cmdCancel", "", ""} << true << 1;
        QTest::newRow("8: none") << 8 << -1 << QStringList {"", "", ""} << false << -1;
        QTest::newRow("YesNo") << -1 << int(HMI::YesNo) << QStringList {"cmdYes", "cmdNo", ""} << false << 3;
        QTest::newRow("OKCancel") << -1 << int(HMI::OKCancel) << QStringList {"cmdOK", "cmdCancel", ""} << true << 1;
        QTest::newRow("RetryCancel") << -1 << int(HMI::RetryCancel) << QStringList {"cmdRetry", "cmdCancel", ""} << true
                                     << 1;
        QTest::newRow("Cancel") << -1 << int(HMI::Cancel) << QStringList {"cmdCancel", "", ""} << true << 1;
        QTest::newRow("NoButtons") << -1 << int(HMI::NoButtons) << QStringList {"", "", ""} << false << -1;
    }
    void messageBoxSets()
    {
        QFETCH(int, number);
        QFETCH(int, enumerator);
        QFETCH(QStringList, labels);
        QFETCH(bool, exitVisible);
        QFETCH(int, exitAnswer);
        HMI::CMessageBoxDialog dialog;
        // The two ways of opening a box end in the same property map, so the comparisons below
        // serve both.
        if (number >= 0)
            dialog.showMessageBox("text", "caption", number);
        else
            HMI::CMessageBoxDialog::Show("text", "caption", HMI::MessageBoxButtons(enumerator), false);
        // Unused buttons are expected to be empty, so a label left from an earlier box, such as
        // "cmdNo" on a Cancel box, would fail here.
        QCOMPARE((QStringList {box("cmd1.Text"), box("cmd2.Text"), box("cmd3.Text")}), labels);
        QCOMPARE(boxValue("m_ibExit.Visible").toBool(), exitVisible);
        QCOMPARE(boxValue("m_ibExit.DialogResult").toInt(), exitAnswer);
        if (labels.first() == "cmdOK")
            QCOMPARE(boxValue("cmd1.DialogResult").toInt(), 5);
        if (labels.at(1) == "cmdCancel")
            QCOMPARE(boxValue("cmd2.DialogResult").toInt(), 1);
    }

    // The crash dialogue names its sets, so the tool's numbering shows the same boxes.
    void crashDialogueInTheToolsSets()
    {
        // Declared before the dialogue and the handler, so it is destroyed after them and the
        // pointer given to the handler stays valid.
        FakeUsbManagement usb;
        usb.mountResult = false; // the backup ends at once with "no stick"
        HMI::CMessageBoxDialog dialog;
        HMI::CrashHandler handler;
        handler.promptMessage(&dialog, &usb, nullptr, nullptr);
        QCOMPARE((QStringList {box("cmd1.Text"), box("cmd2.Text"), box("cmd3.Text")}),
                 (QStringList {"cmdYes", "cmdNo", ""}));
        // Answering Yes starts the backup, which finds no stick. The Cancel box is compared
        // straight away, without waiting, so it must already be set when this call returns.
        dialog.closeRequested(HMI::AnswerYes);
        QCOMPARE((QStringList {box("cmd1.Text"), box("cmd2.Text"), box("cmd3.Text")}),
                 (QStringList {"cmdCancel", "", ""}));
        QCOMPARE(boxValue("m_ibExit.DialogResult").toInt(), int(HMI::AnswerCancel));
        usb.addStick("STICK", "/dev/sda1", TestSupport::sandboxPath("/tmp/quelto/USB/sda1/"));
        // The final text may arrive later through the event loop, so it is polled; the labels are
        // compared once it is there.
        QTRY_COMPARE(HMI::CMessageBoxDialog::getText(), QStringLiteral("ThanksForCoop"));
        QCOMPARE((QStringList {box("cmd1.Text"), box("cmd2.Text"), box("cmd3.Text")}), (QStringList {"cmdOK", "", ""}));
        QCOMPARE(boxValue("cmd1.DialogResult").toInt(), int(HMI::AnswerOK));
    }
};

PANEL_TEST_MAIN(TestDorvinVariants)
#include "tst_dorvinvariants.moc"
