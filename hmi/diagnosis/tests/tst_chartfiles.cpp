// The file operations of the signal chart and its folders, in the sandbox.
#include "hmi/diagnosis/filemanager.h"
#include "hmi/shell/base/configuration.h"

#include "testing/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <functional>

using namespace Diagnosis;
using FM = FileManager;

namespace {

// QVERIFY returns from the function it stands in, so by default a failed open marks the test as
// failed but the caller carries on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The marker text tells a file that cannot be opened from one that is empty, which matters where a
// test expects zero bytes.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Hidden entries are included so that a leftover temporary file with a leading dot would show up.
// Sorting makes the comparison independent of the directory's order.
QStringList entries(const QString &dir)
{
    QStringList list = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    list.sort();
    return list;
}

} // namespace

class TestChartFiles : public QObject
{
    Q_OBJECT

private:
    QString m_base; // holds the folder and a file "outside" it
    QString m_dir; // the folder the operations serve
    QString m_target; // a second folder

private slots:
    // Qt Test runs this before each test slot, so every test starts from the same tree and may
    // change it freely. The file "x" lies beside the served folder on purpose: "../x" from inside
    // that folder names a real file, and an operation that followed the path would visibly change,
    // read or delete it.
    void init()
    {
        m_base = TestSupport::sandboxPath("/home/quelto/files");
        // Also clears what an earlier, aborted run left behind.
        QDir(m_base).removeRecursively();
        m_dir = m_base + "/dir";
        m_target = m_base + "/target";
        QVERIFY(QDir().mkpath(m_dir));
        QVERIFY(QDir().mkpath(m_target));
        writeBytes(m_base + "/x.chartMeasureSet", "outside");
        writeBytes(m_dir + "/old.chartMeasureSet", "old contents");
        writeBytes(m_dir + "/empty.chartMeasureSet", "");
        writeBytes(m_dir + "/other.plcVarSet", "table");
        writeBytes(m_dir + "/x.csv", "csv");
    }
    // The space probe is shared by the whole process, and a failed check leaves a test early.
    // Clearing it here keeps a fake value from reaching the next test.
    void cleanup() { FileManager::setSpaceProbeForTest({}); }

    void constants()
    {
        QCOMPARE(FM::PLC_VAR_SET_FILE_EXTENSTION, QString(".plcVarSet"));
        QCOMPARE(FM::CHART_MEASURE_SET_FILE_EXTENSTION, QString(".chartMeasureSet"));
        QCOMPARE(FM::CHART_TMP_FILE_EXTENSTION, QString(".chartTMP"));
        QString name = "a";
        // The name is changed in place, and a slash is added only if the folder does not already
        // end in one.
        FM::prependDirectory(name, "/d");
        QCOMPARE(name, QString("/d/a"));
        name = "a";
        FM::prependDirectory(name, "/d/");
        QCOMPARE(name, QString("/d/a"));
    }

