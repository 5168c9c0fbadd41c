/*
 * Drives the service parameter screen of a started backend with small parameter files written to
 * disk, and judges it by what it leaves behind: rows of the status list, files, log text, recorded
 * home page calls and trace entries. The fixture is prepared first, then the first files are
 * written, then the backend starts and hands out its screen. Before the test functions run, init()
 * puts files, parameter cache, user level and recorded calls back to a known state, so a test
 * changes just the values it is about. Expected texts are compared literally, including their runs
 * of spaces.
 */
#include "hmi/home/homescreen.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/serviceparameterscreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/chelper.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QQmlPropertyMap>
#include <QRegularExpression>
#include <QtTest>

using C = Config::Constants;

namespace {

// Global because a Qt message handler is a plain function without a user pointer. init() empties
// it, so a test sees the warnings raised since its own start.
QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

// Keeps the text of warnings and passes every message on to the handler that was installed before,
// so the test output still shows them.
void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
    g_previousHandler(type, context, message);
}

// The path ends with "/", so callers append a file or folder name directly; restore() cuts that
// character off to get the bare form.
QString parDir()
{
    return C::strPARAM_CONFIG_DIR;
}

// A file that cannot be opened gives an empty array, the same as an empty file. checkFolder()
// relies on this: a log that does not exist yet has size 0 and the mark is then 0.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    // QFile creates no folders when it opens a file, so the parent path has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString yearlyLog()
{
    return C::strTESTLAUF_DIR + QString::number(QDate::currentDate().year()) + QStringLiteral("_Log.log");
}

// A parameter file with ids 0..9: value id*10, state 0, with single values replaced.
QByteArray parFile(const QMap<int, int> &values = {})
{
    // With {{4, 120}} the fifth line becomes "4;120;0", while id 3 keeps "3;30;0". An id outside
    // 0..9 in the map is ignored, because the loop looks up just these ten.
    QByteArray text;
    for (int id = 0; id < 10; ++id)
        text += QByteArray::number(id) + ';' + QByteArray::number(values.value(id, id * 10)) + ";0\n";
    return text;
}

// Id 0 of Par00 holds the machine type, which selects the installation set: 450311 leads to the
// folder ossirak_450311.
QByteArray par00(int type = 450311)
{
    return parFile({{0, type}});
}

// The current set and its references, all alike.
void writeParameterSets()
{
    // Removing the folder as a whole also drops subfolders and extra files of an earlier test,
    // such as the Par02.par that restore() brings in; its file list is compared exactly.
    QDir(parDir()).removeRecursively();
    QDir(C::strPLC_DIR + "LogConfig").removeRecursively();
    // The three folders get identical bytes, so a comparison reports nothing until a test changes
    // one side. A failing QVERIFY in here marks the test as failed but returns from this helper
    // only, not from its caller.
    for (const QString &folder : {parDir(), parDir() + "ossirak_450311", C::strPLC_DIR + "LogConfig"}) {
        QVERIFY(writeBytes(folder + "/Par00.par", par00()));
        QVERIFY(writeBytes(folder + "/Par01.par", parFile()));
    }
}

} // namespace

