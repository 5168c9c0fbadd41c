/*
 * Drives the two-motor corner-rounding part of the setup popup through the real backend and the
 * PLC simulator, and checks the result in the popup's control map, its row lists and its signals.
 * The fixture is started once for the whole class, while init() puts files, records, user level
 * and station back to a known state before a test or data row runs. Tests write parameter modules
 * or help files first, then choose a station, then press buttons, inject telegrams or emit dialog
 * signals. Much of the state is static or shared (records, last selected row, process variables,
 * protocol), so the order of these steps matters.
 */
#include "hmi/BetriebhUtil/betriebsstundenfile.h"
#include "hmi/BetriebhUtil/betriebsstundenline.h"
#include "hmi/MData/multidata.h"
#include "hmi/Screens/protocolscreen.h"
#include "hmi/home/homescreen.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/machineconfig/testlaufscreens.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/er2m_diagnose.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/setup/setuplistrows.h"
#include "hmi/setup/setuppopupscreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "testing/support/recordingroles.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "tools/vorlafixture/telegraminjector.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>

#include <climits>

namespace {

using Popup = HMI::CSetupPopupScreen;
using M = MData::MultiData;
using C = Config::Constants;
using Module = QMap<int, qint32>;

// Ends in a dot on purpose: the tests append the member name to get the full variable name, while
// kVonVisu2 below is already complete.
const QString kPlc044 = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ag044_ER.");
const QString kVonVisu2 = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu2");

// Creates the parent folder first, since opening a file for writing does not create folders. True
// means that the file opened and that write() took the full byte count, so callers wrap the call
// in QVERIFY. An existing file is replaced, not appended to.
bool writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Empty parts are skipped, so the newline at the end of a file adds no entry and the list size
// equals the number of non-empty lines. A file that cannot be opened gives an empty list, the same
// as an empty file.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A diagnosis record line: limits -10, -5, 5, 10, deviation 0, both hint masks 1
// (the first help record) unless given.
QByteArray diagnosisLine(int number, quint32 control = 3, double deviation = 0, quint32 small = 1, quint32 large = 2)
{
    // One arg() call fills all places with the same marker, so the number lands in four fields.
    // diagnosisLine(3) gives "3;D3;S3;-1;0;1;95;100;-10;-5;5;10;1;2;B1;B2;3;3": small mask 1,
    // large mask 2 and control 3. The values 95 and 100 come back in the detail text as Ist and
    // Soll.
    return QStringLiteral("%1;D%1;S%1;-1;%2;1;95;100;-10;-5;5;10;%3;%4;B1;B2;%1;%5\n")
        .arg(number)
        .arg(deviation)
        .arg(small)
        .arg(large)
        .arg(control)
        .toUtf8();
}

// "Help_ER2M_DG.txt" with the records 1 to count.
void writeDiagnosisFile(int count)
{
    QByteArray text;
    for (int k = 1; k <= count; ++k)
        text += diagnosisLine(k);
    // A failed QVERIFY in a helper marks the test as failed but returns from the helper only; the
    // calling test goes on with its next line.
    QVERIFY(writeText(C::strHELP_DIR + "Help_ER2M_DG.txt", text));
}

// "Help_ER2M_DGMINMAX.txt" with 40 records: record k (from 0) has bit k for k below
// 32; record 5 has bits 5 and 6; records 32 and later match every mask.
void writeHelpRecordFile()
{
    QByteArray text;
    for (int k = 0; k < 40; ++k) {
        // The k < 32 test also guards the shift, because shifting a 32-bit value by 32 or more is
        // undefined. Record 5 gets 0x60 and record 6 gets 0x40, so a mask of 0x40 matches both of
        // them, while a mask of 0x20 matches record 5 only.
        const quint32 id = k < 32 ? (k == 5 ? 0x60u : 1u << k) : 0xFFFFFFFFu;
        text += QStringLiteral("%1;small %2;large %2\n").arg(id).arg(k).toUtf8();
    }
    QVERIFY(writeText(C::strHELP_DIR + "Help_ER2M_DGMINMAX.txt", text));
}

// A row of another type becomes -1 instead of being skipped, so the list keeps its length and the
// comparison in the test fails visibly rather than through a null pointer.
QList<int> diagnosisNumbers(const QList<QObject *> &rows)
{
    QList<int> numbers;
    for (QObject *row : rows) {
        auto *r = qobject_cast<HMI::CER2MListViewData *>(row);
        numbers << (r ? r->dG_Nr() : -1);
    }
    return numbers;
}

// Works like diagnosisNumbers() for the help rows, with a placeholder text for a row of the wrong
// type.
QStringList messages(const QList<QObject *> &rows)
{
    QStringList texts;
    for (QObject *row : rows) {
        auto *r = qobject_cast<HMI::CER2MListViewDetailData *>(row);
        texts << (r ? r->message() : QStringLiteral("<no help row>"));
    }
    return texts;
}

// Both ends are included: range(21, 28) has eight numbers. If first is greater than last, the list
// is empty.
QList<int> range(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

} // namespace

// The two-motor corner rounding, the telegram reaction, the path measurements and
// the station help texts of the setup popup, against the running backend and the
// PLC simulator.
class TestSetupCornerRounding : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

    static CHomeScreen *home() { return CBackend::getHomeScreenObject(); }
    static Popup *popup() { return home()->getSetupBackend(); }
    static HMI::SetupControlMap *map() { return popup()->controlPropertyData(); }
    static QVariant key(const char *name) { return map()->value(QLatin1String(name)); }

    // Writes the parameter modules that the popup reads. Module 1 carries the option masks, at
    // index 0 and index 98. Module 2 carries the limits that setupView() expects again: -51 and 52
    // for the vertical corrections, -203 and 204 for the horizontal ones. finalize() has to follow
    // the writes, as tests change options while the backend runs and count on the next
    // setAggregat() to work with the new values.
    static void useModules(quint32 options, quint32 options98)
    {
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 0}}));
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, qint32(options)}, {98, qint32(options98)}, {75, 500}}));
        QVERIFY(VorlaFixture::writeParameterModule(2, {{1, -51}, {2, 52}, {3, -203}, {4, 204}, {45, 10}}));
        QVERIFY(VorlaFixture::writeParameterModule(35, {{3, -31}, {4, 32}}));
        Parameters::ParameterAccess::finalize();
    }
    static void setLevel(CUserGroupLevel::Level level) { home()->getUserManagement()->setCurrentUserGroupLevel(level); }

    // Opens the two-motor station and enters the diagnosis view.
    static void enterDiagnosisView()
    {
        // The help button is a toggle, so this works only from the setup view, which setAggregat()
        // builds first; a further press would leave the diagnosis again. Entering reads the record
        // file anew, therefore a test that alters records in memory does so after this call,
        // otherwise its changes would be lost.
        popup()->setAggregat(Popup::Eckenrunden2M);
        popup()->m_ibHelp_Click();
        QVERIFY(key("m_listStatus.Visible").toBool());
    }

    static QList<int> shownNumbers() { return diagnosisNumbers(popup()->getListStatusData()); }