    // Each operation's result code; the folder and the file outside it are checked
    // after every case.
    void resultCodes()
    {
        const QString ext = FM::CHART_MEASURE_SET_FILE_EXTENSTION;
        const QString missing = m_base + "/missing";
        QString read;
        QString finalName;
        // The call is stored as a lambda so that it runs inside the loop, between the checks, and
        // not while the table is built. Expected codes are plain numbers, so renumbering the enum
        // would make this test fail.
        struct Case
        {
            const char *name;
            std::function<int()> run;
            int expected;
        };
        // The lambdas capture the locals above by reference, so those must outlive the loop. The
        // same fault can have different codes: an empty name gives 4 on saving, 3 on reading and 1
        // on deleting. A missing source gives 3 on copying but a missing file gives 1 on reading.
        const QVector<Case> cases = {
            {"save: new onto an existing file", [&] { return FM::saveFile(m_dir, "old", "x", FM::CreateNew, ext); }, 5},
            {"save: empty name", [&] { return FM::saveFile(m_dir, "", "x", FM::CreateNew, ext); }, 4},
            {"save: ../x", [&] { return FM::saveFile(m_dir, "../x", "x", FM::CreateOrTruncate, ext); }, 4},
            {"save: a/b", [&] { return FM::saveFile(m_dir, "a/b", "x", FM::CreateNew, ext); }, 4},
            {"save: hidden", [&] { return FM::saveFile(m_dir, ".h", "x", FM::CreateNew, ext); }, 4},
            {"save: empty content", [&] { return FM::saveFile(m_dir, "n", "", FM::CreateNew, ext); }, 3},
            {"save: missing folder", [&] { return FM::saveFile(missing, "n", "x", FM::CreateNew, ext); }, 6},
            {"save: overwrite a missing file",
             [&] { return FM::saveFile(m_dir, "n", "x", FM::OverwriteExisting, ext); }, 1},
            {"save: no space",
             [&] {
                 // Three bytes are reported free while "four" needs four, so the save has to stop
                 // with code 2.
                 FileManager::setSpaceProbeForTest([](const QString &) { return qint64(3); });
                 const int r = FM::saveFile(m_dir, "n", "four", FM::CreateNew, ext);
                 // Removed before returning, or the following cases would run with the fake value
                 // too.
                 FileManager::setSpaceProbeForTest({});
                 return r;
             },
             2},
            {"save: space just enough",
             [&] {
                 // Exactly as many bytes as the content needs are enough. This is the one case
                 // that expects 0, and its file stays in the folder for the checks after the loop.
                 FileManager::setSpaceProbeForTest([](const QString &) { return qint64(4); });
                 const int r = FM::saveFile(m_dir, "four", "four", FM::CreateNew, ext, &finalName);
                 FileManager::setSpaceProbeForTest({});
                 return r;
             },
             0},
            {"read: ../x", [&] { return FM::readFile(m_dir, "../x" + ext, read, ext); }, 4},
            {"read: a/b", [&] { return FM::readFile(m_dir, "a/b" + ext, read, ext); }, 4},
            {"read: x.csv", [&] { return FM::readFile(m_dir, "x.csv", read, ext); }, 4},
            {"read: empty name", [&] { return FM::readFile(m_dir, "", read, ext); }, 3},
            {"read: missing folder", [&] { return FM::readFile(missing, "old" + ext, read, ext); }, 6},
            {"read: missing file", [&] { return FM::readFile(m_dir, "none" + ext, read, ext); }, 1},
            {"copy: to ../x", [&] { return FM::copyFile(m_dir, "old", ext, m_dir, "../x", ext, true); }, 4},
            {"copy: from ../x", [&] { return FM::copyFile(m_dir, "../x", ext, m_target, "y", ext, false); }, 4},
            {"copy: to a/b", [&] { return FM::copyFile(m_dir, "old", ext, m_dir, "a/b", ext, false); }, 4},
            {"copy: empty source", [&] { return FM::copyFile(m_dir, "empty", ext, m_target, "e", ext, false); }, 3},
            {"copy: missing source", [&] { return FM::copyFile(m_dir, "none", ext, m_target, "e", ext, false); }, 3},
            {"copy: missing folder", [&] { return FM::copyFile(m_dir, "old", ext, missing, "e", ext, false); }, 6},
            {"copy: onto an existing file",
             [&] { return FM::copyFile(m_dir, "old", ext, m_dir, "other.plcVarSet", "", false); }, 5},
            {"copy: no space",
             [&] {
                 // "old contents" has 12 bytes, one more than is reported free.
                 FileManager::setSpaceProbeForTest([](const QString &) { return qint64(11); });
                 const int r = FM::copyFile(m_dir, "old", ext, m_target, "c", ext, false);
                 FileManager::setSpaceProbeForTest({});
                 return r;
             },
             2},
            {"append: ../x", [&] { return FM::appendToFile(m_dir, "../x" + ext, "more"); }, 4},
            {"append: missing folder", [&] { return FM::appendToFile(missing, "a" + ext, "more"); }, 6},
            {"delete: ../x", [&] { return FM::deleteFile(m_dir, "../x", ext); }, 1},
            {"delete: a/old", [&] { return FM::deleteFile(m_base, "dir/old", ext); }, 1},
            {"delete: empty name", [&] { return FM::deleteFile(m_dir, "", ext); }, 1},
            {"delete: missing file", [&] { return FM::deleteFile(m_dir, "none", ext); }, 1},
        };
        for (const Case &c : cases) {
            // Cleared before the run, so the check after it shows that a refused read leaves no
            // text in the caller's string.
            read.clear();
            const int result = c.run();
            QVERIFY2(result == c.expected, qPrintable(QString("%1: %2").arg(c.name).arg(result)));
            QVERIFY2(read.isEmpty(), c.name);
            QVERIFY2(readBytes(m_base + "/x.chartMeasureSet") == "outside", c.name);
            QVERIFY2(readBytes(m_dir + "/old.chartMeasureSet") == "old contents", c.name);
            QVERIFY2(readBytes(m_dir + "/other.plcVarSet") == "table", c.name);
            // "n" is the name used by the saves that must fail, so a file of that name would mean
            // that one of them wrote something.
            QVERIFY2(!QFileInfo::exists(m_dir + "/n" + ext), c.name);
            // Finds both a file that landed outside the served folder and a "missing" folder that
            // an operation created by itself.
            QVERIFY2(entries(m_base) == QStringList({"dir", "target", "x.chartMeasureSet"}), c.name);
            // The copies into this folder are all expected to fail, and none may leave a partial
            // or temporary file.
            QVERIFY2(entries(m_target).isEmpty(), c.name);
        }
        // Filled in by the "space just enough" case. It holds the name with the extension added,
        // without the folder.
        QCOMPARE(finalName, QString("four.chartMeasureSet"));
        QCOMPARE(readBytes(m_dir + "/four.chartMeasureSet"), QByteArray("four"));
    }