// The comparison views, the comparison log, the folder check, the factory-settings
// backup and the restore of the service parameter screen in the running backend.
class TestParameterCompareViews : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Borrowed from the home screen once the fixture has started; not deleted here and not to be
    // used after the fixture has stopped.
    CServiceParameterScreen *m_screen = nullptr;

    CHomeScreen *home() { return CBackend::getHomeScreenObject(); }
    void setLevel(CUserGroupLevel::Level level) { home()->getUserManagement()->setCurrentUserGroupLevel(level); }
    QStringList statusLines()
    {
        // Fetches the rows anew on each call and copies their texts, so a list taken earlier stays
        // valid when the screen empties or refills its own.
        QStringList lines;
        for (QObject *row : m_screen->getServiceParameterLogStatusViewData())
            lines << qobject_cast<CLogListViewStatusData *>(row)->info();
        return lines;
    }
    static QStringList errorDialogs()
    {
        // Holds the dialogs requested since init() cleared the recorded calls, in the form of
        // their text arguments.
        return VorlaFixture::BackendFixture::homePageCallArguments(QStringLiteral("showErrorMessageDialog"));
    }
    // Returns bare file names; callers put the folder in front.
    static QStringList compareLogs()
    {
        return QDir(C::strTESTLAUF_DIR).entryList({"Compare_Parameter_Result_*.log"}, QDir::Files);
    }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        writeParameterSets();
        // Gives id 4 of Par01 the description "Feed", which comparisonViews() expects behind the
        // two values. init() does not write this file again, so tests must leave it in place.
        QVERIFY(writeBytes(Config::Configuration::m_strPROJECT_DIR + "ParameterNames_en_GB.ini", "4;Par01;Feed\n"));
        QVERIFY(m_fixture.start());
        m_screen = home()->getServiceParameterBackend();
        g_previousHandler = qInstallMessageHandler(recordWarnings);
    }
    void cleanupTestCase()
    {
        // Put back before the fixture stops, so messages from the shutdown no longer pass through
        // recordWarnings().
        qInstallMessageHandler(g_previousHandler);
        m_fixture.stop();
    }
    void init()
    {
        writeParameterSets();
        // Has to follow the writing of the files: the cache would otherwise still serve values of
        // the previous test, for example the 444 that restore() leaves for id 4 of Par01.
        Parameters::ParameterAccess::ReloadAll();
        m_screen->m_ibReload_Click();
        // refusedBelowTechnician() leaves the level at 200, and the backup and the restore need at
        // least Technician.
        setLevel(CUserGroupLevel::Technician);
        // Cleared after the reloads above, so dialogs they might raise do not count for the test.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        g_warnings.clear();
    }

    void comparisonViews_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("label");
        // The reference path is part of the expected header text, so its spelling matters: no
        // final "/" here.
        QTest::newRow("key 2") << 2 << C::strPLC_DIR + "Config/001_Backup1/PLC/Config"
                               << "Werkeinstellungs Werte";
        QTest::newRow("key 3") << 3 << parDir() + "ossirak_450311"
                               << "Installations Werte";
        QTest::newRow("key 4") << 4 << C::strPLC_DIR + "LogConfig"
                               << "Achsregler Werte";
    }
    // Each key's reference and label: two header lines for alike sets, a difference
    // line with its description, an error line for a missing reference.
    void comparisonViews()
    {
        QFETCH(int, key);
        QFETCH(QString, reference);
        QFETCH(QString, label);
        auto press = [&] {
            // Hidden before each press, so finding it visible afterwards proves that the soft key
            // showed it.
            m_screen->controlPropertyData()->insert("m_listStatus.Visible", false);
            if (key == 2)
                m_screen->softKey2OnClick();
            else if (key == 3)
                m_screen->softKey3OnClick();
            else
                m_screen->softKey4OnClick();
        };
        // The reference stands on the left and the current set on the right; the difference lines
        // keep the same order.
        const QStringList header {"Compare " + reference + "   |   " + parDir(), label + "   |   aktuelle Werte"};
        // writeParameterSets() does not create the reference of key 2, which lies in the backup
        // folder, so both files are written here for every key.
        QVERIFY(writeBytes(reference + "/Par00.par", par00()));
        QVERIFY(writeBytes(reference + "/Par01.par", parFile()));
        press();
        QCOMPARE(statusLines(), header);
        QCOMPARE(m_screen->controlPropertyData()->value("m_listStatus.Visible"), QVariant(true));
        QCOMPARE(CServiceParameterScreen::m_dirname, label);

        // Both sides move away from the default 40, so the line "120 | 150" also shows which value
        // came from which folder.
        QVERIFY(writeBytes(reference + "/Par01.par", parFile({{4, 120}})));
        QVERIFY(writeBytes(parDir() + "Par01.par", parFile({{4, 150}})));
        press();
        QCOMPARE(statusLines(), header + QStringList {"Par01:   Id:  4;   Value:   120 | 150    Feed"});

        // The two header lines still appear for a missing folder; the error line follows in place
        // of differences.
        QVERIFY(QDir(reference).removeRecursively());
        press();
        QCOMPARE(statusLines(), header + QStringList {"Error: " + reference + " -1 DirNotFound: " + reference});
    }

    // Soft key 3 reads the machine type after reloading the cache.
    void installationSetFollowsTheType()
    {
        // Changes the file behind the cache, which still holds 450311. A soft key using the cached
        // type would name the old folder. No set exists for 450312, so just the first header line
        // is checked.
        QVERIFY(writeBytes(parDir() + "Par00.par", par00(450312)));
        m_screen->softKey3OnClick();
        QVERIFY2(statusLines().value(0).contains("ossirak_450312"), qPrintable(statusLines().value(0)));
        QCOMPARE(Parameters::ParameterAccess::Get(0, 0), 450312);
    }

    // The log: both blocks with their own labels, no descriptions; the status list
    // emptied, the label of the last view kept; the log export carries it.
    void comparisonLog()
    {
        // Logs left from earlier would upset the count of exactly one below.
        for (const QString &name : compareLogs())
            QFile::remove(C::strTESTLAUF_DIR + name);
        // The installation set gets 120, the current set 150, and LogConfig keeps 40. The two
        // blocks of the log therefore differ, "120 | 150" and "40 | 150", and a mix-up of the
        // references would show.
        QVERIFY(writeBytes(parDir() + "ossirak_450311/Par01.par", parFile({{4, 120}})));
        QVERIFY(writeBytes(parDir() + "Par01.par", parFile({{4, 150}})));
        m_screen->softKey4OnClick();
        QVERIFY(!statusLines().isEmpty());

        m_screen->createCompareParameterFile_Click();
        QVERIFY(statusLines().isEmpty());
        QCOMPARE(CServiceParameterScreen::m_dirname, QString("Achsregler Werte"));
        const QStringList logs = compareLogs();
        QCOMPARE(logs.size(), 1);
        QVERIFY(QRegularExpression("^Compare_Parameter_Result_\\d{4}_\\d{2}_\\d{2}_\\d{4}\\.log$")
                    .match(logs.first())
                    .hasMatch());
        const QStringList lines =
            QString::fromUtf8(readAll(C::strTESTLAUF_DIR + logs.first())).split('\n', Qt::SkipEmptyParts);
        const QString install = parDir() + "ossirak_450311";
        const QString axis = C::strPLC_DIR + "LogConfig";
        // The spaces after the last value stay although no description follows; the view prints
        // "Feed" at that place.
        const QStringList expected {
            "Compare " + install + "   |   " + parDir(), "Installations Werte   |   aktuelle Werte",
            "Par01:   Id:  4;   Value:   120 | 150    ", "Compare " + axis + "   |   " + parDir(),
            "Achsregler Werte   |   aktuelle Werte",     "Par01:   Id:  4;   Value:    40 | 150    "};
        QCOMPARE(lines, expected);

        // The log export writes the comparison first and carries it along.
        QFile::remove(C::strTESTLAUF_DIR + logs.first());
        const QString stick = TestSupport::sandboxPath("/tmp/quelto/USB/compare/");
        QVERIFY(QDir().mkpath(stick));
        QVERIFY(HMI::CHelper::SaveLog(stick));
        // Searches the subfolders too, since the export builds its own folders below the given
        // path; the check after it requires the file to lie in a Log folder.
        QDirIterator it(stick, {"Compare_Parameter_Result_*.log"}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(it.hasNext());
        QVERIFY2(it.next().contains("/Log/Compare_Parameter_Result_"), qPrintable(it.filePath()));
    }

    // The check: a difference line, blank and short lines, a missing folder.
    void checkFolder()
    {
        const QString folder = TestSupport::sandboxPath("/tmp/check");
        QDir(folder).removeRecursively();
        // One case per line: id 3 differs from the current set in its state only (1 against 0),
        // the blank line is passed over silently, "7;1" lacks a field and is reported, and id 5
        // equals the current 50 with state 0, so it yields no line.
        QVERIFY(writeBytes(folder + "/Par01.par", "3;30;1\n\n7;1\n5;50;0\n"));
        // The yearly log grows across tests, so its size in bytes is noted and just the text after
        // it is examined.
        const qint64 mark = readAll(yearlyLog()).size();
        m_screen->getServiceParameterLogStatusViewData();
        const int before = statusLines().size();
        QVERIFY(m_screen->CheckParameter(folder, "Stick", true));
        const QStringList lines = statusLines().mid(before);
        const QStringList expected {"Check: Stick Parameter: " + folder,
                                    "Display: Parxx| ID| Value | State  || <>  Stick: Value| State",
                                    "Check with: Par01.par",
                                    "Display: Par 1 ID 3  | 30 | 0 || <>  Stick  30 | 1 ",
                                    "InsufficientParameterFile: Par01.par 7;1",
                                    "Check parameters finished: Please check differences manually !!!"};
        QCOMPARE(lines, expected);
        const QString log = QString::fromUtf8(readAll(yearlyLog()).mid(int(mark)));
        QVERIFY(log.contains("Display: Par 1 ID 3  | 30 | 0 || <>  Stick  30 | 1 "));
        QVERIFY(log.contains("InsufficientParameterFile: Par01.par 7;1"));
        // The heading of each checked file goes to the status list but not into the log.
        QVERIFY(!log.contains("Check with:"));

        const QString missing = folder + "/missing";
        QVERIFY(!m_screen->CheckParameter(missing, "Stick", false));
        const QString text = "Zugriff auf die Datei <" + missing + "> fehlgeschlagen";
        QCOMPARE(statusLines().last(), text);
        QVERIFY(QString::fromUtf8(readAll(yearlyLog()).mid(int(mark))).contains(text));
    }

    // The backup: every copy in place, the alarms emptied, stale files kept, a folder
    // link back into the data folder not entered; soft key 2 then finds no difference.
    void factoryBackup()
    {
        const QString project = Config::Configuration::m_strPROJECT_DIR;
        const QString backup = C::strPLC_DIR + "/Config/001_Backup1";
        QDir(backup).removeRecursively();
        QVERIFY(writeBytes(C::strPROG_DIR + "p.csv", "p1"));
        QVERIFY(writeBytes(C::strPROG_DIR + "sub/q.csv", "q"));
        QVERIFY(writeBytes(C::strTESTLAUF_DIR + "Log/run.log", "r"));
        QVERIFY(writeBytes(C::strDATA_DIR + "d.csv", "d"));
        QVERIFY(writeBytes(C::strPLC_DIR + "LogConfig/lc.cfg", "lc"));
        QVERIFY(writeBytes(project + "top.txt", "t"));
        QVERIFY(writeBytes(C::strALARM_DIR + "a.log", "a"));
        QVERIFY(writeBytes(C::strALARM_DIR + "2025/old.log", "o"));
        QFile::remove(C::strDATA_DIR + "loop");
        // The link points to the folder that contains it, so a copy that followed it would find
        // the same files again under loop, then under loop/loop.
        QVERIFY(QFile::link(QDir(C::strDATA_DIR).canonicalPath(), C::strDATA_DIR + "loop"));

        m_screen->m_iWerkeinstellungen_click();
        QFile::remove(C::strDATA_DIR + "loop");
        // The layout differs from the sources in one place: run.log loses its Log folder and lands
        // at the top of the backup, while Prog keeps its subfolder.
        for (const char *file : {"/Prog/p.csv", "/Prog/sub/q.csv", "/run.log", "/Data/d.csv", "/PLC/LogConfig/lc.cfg",
                                 "/PLC/Config/Par00.par", "/PLC/Config/Par01.par", "/top.txt"})
            QVERIFY2(QFile::exists(backup + file), qPrintable(file));
        // The backup lies inside the configuration folder it copies, so it must leave itself out;
        // the installation set is left out as well.
        QVERIFY(!QFileInfo::exists(backup + "/PLC/Config/001_Backup1"));
        QVERIFY(!QFileInfo::exists(backup + "/PLC/Config/ossirak_450311"));
        QVERIFY(!QFileInfo::exists(backup + "/Data/loop/d.csv"));
        // The skipped link is not passed over silently: a warning has to name it.
        QVERIFY(
            std::any_of(g_warnings.cbegin(), g_warnings.cend(), [](const QString &w) { return w.contains("loop"); }));
        QVERIFY(QDir(C::strALARM_DIR).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(errorDialogs().isEmpty());

        // The second run meets an existing backup: the changed p.csv must be overwritten with
        // "p2", while d.csv, now gone from the source, must survive in the backup.
        QVERIFY(writeBytes(C::strPROG_DIR + "p.csv", "p2"));
        QFile::remove(C::strDATA_DIR + "d.csv");
        m_screen->m_iWerkeinstellungen_click();
        QCOMPARE(readAll(backup + "/Prog/p.csv"), QByteArray("p2"));
        QVERIFY(QFile::exists(backup + "/Data/d.csv"));

        m_screen->softKey2OnClick();
        // Two lines are the header alone, so the fresh backup equals the current set.
        QCOMPARE(statusLines().size(), 2);
    }

    // The restore: exactly the regular Par files, the list refreshed, the cache
    // reloaded; the parameter folder itself and a folder without files do nothing.
    void restore()
    {
        const QString folder = TestSupport::sandboxPath("/tmp/restore");
        QDir(folder).removeRecursively();
        QVERIFY(writeBytes(folder + "/Par01.par", parFile({{4, 444}})));
        QVERIFY(writeBytes(folder + "/Par02.par", parFile({{1, 21}})));
        QVERIFY(writeBytes(folder + "/other.txt", "x"));
        QVERIFY(writeBytes(parDir() + "Par03.par", parFile()));
        QVERIFY(writeBytes(folder + "/secret", parFile({{2, 99}})));
        // The name fits the pattern but it is a link, so it must be skipped and the current
        // Par03.par must keep its content. Following it would bring in the 99 for id 2.
        QVERIFY(QFile::link(folder + "/secret", folder + "/Par03.par"));
        const QByteArray par00Before = readAll(parDir() + "Par00.par");
        const QByteArray par03Before = readAll(parDir() + "Par03.par");
        // This read puts 40 into the cache; without it the 444 expected later would not prove that
        // the restore reloads the cache.
        QCOMPARE(Parameters::ParameterAccess::Get(1, 4), 40); // cached before the restore

        m_screen->RestoreParameters(folder);
        QCOMPARE(readAll(parDir() + "Par01.par"), readAll(folder + "/Par01.par"));
        QCOMPARE(readAll(parDir() + "Par02.par"), readAll(folder + "/Par02.par"));
        QCOMPARE(readAll(parDir() + "Par00.par"), par00Before);
        QCOMPARE(readAll(parDir() + "Par03.par"), par03Before);
        QVERIFY(!QFileInfo(parDir() + "Par03.par").isSymLink());
        QVERIFY(!QFile::exists(parDir() + "other.txt"));
        QCOMPARE(m_screen->controlPropertyData()->value("m_cbParamFile.List").toStringList(),
                 (QStringList {"Par00", "Par01", "Par02", "Par03"}));
        QCOMPARE(Parameters::ParameterAccess::Get(1, 4), 444);
        QCOMPARE(Parameters::ParameterAccess::Get(2, 1), 21);
        QVERIFY(errorDialogs().isEmpty());

        // The parameter folder itself, with and without its final "/".
        const QByteArray par01 = readAll(parDir() + "Par01.par");
        // Source and target are the same folder in both spellings. A copy that removed or
        // truncated its target first would destroy the source, hence the comparison of the bytes.
        QString bare = parDir();
        bare.chop(1);
        for (const QString &self : {parDir(), bare}) {
            m_screen->RestoreParameters(self);
            QCOMPARE(readAll(parDir() + "Par01.par"), par01);
        }
        QVERIFY(errorDialogs().isEmpty());

        const QString empty = TestSupport::sandboxPath("/tmp/restore-empty");
        // A folder and a link, both named like parameter files, do not count as such: the restore
        // reports that there are none and copies nothing.
        QVERIFY(QDir().mkpath(empty + "/Par09.par"));
        QVERIFY(QFile::link(folder + "/secret", empty + "/Par08.par"));
        m_screen->RestoreParameters(empty);
        QCOMPARE(errorDialogs(), QStringList {"Keine Parameterdateien im Verzeichnis <" + empty + "> vorhanden"});
        QVERIFY(!QFileInfo::exists(parDir() + "Par08.par"));
    }

    // Below Technician level the backup and the restore change nothing and trace why.
    void refusedBelowTechnician()
    {
        setLevel(CUserGroupLevel::Level(200));
        const QString backup = C::strPLC_DIR + "/Config/001_Backup1";
        QDir(backup).removeRecursively();
        QVERIFY(writeBytes(C::strALARM_DIR + "a.log", "a"));
        const QString folder = TestSupport::sandboxPath("/tmp/restore-refused");
        // Id 4 is 1 here but 40 in the current set, so a restore that was carried out would change
        // the bytes compared below.
        QVERIFY(writeBytes(folder + "/Par01.par", parFile({{4, 1}})));
        const QByteArray par01 = readAll(parDir() + "Par01.par");
        // The trace is cumulative, so the entries before the two calls are cut off by their
        // number; exactly one entry per refused call must remain, in call order.
        const int traceBefore = VorlaFixture::BackendFixture::traceTexts().size();

        m_screen->m_iWerkeinstellungen_click();
        m_screen->RestoreParameters(folder);
        QVERIFY(!QFileInfo::exists(backup));
        QVERIFY(QFile::exists(C::strALARM_DIR + "a.log"));
        QCOMPARE(readAll(parDir() + "Par01.par"), par01);
        // A refusal shows up in the trace alone, without a dialog for the user.
        QVERIFY(errorDialogs().isEmpty());
        const QStringList trace = VorlaFixture::BackendFixture::traceTexts().mid(traceBefore);
        QCOMPARE(trace.size(), 2);
        QVERIFY(trace.at(0).contains("m_iWerkeinstellungen_click") && trace.at(0).contains("400"));
        QVERIFY(trace.at(1).contains("RestoreParameters") && trace.at(1).contains("400"));
    }
};

QTEST_MAIN(TestParameterCompareViews)
#include "tst_parametercompareviews.moc"