private slots:
    void initTestCase()
    {
        // prepare() reports failure as a text and success as an empty one. The configuration and
        // the parameter modules are written between prepare() and start(), so they are in place
        // when the backend comes up.
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(writeText(Config::Configuration::m_strCONFIG_PATH, "MaschinenNr=202.01.001.15\nLastLanguageCode=\n"));
        useModules(C::uiMask044_ER_V2_Option, 0);
        m_fixture.simulator().setTickInterval(20);
        QVERIFY(m_fixture.start());
        QVERIFY(home());
    }
    void cleanupTestCase()
    {
        // Hands the clock a null time once more, because a failed check in saveDiagnosis() returns
        // before that test's own last line.
        Platform::setLocalDateTimeForTest(QDateTime());
        m_fixture.stop();
    }
    // Qt Test calls this before each test function and, for data-driven tests, before each row, so
    // rows do not inherit each other's state. The files are written before ReadER2MHelp() because
    // that call loads the records from them.
    void init()
    {
        useModules(C::uiMask044_ER_V2_Option, 0);
        writeDiagnosisFile(76);
        writeHelpRecordFile();
        M::ReadER2MHelp();
        // The last selected row is a static member and outlives a single test. -1 means that no
        // row was selected.
        Popup::m_listStatus_LastIndex = -1;
        // Acts as if the save dialog had been cancelled, which drops a save that an earlier test
        // left waiting; otherwise the next emitted acceptance could still write a file.
        popup()->onSaveLaufRejected();
        setLevel(CUserGroupLevel::Technician);
        HMI::VWVariables::setProgramm_Aggregate_Status2(0);
        popup()->setAggregat(Popup::Programm);
        // While this key is true, the table also lists records whose control value has bit 1
        // clear. tableFilters() sets it to false to test the other case.
        map()->insert(QStringLiteral("m_cbVorwahlVonVisu_2.VWItem.State"), true);
        // Comes last so that page calls caused by the reset itself are not counted by the test
        // that follows.
        VorlaFixture::BackendFixture::clearHomePageCalls();
    }

    // ---- setup view --------------------------------------------------------------------

    void setupView_data()
    {
        QTest::addColumn<bool>("horizontalMotors");
        QTest::newRow("without the horizontal motors") << false;
        QTest::newRow("with the horizontal motors") << true;
    }
    void setupView()
    {
        QFETCH(bool, horizontalMotors);
        useModules(horizontalMotors ? C::uiMask044_ER_H_AUTO_Option : 0, 0);
        // Marker values: after setAggregat() they tell a key that was rewritten from one that was
        // left alone. The branch without horizontal motors relies on this, where the name is
        // emptied but the limit keeps its marker.
        for (const char *k : {"Row2ER2M_m_varin5.VWItem.Name", "Row2ER2M_m_varin5.LimitMin.Value"})
            map()->insert(QLatin1String(k), QStringLiteral("before"));
        popup()->setAggregat(Popup::Eckenrunden2M);

        // These keys are expected in both rows. Only the entries whose value is horizontalMotors
        // differ, namely the two horizontal buttons and their input fields.
        const QVariantMap expected {
            {"Row2ER2M_m_varin1.Visible", true},
            {"Row2ER2M_m_varin4.Visible", true},
            {"m_pb1.Visible", false},
            {"m_pb4.Visible", false},
            {"Row2ER2M_m_varin1.LimitMin.Value", -51},
            {"Row2ER2M_m_varin4.LimitMax.Value", 52},
            {"m_myvarin21.Visible", false},
            {"m_ibHelp.Visible", true},
            {"Row2ER2M_m_varin1.VWItem.DecPoint", 1},
            {"Row2ER2M_m_varin4.VWItem.DecPoint", 1},
            {"Row2ER2M_m_varin1.VWItem.Name", kPlc044 + "diKorrVorneObenRetour"},
            {"Row2ER2M_m_varin2.VWItem.Name", kPlc044 + "diKorrekturStrPktHinten"},
            {"Row2ER2M_m_varin3.VWItem.Name", kPlc044 + "diKorrekturStrPktVorne"},
            {"Row2ER2M_m_varin4.VWItem.Name", kPlc044 + "diKorrHintenUntenRetour"},
            {"m_pb13.Visible", true},
            {"m_pb13.VWItem.Name", "Programm.Aggregate.044_ER"},
            {"m_pb15.Visible", true},
            {"m_pb15.VWItem.Name", "Programm.Aggregate.044_ER2M_U"},
            {"m_pb5.Visible", horizontalMotors},
            {"m_pb6.Visible", horizontalMotors},
            {"Row2ER2M_m_varin5.Visible", horizontalMotors},
            {"Row2ER2M_m_varin6.Visible", horizontalMotors},
            {"m_cbVorwahlVonVisu.Visible", true},
            {"m_cbVorwahlVonVisu.VWItem.Name", kVonVisu2},
            {"m_pb12.Visible", true},
            {"m_sh12.Visible", true},
            {"m_pb12.VWItem.Name", "Programm.Aggregate.044_ER_O_SOK_V"},
            {"m_pb12.usedByCornerRounding", true},
            {"m_pb14.Visible", true},
            {"m_sh14.Visible", true},
            {"m_pb14.VWItem.Name", "Programm.Aggregate.044_ER_O_SOK_H"},
        };
        // The failure text names the key and its actual value, as a bare comparison inside a loop
        // would not tell which entry was wrong.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(map()->value(it.key()) == it.value(),
                     qPrintable(it.key() + " = " + map()->value(it.key()).toString()));

        const QVariant bit = key("m_cbVorwahlVonVisu.VWItem.BitNumber");
        // The type is checked apart from the value, since comparing two QVariants can convert
        // between number types and would accept a 0 that is not an int.
        QCOMPARE(int(bit.type()), int(QVariant::Int));
        QCOMPARE(bit.toInt(), 0);
        const QStringList top = key("m_pb13.imageList").toStringList();
        // The checked positions mark the edges of the blocks in the list: 0 and 3 are OF0 images,
        // 4 is the first OF1 image and 8, the last of nine, is the inactive one. A shifted or
        // shortened list fails at one of them.
        QCOMPARE(top.size(), 9);
        QCOMPARE(top.first(), QStringLiteral("Image_044_ER2M_Oben_VO1_HI1_OF0_Gr"));
        QCOMPARE(top.at(3), QStringLiteral("Image_044_ER2M_Oben_VO0_HI0_OF0_Gr"));
        QCOMPARE(top.at(4), QStringLiteral("Image_044_ER2M_Oben_VO1_HI1_OF1_Gr"));
        QCOMPARE(top.last(), QStringLiteral("Image_044_ER2M_Oben_VO1_HI1_Inaktiv"));
        const QStringList bottom = key("m_pb15.imageList").toStringList();
        QCOMPARE(bottom.size(), 9);
        QCOMPARE(bottom.first(), QStringLiteral("Image_044_ER2M_Unten_VO1_HI1_UF0_Gr"));
        QCOMPARE(bottom.last(), QStringLiteral("Image_044_ER2M_Unten_VO1_HI1_Inaktiv"));
        const QStringList states {"Image_044_ER2M_VO_SOK0", "Image_044_ER2M_VO_SOK1"};
        QCOMPARE(key("m_pb12.imageList").toStringList(), states);
        QCOMPARE(key("m_pb14.imageList").toStringList(), states);

        if (horizontalMotors) {
            QCOMPARE(key("Row2ER2M_m_varin5.VWItem.Name").toString(), kPlc044 + "diKorrVMotorHor");
            QCOMPARE(key("Row2ER2M_m_varin6.VWItem.Name").toString(), kPlc044 + "diKorrVMotorHorUnten");
            // -203 and 204 are entries 3 and 4 of module 2 as written by useModules(). These
            // fields use two decimal places, while the vertical corrections above use one.
            QCOMPARE(key("Row2ER2M_m_varin5.LimitMin.Value").toInt(), -203);
            QCOMPARE(key("Row2ER2M_m_varin6.LimitMax.Value").toInt(), 204);
            QCOMPARE(key("Row2ER2M_m_varin6.VWItem.DecPoint").toInt(), 2);
            QCOMPARE(key("m_pb5.imageList").toStringList(), QStringList {"Image_044_ER2M_ObenHorizSet_0"});
            QCOMPARE(key("m_pb6.imageList").toStringList(), QStringList {"Image_044_ER2M_UntenHorizSet_0"});
        } else {
            // The reset emptied the name; the limit stays as it was.
            QCOMPARE(key("Row2ER2M_m_varin5.VWItem.Name").toString(), QString());
            QCOMPARE(key("Row2ER2M_m_varin5.LimitMin.Value").toString(), QStringLiteral("before"));
        }
    }

    // ---- view switch -------------------------------------------------------------------

    void viewSwitch()
    {
        // The station is chosen before the record is altered, so the change is in place when the
        // help button is pressed. The press must discard it: status1 is "S1" again, the text
        // diagnosisLine(1) put into the file.
        popup()->setAggregat(Popup::Eckenrunden2M);
        // A value that a telegram set since the records were read.
        M::m_listER2M_Log.first()->setStatus1(QStringLiteral("from a telegram"));
        popup()->m_ibHelp_Click();
        QCOMPARE(key("m_listStatus.Visible").toBool(), true);
        QCOMPARE(shownNumbers(), range(1, 76));
        auto *first = qobject_cast<HMI::CER2MListViewData *>(popup()->getListStatusData().first());
        QVERIFY(first);
        QCOMPARE(first->status1(), QStringLiteral("S1"));
        // All 40 help records are loaded, including those beyond the 32nd that no mask selects;
        // the limit applies when rows are picked, not when the file is read.
        QCOMPARE(HMI::CSetupPopupScreen::m_listER2M_Help.size(), 40);

        // The second press resets and builds the setup view again.
        map()->insert(QStringLiteral("m_bar_044_ER_Diagnose.Visible"), true);
        popup()->m_ibHelp_Click();
        QCOMPARE(key("m_listStatus.Visible").toBool(), false);
        // The key was set to true just before the press, so false here shows that the reset
        // reached the bar as well and not only the table.
        QCOMPARE(key("m_bar_044_ER_Diagnose.Visible").toBool(), false);
        QVERIFY(popup()->getListStatusData().isEmpty());
        QCOMPARE(key("m_pb13.Visible").toBool(), true);
        QCOMPARE(key("Row2ER2M_m_varin1.VWItem.Name").toString(), kPlc044 + "diKorrVorneObenRetour");
    }

    // ---- table ---------------------------------------------------------------------------

    void tableGroups_data()
    {
        // The groups 1, 2, 3, 4, 100 and 200 split the 76 records without gaps into 8, 12, 8, 12,
        // 18 and 18. Group 0 means the whole list and an unknown group gives an empty table. With
        // a shorter file a group is cut at the last record: group 4 of 30 records shows 29 and 30,
        // and group 200 of 58 records shows nothing.
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("group");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("group 0") << 76 << 0 << range(1, 76);
        QTest::newRow("group 1") << 76 << 1 << range(1, 8);
        QTest::newRow("group 2") << 76 << 2 << range(9, 20);
        QTest::newRow("group 3") << 76 << 3 << range(21, 28);
        QTest::newRow("group 4") << 76 << 4 << range(29, 40);
        QTest::newRow("group 100") << 76 << 100 << range(41, 58);
        QTest::newRow("group 200") << 76 << 200 << range(59, 76);
        QTest::newRow("group 7") << 76 << 7 << QList<int>();
        QTest::newRow("group 4 of 30 records") << 30 << 4 << range(29, 30);
        QTest::newRow("group 200 of 58 records") << 58 << 200 << QList<int>();
    }
    void tableGroups()
    {
        QFETCH(int, records);
        QFETCH(int, group);
        QFETCH(QList<int>, numbers);
        writeDiagnosisFile(records);
        M::ReadER2MHelp();
        enterDiagnosisView();
        // The table is already filled from entering the view, so an expected empty list proves
        // that old rows are removed. The colour list must match the row count, as it holds one
        // colour per row.
        popup()->ReadHelpER2M(group);
        QCOMPARE(shownNumbers(), numbers);
        QCOMPARE(key("m_listStatus.Color").toStringList().size(), numbers.size());
    }

    void tableFilters_data()
    {
        // A record is listed when two conditions hold: "all" is set or its control has bit 1
        // (value 1), and the V2 option is set or its control has bit 2 (value 2). Example: control
        // 1 with "all" but without the option fails the second condition, while control 2 passes
        // both.
        QTest::addColumn<bool>("all");
        QTest::addColumn<quint32>("control");
        QTest::addColumn<bool>("v2Option");
        QTest::addColumn<bool>("listed");
        QTest::newRow("all, no bits, option") << true << 0u << true << true;
        QTest::newRow("not all, no bits") << false << 0u << true << false;
        QTest::newRow("not all, bit 1") << false << 1u << true << true;
        QTest::newRow("all, no option, no bit 2") << true << 1u << false << false;
        QTest::newRow("all, no option, bit 2") << true << 2u << false << true;
        QTest::newRow("not all, no option, bits 1 and 2") << false << 3u << false << true;
    }
    void tableFilters()
    {
        QFETCH(bool, all);
        QFETCH(quint32, control);
        QFETCH(bool, v2Option);
        QFETCH(bool, listed);
        useModules(v2Option ? C::uiMask044_ER_V2_Option : 0, 0);
        enterDiagnosisView();
        map()->insert(QStringLiteral("m_cbVorwahlVonVisu_2.VWItem.State"), all);
        // Only record 3 gets the control value under test. The others get 3, which has both bits
        // and passes in all rows, so group 1 shows eight rows or exactly seven.
        for (Program::ER2M_Diagnose *record : M::m_listER2M_Log)
            record->setControl(record->getDG_Nr() == 3 ? control : 3u);
        popup()->ReadHelpER2M(1);
        QCOMPARE(shownNumbers().contains(3), listed);
        QCOMPARE(shownNumbers().size(), listed ? 8 : 7);
    }

    void tableColours()
    {
        enterDiagnosisView();
        // Limits -10, -5, 5, 10.
        const QList<QPair<double, QString>> cases = {
            {-11, "red"}, {-10, "red"},  {-7, "orange"}, {-5, "orange"}, {0, "green"},
            {5, "green"}, {7, "orange"}, {10, "orange"}, {10.5, "red"},
        };
        for (int k = 0; k < cases.size(); ++k)
            M::m_listER2M_Log.at(k)->setAbweichungInProz(cases.at(k).first);
        // A leftover entry that must be gone afterwards: the size of 8 shows that the colours are
        // replaced and not appended to.
        map()->insert(QStringLiteral("m_listStatus.Color"), QStringList {"left over"});
        popup()->ReadHelpER2M(1);
        const QStringList colours = key("m_listStatus.Color").toStringList();
        QCOMPARE(colours.size(), 8);
        for (int k = 0; k < 8; ++k)
            QCOMPARE(colours.at(k), cases.at(k).second);
        popup()->ReadHelpER2M(2);
        // The ninth case, 10.5, sits in record 9. Group 1 ends at record 8, so this value is
        // checked as the first row of group 2.
        QCOMPARE(key("m_listStatus.Color").toStringList().first(), QStringLiteral("red"));
    }

    void tableSelectionRestore()
    {
        enterDiagnosisView();
        // The remembered row 5 does not exist in a table of three rows, so the selection falls
        // back to 0. The key is set to 9 beforehand to prove that 0 is really written.
        Popup::m_listStatus_LastIndex = 5;
        writeDiagnosisFile(3);
        M::ReadER2MHelp();
        map()->insert(QStringLiteral("m_listStatusER2M.SelectedIndex"), 9);
        popup()->ReadHelpER2M(1);
        QCOMPARE(shownNumbers().size(), 3);
        QCOMPARE(key("m_listStatusER2M.SelectedIndex").toInt(), 0);

        // Row 2 is the last valid position of three rows and is restored unchanged. Without a
        // remembered row (-1) the selection is 0 again.
        Popup::m_listStatus_LastIndex = 2;
        popup()->ReadHelpER2M(1);
        QCOMPARE(key("m_listStatusER2M.SelectedIndex").toInt(), 2);

        Popup::m_listStatus_LastIndex = -1;
        map()->insert(QStringLiteral("m_listStatusER2M.SelectedIndex"), 9);
        popup()->ReadHelpER2M(1);
        QCOMPARE(key("m_listStatusER2M.SelectedIndex").toInt(), 0);
    }

    void tableRebuildSignals()
    {
        enterDiagnosisView();
        // Both lists are declared before the guard object. Locals are destroyed in reverse order,
        // so the guard goes first and cuts the connection while the lists that the lambda holds by
        // reference still exist.
        QList<QVariant> shownDuringSignal;
        QList<int> rowsDuringSignal;
        QObject guard; // ends the connection with the test function
        connect(popup(), &Popup::listStatusDataUpdated, &guard, [&]() {
            shownDuringSignal << key("m_listItem.Visible");
            rowsDuringSignal << popup()->getListStatusData().size();
        });
        popup()->ReadHelpER2M(1);
        // The emptied list is published first; the filled one while the key still
        // says that the table is being rebuilt.
        QCOMPARE(shownDuringSignal.size(), 2);
        QCOMPARE(shownDuringSignal.last(), QVariant(false));
        QCOMPARE(rowsDuringSignal, (QList<int> {0, 8}));
        QCOMPARE(key("m_listItem.Visible").toBool(), true);

        // No records: an empty table, the colours untouched.
        shownDuringSignal.clear();
        // Removes the records in memory, not the file. The rebuild still runs both publishing
        // steps and makes the list visible again at the end; only the colour key is left as it
        // was.
        M::ClearMultiData();
        map()->insert(QStringLiteral("m_listStatus.Color"), QStringList {"kept"});
        popup()->ReadHelpER2M(1);
        QCOMPARE(shownDuringSignal.size(), 2);
        QVERIFY(popup()->getListStatusData().isEmpty());
        QCOMPARE(key("m_listStatus.Color").toStringList(), QStringList {"kept"});
        QCOMPARE(key("m_listItem.Visible").toBool(), true);
    }

    // The help rows of a mask: a record with two bits matches through either; the
    // records beyond the 32nd never count.
    void helpRowsByMask_data()
    {
        // Direction -1 picks the text for a value that is too small, 1 the one for a value that is
        // too large. Mask 0x60 yields record 5 once although both of its bits match. Mask
        // 0x80000000 yields record 31 only, although records 32 to 39 have that bit too.
        QTest::addColumn<int>("direction");
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<QStringList>("help");
        QTest::newRow("bit 5, too small") << -1 << 0x20u << QStringList {"small 5"};
        QTest::newRow("bit 6, too large") << 1 << 0x40u << QStringList {"large 5", "large 6"};
        QTest::newRow("bits 5 and 6") << -1 << 0x60u << QStringList {"small 5", "small 6"};
        QTest::newRow("bit 31") << 1 << 0x80000000u << QStringList {"large 31"};
        QTest::newRow("no bit") << -1 << 0u << QStringList {};
    }
    void helpRowsByMask()
    {
        QFETCH(int, direction);
        QFETCH(quint32, mask);
        QFETCH(QStringList, help);
        enterDiagnosisView();
        // Makes sure that records 32 to 39 are present, so their absence from the result comes
        // from the selection and not from a short list.
        QCOMPARE(HMI::CSetupPopupScreen::m_listER2M_Help.size(), 40);
        popup()->ShowHelpER2M(direction, mask);
        QCOMPARE(messages(popup()->getListViewDetailData()), help);
    }

    // ---- detail ----------------------------------------------------------------------------

    void detail_data()
    {
        // The scale reaches 10 beyond the outer limits of -10 and 10, or beyond the deviation when
        // that lies further out: -12.5 gives -22.5 and 12 gives 22. Both ends of the good band
        // already show help texts. So 5.0 brings the "large" help here, although tableColours()
        // expects green for it in the table.
        QTest::addColumn<double>("deviation");
        QTest::addColumn<double>("scaleMin");
        QTest::addColumn<double>("scaleMax");
        QTest::addColumn<QStringList>("help");
        QTest::newRow("below the lower limit") << -12.5 << -22.5 << 20.0 << QStringList {"small 1", "small 2"};
        QTest::newRow("at the lower good end") << -5.0 << -20.0 << 20.0 << QStringList {"small 1", "small 2"};
        QTest::newRow("inside the good band") << 1.5 << -20.0 << 20.0 << QStringList {"Bewegung ==> OK", ""};
        QTest::newRow("at the upper good end") << 5.0 << -20.0 << 20.0 << QStringList {"large 5", "large 6"};
        QTest::newRow("above the upper limit") << 12.0 << -20.0 << 22.0 << QStringList {"large 5", "large 6"};
    }
    void detail()
    {
        QFETCH(double, deviation);
        QFETCH(double, scaleMin);
        QFETCH(double, scaleMax);
        QFETCH(QStringList, help);
        enterDiagnosisView();
        // Index 6 is record number 7. In group 1 it also lands in row 6, which is why row 6 is
        // selected below and the image name ends in 7.
        Program::ER2M_Diagnose *record = M::m_listER2M_Log.at(6);
        record->setAbweichungInProz(deviation);
        record->setAbweichungInProzMIN(-1.25);
        record->setAbweichungInProzMAX(2.5);
        record->setBezeichnung1(QStringLiteral("top front"));
        record->setBezeichnung2(QStringLiteral("return"));
        // Bits 1 and 2 (records 1 and 2), bits 6 and 33 (records 5 and 6; record 5
        // has bits 5 and 6; records beyond the 32nd never count).
        record->setMeldungWertKleiner(0x6u);
        // 0x40 is bit 6 alone. It still brings two rows, as the id of help record 5 is 0x60 and
        // contains that bit.
        record->setMeldungWertGroesser(0x40u);
        popup()->ReadHelpER2M(1);

        // Created after the rebuild, so only signals caused by the selection are counted.
        QSignalSpy detailRows(popup(), &Popup::listViewDetailDataUpdated);
        popup()->m_listStatus_SelectedIndexChangedER2M(6);
        QCOMPARE(Popup::m_listStatus_LastIndex, 6);
        QCOMPARE(detailRows.count(), 2);
        QCOMPARE(key("lbStatus3.Text").toString(), QStringLiteral("top front  /  return"));
        // Format 'g' drops trailing zeros, so -5.0 is expected as "-5" and -12.5 as "-12.5". The
        // minimum and maximum are the values set on the record above, not the limits.
        QCOMPARE(
            key("lbStatus7.Text").toString(),
            QStringLiteral("'%'min=-1.25 '%'=%1 '%'max=2.5 Ist=95 Soll=100").arg(QString::number(deviation, 'g', 6)));
        QCOMPARE(key("m_bar_044_ER_Diagnose.VWItem.Value").toDouble(), deviation);
        // The first four marks are the limits from the record line. The fifth stays at 10.1 for
        // all deviations, even for 12, where only the end of the scale moves.
        const QList<double> limits {-10, -5, 5, 10, 10.1};
        for (int k = 0; k < limits.size(); ++k)
            QCOMPARE(map()->value(QStringLiteral("m_bar_044_ER_Diagnose.Limits%1.Value").arg(k)).toDouble(),
                     limits.at(k));
        QCOMPARE(key("m_bar_044_ER_Diagnose.MinValue.Value").toDouble(), scaleMin);
        QCOMPARE(key("m_bar_044_ER_Diagnose.MaxValue.Value").toDouble(), scaleMax);
        QCOMPARE(messages(popup()->getListViewDetailData()), help);
        QCOMPARE(key("m_imageControl.Image").toString(),
                 QDir::cleanPath(qEnvironmentVariable("PANEL_ROOT") + "/home/quelto/P_Vorla_17/ImgHelp")
                     + "/Image_044_ER2M_DG_Setup_7.png");

        // The detail layout.
        for (const char *hidden : {"m_pb13", "m_pb15", "Row2ER2M_m_varin1", "m_varin2", "m_pb12", "m_pb14", "m_pb10"})
            QVERIFY2(!map()->value(QLatin1String(hidden) + ".Visible").toBool(), hidden);
        for (const char *shown : {"m_cbVorwahlVonVisu_2", "comboBox1", "m_imageControl", "m_bar_044_ER_Diagnose",
                                  "lbStatus7", "m_listviewHelpRec"})
            QVERIFY2(map()->value(QLatin1String(shown) + ".Visible").toBool(), shown);
        QCOMPARE(key("m_cbVorwahlVonVisu_2.VWItem.Name").toString(), QStringLiteral("__UNLINKED_I2"));
        QCOMPARE(key("lbStatus3.BackColor").toString(), QStringLiteral("white"));
    }

    void detailIgnoresBadRows()
    {
        enterDiagnosisView();
        popup()->ReadHelpER2M(1);
        map()->insert(QStringLiteral("lbStatus3.Text"), QStringLiteral("unchanged"));
        // Group 1 has the rows 0 to 7, so -1 and 8 are the nearest positions outside on either
        // side. Neither may change the remembered row, which init() set to -1.
        popup()->m_listStatus_SelectedIndexChangedER2M(-1);
        popup()->m_listStatus_SelectedIndexChangedER2M(8);
        QCOMPARE(Popup::m_listStatus_LastIndex, -1);
        // A row whose record is gone: only the position is kept.
        M::ClearMultiData();
        // The table is not rebuilt after the records were cleared, so row 3 is still a valid
        // position even though there is no record left to show.
        popup()->m_listStatus_SelectedIndexChangedER2M(3);
        QCOMPARE(Popup::m_listStatus_LastIndex, 3);
        QCOMPARE(key("lbStatus3.Text").toString(), QStringLiteral("unchanged"));
    }

    // ---- saving the diagnosis ----------------------------------------------------------------

    void saveDiagnosis()
    {
        // A fixed clock makes the proposed file name predictable. It goes down to the minute:
        // 15:30:12 becomes 1530 and the seconds are dropped.
        Platform::setLocalDateTimeForTest(QDateTime(QDate(2026, 12, 16), QTime(15, 30, 12)));
        enterDiagnosisView();
        const QString path = C::strTESTLAUF_DIR + "ER2M_DIAGNOSE_2026_12_16_1530.log";
        // A file left from an earlier run would satisfy the checks below without a save taking
        // place.
        QFile::remove(path);
        popup()->m_ibSave_Click();
        // The proposed name has neither folder nor extension; the log folder and ".log" are added
        // when the file is written.
        QCOMPARE(HMI::VWVariables::getProgramm_DateiSpeichernUnter(), QStringLiteral("ER2M_DIAGNOSE_2026_12_16_1530"));
        QVERIFY(VorlaFixture::BackendFixture::homePageCalls().contains("showSaveTestRunScreen()"));
        // The signal is emitted directly in place of a user who confirms the dialog. Only then is
        // the file written, with one line per record in the form that ToString() gives.
        emit home()->getSaveTestlaufScreenBackend()->accepted();
        const QStringList lines = readLines(path);
        QCOMPARE(lines.size(), 76);
        QCOMPARE(lines.first(), M::m_listER2M_Log.first()->ToString());

        // A second acceptance belongs to another screen.
        QVERIFY(QFile::remove(path));
        emit home()->getSaveTestlaufScreenBackend()->accepted();
        QVERIFY(!QFile::exists(path));

        // A cancelled save is not written by a later acceptance.
        popup()->WriteProgramFile();
        emit home()->getSaveTestlaufScreenBackend()->rejected();
        emit home()->getSaveTestlaufScreenBackend()->accepted();
        QVERIFY(!QFile::exists(path));

        // Without records no dialog opens.
        M::ClearMultiData();
        // The recorded page calls still contain the dialog opened earlier in this test, so they
        // are cleared before checking that none opens now.
        VorlaFixture::BackendFixture::clearHomePageCalls();
        popup()->WriteProgramFile();
        QVERIFY(!VorlaFixture::BackendFixture::homePageCalls().contains("showSaveTestRunScreen()"));
        Platform::setLocalDateTimeForTest(QDateTime());
    }

    void saveRefusesNamesOutsideTheLogFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../x";
        QTest::newRow("sub folder") << "a/b";
        QTest::newRow("empty") << "";
        QTest::newRow("hidden") << ".x";
    }
    void saveRefusesNamesOutsideTheLogFolder()
    {
        QFETCH(QString, name);
        enterDiagnosisView();
        // The sub folder must exist. Otherwise the name "a/b" would fail simply because its folder
        // is absent, and the test would not show that the name itself is refused.
        QDir().mkpath(C::strTESTLAUF_DIR + "a");
        const QString root = qEnvironmentVariable("PANEL_ROOT");
        auto files = [&root]() {
            QStringList all;
            // Searches everything below the root, as "../x" would land outside the log folder.
            // Hidden files are included because an empty name would give ".log" and the name ".x"
            // would give ".x.log".
            QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                all << it.next();
            return all.filter(QRegularExpression(QStringLiteral("(/x|/b|/\\.x|/)\\.log$")));
        };
        // The list is compared with its earlier state instead of with an empty one, so matching
        // files that were there before do no harm.
        const QStringList before = files();
        popup()->WriteProgramFile();
        // WriteProgramFile() proposes a name of its own, so the tested name is set after it, as if
        // typed into the open dialog.
        HMI::VWVariables::setProgramm_DateiSpeichernUnter(name);
        VorlaFixture::BackendFixture::clearHomePageCalls();
        emit home()->getSaveTestlaufScreenBackend()->accepted();
        QCOMPARE(files(), before);
        const QStringList errors = VorlaFixture::BackendFixture::homePageCallArguments("showErrorMessageDialog");
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first(),
                 QStringLiteral("Zugriff auf die Datei <%1> fehlgeschlagen").arg(C::strTESTLAUF_DIR + name + ".log"));
    }

    // Below Technician the save changes nothing: refused at the button, or at the
    // answer when the level dropped while the dialog was open.
    void saveNeedsTechnician_data()
    {
        QTest::addColumn<bool>("dropAfterOpening");
        QTest::addColumn<QString>("refusedIn");
        QTest::newRow("at the button") << false << "WriteProgramFile";
        QTest::newRow("at the answer") << true << "onSaveLaufAccepted";
    }
    void saveNeedsTechnician()
    {
        QFETCH(bool, dropAfterOpening);
        QFETCH(QString, refusedIn);
        enterDiagnosisView();
        const QDir logFolder(C::strTESTLAUF_DIR);
        // Both this list and the refusal count are taken before the button is pressed. The trace
        // can hold refusals from earlier rows, and mid(refusalsBefore) further down leaves only
        // the new ones.
        const QStringList filesBefore = logFolder.entryList(QDir::Files | QDir::Hidden);
        if (!dropAfterOpening)
            setLevel(CUserGroupLevel::User);
        const int refusalsBefore = VorlaFixture::BackendFixture::traceTexts().filter("refused").size();
        HMI::VWVariables::setProgramm_DateiSpeichernUnter(QStringLiteral("before"));
        // Even a page that writes the HMI level cannot open it.
        AppService::setValue(QStringLiteral("CURRENT_USER.LEVEL"), 1000);
        popup()->m_ibSave_Click();
        const bool opened = VorlaFixture::BackendFixture::homePageCalls().contains("showSaveTestRunScreen()");
        QCOMPARE(opened, dropAfterOpening);
        // A refusal at the button must come before the name is proposed, so "before" survives. If
        // the dialog opened, the proposal has replaced it.
        QCOMPARE(HMI::VWVariables::getProgramm_DateiSpeichernUnter() == QStringLiteral("before"), !dropAfterOpening);
        if (dropAfterOpening)
            setLevel(CUserGroupLevel::User);
        // Gives a possible wrong write a known target, refused.log. The acceptance is emitted in
        // both rows, also where no dialog was opened.
        HMI::VWVariables::setProgramm_DateiSpeichernUnter(QStringLiteral("refused"));
        emit home()->getSaveTestlaufScreenBackend()->accepted();
        QVERIFY(!QFile::exists(C::strTESTLAUF_DIR + "refused.log"));
        QCOMPARE(logFolder.entryList(QDir::Files | QDir::Hidden), filesBefore);
        const QStringList refusals = VorlaFixture::BackendFixture::traceTexts().filter("refused").mid(refusalsBefore);
        // Exactly one refusal is expected in both rows. When the button was refused, no save is
        // waiting and the acceptance that follows adds no second entry.
        QCOMPARE(refusals.size(), 1);
        QVERIFY2(refusals.first().contains(refusedIn), qPrintable(refusals.first()));
        QVERIFY(refusals.first().contains("Technician (400)"));

        // The refused answer is used up: back at Technician, a late acceptance writes nothing.
        setLevel(CUserGroupLevel::Technician);
        emit home()->getSaveTestlaufScreenBackend()->accepted();
        QCOMPARE(logFolder.entryList(QDir::Files | QDir::Hidden), filesBefore);
    }

    // ---- telegrams -----------------------------------------------------------------------------

    void telegrams_data()
    {
        QTest::addColumn<int>("station");
        QTest::addColumn<bool>("diagnosisView");
        QTest::addColumn<QVector<qint32>>("telegram");
        QTest::addColumn<quint32>("status2");
        QTest::addColumn<QVariantMap>("labels");
        // A list holding only -1 stands for "no rebuild". An empty list would not do, since it
        // would mean a rebuild that leaves an empty table.
        QTest::addColumn<QList<int>>("rebuilt"); // null: no rebuild
        const int er2m = Popup::Eckenrunden2M;
        const QVariantMap none;
        QTest::newRow("type 8") << er2m << false << QVector<qint32> {8} << 0u
                                << QVariantMap {{"lbStatus4.Text", "trimming"}, {"lbStatus3.Text", "-"}}
                                << QList<int> {-1};
        QTest::newRow("type 16") << er2m << false << QVector<qint32> {16} << 0u
                                 << QVariantMap {{"lbStatus3.Text", "corner"}, {"lbStatus4.Text", "-"}}
                                 << QList<int> {-1};
        // A type 512 telegram carries its group in element 20, so it needs at least 21 elements.
        // The sign does not count: -3 selects group 3, the records 21 to 28.
        QVector<qint32> group3(21);
        group3[0] = 512;
        group3[20] = -3;
        QTest::newRow("type 512, group -3, in the view")
            << er2m << true << group3 << 0u << QVariantMap {{"lbStatus3.Text", "corner"}} << range(21, 28);
        QTest::newRow("type 512, group -3, view hidden")
            << er2m << false << group3 << 0u << QVariantMap {{"lbStatus3.Text", "corner"}} << QList<int> {-1};
        // An unknown group in a telegram leaves the table as it is, unlike a direct
        // ReadHelpER2M(7), which empties it.
        QVector<qint32> group7 = group3;
        group7[20] = 7;
        QTest::newRow("type 512, group 7")
            << er2m << true << group7 << 0u << QVariantMap {{"lbStatus3.Text", "corner"}} << QList<int> {-1};
        QVector<qint32> groupMin = group3;
        // INT_MIN has no positive counterpart in 32 bits, so turning it into a group number needs
        // care. The expected result is that nothing is rebuilt.
        groupMin[20] = INT_MIN;
        QTest::newRow("type 512, most negative group")
            << er2m << true << groupMin << 0u << QVariantMap {{"lbStatus3.Text", "corner"}} << QList<int> {-1};
        QTest::newRow("type 512 on the glue pot list") << int(Popup::Heizung) << true << group3 << 0u
                                                       << QVariantMap {{"lbStatus3.Text", "corner"}} << QList<int> {-1};
        // Type 2 in the diagnosis view rebuilds the table and leaves the two processing labels
        // alone. The variant comes from the status variable: 0 leads to group 100 (41 to 58) and 1
        // to group 200 (59 to 76). With the view hidden, or on another station, the labels are
        // written instead.
        QTest::newRow("type 2 in the view, first variant")
            << er2m << true << QVector<qint32> {2} << 0u
            << QVariantMap {{"lbStatus3.Text", "-"}, {"lbStatus4.Text", "-"}} << range(41, 58);
        QTest::newRow("type 2 in the view, second variant")
            << er2m << true << QVector<qint32> {2} << 1u
            << QVariantMap {{"lbStatus3.Text", "-"}, {"lbStatus4.Text", "-"}} << range(59, 76);
        QTest::newRow("type 2, view hidden")
            << er2m << false << QVector<qint32> {2} << 1u
            << QVariantMap {{"lbStatus3.Text", "proc ER"}, {"lbStatus4.Text", "proc KA"}} << QList<int> {-1};
        QTest::newRow("type 2 on the glue pot list")
            << int(Popup::Heizung) << true << QVector<qint32> {2} << 0u
            << QVariantMap {{"lbStatus3.Text", "proc ER"}, {"lbStatus4.Text", "proc KA"}} << QList<int> {-1};
        QTest::newRow("type 1") << er2m << false << QVector<qint32> {1} << 0u
                                << QVariantMap {{"lbStatus3.Text", "-"}, {"lbStatus4.Text", "-"}} << QList<int> {-1};
    }
    void telegrams()
    {
        QFETCH(int, station);
        QFETCH(bool, diagnosisView);
        QFETCH(QVector<qint32>, telegram);
        QFETCH(quint32, status2);
        QFETCH(QVariantMap, labels);
        QFETCH(QList<int>, rebuilt);
        if (station == Popup::Eckenrunden2M && diagnosisView) {
            enterDiagnosisView();
        } else {
            popup()->setAggregat(Popup::SetupAggregat(station));
            // On the glue aggregates the key shows the glue-program list.
            map()->insert(QStringLiteral("m_listStatus.Visible"), diagnosisView);
        }
        HMI::VWVariables::setProgramm_Aggregate_Status2(status2);
        // The comparison at the end works on row pointers, so it also notices rows that were
        // replaced by new ones with equal content.
        const QList<QObject *> rowsBefore = popup()->getListStatusData();
        // The dash marks a label as not written. The rows that expect "-" check that a telegram
        // type leaves that label alone.
        for (const char *label : {"lbStatus.Text", "lbStatus2.Text", "lbStatus3.Text", "lbStatus4.Text",
                                  "lbStatus5.Text", "lbStatus6.Text"})
            map()->insert(QLatin1String(label), QStringLiteral("-"));
        QSignalSpy rebuilds(popup(), &Popup::listStatusDataUpdated);

        VorlaFixture::TelegramTexts texts;
        texts.info = "info";
        texts.preMelter = "pre-melter";
        texts.edgeFeed = "edge feed";
        texts.trimming = "trimming";
        texts.cornerRounding = "corner";
        texts.processingER = "proc ER";
        texts.processingKA = "proc KA";
        texts.glue = "glue";
        QVERIFY(VorlaFixture::injectMultiDataTelegram(telegram, texts));

        // These four labels are expected for all telegram types in the table; the row adds what is
        // special to its type. All texts differ, so one that ends up in the wrong label is
        // noticed.
        QVariantMap expected {{"lbStatus.Text", "info"},
                              {"lbStatus2.Text", "pre-melter"},
                              {"lbStatus6.Text", "edge feed"},
                              {"lbStatus5.Text", "glue"}};
        for (auto it = labels.cbegin(); it != labels.cend(); ++it)
            expected.insert(it.key(), it.value());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(map()->value(it.key()) == it.value(),
                     qPrintable(it.key() + " = " + map()->value(it.key()).toString()));
        if (rebuilt == QList<int> {-1}) {
            QCOMPARE(rebuilds.count(), 0);
            QCOMPARE(popup()->getListStatusData(), rowsBefore);
        } else {
            QCOMPARE(shownNumbers(), rebuilt);
        }
        // init() sets this to 0 as well, which covers the case that a failed check above returned
        // early.
        HMI::VWVariables::setProgramm_Aggregate_Status2(0);
    }

    // On the corner-rounding station a group telegram rebuilds the diagnosis table only
    // on a two-motor machine, of either hardware version.
    void groupTelegramOnCornerRounding_data()
    {
        // The two hardware versions are marked in different option words: the first in index 0 and
        // the second in index 98 of module 1. Both must lead to the same rebuild.
        QTest::addColumn<quint32>("options");
        QTest::addColumn<quint32>("options98");
        QTest::addColumn<QList<int>>("rebuilt"); // {-1}: no rebuild
        QTest::newRow("one motor") << quint32(C::uiMask044_ER_V2_Option) << 0u << QList<int> {-1};
        QTest::newRow("two motors, first hardware")
            << quint32(C::uiMask044_ER_V2_Option | C::uiMask044_ER_2M_HWV1_Option) << 0u << range(21, 28);
        QTest::newRow("two motors, second hardware")
            << quint32(C::uiMask044_ER_V2_Option) << quint32(C::uiMask044_ER_2M_HWV2_Option) << range(21, 28);
    }
    void groupTelegramOnCornerRounding()
    {
        QFETCH(quint32, options);
        QFETCH(quint32, options98);
        QFETCH(QList<int>, rebuilt);
        useModules(options, options98);
        popup()->setAggregat(Popup::Eckenrunden);
        // Set by hand because this test does not go through the help button; the table is only
        // rebuilt by the telegram while this key is true.
        map()->insert(QStringLiteral("m_listStatus.Visible"), true);
        const QList<QObject *> rowsBefore = popup()->getListStatusData();
        QSignalSpy rebuilds(popup(), &Popup::listStatusDataUpdated);
        QVector<qint32> group3(21);
        group3[0] = 512;
        group3[20] = -3;
        QVERIFY(VorlaFixture::injectMultiDataTelegram(group3));
        if (rebuilt == QList<int> {-1}) {
            QCOMPARE(rebuilds.count(), 0);
            QCOMPARE(popup()->getListStatusData(), rowsBefore);
        } else {
            // A single rebuild emits the signal more than once, as tableRebuildSignals() shows, so
            // only a count above zero is asked for.
            QVERIFY(rebuilds.count() > 0);
            QCOMPARE(shownNumbers(), rebuilt);
        }
    }

    // ---- path measurements ---------------------------------------------------------------------

    void pathMeasurementTable()
    {
        // The counter line of the total protocol counts 1000.
        BetriebhUtil::BetriebsstundenFile *protocol = home()->getProtocolBackend()->getProtokoll_Gesamt();
        QVERIFY(protocol);
        // The counter is read from the third line (index 2), so the protocol is filled up to three
        // lines before that line is set.
        while (protocol->ListBS().size() < 3)
            protocol->appendLine(new BetriebhUtil::BetriebsstundenLine());
        protocol->ListBS().at(2)->anzeigeGesamt = QStringLiteral("1000");

        QSignalSpy refreshed(popup(), &Popup::refreshAdjustedPathMeasurementTable);
        // The elements are type, workpiece number, front and back correction, the last two in
        // tenths. The number is added to the counter: 1000 + 6 gives 1006, and 12 and -5 are shown
        // as 1.2 and -0.5. The table keeps five rows with the newest first, so the sixth telegram
        // pushes out 1001.
        const QList<QVector<qint32>> telegrams = {{2048, 1, 10, 20}, {2048, 2, 12, -5}, {2048, 3, 30, 0},
                                                  {2048, 4, 0, 0},   {2048, 5, -1, 1},  {2048, 6, 12, -5}};
        for (const QVector<qint32> &t : telegrams)
            QVERIFY(VorlaFixture::injectMultiDataTelegram(t));
        QCOMPARE(refreshed.count(), 6);
        const QList<QObject *> rows = popup()->getListViewAdjustedPathMeasurementData();
        QCOMPARE(rows.size(), 5);
        QCOMPARE(key("m_TableAdjustedPathMeasurement.rowCount").toInt(), 5);
        QStringList shown;
        for (QObject *row : rows) {
            auto *r = qobject_cast<HMI::CAdjustedPathMeasurement_TableRow *>(row);
            QVERIFY(r);
            // The rows belong to the popup as their QObject parent, so Qt deletes them with it at
            // the latest.
            QCOMPARE(r->parent(), popup());
            shown << r->getWorkpieceNumber() + " " + r->getCorrectionFrontSide() + " " + r->getCorrectionBackSide();
        }
        QCOMPARE(shown, (QStringList {"1006 1.2 -0.5", "1005 -0.1 0.1", "1004 0 0", "1003 3 0", "1002 1.2 -0.5"}));

        // Type 4096 also logs, in tenths.
        const QDir logs(C::strTESTLAUF_DIR);
        // Old logs are removed first, so the one file found below is the one this telegram
        // created.
        for (const QString &old : logs.entryList({"*_AdjustedPathMeasurement.log"}))
            QFile::remove(logs.filePath(old));
        QVERIFY(VorlaFixture::injectMultiDataTelegram({4096, 5, 12, -5}));
        QCOMPARE(rows.size(), 5);
        const QStringList files = logs.entryList({"*_AdjustedPathMeasurement.log"});
        QCOMPARE(files.size(), 1);
        const QStringList lines = readLines(logs.filePath(files.first()));
        QCOMPARE(lines.size(), 2);
        // section(';', 2) starts at the third field, so the first two are left out of the
        // comparison. The log keeps the raw tenths, 12 and -5, while the table shows 1.2 and -0.5.
        QCOMPARE(lines.last().section(';', 2), QStringLiteral("1005;12;-5"));
        QCOMPARE(popup()->getListViewAdjustedPathMeasurementData().size(), 5);

        // A counter that is no number counts 0; a negative number is shown as it is.
        protocol->ListBS().at(2)->anzeigeGesamt = QStringLiteral("12 pieces");
        QVERIFY(VorlaFixture::injectMultiDataTelegram({2048, -7, 0, 0}));
        auto *newest = qobject_cast<HMI::CAdjustedPathMeasurement_TableRow *>(
            popup()->getListViewAdjustedPathMeasurementData().first());
        QCOMPARE(newest->getWorkpieceNumber(), QStringLiteral("-7"));
        // ... and logged as it is.
        QVERIFY(VorlaFixture::injectMultiDataTelegram({4096, -7, 3, -4}));
        // The second logged telegram goes into the same file and adds one line, which makes three.
        const QStringList logged = readLines(logs.filePath(files.first()));
        QCOMPARE(logged.size(), 3);
        QCOMPARE(logged.last().section(';', 2), QStringLiteral("-7;3;-4"));
    }

    void workpieceNumberWithoutCounter()
    {
        // A fresh array of full length, so that no element is left over from earlier telegrams.
        // Element 1 is the number that is added to the counter.
        M::ariMultiData = QVector<qint32>(M::getCiLaengeMultiData(), 0);
        M::ariMultiData[1] = 5;
        // Without a total protocol.
        // Roles without home screen: no total protocol, no dialogs.
        RecordingRoles roles;
        Popup bare(roles.window, roles.home, roles.session);
        QCOMPARE(bare.geCurrentWorkpieceNumber(), qint64(5));
        // A protocol of two lines.
        BetriebhUtil::BetriebsstundenFile *protocol = home()->getProtocolBackend()->getProtokoll_Gesamt();
        const QString path = protocol->getFilePath();
        // With two lines there is no index 2, so the counter counts as 0 and the result is element
        // 1 alone. The values 77 and 88 would show up in the sum if a wrong line were read.
        QVERIFY(writeText(path, "0;a;b;1;1;77;77;x\n1;a;b;1;1;88;88;x\n"));
        protocol->Read();
        QCOMPARE(protocol->ListBS().size(), 2);
        QCOMPARE(popup()->geCurrentWorkpieceNumber(), qint64(5));
        // A large counter and element 1 add in 64 bits.
        QVERIFY(writeText(path, "0;a;b;1;1;77;77;x\n1;a;b;1;1;88;88;x\n2;a;b;1;1;4294967296;1;x\n"));
        protocol->Read();
        M::ariMultiData[1] = INT_MAX;
        // The sixth field of the third line is the counter: 4294967296 + 2147483647 = 6442450943.
        // Neither the counter nor the sum fits into 32 bits.
        QCOMPARE(popup()->geCurrentWorkpieceNumber(), qint64(4294967296LL) + INT_MAX);
    }

    // ---- help texts ----------------------------------------------------------------------------

    void helpEdgeFeed()
    {
        QVERIFY(writeText(C::strHELP_DIR + "Help_KV_DG.txt", "edge one\nedge two\n"));
        popup()->setAggregat(Popup::Kantenzufuehrung);
        const QStringList keys {"m_pb1",
                                "m_pb2",
                                "Row1_m_varin1",
                                "m_varin2",
                                "m_pb10",
                                "m_sh10",
                                "m_pb12",
                                "m_sh12",
                                "m_pb_Kantenzufuhr_Druck_EIN",
                                "m_sh_Kantenzufuhr_Druck_EIN"};
        // All elements are made visible first, so that false after the press is an effect of the
        // help view and not a value they had before.
        for (const QString &k : keys)
            map()->insert(k + ".Visible", true);
        popup()->m_ibHelp_Click();
        for (const QString &k : keys)
            QVERIFY2(!map()->value(k + ".Visible").toBool(), qPrintable(k));
        QCOMPARE(key("m_listviewHelpRec.Visible").toBool(), true);
        QCOMPARE(messages(popup()->getListViewDetailData()), (QStringList {"edge one", "edge two"}));

        // Meanwhile another action showed an element that the initialiser does not write.
        map()->insert(QStringLiteral("m_varin2.Visible"), true);
        popup()->m_ibHelp_Click();
        QCOMPARE(key("m_listviewHelpRec.Visible").toBool(), false);
        QCOMPARE(key("m_pb1.Visible").toBool(), true);
        QCOMPARE(key("Row1_m_varin1.Visible").toBool(), true);
        QCOMPARE(key("m_varin2.Visible").toBool(), true);
    }

    void helpCornerRoundingOfHardwareVersion2()
    {
        // The station is the plain corner rounding one, but the hardware bit in index 98 makes it
        // show the two-motor images. The second press has to bring back exactly these, with nine
        // images and the second preselection variable.
        useModules(0, C::uiMask044_ER_2M_HWV2_Option);
        QVERIFY(writeText(C::strHELP_DIR + "Help_ER_DG.txt", "corner\n"));
        popup()->setAggregat(Popup::Eckenrunden);
        popup()->m_ibHelp_Click();
        QCOMPARE(key("m_listviewHelpRec.Visible").toBool(), true);
        QCOMPARE(key("m_pb13.Visible").toBool(), false);
        QCOMPARE(key("m_cbVorwahlVonVisu.Visible").toBool(), false);
        QCOMPARE(messages(popup()->getListViewDetailData()), QStringList {"corner"});
        popup()->m_ibHelp_Click();
        QCOMPARE(key("m_listviewHelpRec.Visible").toBool(), false);
        QCOMPARE(key("m_pb13.imageList").toStringList().size(), 9);
        QCOMPARE(key("m_pb13.imageList").toStringList().first(), QStringLiteral("Image_044_ER2M_Oben_VO1_HI1_OF0_Gr"));
        QCOMPARE(key("m_cbVorwahlVonVisu.VWItem.Name").toString(), kVonVisu2);
    }

    void helpGluePot()
    {
        QVERIFY(writeText(C::strHELP_DIR + "Help_LB_DG.txt", "glue\n"));
        popup()->setAggregat(Popup::Heizung);
        // Forced to true so that the help view has something to hide. Leaving the help shows the
        // glue list again but must not bring this element back.
        map()->insert(QStringLiteral("tavrinAggregatScreen.Visible"), true);
        popup()->m_ibHelp_Click();
        QCOMPARE(key("m_listviewHelpRec.Visible").toBool(), true);
        QCOMPARE(key("SetupGlueListScreen.visible").toBool(), false);
        QCOMPARE(key("tavrinAggregatScreen.Visible").toBool(), false);
        QCOMPARE(key("m_pb6.Visible").toBool(), true);
        QCOMPARE(messages(popup()->getListViewDetailData()), QStringList {"glue"});
        popup()->m_ibHelp_Click();
        QCOMPARE(key("m_listviewHelpRec.Visible").toBool(), false);
        QCOMPARE(key("SetupGlueListScreen.visible").toBool(), true);
        QCOMPARE(key("tavrinAggregatScreen.Visible").toBool(), false);
        QCOMPARE(key("m_pb6.Visible").toBool(), true);
    }

    void helpIgnoredOnJointTrimming()
    {
        popup()->setAggregat(Popup::Fuegefraesen);
        QSignalSpy detail(popup(), &Popup::listViewDetailDataUpdated);
        QSignalSpy status(popup(), &Popup::listStatusDataUpdated);
        // A copy of all keys and values taken before the press. The loop afterwards walks the keys
        // as they are then, so a key that the press added would also be compared, against an
        // invalid value.
        const QVariantMap before = [] {
            QVariantMap all;
            for (const QString &k : map()->keys())
                all.insert(k, map()->value(k));
            return all;
        }();
        popup()->m_ibHelp_Click();
        for (const QString &k : map()->keys())
            QVERIFY2(map()->value(k) == before.value(k), qPrintable(k));
        QCOMPARE(detail.count() + status.count(), 0);
    }

    void readHelpFile()
    {
        const QString path = C::strHELP_DIR + "ReadHelpFileCase.txt";
        QVERIFY(writeText(path, "first\n\nthird\n"));
        QSignalSpy updated(popup(), &Popup::listViewDetailDataUpdated);
        popup()->ReadHelpFile(path);
        // The empty line in the middle is kept as a row of its own, but the newline at the end
        // does not produce a fourth one.
        QCOMPARE(messages(popup()->getListViewDetailData()), (QStringList {"first", "", "third"}));
        QCOMPARE(updated.count(), 1);

        QVERIFY(QFile::remove(path));
        popup()->ReadHelpFile(path);
        // A file that does not exist gives one row with a notice, and the signal is still emitted
        // so that the notice gets displayed.
        QCOMPARE(messages(popup()->getListViewDetailData()), QStringList {"kein Help-File vorhanden"});
        QCOMPARE(updated.count(), 2);

        // A folder under the file's name exists but cannot be opened for reading as a file. This
        // differs from the case above: the rows are emptied, there is no notice and the signal
        // count stays at 2.
        QVERIFY(QDir().mkpath(path));
        popup()->ReadHelpFile(path);
        QVERIFY(popup()->getListViewDetailData().isEmpty());
        QCOMPARE(updated.count(), 2);
        QVERIFY(QDir(path).removeRecursively());
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the code
// generated by moc is included below it, where the class is already known.
PANEL_GUI_TEST_MAIN(TestSetupCornerRounding)
#include "tst_setupcornerrounding.moc"