    // The steps build on each other: later ones use the contents that earlier ones left, so their
    // order matters.
    void writeReadCopyDelete()
    {
        const QString ext = FM::CHART_MEASURE_SET_FILE_EXTENSTION;
        QString finalName;
        // The two bytes c3 a9 are one character in UTF-8. They and the line feed must reach the
        // disk unchanged.
        QCOMPARE(FM::saveFile(m_dir, "new", QString::fromUtf8("a\xc3\xa9\n"), FM::CreateNew, ext, &finalName),
                 FM::NoError);
        QCOMPARE(finalName, QString("new.chartMeasureSet"));
        QCOMPARE(readBytes(m_dir + "/new.chartMeasureSet"), QByteArray("a\xc3\xa9\n"));
        // A name that already ends in the extension does not get it a second time; the next line
        // finds the new contents in the same file.
        QCOMPARE(FM::saveFile(m_dir, "new.chartMeasureSet", "b", FM::OverwriteExisting, ext), FM::NoError);
        QCOMPARE(readBytes(m_dir + "/new.chartMeasureSet"), QByteArray("b"));
        QCOMPARE(FM::saveFile(m_dir, "new", "c", FM::CreateOrTruncate, ext), FM::NoError);
        QCOMPARE(FM::appendToFile(m_dir, "new.chartMeasureSet", "d"), FM::NoError);
        // Appending creates the file if it is not there. Unlike saving, it takes the full file
        // name, with no separate extension.
        QCOMPARE(FM::appendToFile(m_dir, "fresh.chartTMP", "e"), FM::NoError);
        QCOMPARE(readBytes(m_dir + "/fresh.chartTMP"), QByteArray("e"));
        QCOMPARE(FM::emptyFile(m_dir, "new", ext), FM::NoError);
        // The file must still exist with zero bytes; a deleted one would read as the marker text.
        QCOMPARE(readBytes(m_dir + "/new.chartMeasureSet"), QByteArray());
        // Filled again because an empty source is refused by the copy below.
        QCOMPARE(FM::saveFile(m_dir, "new", "cd", FM::CreateOrTruncate, ext), FM::NoError);

        QString content;
        QCOMPARE(FM::readFile(m_dir, "new.chartMeasureSet", content, ext), FM::NoError);
        QCOMPARE(content, QString("cd"));

        QCOMPARE(FM::copyFile(m_dir, "new", ext, m_target, "copy", ext, false), FM::NoError);
        QCOMPARE(readBytes(m_target + "/copy.chartMeasureSet"), QByteArray("cd"));
        // The last argument decides about an existing target: false refuses and keeps it, true
        // replaces its contents.
        QCOMPARE(FM::copyFile(m_dir, "old", ext, m_target, "copy", ext, false), FM::FileAlreadyExists);
        QCOMPARE(FM::copyFile(m_dir, "old", ext, m_target, "copy", ext, true), FM::NoError);
        QCOMPARE(readBytes(m_target + "/copy.chartMeasureSet"), QByteArray("old contents"));
        // A single entry shows that the replacing copy left no temporary file beside its target.
        QCOMPARE(entries(m_target), QStringList({"copy.chartMeasureSet"}));

        QCOMPARE(FM::deleteFile(m_target, "copy", ext), 0);
        // This form takes one full path. Deleting the same file again gives 1, so a missing file
        // is reported and not treated as done.
        QCOMPARE(FM::deleteFile(m_dir + "/new.chartMeasureSet"), 0);
        QCOMPARE(FM::deleteFile(m_dir + "/new.chartMeasureSet"), 1);
        QVERIFY(entries(m_target).isEmpty());
    }

