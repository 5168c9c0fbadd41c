/*
 * Follows operating hours from the PLC's block of 27 values to the protocol files on disk. A test
 * first sets the user name, options and files it needs, then builds a screen with makeScreen(),
 * and handshake() stores a block and tells the reader, after which the screen books it to the
 * user's protocol and to the total one. Results are read back from the files, the command word,
 * the logs and the page's property map. Data maps, static block copies, current roles and the log
 * folder are shared state, which init() rebuilds before each test and cleanup() takes down. Some
 * tests call addOperatingHours() directly to watch one protocol and its return value.
 */
#include "hmi/BetriebhUtil/betriebsstundenfile.h"
#include "hmi/BetriebhUtil/betriebsstundenline.h"
#include "hmi/MData/wartungutil.h"
#include "hmi/Screens/protocoldata.h"
#include "hmi/Screens/protocolscreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/machinelogsetup.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "testing/support/readfault.h"
#include "testing/support/recordingroles.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QQmlPropertyMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

using BetriebhUtil::BetriebsstundenFile;
using BetriebhUtil::BetriebsstundenLine;
using Log = HMI::CLogMessage::LogFile;

namespace {

// Bits of the command word. A booking that reaches the total protocol sets kClear, while kRecorded
// is set by the handshake even when both protocols refuse the block, so tests must look at the two
// separately.
constexpr quint32 kClear = 0x1000;
constexpr quint32 kRecorded = 0x20000000;
// Set when the chain feeder's time has run past the lubrication interval, see
// lubricationRequest().
constexpr quint32 kLubrication = 0x10;

// A translation of the context CBackend from a table.
class TableTranslator : public QTranslator
{
public:
    // Source text to translation. It may be filled after construction but before the screen builds
    // its designators, because the list keeps the texts it was built with.
    QMap<QString, QString> table;
    // With no translation file loaded the base class reports itself empty, and Qt then installs it
    // without announcing a language change.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string means "not mine" to Qt, which goes on to the next translator or to the
        // source text.
        if (qstrcmp(context, "CBackend") != 0)
            return QString();
        // A text missing from the table also yields a null string, so untranslated designators
        // keep their source text.
        return table.value(QString::fromUtf8(source));
    }
};

QString logFolder()
{
    // The folder ends in a separator, as the callers append file names directly. Tests that need
    // the folder's own path run it through QDir::cleanPath() first.
    return Config::Constants::strTESTLAUF_DIR;
}
QString userPath(const QString &user)
{
    // Builds the path without the name checks of CProtocolScreen::GetUserFilePath(), so a test can
    // name files independently of the code it tests.
    return logFolder() + QStringLiteral("BS_Protokoll_%1.log").arg(user);
}

QByteArray readAll(const QString &path)
{
    // A file that cannot be opened gives the same empty array as an empty file. A test that must
    // tell them apart has to check for existence itself.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList fileLines(const QString &path)
{
    // Blank lines are dropped, so positions count lines with content. Position 0 holds the line
    // with ID 1.
    return QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Field f (0-based) of the line at the position of a protocol file.
QString field(const QString &path, int position, int f)
{
    // A position or field out of range gives an empty string, not a crash, so a missing file shows
    // up as a failed comparison.
    return fileLines(path).value(position).section(QLatin1Char(';'), f, f);
}

// The entries of today's log file in file order, without its first line and without the first two
// fields of each line, so that expected texts need not contain them.
QStringList logEntries(Log log)
{
    QStringList entries;
    const QStringList lines =
        QString::fromUtf8(readAll(logFolder() + HMI::CLogMessage::fileName(log, QDate::currentDate())))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Starts at 1 to pass over the first line. A missing file gives no lines and thus an empty
    // list.
    for (int i = 1; i < lines.size(); ++i)
        entries << lines.at(i).section(QLatin1Char(';'), 2);
    return entries;
}

unsigned int commandWord()
{
    // Reads through the same accessor as the program, while setCommandWord() writes the map entry
    // behind it by its key.
    return HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu();
}
void setCommandWord(unsigned int word)
{
    // Replaces the whole word, so passing 0 drops bits left by earlier steps. The data maps must
    // exist, hence the order in init().
    AppService::getData()->insert(
        QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu"), word);
}

// Common prefix of the block's keys in the PLC map; element 3, for instance, is stored under this
// text followed by "[3]".
const QString kBlock = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_rBetriebsstunden.ardwData");

// Stores the block in "plcData" as the PLC link does.
void storeBlock(const QVector<quint64> &block)
{
    // Old elements are cleared first, as a shorter block would otherwise leave the tail of the
    // previous one in the map.
    PlcDataMap *plc = AppService::getPlcData();
    for (const QString &key : plc->keys())
        if (key.startsWith(kBlock))
            plc->clear(key);
    for (int i = 0; i < block.size(); ++i)
        plc->insert(kBlock + QStringLiteral("[%1]").arg(i), QVariant::fromValue<quint64>(block.at(i)));
}

// A block of zeros with the given elements set: block({{1, 3600}}) is 27 values with 3600 at index
// 1. Each index must be below size. Block indexes are not line positions throughout: element 8 is
// booked to position 10 and element 26 to position 27.
QVector<quint64> block(std::initializer_list<std::pair<int, quint64>> values, int size = 27)
{
    QVector<quint64> b(size, 0);
    for (const auto &v : values)
        b[v.first] = v.second;
    return b;
}

// Writes option words 0 and 98 to parameter module 1 and the lubrication interval in seconds to
// word 49 of module 2. Call it before makeScreen(). A failed QVERIFY leaves just this helper; the
// test is marked as failed but its body goes on.
void setOptions(qint32 word0, qint32 word98, qint32 lubricationTime = 0)
{
    QVERIFY(VorlaFixture::writeParameterModule(1, {{0, word0}, {98, word98}}));
    QVERIFY(VorlaFixture::writeParameterModule(2, {{49, lubricationTime}}));
    // Follows the writes, so that parameter values loaded earlier do not outlive the files they
    // came from.
    Parameters::ParameterAccess::finalize();
}

// Replaces the file with the given lines, each ended by a newline. An empty list makes an empty
// file, which is enough for tests that look at file names alone.
void writeLines(const QString &path, const QStringList &lines)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString &line : lines)
        file.write(line.toUtf8() + "\n");
}

// Lines as CreateNewProtocol() writes them: an ID counted from 1, total and current value 0, and
// the five text fields empty. The seven semicolons make the eight fields that the parser asks for.
QStringList newProtocolLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1;;;0;0;;;").arg(i);
    return lines;
}

} // namespace