    // A replaced file that cannot be swapped in (the target is a folder that is not
    // empty) gives the failure code, leaves the target and no temporary file.
    void failedOverwriteKeepsTheTarget()
    {
        const QString ext = FM::CHART_MEASURE_SET_FILE_EXTENSTION;
        QVERIFY(QDir().mkpath(m_target + "/busy.chartMeasureSet"));
        // The file inside keeps the folder from being empty, so it cannot simply be replaced by a
        // file.
        writeBytes(m_target + "/busy.chartMeasureSet/inside", "keep");
        const QStringList before = entries(m_target);
        QCOMPARE(FM::saveFile(m_target, "busy", "new", FM::CreateOrTruncate, ext), FM::FileNotOpened);
        QCOMPARE(FM::saveFile(m_target, "busy", "new", FM::OverwriteExisting, ext), FM::FileNotOpened);
        // Copying reports this target with another code than saving does, so callers cannot treat
        // the two alike.
        QCOMPARE(FM::copyFile(m_dir, "old", ext, m_target, "busy", ext, true), FM::InvalidFileName);
        // The listing includes hidden entries, so a temporary file left by any of the three
        // attempts would make it differ.
        QCOMPARE(entries(m_target), before);
        QCOMPARE(entries(m_target + "/busy.chartMeasureSet"), QStringList({"inside"}));
        QCOMPARE(readBytes(m_target + "/busy.chartMeasureSet/inside"), QByteArray("keep"));
    }

    void listing()
    {
        const QString ext = FM::CHART_MEASURE_SET_FILE_EXTENSTION;
        // The extension is matched with its case, so this file must not be listed. The folder made
        // next carries the right ending but is not a file, so it is left out as well.
        writeBytes(m_dir + "/upper.CHARTMEASURESET", "x");
        QVERIFY(QDir().mkpath(m_dir + "/folder.chartMeasureSet"));
        QStringList names = FM::findAllFilesInDir(m_dir, ext, false);
        names.sort();
        QCOMPARE(names, QStringList({"old.chartMeasureSet"}));
        // The last argument decides whether files of zero bytes are listed: with true, "empty"
        // joins the result.
        names = FM::findAllFilesInDir(m_dir, ext, true);
        names.sort();
        QCOMPARE(names, QStringList({"empty.chartMeasureSet", "old.chartMeasureSet"}));
        QCOMPARE(FM::findAllFilesInDir(m_dir, FM::PLC_VAR_SET_FILE_EXTENSTION, false),
                 QStringList({"other.plcVarSet"}));
        // A missing folder gives an empty list, the same as a folder without matches.
        QVERIFY(FM::findAllFilesInDir(m_base + "/missing", ext, true).isEmpty());
    }

    void folders()
    {
        QCOMPARE(MyDirectories::GetTmpDirectory(), TestSupport::sandboxRoot() + "/tmp");
        QCOMPARE(MyDirectories::GetUSBRootDirectory(), TestSupport::sandboxPath("/tmp/quelto/USB"));
        const QString sd = TestSupport::sandboxPath("/home/quelto/P_Vorla_17/plcmonitoring");
        // Removed first, with its parent kept, so that the existence check below proves that
        // asking for the path creates the folder.
        QDir(sd).removeRecursively();
        QVERIFY(QDir().mkpath(TestSupport::sandboxPath("/home/quelto/P_Vorla_17")));
        QCOMPARE(MyDirectories::GetSDDataDirectory(), sd);
        QVERIFY(QDir(sd).exists());
        QVERIFY(FM::dirExists(sd));
        QVERIFY(!FM::dirExists(sd + "/none"));
        QVERIFY(FM::avialableSpaceInByte(sd) > 0);
        // Only one level is made: without its parent the folder stays missing.
        QVERIFY(QDir(TestSupport::sandboxPath("/home/quelto/P_Vorla_17")).removeRecursively());
        // The path is returned even though the folder could not be made, so a caller cannot take
        // the result as proof that it exists.
        QCOMPARE(MyDirectories::GetSDDataDirectory(), sd);
        QVERIFY(!QDir(sd).exists());
    }
};

PANEL_TEST_MAIN(TestChartFiles)
#include "tst_chartfiles.moc"