// Each test gets a fresh log folder, fresh data maps and a fresh reader. No user is logged in
// unless the test sets a name, and the protocol is then the one of NoUser.
class TestOperatingHours : public QObject
{
    Q_OBJECT

    RecordingRoles m_host;
    // Owned here and replaced for each test. m_host.home holds a plain pointer to it, which
    // cleanup() sets to null before the reader goes.
    std::unique_ptr<BetriebsstundenLine> m_reader;

    // initialize() opens the protocols of the current user and the total, creating missing files.
    // User name, options and prepared files must therefore be in place before this call. The
    // caller owns the screen, so it is gone before cleanup() releases the reader and the maps.
    std::unique_ptr<CProtocolScreen> makeScreen()
    {
        auto screen = std::make_unique<CProtocolScreen>(m_host.window, m_host.home, m_host.session);
        screen->initialize();
        return screen;
    }

    // One handshake of the PLC: the block in the map and a status byte of 1.
    void handshake(const QVector<quint64> &b)
    {
        // The block has to be in the map first, because the status change copies it from there at
        // once and the booking is finished when the call returns.
        storeBlock(b);
        m_reader->m_sisBetriebData_Change(1);
    }

private slots:
    void initTestCase()
    {
        // Comes first, since the paths used below and in init() are taken from these constants.
        Config::Configuration::restoreBuiltInConstants();
        HMI::setUpMachineLog();
        Parameters::ParameterAccess::setParameterFilesRootPath(Config::Constants::strPARAM_CONFIG_DIR);
    }

    void init()
    {
        // Files left by an earlier test would be taken for existing protocols and their sums
        // carried on.
        QDir(logFolder()).removeRecursively();
        QVERIFY(QDir().mkpath(logFolder()));
        // The maps come before setCommandWord(), which writes into one of them.
        AppService::createDataMaps();
        setCommandWord(0);
        // Both copies of the block are static and outlive the reader, so values from the previous
        // test would otherwise still be there to book.
        BetriebsstundenLine::ardwData_BS = QVector<quint64>(27, 0);
        MData::WartungUtil::ardwData_Wartung = QVector<quint64>(27, 0);
        m_reader = std::make_unique<BetriebsstundenLine>();
        m_host.home.hoursReader = m_reader.get();
        m_host.window.errors.clear();
        // The roles are published once the reader is in place, so whoever asks for them finds it.
        HMI::setCurrent(m_host.roles());
        setOptions(0, 0);
    }

    void cleanup()
    {
        // Taken down in reverse: the roles and the pointer to the reader go first, then the
        // reader, then the maps it works on.
        HMI::setCurrent({});
        m_host.home.hoursReader = nullptr;
        m_reader.reset();
        AppService::releaseDataMaps();
        Parameters::ParameterAccess::finalize();
        // No event loop runs between the tests, so objects handed to deleteLater() are deleted
        // here and do not linger into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- record and file -------------------------------------------------------

    void newProtocolRoundTrip()
    {
        const QString path = userPath("Anna");
        QVERIFY(CProtocolScreen::CreateNewProtocol(path));
        QCOMPARE(fileLines(path), newProtocolLines(28));
        const QByteArray before = readAll(path);
        BetriebsstundenFile file(path);
        QCOMPARE(file.ListBS().size(), 28);
        QCOMPARE(file.ListBS().at(27)->iD, quint16(28));
        QVERIFY(file.Write());
        // Reading and writing back without a change must give the same bytes, and the folder
        // listing below shows that no second file is left beside the protocol.
        QCOMPARE(readAll(path), before);
        QCOMPARE(QDir(logFolder()).entryList(QDir::Files), QStringList {"BS_Protokoll_Anna.log"});
    }

    // A record needs exactly eight fields; with seven or nine the whole line is given up and the
    // record stays empty. With eight, a bad number costs just its own field: 70000 does not fit
    // the 16-bit ID, which becomes 0, while the total of 5 is kept.
    void parse_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("id");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<QString>("unit");
        QTest::newRow("plain") << "2;Chain feeder;;7265;3605;02:01:05;01:00:05;h:min:ss" << 2 << quint64(7265)
                               << "h:min:ss";
        QTest::newRow("7 fields") << "1;a;b;5;5;x;y" << 0 << quint64(0) << "";
        QTest::newRow("9 fields") << "1;a;b;5;5;x;y;z;w" << 0 << quint64(0) << "";
        QTest::newRow("id 70000") << "70000;;;5;0;;;" << 0 << quint64(5) << "";
        QTest::newRow("id x") << "x;;;5;0;;;" << 0 << quint64(5) << "";
        QTest::newRow("negative") << "3;;;-5;0;;;" << 3 << quint64(0) << "";
        // The largest 64-bit value is kept; one more, in the next row, overflows and reads as 0.
        QTest::newRow("max") << "4;;;18446744073709551615;0;;;" << 4 << quint64(18446744073709551615ULL) << "";
        QTest::newRow("too large") << "4;;;18446744073709551616;0;;;" << 4 << quint64(0) << "";
        // The last field is taken as it is, including a carriage return, so a file with CR LF line
        // ends carries it in the unit.
        QTest::newRow("trailing CR") << "5;;;1;0;;;m\r" << 5 << quint64(1) << "m\r";
    }
    void parse()
    {
        QFETCH(QString, line);
        QFETCH(int, id);
        QFETCH(quint64, total);
        QFETCH(QString, unit);
        BetriebsstundenLine parser;
        std::unique_ptr<BetriebsstundenLine> record(parser.Parse(line));
        QCOMPARE(int(record->iD), id);
        QCOMPARE(record->gesamtInSekunden, total);
        QCOMPARE(record->unit, unit);
        // Writing a record and parsing it again must be stable. Rows that gave an empty record are
        // left out.
        if (id != 0 || total != 0)
            QCOMPARE(BetriebsstundenLine().Parse(record->ToString())->ToString(), record->ToString());
    }

    void readKeepsMalformedLinesInPlace()
    {
        const QString path = userPath("Anna");
        // Six lines in the file, of which two are blank. The second and third records have seven
        // and nine fields.
        writeLines(path, {"1;;;1;0;;;", "", "   ", "2;;;2;0;;", "3;;;3;0;;;x;y", "4;;;4;0;;;"});
        // The reported number counts blank lines too, so it matches what an editor shows. QTest
        // fails the test if an announced message does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Malformed operating hours line:.*line 4$"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Malformed operating hours line:.*line 5$"));
        BetriebsstundenFile file(path);
        const QList<BetriebsstundenLine *> lines = file.ListBS();
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(1)->iD, quint16(0));
        QCOMPARE(lines.at(2)->iD, quint16(0));
        QCOMPARE(lines.at(3)->gesamtInSekunden, quint64(4));
    }

    void missingFileListsOneEmptyRecord()
    {
        BetriebsstundenFile file(userPath("nobody"));
        QVERIFY(file.isEmpty());
        // For a missing file the list holds one empty record in place of nothing, so callers can
        // look at the first entry. Asking again gives the same object, not a second one.
        BetriebsstundenLine *first = file.ListBS().value(0);
        QVERIFY(first);
        QCOMPARE(first->ToString(), QString("0;;;0;0;;;"));
        QCOMPARE(file.ListBS(), QList<BetriebsstundenLine *> {first});
    }

    void userFromFileName()
    {
        writeLines(userPath("Anna"), {});
        // The name runs up to the extension, so a dot inside it must not cut it short.
        writeLines(userPath("A.Berg"), {});
        QCOMPARE(BetriebsstundenFile::GetUserFromFileName(userPath("Anna")), QString("Anna"));
        QCOMPARE(BetriebsstundenFile::GetUserFromFileName(userPath("A.Berg")), QString("A.Berg"));
        // A path with no file behind it gives the text "Error", although the name could be read
        // from the path.
        QCOMPARE(BetriebsstundenFile::GetUserFromFileName(userPath("Missing")), QString("Error"));
    }

    void writeFailsWhereTheLogFolderIsAFile()
    {
        const QString folder = QDir::cleanPath(logFolder());
        // A plain file takes the folder's place, so no protocol can be created beneath it. The
        // cleaned path has no trailing separator and can name a file.
        QDir(folder).removeRecursively();
        writeLines(folder, {"not a folder"});
        BetriebsstundenFile file;
        file.set(userPath("Anna"));
        file.appendLine(new BetriebsstundenLine);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Write_error: "));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(" ;"));
        QVERIFY(!file.Write());
        QCOMPARE(readAll(folder), QByteArray("not a folder\n"));
        // init() could not create the folder for the next test while this file stands, as removing
        // a folder recursively does not remove a plain file.
        QDir().remove(folder);
    }

    // ---- handshake -------------------------------------------------------------

    void handshakeOrder()
    {
        const QVector<quint64> b = block({{1, 3600}, {26, 7}});
        storeBlock(b);
        QStringList order;
        // Both slots note the recorded bit at the moment of the signal. It must still be 0 in
        // both: the PLC may be told only after the receivers have had the block.
        connect(m_reader.get(), &BetriebsstundenLine::EventNewData, this,
                [&](bool v) { order << QStringLiteral("data %1 %2").arg(v).arg(commandWord() & kRecorded); });
        connect(m_reader.get(), &BetriebsstundenLine::EventNewDataFromPLC, this,
                [&](bool v) { order << QStringLiteral("plc %1 %2").arg(v).arg(commandWord() & kRecorded); });
        m_reader->m_sisBetriebData_Change(1);
        QCOMPARE(order, (QStringList {"data 1 0", "plc 1 0"}));
        QCOMPARE(commandWord() & kRecorded, kRecorded);
        QCOMPARE(BetriebsstundenLine::ardwData_BS, b);
        QCOMPARE(MData::WartungUtil::ardwData_Wartung, b);

        order.clear();
        setCommandWord(0);
        storeBlock(block({{1, 1}}));
        // Status 0 takes no block and sends no signal, so the copy keeps the old values although
        // the map holds new ones. The recorded bit is set all the same.
        m_reader->m_sisBetriebData_Change(0);
        QVERIFY(order.isEmpty());
        QCOMPARE(BetriebsstundenLine::ardwData_BS, b);
        QCOMPARE(commandWord(), kRecorded);
    }

    // ---- designators, units and values ---------------------------------------

    void format_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<quint64>("value");
        QTest::addColumn<bool>("inch");
        QTest::addColumn<QString>("text");
        const int t = CProtocolScreen::Time, l = CProtocolScreen::Length, c = CProtocolScreen::Count;
        // Hours are not folded into days and may have more than two digits: 4000000 s are 1111 h
        // with 400 s left, which gives 1111:06:40.
        const QList<QPair<quint64, QString>> times = {
            {0, "00:00:00"},     {59, "00:00:59"},      {3599, "00:59:59"},     {3600, "01:00:00"},
            {86399, "23:59:59"}, {360000, "100:00:00"}, {4000000, "1111:06:40"}};
        for (const auto &time : times)
            QTest::addRow("time %llu", time.first) << t << time.first << false << time.second;
        // Lengths count 10000 to the metre and show one rounded decimal. 12345 is 1.2345 m, shown
        // as 1.2, and about 4.05 feet, shown as 4.1.
        const QList<std::tuple<quint64, QString, QString>> lengths = {
            {0, "0.0", "0.0"}, {10000, "1.0", "3.3"}, {12345, "1.2", "4.1"}, {1234567, "123.5", "405.0"}};
        for (const auto &length : lengths) {
            QTest::addRow("metres %llu", std::get<0>(length))
                << l << std::get<0>(length) << false << std::get<1>(length);
            QTest::addRow("feet %llu", std::get<0>(length)) << l << std::get<0>(length) << true << std::get<2>(length);
        }
        QTest::newRow("count") << c << quint64(1234567) << false << "1234567";
        QTest::newRow("count 0") << c << quint64(0) << false << "0";
        // A value outside the enumeration gives a null string.
        QTest::newRow("unit 3") << 3 << quint64(5) << false << QString();
    }
    void format()
    {
        QFETCH(int, unit);
        QFETCH(quint64, value);
        QFETCH(bool, inch);
        QFETCH(QString, text);
        HMI::VWVariables::setUmschaltung_mm_inch(inch);
        auto screen = makeScreen();
        const QString shown = screen->FormatBetriebsstunden(value, CProtocolScreen::Unit(unit));
        QCOMPARE(shown, text);
        // QString compares null and empty as equal, so the null case needs a check of its own.
        QCOMPARE(shown.isNull(), text.isNull());
    }

    void unitNames()
    {
        auto screen = makeScreen();
        HMI::VWVariables::setUmschaltung_mm_inch(false);
        QCOMPARE(screen->GetUnit(CProtocolScreen::Length), QString("Meter"));
        HMI::VWVariables::setUmschaltung_mm_inch(true);
        QCOMPARE(screen->GetUnit(CProtocolScreen::Length), QString("Feet"));
        QCOMPARE(screen->GetUnit(CProtocolScreen::Time), QString("h:min:ss"));
        QCOMPARE(screen->GetUnit(CProtocolScreen::Count), QString("Anzahl"));
        QCOMPARE(screen->GetUnit(CProtocolScreen::Unit(3)), QString());
        QCOMPARE(screen->unitOf(28), CProtocolScreen::Count);
        QCOMPARE(screen->unitOf(27), CProtocolScreen::Time);
    }

    void designatorsFollowTheLanguage()
    {
        auto screen = makeScreen();
        screen->initializeDesignatorList();
        // Called twice on purpose: a second call must rebuild the list and not append another 28
        // entries.
        screen->initializeDesignatorList();
        QStringList list = screen->designatorList();
        QCOMPARE(list.size(), 28);
        QCOMPARE(list.at(1), QString("Chain feeder"));
        QCOMPARE(list.at(22), QString::fromUtf8("Kantenlänge + overhang"));
        QCOMPARE(list.at(26), QString("glueBox preheatingZone OperatingHours"));

        TableTranslator translator;
        // A semicolon would split a field and a newline a line of the protocol. Each becomes a
        // comma, so "Zahl;\nStück" turns into "Zahl,,Stück".
        translator.table = {{"Chain feeder", "Kettenförderer"}, {"Anzahl", "Zahl;\nStück"}, {"Kappen", "Kap;pen"}};
        QCoreApplication::installTranslator(&translator);
        screen->initializeDesignatorList();
        list = screen->designatorList();
        QCOMPARE(list.size(), 28);
        QCOMPARE(list.at(1), QString::fromUtf8("Kettenförderer"));
        QCOMPARE(list.at(10), QString("Kap,pen"));
        QCOMPARE(screen->GetUnit(CProtocolScreen::Count), QString("Zahl,,Stück"));

        // Written to the file, the texts keep the line format.
        handshake(block({{8, 2}}));
        QCoreApplication::removeTranslator(&translator);
        const QStringList lines = fileLines(CProtocolScreen::GetGesamtFilePath());
        QCOMPARE(lines.size(), 28);
        // Element 8 of the block is booked to position 10. The translated unit stands in both the
        // third and the last field, and the line still has eight fields.
        QCOMPARE(lines.at(10), QString("11;Kap,pen;Zahl,,Stück;2;2;2;2;Zahl,,Stück"));
        BetriebsstundenFile reread(CProtocolScreen::GetGesamtFilePath());
        QCOMPARE(reread.ListBS().at(10)->gesamtInSekunden, quint64(2));
    }

    // ---- rows and user list ---------------------------------------------------

    void userList()
    {
        auto screen = makeScreen(); // creates NoUser and Gesamt
        QFile::remove(userPath("NoUser"));
        writeLines(userPath("Anna"), {});
        writeLines(userPath("bert"), {});
        QSignalSpy refreshed(screen.get(), &CProtocolScreen::refreshFrontendUserList);
        HMI::VWVariables::__setCURRENT_USER_NAME("Anna");
        QVERIFY(screen->RefreshUserList(QString()));
        QPointer<QQmlPropertyMap> data = screen->controlPropertyData();
        // The order is descending without regard to case; a plain descending comparison of
        // characters would put "bert" before "Gesamt". The empty argument selects the current
        // user.
        QCOMPARE(data->value("m_cbUser.List").toStringList(), (QStringList {"Gesamt", "bert", "Anna"}));
        QCOMPARE(data->value("m_cbUser.SelectedIndex").toInt(), 2);
        QCOMPARE(data->value("m_cbUser.SelectedText").toString(), QString("Anna"));
        QCOMPARE(data->value("m_cbUser.Enabled").toBool(), true);
        QCOMPARE(refreshed.count(), 1);

        writeLines(userPath("Bert"), {});
        // The name with spaces around it selects nothing although "Bert" is in the list. The list
        // itself is refreshed, so the call still succeeds.
        QVERIFY(screen->RefreshUserList(" Bert "));
        QCOMPARE(data->value("m_cbUser.SelectedText").toString(), QString(""));
        QCOMPARE(data->value("m_cbUser.SelectedIndex").toInt(), -1);

        QDir(logFolder()).removeRecursively();
        QVERIFY(QDir().mkpath(logFolder()));
        // With no protocol on disk the call fails, keeps the old list of four names and sends no
        // signal, so the count stays at 2.
        QVERIFY(!screen->RefreshUserList("Anna"));
        QCOMPARE(data->value("m_cbUser.List").toStringList().size(), 4);
        QCOMPARE(refreshed.count(), 2);
    }

    void nullLinesAreSkipped()
    {
        auto screen = makeScreen();
        QSignalSpy refreshed(screen.get(), &CProtocolScreen::refreshListView);
        BetriebsstundenLine a, b;
        a.iD = 1;
        b.iD = 2;
        QTest::ignoreMessage(QtWarningMsg, "Invalid line (operating hours)");
        QTest::ignoreMessage(QtWarningMsg, "Invalid line (operating hours)");
        screen->ShowInListView({&a, nullptr, &b, nullptr});
        const QList<QObject *> rows = screen->getListViewProtocolData();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1)->property("iD").toUInt(), 2u);
        // The row points to the caller's line and holds no copy, so a line must outlive the rows
        // that show it.
        QCOMPARE(qobject_cast<CProtocolData *>(rows.at(0))->betriebStundenLine(), &a);
        QCOMPARE(refreshed.count(), 1);
        // Empties the view while a and b still exist; they are destroyed before the screen, whose
        // rows would point to them.
        screen->ShowInListView({});
    }

    void switchingListsDeletesNoLine()
    {
        HMI::VWVariables::__setCURRENT_USER_NAME("Anna");
        auto screen = makeScreen();
        BetriebsstundenFile *total = screen->getProtokoll_Gesamt();
        BetriebsstundenFile *selected = nullptr;
        // readProtocol() sets the pointer passed to it. The file objects stay with the screen, so
        // showing another list must not delete lines of the one shown before.
        screen->readProtocol("Anna", selected, true);
        screen->ShowInListView(total->ListBS());
        screen->readProtocol("Anna", selected, true);
        QCOMPARE(total->ListBS().size(), 28);
        QCOMPARE(selected->ListBS().size(), 28);
        QCOMPARE(screen->getProtokoll_Gesamt(), total);
        handshake(block({{0, 10}}));
        QCOMPARE(field(userPath("Anna"), 0, 3), QString("10"));
        QCOMPARE(field(CProtocolScreen::GetGesamtFilePath(), 0, 3), QString("10"));
        // The selected reference names the user's object: it sees the block.
        QCOMPARE(selected->ListBS().at(0)->gesamtInSekunden, quint64(10));
    }

    // ---- bookkeeping -----------------------------------------------------------

    void blockIsBookedToBothProtocols()
    {
        HMI::VWVariables::__setCURRENT_USER_NAME("Anna");
        auto screen = makeScreen();
        BetriebsstundenFile *total = screen->getProtokoll_Gesamt();
        // Before the first booking the display texts are empty; they are filled along with the
        // values.
        QCOMPARE(field(CProtocolScreen::GetGesamtFilePath(), 2, 5), QString());

        handshake(block({{1, 3600}, {2, 5}}));
        // Both bits are set: the block was taken and the total protocol holds it, so the PLC may
        // clear its counters.
        QCOMPARE(commandWord() & (kClear | kRecorded), kClear | kRecorded);
        for (const QString &path : {userPath("Anna"), CProtocolScreen::GetGesamtFilePath()}) {
            QCOMPARE(fileLines(path).value(1), QString("2;Chain feeder;;3600;3600;01:00:00;01:00:00;h:min:ss"));
            QCOMPARE(fileLines(path).value(2), QString("3;WorkPieceCounter;;5;5;5;5;Anzahl"));
            QCOMPARE(fileLines(path).value(3), QString("4;sumWorkpieces;;0;0;0.0;0.0;Meter"));
            QCOMPARE(fileLines(path).value(10), QString("11;Kappen;Anzahl;0;0;0;0;Anzahl"));
            QCOMPARE(fileLines(path).value(22), QString::fromUtf8("23;Kantenlänge + overhang; ;0;0;0.0;0.0;Meter"));
            // Lines of switched-off options stay as they were.
            QCOMPARE(fileLines(path).value(4), QString("5;;;0;0;;;"));
            QCOMPARE(fileLines(path).value(26), QString("27;;;0;0;;;"));
        }
        QCOMPARE(total->ListBS().at(2)->anzeigeGesamt, QString("5"));

        // The same numbers in a new handshake are a new block and are added again: 3600 + 3600 =
        // 7200, and 5 + 5 = 10 for the work pieces.
        handshake(block({{1, 3600}, {2, 5}}));
        QCOMPARE(field(userPath("Anna"), 1, 3), QString("7200"));
        QCOMPARE(field(userPath("Anna"), 1, 4), QString("7200"));

        BetriebsstundenFile *user = nullptr;
        screen->readProtocol("Anna", user, true);
        // With a block of zeros the call just resets: current values go to 0 while the totals stay
        // at 7200 and 10.
        QVERIFY(screen->addOperatingHours("Anna", user, CProtocolScreen::Controls::ResetAll, QVector<quint64>(27, 0),
                                          false));
        const QStringList lines = fileLines(userPath("Anna"));
        QCOMPARE(lines.value(1), QString("2;Chain feeder;;7200;0;02:00:00;00:00:00;h:min:ss"));
        QCOMPARE(lines.value(2).section(';', 3, 4), QString("10;0"));
        QCOMPARE(logEntries(Log::BS_Protokoll),
                 (QStringList {"Auftrag löschen: ID: 4 ,Bez.: sumWorkpieces , Value: 0.0",
                               "Auftrag löschen: ID: 3 ,Bez.: WorkPieceCounter , Value: 10"}));
        QPointer<QQmlPropertyMap> data = screen->controlPropertyData();
        QCOMPARE(data->value("lbStatus.Text").toString(),
                 QString("Auftrag löschen: ID: 3 ,Bez.: WorkPieceCounter , Value: 10"));
        QCOMPARE(data->value("lbStatus.BackColor").toString(), QString("green"));
        QCOMPARE(data->value("lbStatus.ForeColor").toString(), QString("white"));
        QCOMPARE(field(CProtocolScreen::GetGesamtFilePath(), 2, 5), QString("10"));
    }

    // The total protocol the card fails to read: the page names it, the block is
    // booked to the operator's protocol only, and the total protocol is not rewritten
    // until it reads again.
    void unreadableProtocolIsNotRewritten()
    {
        HMI::VWVariables::__setCURRENT_USER_NAME("Anna");
        const QString total = CProtocolScreen::GetGesamtFilePath();
        QVERIFY(CProtocolScreen::CreateNewProtocol(total));
        const QByteArray before = readAll(total);
        // Switches the read fault off however the test ends, as a failed comparison returns early
        // and the fault would reach the tests after it.
        const auto disarm = qScopeGuard([] { TestSupport::failReadsOf(QString()); });
        TestSupport::failReadsOf(QStringLiteral("BS_Protokoll_Gesamt.log"), 40);
        auto screen = makeScreen();
        QCOMPARE(m_host.window.errors.size(), 1);
        QVERIFY2(m_host.window.errors.first().contains("BS_Protokoll_Gesamt.log"),
                 qPrintable(m_host.window.errors.first()));

        handshake(block({{1, 3600}, {2, 5}}));
        QCOMPARE(field(userPath("Anna"), 1, 3), QString("3600"));
        // The check reads the file too: with the fault off.
        TestSupport::failReadsOf(QString());
        QCOMPARE(readAll(total), before);

        // Reading works again, so booking resumes with this block. The 3600 of the earlier block
        // are not made up in the total, which shows 60, while the user has 3600 + 60.
        handshake(block({{1, 60}}));
        QCOMPARE(field(total, 1, 3), QString("60"));
        QCOMPARE(field(userPath("Anna"), 1, 3), QString("3660"));
    }

    void resetOfThePreheatingLine()
    {
        setOptions(0, 0x8000);
        auto screen = makeScreen();
        handshake(block({{25, 100}, {26, 200}, {1, 50}}));
        BetriebsstundenFile *total = screen->getProtokoll_Gesamt();
        QVERIFY(screen->addOperatingHours("Gesamt", total, CProtocolScreen::Controls::ResetIRPreHeatingGB,
                                          QVector<quint64>(27, 0), false));
        const QString path = CProtocolScreen::GetGesamtFilePath();
        // This reset clears the total of its line as well as the current value, unlike ResetAll.
        // The neighbouring line keeps 200 and the chain feeder its 50.
        QCOMPARE(field(path, 26, 3) + ";" + field(path, 26, 4), QString("0;0"));
        QCOMPARE(field(path, 27, 3) + ";" + field(path, 27, 4), QString("200;200"));
        QCOMPARE(field(path, 1, 4), QString("50"));
    }

    void centralLubrication_data()
    {
        QTest::addColumn<quint64>("report");
        QTest::addColumn<QString>("second");
        // Element 7 carries the report as bits. With 3 both reasons are set, and time is the one
        // named.
        QTest::newRow("speed") << quint64(1) << "Geschwindigkeit";
        QTest::newRow("both") << quint64(3) << "Zeit";
    }
    void centralLubrication()
    {
        QFETCH(quint64, report);
        QFETCH(QString, second);
        setOptions(0x400000, 0);
        auto screen = makeScreen();
        handshake(block({{1, 3600}}));
        // The report comes in the same block as 60 more seconds of chain feeder time.
        handshake(block({{1, 60}, {7, report}}));
        const QString path = CProtocolScreen::GetGesamtFilePath();
        QCOMPARE(fileLines(path).value(8), QString("9;Zentralschmierung;Anzahl;1;0;1;;Anzahl"));
        QCOMPARE(fileLines(path).value(9), QString("10;Zentralschmierung;%1;3600;0;01:00:00;;h:min:ss").arg(second));
        QCOMPARE(field(path, 1, 3), QString("3660"));
        // One line per protocol, the user's first.
        const QString entry = QString("ID: 9; Z: 1 %1 KFT: 01:00:00").arg(second);
        QCOMPARE(logEntries(Log::BS_Wartung), (QStringList {entry, entry}));

        // A block without a report must leave the count and the noted time alone and write no
        // further log entry.
        handshake(block({{1, 60}}));
        QCOMPARE(field(path, 8, 3), QString("1"));
        QCOMPARE(field(path, 9, 3), QString("3600"));
        QCOMPARE(logEntries(Log::BS_Wartung).size(), 2);
    }

    void lubricationRequest_data()
    {
        QTest::addColumn<qint32>("option");
        QTest::addColumn<quint64>("t1");
        QTest::addColumn<quint64>("t9");
        QTest::addColumn<bool>("request");
        QTest::newRow("due") << 0 << quint64(3601) << quint64(0) << true;
        QTest::newRow("due with option") << 0x400000 << quint64(3601) << quint64(0) << true;
        QTest::newRow("not yet") << 0 << quint64(3600) << quint64(0) << false;
        // The noted time is larger than the running time. An unsigned 5 - 100000 would wrap to a
        // huge number and ask at once, so this case must give no request.
        QTest::newRow("damaged") << 0 << quint64(5) << quint64(100000) << false;
    }
    void lubricationRequest()
    {
        QFETCH(qint32, option);
        QFETCH(quint64, t1);
        QFETCH(quint64, t9);
        QFETCH(bool, request);
        setOptions(option, 0, 3600);
        QStringList lines = newProtocolLines(28);
        lines[1] = QStringLiteral("2;;;%1;0;;;").arg(t1);
        lines[9] = QStringLiteral("10;;;%1;0;;;").arg(t9);
        // Written before the screen is made, which reads the existing file and does not create a
        // new one.
        writeLines(CProtocolScreen::GetGesamtFilePath(), lines);
        auto screen = makeScreen();
        BetriebsstundenFile *total = screen->getProtokoll_Gesamt();
        // The block of zeros adds nothing; the check for lubrication runs on the stored values all
        // the same.
        QVERIFY(screen->addOperatingHours("Gesamt", total, CProtocolScreen::Controls::UpdateData,
                                          QVector<quint64>(27, 0), false));
        QCOMPARE(bool(commandWord() & kLubrication), request);
    }

    void protocolLength()
    {
        // A protocol one line short is filled up to 28 lines and booked. One with a line too many
        // is refused, and its file stays byte for byte as it was.
        writeLines(userPath("NoUser"), newProtocolLines(27));
        QStringList longer = newProtocolLines(28);
        longer << "29;;;0;0;;;";
        writeLines(CProtocolScreen::GetGesamtFilePath(), longer);
        const QByteArray before = readAll(CProtocolScreen::GetGesamtFilePath());
        auto screen = makeScreen();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid protocol data length: 29 User: \"Gesamt\""));
        handshake(block({{0, 7}}));
        QCOMPARE(field(userPath("NoUser"), 0, 3), QString("7"));
        QCOMPARE(fileLines(userPath("NoUser")).size(), 28);
        QCOMPARE(readAll(CProtocolScreen::GetGesamtFilePath()), before);

        // A block of 26 values changes nothing and asks for no clear.
        setCommandWord(0);
        BetriebsstundenFile *total = screen->getProtokoll_Gesamt();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid plc data length: 26"));
        QVERIFY(!screen->addOperatingHours("Gesamt", total, CProtocolScreen::Controls::UpdateData,
                                           QVector<quint64>(26, 1), false));
        QCOMPARE(commandWord(), 0u);
    }

    void protocolOfTwentyNineLinesAsksForNoClear()
    {
        QStringList longer = newProtocolLines(29);
        writeLines(userPath("NoUser"), longer);
        writeLines(CProtocolScreen::GetGesamtFilePath(), longer);
        auto screen = makeScreen();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid protocol data length: 29 User: \"NoUser\""));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid protocol data length: 29 User: \"Gesamt\""));
        handshake(block({{0, 7}}));
        // The block was taken, but neither protocol booked it. Without the clear bit the PLC is
        // not asked to drop values that are stored nowhere.
        QCOMPARE(commandWord(), kRecorded);
    }

    void writeFailures()
    {
        HMI::VWVariables::__setCURRENT_USER_NAME("Anna");
        auto screen = makeScreen();
        // A folder appears where the user's protocol was.
        QVERIFY(QFile::remove(userPath("Anna")));
        QVERIFY(QDir().mkpath(userPath("Anna")));
        BetriebsstundenFile *selected = nullptr;
        m_host.window.errors.clear();
        // The folder cannot be read as a protocol: said, and no lines of zeros in its place.
        screen->readProtocol("Anna", selected, true);
        QCOMPARE(m_host.window.errors.size(), 1);
        QVERIFY2(m_host.window.errors.first().contains("BS_Protokoll_Anna.log"),
                 qPrintable(m_host.window.errors.first()));
        // The failed read leaves one empty record in the list, hence the length of 1 in the
        // warnings. The length check thus also keeps the block from being booked to it.
        QVERIFY(selected->readFailed());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid protocol data length: 1 User: \"Anna\""));
        QVERIFY(!screen->addOperatingHours("Anna", selected, CProtocolScreen::Controls::UpdateData, block({{0, 1}}),
                                           false));
        // The recorded bit belongs to the handshake; a direct call to addOperatingHours() does not
        // set it.
        QCOMPARE(commandWord(), 0u);
        QCOMPARE(selected->ListBS().size(), 1); // what the disk gives

        // The total protocol still counts the block and asks for the clear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid protocol data length: 1 User: \"Anna\""));
        handshake(block({{0, 1}}));
        QCOMPARE(commandWord(), kClear | kRecorded);
        QCOMPARE(field(CProtocolScreen::GetGesamtFilePath(), 0, 3), QString("1"));
    }

    void noClearWhenTheLogFolderIsAFile()
    {
        auto screen = makeScreen();
        const QString folder = QDir::cleanPath(logFolder());
        QDir(folder).removeRecursively();
        writeLines(folder, {"x"});
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Couldn't write protocol file:.*NoUser"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Couldn't write protocol file:.*Gesamt"));
        // Both protocols have the right length and take the block in memory, but neither can be
        // written, so the clear is not requested.
        handshake(block({{0, 1}}));
        QCOMPARE(commandWord(), kRecorded);
        QDir().remove(folder);
    }

    void consumedBlockIsNotAddedTwice()
    {
        auto screen = makeScreen();
        handshake(block({{0, 100}}));
        // Once booked, the block is marked as consumed and the maintenance copy is set to zeros.
        // Reloading books again, so without this two reloads would turn 100 into 300.
        QVERIFY(m_reader->blockConsumed());
        screen->softKeyReloadOnClick();
        screen->softKeyReloadOnClick();
        QCOMPARE(field(CProtocolScreen::GetGesamtFilePath(), 0, 3), QString("100"));
        QCOMPARE(field(userPath("NoUser"), 0, 3), QString("100"));
        QCOMPARE(MData::WartungUtil::ardwData_Wartung, QVector<quint64>(27, 0));

        // The PLC's cleared values have not come; one element changes in the map.
        AppService::getPlcData()->insert(kBlock + "[0]", 40);
        // The test sends the signal itself after the insert. It makes the block count as new, and
        // the next reload adds the 40 once: 100 + 40 = 140.
        emit AppService::getPlcData()->valueChanged(kBlock + "[0]", 40);
        QVERIFY(!m_reader->blockConsumed());
        screen->softKeyReloadOnClick();
        QCOMPARE(field(CProtocolScreen::GetGesamtFilePath(), 0, 3), QString("140"));
    }

    void userNames()
    {
        HMI::VWVariables::__setCURRENT_USER_NAME("../x");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("Refused operating hours protocol for the user name: \"../x\""));
        // The refused name leaves the user without a protocol. The handshake warns about that and
        // still books the total.
        auto screen = makeScreen();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid operating hours file. User: \"../x\""));
        handshake(block({{0, 5}}));
        QCOMPARE(field(CProtocolScreen::GetGesamtFilePath(), 0, 3), QString("5"));
        // Nothing may be created outside the log folder, whether under the name itself or under an
        // empty one.
        QVERIFY(!QFile::exists(QDir::cleanPath(logFolder() + "/../x.log")));
        QVERIFY(!QFile::exists(QDir::cleanPath(logFolder() + "../BS_Protokoll_.log")));
        QCOMPARE(QDir(logFolder()).entryList({"BS_Protokoll_*"}, QDir::Files), QStringList {"BS_Protokoll_Gesamt.log"});

        // A separator would lead into another folder and a newline would break the file name; both
        // give an empty path.
        for (const QString &bad : {QStringLiteral("a/b"), QStringLiteral("a\nb")}) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Refused operating hours protocol"));
            QCOMPARE(CProtocolScreen::GetUserFilePath(bad), QString());
        }
    }

    void userNamedLikeTheTotal()
    {
        HMI::VWVariables::__setCURRENT_USER_NAME("Gesamt");
        auto screen = makeScreen();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("names the total protocol"));
        handshake(block({{0, 5}}));
        // The value is 5 and not 10: user and total would be the same file here, and the block
        // must be counted once.
        QCOMPARE(field(CProtocolScreen::GetGesamtFilePath(), 0, 3), QString("5"));
    }

    // A booking that adds nothing (every start makes one) leaves both protocols as
    // they are on the card: the same files, not replaced; the next real booking
    // replaces them again.
    void bookingThatAddsNothingLeavesTheProtocols()
    {
        HMI::VWVariables::__setCURRENT_USER_NAME("Anna");
        auto screen = makeScreen();
        handshake(block({{1, 60}}));
        const QStringList paths {userPath("Anna"), CProtocolScreen::GetGesamtFilePath()};
        QMap<QString, QPair<QByteArray, quint64>> before;
        for (const QString &path : paths) {
            QCOMPARE(field(path, 1, 3), QString("60"));
            // A rewritten protocol is a new file put in the place of the old one, so its inode
            // changes even when the bytes are equal. The content alone would not show a needless
            // write.
            before.insert(path, {readAll(path), TestSupport::inodeOf(path)});
        }

        // An empty block is 27 zeros, so this is a full handshake whose sums do not change.
        handshake(block({}));
        for (const QString &path : paths) {
            QCOMPARE(readAll(path), before.value(path).first);
            QCOMPARE(TestSupport::inodeOf(path), before.value(path).second);
        }

        handshake(block({{1, 60}}));
        for (const QString &path : paths) {
            QCOMPARE(field(path, 1, 3), QString("120"));
            QVERIFY(TestSupport::inodeOf(path) != before.value(path).second);
        }
    }

    void totalProtocolIsStable()
    {
        auto screen = makeScreen();
        BetriebsstundenFile *total = screen->getProtokoll_Gesamt();
        QVERIFY(total);
        BetriebsstundenFile *other = nullptr;
        screen->readProtocol("Gesamt", other, false);
        // Selecting the total by name must give the object the screen already holds. A second
        // object for the same file would miss later bookings.
        QCOMPARE(other, total);
        QCOMPARE(screen->getProtokoll_Gesamt(), total);
        handshake(block({{2, 12}}));
        QCOMPARE(total->ListBS().at(2)->anzeigeGesamt, QString("12"));
    }
};

// Runs on a QCoreApplication without a window system; the screen is driven through its methods and
// its property map, not through a loaded page.
QTEST_GUILESS_MAIN(TestOperatingHours)
#include "tst_operatinghours.moc"
