/*
 * Checks which entries the setup pages of the machine's stations write into the control data for a
 * given machine type, option words, user level and monitoring setting. The backend runs against a
 * simulated PLC, both held by one fixture that the test functions share. A golden row names an
 * initialiser, its conditions and the expected "key=value" lines; the initialiser is run on marked
 * control data and the entries it changed are compared with the parsed lines in both directions.
 * Further tests cover what needs more than one call: repeated builds, page changes through
 * setAggregat(), and writes that must reach the PLC or be refused. Parameters have to be written
 * before a page is built, and PLC values are polled because they arrive later.
 */
#include "hmi/home/homescreen.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/setup/setupchainfeederscreen.h"
#include "hmi/setup/setuppopupscreen.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/users/usermanagement.h"
#include "testing/support/testsupport.h"
#include "tools/plcsim/simulator.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QFile>
#include <QMetaProperty>
#include <QQmlPropertyMap>
#include <QSignalSpy>

namespace {

using Popup = HMI::CSetupPopupScreen;
using V = HMI::VWVariables;
using Module = QMap<int, qint32>;

// Prefix of the PLC tags in the expected lines ("P:") and in the direct AppService calls. The
// simulator lists the same variables without the channel part and with GV_Visu in mixed case, so
// its names are written out separately in the tests that need them.
const QString kP = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.");

// Limits in module 2 and 35, each a different number.
const Module kModule2 = {{1, -101}, {2, 102},   {3, -203}, {4, 204},   {23, 323}, {24, -324},
                         {30, 430}, {31, -431}, {32, 532}, {33, -533}, {34, 634}, {35, -635}};

// One expected entry per line, "key=value": true/false are bools, "u:N" an unsigned
// and "i:N" a signed bit number, a plain number an int, "[a,b]" a picture list, "P:"
// the PLC prefix, anything else a string.
QVariant parseValue(const QString &text)
{
    // The order of the checks decides the type of the result, and compareEntries() compares types
    // as well as values. The words true and false therefore can't be expected as strings.
    if (text == QLatin1String("true") || text == QLatin1String("false"))
        return text == QLatin1String("true");
    // The only way to expect an unsigned number: "u:29" gives an unsigned 29, and an entry holding
    // a signed 29 fails the comparison.
    if (text.startsWith(QLatin1String("u:")))
        return QVariant(text.mid(2).toUInt());
    // Gives the same int as a number without prefix would: "i:11" and "11" are equal here.
    if (text.startsWith(QLatin1String("i:")))
        return QVariant(text.mid(2).toInt());
    // toInt() accepts only text that is a number as a whole, so "-101" becomes an int while
    // "black" or a picture name goes on to the checks below.
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber)
        return number;
    // Cuts off the two brackets and splits at the commas, so "[a,b]" becomes the list a, b and
    // "[]" an empty list. Blanks are not trimmed: "[a, b]" would expect a picture named " b".
    if (text.startsWith(QLatin1Char('[')))
        return text.mid(1, text.size() - 2).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Replaces the two characters "P:" with the prefix, so "P:IO.O_dwBy0_By3" expects kP followed
    // by "IO.O_dwBy0_By3".
    if (text.startsWith(QLatin1String("P:")))
        return kP + text.mid(2);
    return text;
}

// Turns the lines of a row into a map with typed values. If a key occurs twice, the later line
// wins, so the order in which lists are joined in a row matters when they overlap.
QVariantMap entries(const QStringList &lines)
{
    QVariantMap map;
    for (const QString &line : lines) {
        // Splits at the first equals sign only; a further one stays part of the value. The dots
        // belong to the key, which is one flat name such as "Row1_m_varin1.LimitMin.Value".
        const int eq = line.indexOf(QLatin1Char('='));
        map.insert(line.left(eq), parseValue(line.mid(eq + 1)));
    }
    return map;
}

// Expects each element's Visible entry to be written as false. That is stricter than leaving the
// element out of a row, which means that the page must not touch the entry at all.
QStringList hidden(const QStringList &elements)
{
    QStringList lines;
    for (const QString &element : elements)
        lines << element + QStringLiteral(".Visible=false");
    return lines;
}

// Counterpart of hidden(); a row may use both, as long as an element isn't listed in each, because
// entries() would then keep only the later line.
QStringList shown(const QStringList &elements)
{
    QStringList lines;
    for (const QString &element : elements)
        lines << element + QStringLiteral(".Visible=true");
    return lines;
}

// Puts the type name in front of the value, so that a failure caused by the type alone can be
// read: int(29) against uint(29) would otherwise print as the same number.
QString describe(const QVariant &value)
{
    // Lists are joined by hand because QVariant::toString() gives no text for a list with several
    // entries.
    if (value.userType() == QMetaType::QStringList)
        return QStringLiteral("[") + value.toStringList().join(QLatin1Char(',')) + QStringLiteral("]");
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(value.typeName()), value.toString());
}

using Init = void (Popup::*)();

} // namespace

// Lets the member function pointer travel through QVariant, which addColumn<Init>() and QFETCH
// need. The macro specialises a template of Qt, so it stands outside the unnamed namespace and
// ahead of the class that uses it.
Q_DECLARE_METATYPE(Init)

// The page initialisers of the stations: the entries each writes into the control
// data, by machine type, options, user level and monitoring.
class TestSetupStationPages : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;

    // This and the two accessors below look the objects up on each call and don't test for null.
    // They may be used only after the fixture has started; initTestCase() checks home() once at
    // that point.
    static CHomeScreen *home() { return CBackend::getHomeScreenObject(); }
    static Popup *popup() { return home()->getSetupBackend(); }
    static HMI::SetupControlMap *map() { return popup()->controlPropertyData(); }

    // Puts the conditions of a test in place: machine type in module 0, the two option words in
    // module 1, the limits in modules 2 and 35 and the monitoring setting in entry 87 of module
    // 35. Pages built earlier are not updated by this function, so call it before the initialiser
    // or setAggregat(). QVERIFY returns only from this helper: after a failed write the rest is
    // skipped, finalize() included, but the caller carries on.
    static void useMachine(qint32 type, quint32 options, quint32 options98, qint32 monitoring = 0)
    {
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, type}}));
        // The option words are stored as signed numbers with the same 32 bits: 0xFFFFFFFF is
        // written as -1 and stands for all options set.
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, qint32(options)}, {98, qint32(options98)}, {75, 500}}));
        // Since no two limits are equal, an expected number shows which entry a page read: -101
        // can only be entry 1 of module 2, and -35003 only entry 3 of module 35.
        QVERIFY(VorlaFixture::writeParameterModule(2, kModule2));
        QVERIFY(VorlaFixture::writeParameterModule(35, {{3, -35003}, {4, 35004}, {87, monitoring}}));
        Parameters::ParameterAccess::finalize();
    }
    static void setLevel(int level)
    {
        // The rows use 0, 200 and 400. The tests expect the protected controls and bits to open at
        // 400 and to stay closed at 200.
        home()->getUserManagement()->setCurrentUserGroupLevel(CUserGroupLevel::Level(level));
    }

    // A value of the entry's own type that no initialiser writes: the map keeps the
    // type of an existing entry, so a bool entry gets true in one run and false in
    // the other.
    static QVariant marker(const QVariant &current, bool second)
    {
        // Chosen by the entry's current type, so that the marker survives the insert without being
        // converted. A type not listed here gets the string marker.
        switch (current.userType()) {
        case QMetaType::Bool:
            // One run can't catch a bool: a page that writes true leaves a true marker as it was.
            // In the second run the marker is false, so the same write shows; a page that writes
            // false is caught in the first run.
            return !second;
        case QMetaType::Int:
            // Far outside the limits, bit numbers and decimal places that the rows expect, so a
            // page's own value can't be mistaken for a marker.
            return second ? -888888 : -999999;
        case QMetaType::UInt:
            return second ? 888888u : 999999u;
        case QMetaType::QStringList:
            return QStringList {second ? QStringLiteral("<b>") : QStringLiteral("<a>")};
        default:
            return second ? QStringLiteral("<b>") : QStringLiteral("<a>");
        }
    }
    // The type is compared first because QVariant's == can convert between number types, which
    // would make a signed 5 equal to an unsigned 5.
    static bool same(const QVariant &a, const QVariant &b) { return a.userType() == b.userType() && a == b; }

    // Runs the initialiser twice on a map whose every entry holds a marker, and
    // returns the entries it wrote.
    static QVariantMap written(Init init)
    {
        // Collects over both runs: an entry counts as written if it differs from its marker in at
        // least one of them, and the value of the later run is kept. Only the value left at the
        // end of a run is seen, not the steps in between. The untouched entries still hold markers
        // afterwards, so a test that reads the control data must build it through setAggregat() or
        // insert its own start value.
        QVariantMap result;
        for (bool second : {false, true}) {
            QVariantMap markers;
            for (const QString &key : map()->keys()) {
                map()->insert(key, marker(map()->value(key), second));
                // Remembers what the map returns rather than what was inserted. If the map
                // converted a marker, the converted value is the reference and the conversion
                // isn't taken for a write by the page.
                markers.insert(key, map()->value(key));
            }
            (popup()->*init)();
            // The keys are read again because an initialiser may add some. A key without a marker
            // is new and counts as written whatever its value.
            for (const QString &key : map()->keys())
                if (!markers.contains(key) || !same(map()->value(key), markers.value(key)))
                    result.insert(key, map()->value(key));
        }
        return result;
    }

    // Compares in both directions and collects the differences before failing, so one run of a row
    // shows them together. A page that writes one entry too many fails just as one that forgets an
    // entry.
    static void compareEntries(const QVariantMap &actual, const QVariantMap &expected)
    {
        QStringList problems;
        // First direction: an expected entry must have been written, with the same value and the
        // same type. The type check is what tells BitNumber "u:28" from "i:28".
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            if (!actual.contains(it.key()))
                problems << QStringLiteral("missing %1").arg(it.key());
            else if (actual.value(it.key()) != it.value() || actual.value(it.key()).userType() != it.value().userType())
                problems << QStringLiteral("%1: %2, expected %3")
                                .arg(it.key(), describe(actual.value(it.key())), describe(it.value()));
        }
        // Second direction: what the page wrote beyond the list. This is how a row proves that a
        // control is left alone, for example the diagnosis box of the end trimming for a user.
        for (auto it = actual.cbegin(); it != actual.cend(); ++it)
            if (!expected.contains(it.key()))
                problems << QStringLiteral("unexpected %1 = %2").arg(it.key(), describe(it.value()));
        // Returns only from this helper, so the comparison has to be the last step of the calling
        // test.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

private slots:
    // Order matters: the fixture is prepared, the parameters are written, and only then does the
    // backend start, so it comes up on known values (type 0, no options). The page objects exist
    // from start() on.
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        useMachine(0, 0, 0);
        QVERIFY(m_fixture.start());
        QVERIFY(home());
        // Every station once, so that every key exists.
        for (int station = 0; station <= 15; ++station)
            if (station != 14 && station != Popup::Heizung)
                popup()->setAggregat(Popup::SetupAggregat(station));
    }
    void cleanupTestCase() { m_fixture.stop(); }
    // Qt Test calls this before each row as well as before each test without rows. It doesn't
    // reset the machine parameters, the control data or the first preselection word, so a test
    // that depends on these has to set them itself.
    void init()
    {
        V::setProgramm_Aggregate_Status(0);
        V::setProgramm_Aggregate_Status2(0);
        // The box for oblique workpieces is read from this word; the end trimming rows expect it
        // unchecked and rely on the zero.
        AppService::setValue(kP + QStringLiteral("Ma000_Ma.Cmd.dwVorwahlVonVisu2"), 0);
        popup()->setKombifraeserBuendig(false);
        // Level 200 is the user level of the rows below; tests that need another call setLevel()
        // themselves.
        setLevel(200);
    }

    // One row holds an initialiser, the conditions and the complete list of entries it may write
    // under them. The lists are put together from blocks shared by rows of the same page, so a
    // change in a block changes the expectation of each row built on it. The streamed values must
    // match the column types exactly, hence 0 for the signed and 0u for the unsigned columns.
    void goldenKeys_data()
    {
        QTest::addColumn<Init>("setUp");
        QTest::addColumn<qint32>("type");
        QTest::addColumn<quint32>("options");
        QTest::addColumn<quint32>("options98");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("monitoring");
        QTest::addColumn<QStringList>("expected");

        const QStringList program = {
            "programEditScreen.Visible=true",    "SetupChainFeeder.Visible=false",
            "m_panelProgrammWerte.Visible=true", "m_varinBezeichnung1.VWItem.Name=Programm.Edit.Bezeichnung1",
            "m_varinBezeichnung2.Visible=true",  "m_varinBezeichnung2.VWItem.Name=Programm.Edit.Bezeichnung2"};
        // This row and the next expect the same list with opposite conditions (no options at level
        // 200, all options at level 400 with monitoring), so a dependency on these that changes
        // the page shows up in one of them.
        QTest::newRow("program") << &Popup::InitProgramm << 0 << 0u << 0u << 200 << 0 << program;
        QTest::newRow("program 600611 technician")
            << &Popup::InitProgramm << 600611 << 0xFFFFFFFFu << 0xFFFFFFFFu << 400 << 1 << program;
        // Mirror image of the program page: each of the two writes both Visible entries, so
        // exactly one of the two areas is shown whichever page was built before.
        QTest::newRow("chain feeder") << &Popup::InitKettenfoerderer << 0 << 0u << 0u << 200 << 0
                                      << QStringList {"programEditScreen.Visible=false",
                                                      "SetupChainFeeder.Visible=true"};

        // ---- joint trimming
        const QStringList joint = shown({"m_pb1", "Row1_m_varin1", "m_pb10"})
            + hidden({"m_pb2", "m_pb3", "m_pb4", "m_pb5", "m_varin2", "Row1_m_varin3", "Row1_m_varin4", "Row1_m_varin5",
                      "m_myvarin21"})
            + QStringList {"Row1_m_varin1.LimitMin.Value=-101",
                           "Row1_m_varin1.LimitMax.Value=102",
                           "m_pb1.imageList=[Image_040_FA_HISet_0]",
                           "Row1_m_varin1.VWItem.Name=P:Ag040_FA.diKorrekturStrPktHinten",
                           "Row1_m_varin1.VWItem.DecPoint=1",
                           "m_pb10.VWItem.Name=Programm.Aggregate.040_FA"};
        // Entries of the additional button m_pb12 on the joint trimming page. The row without a
        // version on type 0 doesn't list them, which means that the page must not write them
        // there.
        const QStringList liftOff = {
            "m_pb12.Visible=true",
            "m_sh12.Visible=true",
            "m_pb12.imageList=[Image_040_FA_GL_AB_0,Image_040_FA_GL_AB_0,Image_040_FA_GL_AB_0]",
            "m_pb12.VWItem.Name=Programm.Aggregate.040_FA_GL_AB",
            "m_sh12.VWItem.Name=P:Ma000_Ma.Status.dwFarbeStatusBalken",
            "m_sh12.VWItem.BitNumber=u:29",
            "m_pb12.usedByCornerRounding=false"};
        // The string pieces are joined without a blank, so the comma at the end of the first piece
        // is the separator that parseValue() splits at. The version decides which of the three
        // picture lists is expected.
        const QString fourPictures = "m_pb10.imageList=[Image_040_FA_Fuegen_0,Image_040_FA_Fuegen_1,"
                                     "Image_040_FA_FuegenGegenlauf_0,Image_040_FA_FuegenGleichlauf_0]";
        const QString hwv2Pictures = "m_pb10.imageList=[Image_040_FA_Fuegen_0,Image_040_FA_Fuegen_1,"
                                     "Image_040_FA_FuegenGegenlauf_HWV2_0,Image_040_FA_FuegenGleichlauf_HWV2_0]";
        const QString hwv3Pictures =
            "m_pb10.imageList=[Image_040_FA_Fuegen_0,Image_040_FA_Fuegen_1,Image_040_FA_FuegenGegenlauf_HWV2_0]";
        QTest::newRow("joint: other type, no version")
            << &Popup::InitFuegefraesen << 0 << 0u << 0u << 200 << 0 << joint + QStringList {fourPictures};
        // 17 is 16 + 1, so both version bits are set; the pictures of version 3 are expected,
        // which means that bit 16 takes precedence over bit 1.
        QTest::newRow("joint: versions 3 and 2")
            << &Popup::InitFuegefraesen << 0 << 0u << 17u << 200 << 0 << joint + liftOff + QStringList {hwv3Pictures};
        // On 450311 the version still selects the pictures, but button and status field m_pb12 and
        // m_sh12 are hidden and their remaining entries are not written.
        QTest::newRow("joint: 450311 version 3") << &Popup::InitFuegefraesen << 450311 << 0u << 16u << 200 << 0
                                                 << joint + hidden({"m_pb12", "m_sh12"}) + QStringList {hwv3Pictures};
        QTest::newRow("joint: 450312 version 2") << &Popup::InitFuegefraesen << 450312 << 0u << 1u << 200 << 0
                                                 << joint + liftOff + QStringList {hwv2Pictures};
        // Works on a copy because liftOff is used by other rows. The replacement matches the
        // m_pb12 line only: on 600611 the button is hidden while its status field and the other
        // entries are still written as usual.
        QStringList liftOff6006 = liftOff;
        liftOff6006.replaceInStrings("m_pb12.Visible=true", "m_pb12.Visible=false");
        QTest::newRow("joint: 600611 version 3") << &Popup::InitFuegefraesen << 600611 << 0u << 16u << 400 << 0
                                                 << joint + liftOff6006 + QStringList {hwv3Pictures};
        // Without a version 600611 writes just the one Visible entry of m_pb12 and nothing for
        // m_sh12, unlike the row above.
        QTest::newRow("joint: 600611 no version") << &Popup::InitFuegefraesen << 600611 << 0u << 0u << 400 << 0
                                                  << joint + QStringList {fourPictures, "m_pb12.Visible=false"};

        // ---- edge feed
        const QStringList feed = shown({"m_pb1", "m_pb2", "Row1_m_varin1", "Row1_m_varin2", "m_pb10", "m_sh10"})
            + hidden({"m_pb3", "m_pb4", "m_pb5", "Row1_m_varin3", "Row1_m_varin4", "Row1_m_varin5", "m_myvarin21",
                      "lbStatus6", "m_listviewHelpRec"})
            + QStringList {"Row1_m_varin1.LimitMin.Value=-35003",
                           "Row1_m_varin1.LimitMax.Value=35004",
                           "Row1_m_varin2.LimitMin.Value=-35003",
                           "Row1_m_varin2.LimitMax.Value=35004",
                           "m_pb10.VWItem.Name=Programm.Aggregate.014_LUE",
                           "m_sh10.VWItem.Name=P:Ag014_WZ.byStateLuecke",
                           "Row1_m_varin1.VWItem.DecPoint=1",
                           "Row1_m_varin2.VWItem.DecPoint=1",
                           "m_pb1.imageList=[Image_015_KZ_KantenzufuhrSet_0]",
                           "m_pb2.imageList=[Image_030_SS_SchlagschereSet_0]",
                           "Row1_m_varin1.VWItem.Name=P:Ag015_KZ.diKorrekturStrPktNachlauf",
                           "Row1_m_varin2.VWItem.Name=P:Ag030_SS.diKorrekturStrPktEIN",
                           "m_ibHelp.Visible=true"};
        // Shared by the types without the pressure button. The limits of the edge feed page come
        // from entries 3 and 4 of module 35 (-35003 and 35004), not from module 2 as on most other
        // pages here.
        const QStringList noPressure = hidden({"m_pb_Kantenzufuhr_Druck_EIN", "m_sh_Kantenzufuhr_Druck_EIN"});
        QTest::newRow("edge feed: other type") << &Popup::InitKantenzufuehrung << 0 << 0u << 0u << 200 << 0
                                               << feed + noPressure
                + QStringList {"m_pb10.imageList=[Image_014_WZ_Luecke_0]",
                               "m_pb12.Visible=true",
                               "m_sh12.Visible=true",
                               "m_pb12.imageList=[Image_015_KZ_OhneSensor_Option_0]",
                               "m_pb12.VWItem.Name=Programm.Aggregate.015_KZ_Sensor",
                               "m_sh12.VWItem.Name=P:Ma000_Ma.Status.dwFarbeStatusBalken",
                               "m_sh12.VWItem.BitNumber=u:28",
                               "m_pb12.usedByCornerRounding=false"};
        // Differs from the type 0 row in two ways: another picture for m_pb10, and m_pb12 with
        // m_sh12 hidden instead of set up.
        QTest::newRow("edge feed: 450311") << &Popup::InitKantenzufuehrung << 450311 << 0u << 0u << 200 << 0
                                           << feed + noPressure + hidden({"m_pb12", "m_sh12"})
                + QStringList {"m_pb10.imageList=[Image_014_WZ_Luecke_T21_0]"};
        // Same picture as 450311, plus the pressure button. Its bit number is expected as a signed
        // 11, whereas that of m_sh12 in the type 0 row is an unsigned 28; mixing up the two types
        // fails the row.
        QTest::newRow("edge feed: 600611") << &Popup::InitKantenzufuehrung << 600611 << 0u << 0u << 200 << 0
                                           << feed + hidden({"m_pb12", "m_sh12"})
                + QStringList {"m_pb10.imageList=[Image_014_WZ_Luecke_T21_0]",
                               "m_pb_Kantenzufuhr_Druck_EIN.Visible=true",
                               "m_pb_Kantenzufuhr_Druck_EIN.iconHandVisible=true",
                               "m_pb_Kantenzufuhr_Druck_EIN.iconHandSource=qrc:/icons/IconHandWhite.png",
                               "m_pb_Kantenzufuhr_Druck_EIN.imageList=[Image_015_KZ_Kantenzufuhr_0]",
                               "m_sh_Kantenzufuhr_Druck_EIN.Visible=true",
                               "m_sh_Kantenzufuhr_Druck_EIN.VWItem.Name=P:Ma000_Ma.Cmd.dwVorwahlVonVisu2",
                               "m_sh_Kantenzufuhr_Druck_EIN.VWItem.BitNumber=i:11"};

        // ---- edge cutter
        QTest::newRow("edge cutter") << &Popup::InitSchlagschere << 600611 << 0u << 0u << 400 << 1
                                     << shown({"m_pb1", "Row1_m_varin1"})
                + hidden({"m_pb2", "m_pb3", "m_pb4", "m_pb5", "Row1_m_varin2", "Row1_m_varin3", "Row1_m_varin4",
                          "Row1_m_varin5", "m_myvarin21"})
                + QStringList {"Row1_m_varin1.LimitMin.Value=-101", "Row1_m_varin1.LimitMax.Value=102",
                               "Row1_m_varin1.VWItem.DecPoint=1", "m_pb1.imageList=[Image_030_SS_SchlagschereSet_0]",
                               "Row1_m_varin1.VWItem.Name=P:Ag030_SS.diKorrekturStrPktEIN"};

        // ---- end trimming
        const QStringList ends = hidden({"m_pb1", "m_pb2", "m_pb3", "m_pb4", "m_pb5", "Row1_m_varin1", "Row1_m_varin2",
                                         "Row1_m_varin3", "Row1_m_varin4", "Row1_m_varin5", "m_myvarin21", "lbStatus4"})
            + QStringList {"m_ibHelp.Visible=true"};
        // Expected only in the rows with monitoring on. Checked is false because init() has
        // cleared the preselection word; obliqueWorkpieceChecked() covers the set bit.
        const QStringList oblique = {"m_cbObliqueWorkpiece.Visible=true", "m_cbObliqueWorkpiece.Checked=false"};
        // The box for bit 5 of the first preselection word. On this page it appears only in the
        // rows with level 400, whatever the monitoring setting.
        const QStringList diagnosis5 = {"m_cbVorwahlVonVisu.Visible=true",
                                        "m_cbVorwahlVonVisu.VWItem.Name=P:Ma000_Ma.Cmd.dwVorwahlVonVisu",
                                        "m_cbVorwahlVonVisu.VWItem.BitNumber=u:5"};
        // The four end trimming rows combine level and monitoring. Monitoring adds the oblique
        // box, level 400 adds the diagnosis box, and the compensation table is shown only when
        // both are given.
        QTest::newRow("end trimming: user, monitoring on")
            << &Popup::InitKappen << 0 << 0u << 0u << 200 << 1
            << ends + oblique + QStringList {"m_chainFeederCompensationTable.Visible=false"};
        QTest::newRow("end trimming: technician, monitoring on")
            << &Popup::InitKappen << 0 << 0u << 0u << 400 << 1
            << ends + oblique + diagnosis5 + QStringList {"m_chainFeederCompensationTable.Visible=true"};
        // The table's Visible entry is absent from this list: with level 400 and monitoring off
        // the page must leave it untouched, while at level 200 it is written as false in either
        // case.
        QTest::newRow("end trimming: technician, monitoring off")
            << &Popup::InitKappen << 450311 << 0u << 0u << 400 << 0 << ends + diagnosis5;
        QTest::newRow("end trimming: user, monitoring off")
            << &Popup::InitKappen << 600611 << 0u << 0u << 200 << 0
            << ends + QStringList {"m_chainFeederCompensationTable.Visible=false"};

        // ---- pressure unit
        const QStringList pressure = shown({"m_pb1", "m_pb2", "Row1_m_varin1", "Row1_m_varin2"})
            + hidden({"m_pb4", "m_pb5", "Row1_m_varin4", "Row1_m_varin5", "m_myvarin21"})
            + QStringList {"Row1_m_varin1.LimitMin.Value=-101",
                           "Row1_m_varin2.LimitMin.Value=-101",
                           "Row1_m_varin1.LimitMax.Value=102",
                           "Row1_m_varin2.LimitMax.Value=102",
                           "Row1_m_varin3.LimitMin.Value=-203",
                           "Row1_m_varin3.LimitMax.Value=204",
                           "Row1_m_varin1.VWItem.DecPoint=1",
                           "Row1_m_varin2.VWItem.DecPoint=1",
                           "Row1_m_varin1.VWItem.Name=P:Ag022_AP.diKorrekturStrPktVorne",
                           "Row1_m_varin2.VWItem.Name=P:Ag022_AP.diKorrekturStrPktHinten",
                           "Row1_m_varin3.VWItem.Name=P:Ag022_AP.diKorrVMotor"};
        // Pictures used for type 0 and for 600611; 450311 has its own set in the row below.
        const QStringList plainPictures = {"m_pb1.imageList=[Image_022_AP_VOSet_0]",
                                           "m_pb2.imageList=[Image_022_AP_HISet_0]",
                                           "m_pb3.imageList=[Image_022_AP_AnpressSetX_0]"};
        QTest::newRow("pressure unit: motor")
            << &Popup::InitAnpresseinheit << 0 << 0u << 0u << 200 << 0
            << pressure + plainPictures + shown({"m_pb3", "Row1_m_varin3"}) + hidden({"m_pb13", "m_sh13"});
        // 262144 is 2 to the power of 18, the option bit that hides the third correction. Its
        // limits, picture and PLC name are still written, because they stand in the shared block
        // and in this row's pictures.
        QTest::newRow("pressure unit: 450311 manual")
            << &Popup::InitAnpresseinheit << 450311 << 262144u << 0u << 200 << 0
            << pressure + hidden({"m_pb3", "Row1_m_varin3", "m_pb13", "m_sh13"})
                + QStringList {"m_pb1.imageList=[Image_022_AP_VOSet_T21_0]",
                               "m_pb2.imageList=[Image_022_AP_HISet_T21_0]",
                               "m_pb3.imageList=[Image_022_AP_AnpressSetX_T21_0]"};
        // Here m_pb13 is shown together with m_sh13, which displays signed bit 2 of an output word
        // instead of a state in the aggregate's own data. The other two rows expect both to be
        // hidden.
        QTest::newRow("pressure unit: 600611")
            << &Popup::InitAnpresseinheit << 600611 << 0u << 0u << 200 << 0
            << pressure + plainPictures + shown({"m_pb3", "Row1_m_varin3", "m_pb13", "m_sh13"})
                + QStringList {"m_pb13.imageList=[Image_022_AP_AnpressMan]", "m_sh13.VWItem.Name=P:IO.O_dwBy0_By3",
                               "m_sh13.VWItem.BitNumber=i:2"};

        // ---- combination trimmers (the flush flag and status are set in the test)
        const QStringList cutter = shown({"m_pbFraesertyp", "m_cbFraeserTyp"});
        // Used when no correction is available: by the trimmers without the automatic option and
        // by the radius scraper with the manual one. No limits are expected alongside it.
        const QStringList allHidden =
            hidden({"m_pb1", "m_pb2", "m_pb3", "m_pb4", "m_pb5", "Row2_m_varin1", "Row2_m_varin2", "Row2_m_varin3",
                    "Row2_m_varin4", "Row2_m_varin5", "m_myvarin21"});
        // Flush and radius show opposite halves of the page: flush uses corrections 1 and 2,
        // radius 3 and 4. Limits are written only for the visible pair, from entries 3 and 4 of
        // module 2.
        const QStringList flush = shown({"m_pb1", "m_pb2", "Row2_m_varin1", "Row2_m_varin2"})
            + hidden({"m_pb3", "m_pb4", "m_pb5", "Row2_m_varin3", "Row2_m_varin4", "Row2_m_varin5", "m_myvarin21"})
            + QStringList {"Row2_m_varin1.LimitMin.Value=-203", "Row2_m_varin1.LimitMax.Value=204",
                           "Row2_m_varin2.LimitMin.Value=-203", "Row2_m_varin2.LimitMax.Value=204"};
        const QStringList radius = shown({"m_pb3", "m_pb4", "Row2_m_varin3", "Row2_m_varin4"})
            + hidden({"m_pb1", "m_pb2", "m_pb5", "Row2_m_varin1", "Row2_m_varin2", "Row2_m_varin5", "m_myvarin21"})
            + QStringList {"Row2_m_varin3.LimitMin.Value=-203", "Row2_m_varin3.LimitMax.Value=204",
                           "Row2_m_varin4.LimitMin.Value=-203", "Row2_m_varin4.LimitMax.Value=204"};
        // Two decimals for corrections 1 to 4. Other pages set the same keys to one decimal, so a
        // page that uses these fields has to write the number itself.
        const QStringList hundredths = {"Row2_m_varin1.VWItem.DecPoint=2", "Row2_m_varin2.VWItem.DecPoint=2",
                                        "Row2_m_varin3.VWItem.DecPoint=2", "Row2_m_varin4.VWItem.DecPoint=2"};
        // What the top trimmer writes in each of its states: pictures, PLC names and decimals are
        // set even for fields that are hidden. Only the end value of newbyFraesertyp is visible
        // here; cutterTypeEntryChangesOnEveryBuild() checks the change before it.
        const QStringList top = cutter + hundredths
            + QStringList {"m_cbFraeserTyp.newbyFraesertyp=true",
                           "m_pb1.imageList=[Image_043_KF_BuendigObenSetX_0]",
                           "m_pb2.imageList=[Image_043_KF_BuendigObenSetY_0]",
                           "m_pb3.imageList=[Image_043_KF_RadiusObenSetX_0]",
                           "m_pb4.imageList=[Image_043_KF_RadiusObenSetY_0]",
                           "Row2_m_varin1.VWItem.Name=P:Ag043_KF.diKorrVMotorBuendigObenHor",
                           "Row2_m_varin2.VWItem.Name=P:Ag043_KF.diKorrVMotorBuendigObenVert",
                           "Row2_m_varin3.VWItem.Name=P:Ag043_KF.diKorrVMotorRadiusObenHor",
                           "Row2_m_varin4.VWItem.Name=P:Ag043_KF.diKorrVMotorRadiusObenVert"};
        // The word "flush" in a row's name is evaluated by goldenKeys(), which sets the flush flag
        // and the status by it. Renaming the row changes the test.
        QTest::newRow("top trimmer: automatic, flush")
            << &Popup::InitKombifraesenOben << 0 << 1u << 0u << 200 << 0
            << top + flush + hidden({"m_pb11", "m_sh11", "m_pb12", "m_sh12"});
        // 49 is 1 + 16 + 32: bit 0 for automatic, bit 4 for TB and bit 5 for anti-static. Compared
        // with the flush row, m_pb11 and m_pb12 are now shown and m_pb10 is written as well.
        QTest::newRow("top trimmer: automatic, radius, TB and anti-static")
            << &Popup::InitKombifraesenOben << 0 << 49u << 0u << 200 << 0
            << top + radius + shown({"m_pb11", "m_sh11", "m_pb10", "m_sh10", "m_pb12", "m_sh12"})
                + QStringList {"m_pb11.imageList=[Image_043_KF_RadiusTangential_0]",
                               "m_pb11.VWItem.Name=__UNLINKED_I4",
                               "m_sh11.VWItem.Name=P:Ag043_KF.byStateRadiusTAN",
                               "m_pb10.imageList=[Image_043_KF_Topfband_Option_0]",
                               "m_pb10.VWItem.Name=Programm.Aggregate.043_TB_O",
                               "m_sh10.VWItem.Name=P:Ag043_KF.byStateTB_Oben",
                               "m_pb12.imageList=[Image_053_PO_AS_Option_0]",
                               "m_pb12.VWItem.Name=Programm.Aggregate.053_PO_AS",
                               "m_sh12.VWItem.Name=P:Ma000_Ma.Status.dwFarbeStatusBalken",
                               "m_sh12.VWItem.BitNumber=u:26",
                               "m_pb12.usedByCornerRounding=false"};
        // Without the automatic option m_pb11 and m_sh11 are not in the list, so the page must not
        // write them, while m_pb12 and m_sh12 are still hidden explicitly.
        QTest::newRow("top trimmer: not automatic") << &Popup::InitKombifraesenOben << 0 << 0u << 0u << 200 << 0
                                                    << top + allHidden + hidden({"m_pb12", "m_sh12"});

        // The bottom trimmer has no newbyFraesertyp entry, so a page that wrote it would fail
        // these rows as unexpected.
        const QStringList bottom = cutter + hundredths
            + QStringList {"m_pb1.imageList=[Image_043_KF_BuendigUntenSetX_0]",
                           "m_pb2.imageList=[Image_043_KF_BuendigUntenSetY_0]",
                           "m_pb3.imageList=[Image_043_KF_RadiusUntenSetX_0]",
                           "m_pb4.imageList=[Image_043_KF_RadiusUntenSetY_0]",
                           "Row2_m_varin1.VWItem.Name=P:Ag043_KF.diKorrVMotorBuendigUntenHor",
                           "Row2_m_varin2.VWItem.Name=P:Ag043_KF.diKorrVMotorBuendigUntenVert",
                           "Row2_m_varin3.VWItem.Name=P:Ag043_KF.diKorrVMotorRadiusUntenHor",
                           "Row2_m_varin4.VWItem.Name=P:Ag043_KF.diKorrVMotorRadiusUntenVert"};
        // 17 is 16 + 1, so automatic and TB are set in the first option word; the glide agent is
        // bit 5 (32) of the second word. The same value 32 in the first word means anti-static,
        // which the next row uses.
        QTest::newRow("bottom trimmer: automatic, flush, TB and glide agent")
            << &Popup::InitKombifraesenUnten << 0 << 17u << 32u << 200 << 0
            << bottom + flush + shown({"m_pb10", "m_sh10", "m_pb12", "m_sh12"})
                + QStringList {"m_pb10.imageList=[Image_043_KF_Topfband_Option_0]",
                               "m_pb10.VWItem.Name=Programm.Aggregate.043_TB_U",
                               "m_sh10.VWItem.Name=P:Ag043_KF.byStateTB_Unten",
                               "m_pb12.imageList=[Image_053_PO_Gleitmittel_0]",
                               "m_pb12.VWItem.Name=Programm.Aggregate.053_PO_GLEIT",
                               "m_sh12.VWItem.Name=P:Ma000_Ma.Status.dwFarbeStatusBalken",
                               "m_sh12.VWItem.BitNumber=u:30",
                               "m_pb12.usedByCornerRounding=false"};
        // Anti-static belongs to the top trimmer only: m_pb12 is missing from this list, so the
        // bottom page neither shows nor hides it. pagesAfterOtherPages() relies on this.
        QTest::newRow("bottom trimmer: not automatic, anti-static only")
            << &Popup::InitKombifraesenUnten << 0 << 32u << 0u << 200 << 0 << bottom + allHidden;

        // ---- radius scraper
        const QStringList diagnosis2 = {"m_cbVorwahlVonVisu.Visible=true",
                                        "m_cbVorwahlVonVisu.VWItem.Name=P:Ma000_Ma.Cmd.dwVorwahlVonVisu",
                                        "m_cbVorwahlVonVisu.VWItem.BitNumber=u:2"};
        // Starts from the hidden list and takes out the fields that the motor version shows,
        // leaving m_pb5, Row2_m_varin5 and m_myvarin21 hidden. removeOne() needs the exact text of
        // a line and does nothing if there is no match.
        QStringList scraper = allHidden + diagnosis2;
        scraper.removeOne("m_pb1.Visible=false");
        scraper.removeOne("m_pb2.Visible=false");
        scraper.removeOne("m_pb3.Visible=false");
        scraper.removeOne("m_pb4.Visible=false");
        for (int n = 1; n <= 4; ++n)
            scraper.removeOne(QStringLiteral("Row2_m_varin%1.Visible=false").arg(n));
        // Runs at level 0 and still expects the diagnosis box, which shows that bit 2 isn't tied
        // to a user level on this page, unlike bits 5 and 3 on the end trimming and flat scraper
        // pages.
        QTest::newRow("radius scraper: motor") << &Popup::InitRadienziehklinge << 0 << 0u << 0u << 0 << 0
                                               << scraper + hundredths + shown({"m_pb1", "m_pb2", "m_pb3", "m_pb4"})
                + shown({"Row2_m_varin1", "Row2_m_varin2", "Row2_m_varin3", "Row2_m_varin4"})
                + QStringList {"Row2_m_varin1.LimitMin.Value=-203",
                               "Row2_m_varin2.LimitMin.Value=-203",
                               "Row2_m_varin3.LimitMin.Value=-203",
                               "Row2_m_varin4.LimitMin.Value=-203",
                               "Row2_m_varin1.LimitMax.Value=204",
                               "Row2_m_varin2.LimitMax.Value=204",
                               "Row2_m_varin3.LimitMax.Value=204",
                               "Row2_m_varin4.LimitMax.Value=204",
                               "m_pb1.imageList=[Image_050_RZ_RadienziehklingeObenSetX_0]",
                               "m_pb2.imageList=[Image_050_RZ_RadienziehklingeObenSetY_0]",
                               "m_pb3.imageList=[Image_050_RZ_RadienziehklingeUntenSetX_0]",
                               "m_pb4.imageList=[Image_050_RZ_RadienziehklingeUntenSetY_0]",
                               "Row2_m_varin1.VWItem.Name=P:Ag050_RZ.diKorrVMotorObenHor",
                               "Row2_m_varin2.VWItem.Name=P:Ag050_RZ.diKorrVMotorObenVert",
                               "Row2_m_varin3.VWItem.Name=P:Ag050_RZ.diKorrVMotorUntenHor",
                               "Row2_m_varin4.VWItem.Name=P:Ag050_RZ.diKorrVMotorUntenVert"};
        // 1048576 is 2 to the power of 20. In this state the page writes neither limits nor
        // decimals, pictures or names, only the hidden fields and the diagnosis box.
        QTest::newRow("radius scraper: manual")
            << &Popup::InitRadienziehklinge << 0 << 1048576u << 0u << 200 << 0 << allHidden + diagnosis2;

        // ---- one-motor corner rounding
        const QStringList corner = shown({"m_pb1", "m_pb2", "Row2_m_varin1", "Row2_m_varin2", "m_ibHelp", "m_pb12",
                                          "m_sh12", "m_pb13", "m_cbVorwahlVonVisu"})
            + QStringList {"Row2_m_varin1.LimitMin.Value=-101",
                           "Row2_m_varin2.LimitMin.Value=-101",
                           "Row2_m_varin3.LimitMin.Value=-101",
                           "Row2_m_varin4.LimitMin.Value=-101",
                           "Row2_m_varin1.LimitMax.Value=102",
                           "Row2_m_varin2.LimitMax.Value=102",
                           "Row2_m_varin3.LimitMax.Value=102",
                           "Row2_m_varin4.LimitMax.Value=102",
                           "lbStatus3.BackColor=black",
                           "m_myvarin21.Visible=false",
                           "m_pb3.imageList=[Image_044_ER_HISet_0]",
                           "m_pb4.imageList=[Image_044_ER_HIUntenSet_0]",
                           "Row2_m_varin1.VWItem.DecPoint=1",
                           "Row2_m_varin2.VWItem.DecPoint=1",
                           "Row2_m_varin3.VWItem.DecPoint=1",
                           "Row2_m_varin4.VWItem.DecPoint=1",
                           "Row2_m_varin1.VWItem.Name=P:Ag044_ER.diKorrekturStrPktVorne",
                           "Row2_m_varin3.VWItem.Name=P:Ag044_ER.diKorrekturStrPktHinten",
                           "Row2_m_varin4.VWItem.Name=P:Ag044_ER.diKorrHintenUntenRetour",
                           "m_pb12.imageList=[Image_044_ER2M_VO_SOK0,Image_044_ER2M_VO_SOK1]",
                           "m_pb12.VWItem.Name=Programm.Aggregate.044_ER_O_SOK_V",
                           "m_pb12.usedByCornerRounding=true",
                           "m_pb13.imageList=[Image_044_brett_0]",
                           "m_pb13.VWItem.Name=Programm.Aggregate.044_ER",
                           "m_cbVorwahlVonVisu.VWItem.Name=P:Ma000_Ma.Cmd.dwVorwahlVonVisu",
                           "m_cbVorwahlVonVisu.VWItem.BitNumber=u:6"};
        // Corrections 3 and 4 are hidden here, and the second field takes over the PLC name that
        // the fourth has in the shared block. Both names are still written; the hidden field
        // simply isn't used.
        QTest::newRow("corner rounding: 450311")
            << &Popup::InitEckenrunden1M << 450311 << 0u << 0u << 0 << 0
            << corner + hidden({"m_pb3", "m_pb4", "Row2_m_varin3", "Row2_m_varin4", "m_pb5", "Row2_m_varin5"})
                + QStringList {"m_pb1.imageList=[Image_044_T21_ER_VOSet_0]",
                               "m_pb2.imageList=[Image_044_T21_ER_HIUntenSet_0]",
                               "Row2_m_varin2.VWItem.Name=P:Ag044_ER.diKorrHintenUntenRetour",
                               "m_pb13.imageList2=[Image_044_T21_ER_Eckenrunden_0,Image_044_T21_ER_VO_Aus_0,"
                               "Image_044_T21_ER_HI_Aus_0,Image_044_T21_ER_Eckenrunden_1]"};
        // 65536 is 2 to the power of 16. It adds the fifth correction, which differs from the
        // other four: limits -203 and 204 from entries 3 and 4 instead of 1 and 2, and two
        // decimals instead of one.
        QTest::newRow("corner rounding: horizontal motor")
            << &Popup::InitEckenrunden1M << 600611 << 65536u << 0u << 400 << 0
            << corner + shown({"m_pb3", "m_pb4", "Row2_m_varin3", "Row2_m_varin4", "m_pb5", "Row2_m_varin5"})
                + QStringList {"m_pb1.imageList=[Image_044_ER_VOSet_0]",
                               "m_pb2.imageList=[Image_044_ER_VOObenSet_0]",
                               "Row2_m_varin2.VWItem.Name=P:Ag044_ER.diKorrVorneObenRetour",
                               "m_pb13.imageList2=[Image_044_ER_Eckenrunden_0,Image_044_ER_VO_Aus_0,"
                               "Image_044_ER_HI_Aus_0,Image_044_ER_Eckenrunden_1]",
                               "Row2_m_varin5.LimitMin.Value=-203",
                               "Row2_m_varin5.LimitMax.Value=204",
                               "m_pb5.imageList=[Image_044_ER_HorizSet_0]",
                               "Row2_m_varin5.VWItem.DecPoint=2",
                               "Row2_m_varin5.VWItem.Name=P:Ag044_ER.diKorrVMotorHor"};

        // ---- flat scraper
        const QStringList flat = hidden({"m_pb5", "Row2_m_varin5", "m_myvarin21"})
            + QStringList {"m_pb1.imageList=[Image_051_FZ_ZiehklingeObenVOSet_0]",
                           "m_pb2.imageList=[Image_051_FZ_ZiehklingeObenHISet_0]",
                           "m_pb3.imageList=[Image_051_FZ_ZiehklingeUntenVOSet_0]",
                           "m_pb4.imageList=[Image_051_FZ_ZiehklingeUntenHISet_0]",
                           "Row2_m_varin1.VWItem.DecPoint=1",
                           "Row2_m_varin2.VWItem.DecPoint=1",
                           "Row2_m_varin3.VWItem.DecPoint=1",
                           "Row2_m_varin4.VWItem.DecPoint=1",
                           "Row2_m_varin1.VWItem.Name=P:Ag051_FZ.diKorrekturStrPktObenVorne",
                           "Row2_m_varin2.VWItem.Name=P:Ag051_FZ.diKorrekturStrPktObenHinten",
                           "Row2_m_varin3.VWItem.Name=P:Ag051_FZ.diKorrekturStrPktUntenVorne",
                           "Row2_m_varin4.VWItem.Name=P:Ag051_FZ.diKorrekturStrPktUntenHinten"};
        // On 450312 the four corrections are hidden and no limits are expected. Their pictures,
        // names and decimals come from the shared block and are written all the same.
        const QStringList flatHidden = hidden(
            {"m_pb1", "m_pb2", "m_pb3", "m_pb4", "Row2_m_varin1", "Row2_m_varin2", "Row2_m_varin3", "Row2_m_varin4"});
        const QStringList diagnosis3 = {"m_cbVorwahlVonVisu.Visible=true",
                                        "m_cbVorwahlVonVisu.VWItem.Name=P:Ma000_Ma.Cmd.dwVorwahlVonVisu",
                                        "m_cbVorwahlVonVisu.VWItem.BitNumber=u:3"};
        // This row and the next differ only in the level: 400 adds the three entries of the
        // diagnosis box for bit 3, 200 leaves them unwritten.
        QTest::newRow("flat scraper: 450312 technician")
            << &Popup::InitFlaechenziehklinge << 450312 << 0u << 0u << 400 << 0 << flat + flatHidden + diagnosis3;
        QTest::newRow("flat scraper: 450312 user")
            << &Popup::InitFlaechenziehklinge << 450312 << 0u << 0u << 200 << 0 << flat + flatHidden;
        QTest::newRow("flat scraper: other type user") << &Popup::InitFlaechenziehklinge << 0 << 0u << 0u << 200 << 0
                                                       << flat
                + shown({"m_pb1", "m_pb2", "m_pb3", "m_pb4", "Row2_m_varin1", "Row2_m_varin2", "Row2_m_varin3",
                         "Row2_m_varin4"})
                + QStringList {"Row2_m_varin1.LimitMin.Value=-101", "Row2_m_varin2.LimitMin.Value=-101",
                               "Row2_m_varin3.LimitMin.Value=-101", "Row2_m_varin4.LimitMin.Value=-101",
                               "Row2_m_varin1.LimitMax.Value=102",  "Row2_m_varin2.LimitMax.Value=102",
                               "Row2_m_varin3.LimitMax.Value=102",  "Row2_m_varin4.LimitMax.Value=102"};

        // ---- grooving
        const QStringList grooving = shown({"m_pb1", "m_pb2", "m_pb3", "m_pb4", "Row2_m_varin1", "Row2_m_varin2",
                                            "Row2_m_varin3", "Row2_m_varin4", "m_pb10", "m_sh10", "m_pb11", "m_sh11"})
            + hidden({"m_pb5", "Row2_m_varin5", "m_myvarin21"}) + hundredths
            + QStringList {"m_pb10.imageList=[Image_045_NU_Nuten_Wechsel_NH_NV_0]",
                           "m_pb10.VWItem.Name=Programm.Aggregate.045_NUT_V",
                           "m_sh10.VWItem.Name=P:Ag045_NU.byStateNut_V",
                           "m_pb11.imageList=[Image_045_NU_Nuten_Wechsel_NH_NV_ParkPos_0]",
                           "m_pb11.VWItem.Name=__UNLINKED_I4",
                           "m_sh11.VWItem.Name=__UNLINKED_I4",
                           "Row2_m_varin1.LimitMin.Value=-431",
                           "Row2_m_varin1.LimitMax.Value=430",
                           "Row2_m_varin2.LimitMin.Value=-533",
                           "Row2_m_varin2.LimitMax.Value=532",
                           "Row2_m_varin3.LimitMin.Value=-635",
                           "Row2_m_varin3.LimitMax.Value=634",
                           "Row2_m_varin4.LimitMin.Value=-324",
                           "Row2_m_varin4.LimitMax.Value=323",
                           "m_pb1.imageList=[Image_045_NU_WZ_Durchmesser_0]",
                           "m_pb2.imageList=[Image_045_NU_WZ_ZB_0]",
                           "m_pb3.imageList=[Image_045_NU_WZ_SK_0]",
                           "m_pb4.imageList=[Image_045_NU_WZ_Offset_0]",
                           "Row2_m_varin1.VWItem.Name=Programm.Maschine.Nuten_WZ_Durchmesser",
                           "Row2_m_varin2.VWItem.Name=Programm.Maschine.Nuten_WZ_ZB",
                           "Row2_m_varin3.VWItem.Name=Programm.Maschine.Nuten_WZ_SK",
                           "Row2_m_varin4.VWItem.Name=Programm.Maschine.Nuten_WZ_Off_Spindelring"};
        // The limits come in pairs with the maximum first: the first field takes its minimum -431
        // from entry 31 and its maximum 430 from entry 30. In entries 1 to 4 the minimum comes
        // first, so the order can't be carried over from the other pages.
        QTest::newRow("grooving") << &Popup::InitNuten << 0 << 0u << 0u << 200 << 0 << grooving;
        // Same list with the opposite conditions, as for the program page: type, options, level
        // and monitoring must not change what is written.
        QTest::newRow("grooving 600611 technician")
            << &Popup::InitNuten << 600611 << 0xFFFFFFFFu << 0xFFFFFFFFu << 400 << 1 << grooving;

        // An empty list is a real check: through the second direction of compareEntries() any
        // entry that this page wrote would be reported.
        QTest::newRow("glue lists: top") << &Popup::InitTabViewKleberlisteH << 0 << 0u << 0u << 400 << 1
                                         << QStringList();
        QTest::newRow("glue lists: bottom")
            << &Popup::InitTabViewKleberlisteD << 0 << 0u << 0u << 400 << 1 << QStringList();
    }

    // Sets the machine, the level and the trimmer state first, since the initialisers depend on
    // them, then runs the initialiser twice through written() and compares the result.
    void goldenKeys()
    {
        QFETCH(Init, setUp);
        QFETCH(qint32, type);
        QFETCH(quint32, options);
        QFETCH(quint32, options98);
        QFETCH(int, level);
        QFETCH(int, monitoring);
        QFETCH(QStringList, expected);
        useMachine(type, options, options98, monitoring);
        setLevel(level);
        // The top trimmer: flush in the rows named so (status 4096), radius otherwise.
        const bool flush = QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("flush"));
        // Flag and status word are set together so that they describe the same state. The status
        // bit depends on the page: 4096 (bit 12) for the top trimmer, 16384 (bit 14) for the
        // bottom one.
        popup()->setKombifraeserBuendig(flush);
        V::setProgramm_Aggregate_Status(flush ? (setUp == &Popup::InitKombifraesenOben ? 4096u : 16384u) : 0u);
        compareEntries(written(setUp), entries(expected));
    }

    // The top trimmer's page changes the cutter-type entry on every build (false, then
    // true), so that the box reloads even when the entry already held true; the bottom
    // trimmer's page leaves it.
    void cutterTypeEntryChangesOnEveryBuild_data()
    {
        // The number of change signals expected per build: 2 for the top trimmer with and without
        // the automatic option, 0 for the bottom one.
        QTest::addColumn<Init>("setUp");
        QTest::addColumn<quint32>("options");
        QTest::addColumn<int>("notifications");
        QTest::newRow("top, automatic") << &Popup::InitKombifraesenOben << 1u << 2;
        QTest::newRow("top, manual") << &Popup::InitKombifraesenOben << 0u << 2;
        QTest::newRow("bottom") << &Popup::InitKombifraesenUnten << 1u << 0;
    }
    void cutterTypeEntryChangesOnEveryBuild()
    {
        QFETCH(Init, setUp);
        QFETCH(quint32, options);
        QFETCH(int, notifications);
        useMachine(0, options, 0);
        const QString key = QStringLiteral("m_cbFraeserTyp.newbyFraesertyp");
        // Starts at true on purpose. A page that merely wrote true again would change nothing and
        // send no signal, and the count below would stay at 0.
        map()->insert(key, true);
        // The key is a property that exists only at run time, so its change signal can't be named
        // in the source. It is looked up by the property's name, and an index of -1 would mean
        // that the key is unknown.
        const QMetaObject *mo = map()->metaObject();
        const int index = mo->indexOfProperty(key.toUtf8().constData());
        QVERIFY(index >= 0);
        QSignalSpy spy(map(), mo->property(index).notifySignal());
        QVERIFY(spy.isValid());
        // The spy isn't cleared between builds, so the counts add up: 2 and then 4 for the top
        // trimmer, 0 and 0 for the bottom one. The second build proves that the change happens
        // again from the state the first one left.
        for (int build = 1; build <= 2; ++build) {
            (popup()->*setUp)();
            QCOMPARE(spy.count(), build * notifications);
            QCOMPARE(map()->value(key), QVariant(true));
        }
    }

    // The top trimmer in the flush state clears the radius-tangential state; without
    // the automatic option it leaves it, and no other page changes it. The
    // initialisers run without the reset here, whose constraint pass of the
    // aggregates clears the state on its own in the flush states.
    void topTrimmerRadiusTangential_data()
    {
        // The second status word starts at 0x60, which is 0x40 + 0x20. Only 0x20 may be cleared;
        // 0x40 is there to show that its neighbour survives, so the result is 0x40 or an unchanged
        // 0x60.
        QTest::addColumn<quint32>("options");
        QTest::addColumn<quint32>("status");
        QTest::addColumn<quint32>("status2After");
        QTest::newRow("automatic, top flush") << 1u << 4096u << 0x40u;
        // The top page reacts to the bottom trimmer's flush bit as well, so both flush states lead
        // to 0x40.
        QTest::newRow("automatic, bottom flush") << 1u << 16384u << 0x40u;
        QTest::newRow("automatic, radius") << 1u << 0u << 0x60u;
        QTest::newRow("not automatic, top flush") << 0u << 4096u << 0x60u;
    }
    void topTrimmerRadiusTangential()
    {
        QFETCH(quint32, options);
        QFETCH(quint32, status);
        QFETCH(quint32, status2After);
        useMachine(0, options, 0);
        V::setProgramm_Aggregate_Status(status);
        V::setProgramm_Aggregate_Status2(0x60);
        // Confirms the starting value after both setters have run; otherwise a bit lost before the
        // call would look like the work of the page.
        QCOMPARE(V::getProgramm_Aggregate_Status2(), 0x60u);
        popup()->InitKombifraesenOben();
        QCOMPARE(V::getProgramm_Aggregate_Status2(), status2After);
        // Sets both bits again, since the top page may have cleared one, before the other
        // initialisers run in a row. The first status word still holds the row's state, so the
        // flush states are covered for them too.
        V::setProgramm_Aggregate_Status2(0x60);
        for (Init other : {&Popup::InitKombifraesenUnten, &Popup::InitRadienziehklinge, &Popup::InitNuten,
                           &Popup::InitEckenrunden1M, &Popup::InitAnpresseinheit, &Popup::InitKappen})
            (popup()->*other)();
        QCOMPARE(V::getProgramm_Aggregate_Status2(), 0x60u);
    }

    // Through the reset: a page keeps nothing of the previous page that it does not
    // write itself, except the limits.
    void pagesAfterOtherPages()
    {
        // 32 is the anti-static option without automatic. The top page shows m_pb12 for it, while
        // the bottom page doesn't write the entry at all, so the false read after the change can
        // only come from the reset in setAggregat().
        useMachine(0, 32, 0);
        popup()->setAggregat(Popup::KombifraesenOben);
        QCOMPARE(map()->value("m_pb12.Visible").toBool(), true);
        popup()->setAggregat(Popup::KombifraesenUnten);
        QCOMPARE(map()->value("m_pb12.Visible").toBool(), false);

        // The edge cutter takes its limits from module 2 and the edge feed from module 35; the
        // numbers read back show that the second page put its own limits in place.
        popup()->setAggregat(Popup::Schlagschere);
        QCOMPARE(map()->value("Row1_m_varin1.LimitMin.Value").toInt(), -101);
        popup()->setAggregat(Popup::Kantenzufuehrung);
        QCOMPARE(map()->value("Row1_m_varin2.LimitMin.Value").toInt(), -35003);
        QCOMPARE(map()->value("Row1_m_varin2.LimitMax.Value").toInt(), 35004);

        // The limits of the grooving page survive on the radius scraper with the
        // manual option, which writes none.
        popup()->setAggregat(Popup::Nuten);
        // Switched after the grooving page was built and before the next one, so only the radius
        // scraper sees the manual option.
        useMachine(0, 1048576, 0);
        popup()->setAggregat(Popup::Radienziehklinge);
        // -431 is entry 31, written by the grooving page. If the scraper had written limits, this
        // would be -203 as in its motor row.
        QCOMPARE(map()->value("Row2_m_varin1.LimitMin.Value").toInt(), -431);
        QCOMPARE(map()->value("Row2_m_varin1.Visible").toBool(), false);
        QCOMPARE(map()->value("m_cbVorwahlVonVisu.Visible").toBool(), true);

        // The top trimmer shows its corrections with 2 decimals whatever came before.
        useMachine(0, 1, 0);
        // The one-motor corner rounding rows expect one decimal in the same field, which makes it
        // a fitting predecessor. Option 1 is automatic, and init() has cleared the flush state, so
        // the radius fields 3 and 4 are the visible ones.
        popup()->setAggregat(Popup::Eckenrunden);
        popup()->setAggregat(Popup::KombifraesenOben);
        QCOMPARE(map()->value("Row2_m_varin3.VWItem.DecPoint").toInt(), 2);
        QCOMPARE(map()->value("Row2_m_varin3.Visible").toBool(), true);
    }

    // The oblique-workpiece box shows the preselection bit.
    void obliqueWorkpieceChecked()
    {
        // Monitoring has to be on, because the end trimming page writes the box only then.
        useMachine(0, 0, 0, 1);
        // 524288 is bit 19. Bit 0 is set in both halves of the test, so the second value is not
        // zero and the box must follow bit 19 alone, not the word as a whole.
        AppService::setValue(kP + QStringLiteral("Ma000_Ma.Cmd.dwVorwahlVonVisu2"), 524288u | 1u);
        popup()->setAggregat(Popup::Kappen);
        QCOMPARE(map()->value("m_cbObliqueWorkpiece.Checked").toBool(), true);
        AppService::setValue(kP + QStringLiteral("Ma000_Ma.Cmd.dwVorwahlVonVisu2"), 1u);
        // The box is read while the page is built, so the test builds the page again after
        // changing the word.
        popup()->setAggregat(Popup::Kappen);
        QCOMPARE(map()->value("m_cbObliqueWorkpiece.Checked").toBool(), false);
    }
    // The diagnosis bits of the end trimming (5) and the flat scraper (3) are for a
    // technician also when a caller writes them directly, as a bit, a bit range or the
    // whole word; the radius scraper's bit 2 is open to every level.
    void diagnosisBitsNeedTheTechnician_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("bit");
        QTest::addColumn<bool>("allowed");
        // Each of the three ways to write is combined with the same six cases, which gives 18
        // rows.
        for (const char *call : {"setBitData", "setBitRangeData", "setData"}) {
            // Names the row and streams the first column, then returns the row so that the caller
            // adds level, bit and result. The text is converted to QString because the column has
            // that type and a plain char pointer would not match it.
            const auto row = [call](const char *name) -> QTestData & {
                return QTest::addRow("%s, %s", call, name) << QString(call);
            };
            row("end trimming, user") << 200 << 5 << false;
            row("flat scraper, user") << 200 << 3 << false;
            row("end trimming, technician") << 400 << 5 << true;
            row("flat scraper, technician") << 400 << 3 << true;
            // For setBitRangeData this case covers bits 2 and 3 with the value 1. The protected
            // bit 3 lies in the range but keeps its 0, so the write is allowed.
            row("radius scraper, no user") << 0 << 2 << true;
            row("corner rounding, no user") << 0 << 6 << true;
        }
    }
    void diagnosisBitsNeedTheTechnician()
    {
        QFETCH(QString, call);
        QFETCH(int, level);
        QFETCH(int, bit);
        QFETCH(bool, allowed);
        const QString word = QStringLiteral("V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
        // The same PLC word under two names: sym as the simulator knows it, tag as the backend is
        // addressed. The recorded writes are compared with sym exactly, so its spelling matters.
        const QString sym = QStringLiteral("Application.GV_Visu.") + word;
        const QString tag = kP + QStringLiteral("Ma000_Ma.Cmd.dwVorwahlVonVisu");
        PlcSim::Simulator &sim = m_fixture.simulator();
        AppService::setValue(tag, 0u);
        // Waits until the zero has reached the simulator before clearing its records. Otherwise
        // this write could arrive late and be taken for one that should have been refused.
        QTRY_COMPARE(sim.value(sym).toUInt(), 0u);
        sim.clear();
        setLevel(level);
        const QString refusal = QStringLiteral("CBackend::%1 refused").arg(call);
        // Counts the refusals of this kind of call in the log. The file is opened anew each time
        // to see lines added since, and -1 marks a file that can't be read, so that it isn't
        // confused with no refusals.
        const auto traceLines = [&refusal] {
            QFile file(HMI::CExceptionLog::m_strPath);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).count(refusal) : -1;
        };
        // The log may hold refusals from earlier rows, so only the difference from this count is
        // used.
        const int before = traceLines();
        QVERIFY(before >= 0);

        // The three calls aim at the same result, the word 1 << bit. The range is two bits wide
        // and gets the value 1, so for bit 5 it sets bit 5 and leaves bit 6 at 0, giving 32.
        if (call == "setBitData")
            m_fixture.backend()->setBitData(tag, bit, true);
        else if (call == "setBitRangeData")
            m_fixture.backend()->setBitRangeData(tag, bit, 2, 1);
        else
            m_fixture.backend()->setData(tag, 1u << bit);
        if (allowed) {
            // Polls because the write arrives in the simulator some time after the call. The
            // unchanged count then shows that the write went through without being logged as
            // refused.
            QTRY_COMPARE(sim.value(sym).toUInt(), 1u << bit);
            QCOMPARE(traceLines(), before);
        } else {
            // A write that doesn't happen can't be polled for, so a fixed time is allowed in which
            // a wrong one would still arrive.
            QTest::qWait(200);
            bool written = false;
            // Searches the records as well as the value: writing the old value 0 again would leave
            // the word unchanged but would still be a write.
            for (const PlcSim::WriteRecord &write : sim.writes())
                written = written || write.name == sym;
            QVERIFY(!written);
            QCOMPARE(sim.value(sym).toUInt(), 0u);
            // Exactly one new line: a refusal without a trace fails here, and so does one that is
            // logged twice.
            QCOMPARE(traceLines(), before + 1);
            QFile file(HMI::CExceptionLog::m_strPath);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            // Cuts the text from the last refusal on, and the check below looks at its first line
            // only, which has to name the required level 400.
            const QString last = text.mid(text.lastIndexOf(refusal));
            QVERIFY2(last.section(QLatin1Char('\n'), 0, 0).contains("400"), qPrintable(last));
        }
    }
    // A whole-word write below the technician's level that leaves the protected bits
    // as they are goes through.
    void otherBitsOfTheWordStayOpen()
    {
        const QString sym = QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");
        const QString tag = kP + QStringLiteral("Ma000_Ma.Cmd.dwVorwahlVonVisu");
        PlcSim::Simulator &sim = m_fixture.simulator();
        // Bit 5 needs level 400, so it is set before the level goes down to 200. The word then
        // holds 32.
        setLevel(400);
        AppService::setValue(tag, 1u << 5);
        QTRY_COMPARE(sim.value(sym).toUInt(), 1u << 5);
        setLevel(200);
        // Writes 32 + 4 = 36. The protected bit 5 is contained in the value with its present
        // state, so only bit 2 changes, which level 200 may do.
        m_fixture.backend()->setData(tag, (1u << 5) | (1u << 2));
        QTRY_COMPARE(sim.value(sym).toUInt(), (1u << 5) | (1u << 2));
        // Bits 0 and 1 get the value 1, so the word goes from 36 to 37. Bits 2 and 5 lie outside
        // the range and must keep their state.
        m_fixture.backend()->setBitRangeData(tag, 0, 2, 1);
        QTRY_COMPARE(sim.value(sym).toUInt(), (1u << 5) | (1u << 2) | 1u);
        // Puts the word back to zero, because init() doesn't reset this one.
        AppService::setValue(tag, 0u);
        QTRY_COMPARE(sim.value(sym).toUInt(), 0u);
    }
    // The belt pretensioner's button toggles bit 17 of the second preselection word
    // and keeps the other bits.
    void beltPretensionerToggles()
    {
        const QString sym = QStringLiteral("Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu2");
        const QString tag = kP + QStringLiteral("Ma000_Ma.Cmd.dwVorwahlVonVisu2");
        PlcSim::Simulator &sim = m_fixture.simulator();
        // Set on the PLC side, then awaited on the backend's side, so that the click starts from a
        // known word. 0x805 has bits 0, 2 and 11 set, which lie on one side of bit 17 and show
        // whether they are kept.
        sim.setValue(sym, 0x805u);
        QTRY_COMPARE(AppService::getValue(tag).toUInt(), 0x805u);
        SetupChainFeederScreen *feeder = home()->getSetupChainFeederScreen();
        feeder->beltPretensionerClicked();
        QTRY_COMPARE(sim.value(sym).toUInt(), 0x805u | 131072u);
        // Waits for the backend's own copy too before the next click. With an old copy in which
        // bit 17 is still 0, a toggle could set the bit again instead of clearing it.
        QTRY_COMPARE(AppService::getValue(tag).toUInt(), 0x805u | 131072u);
        feeder->beltPretensionerClicked();
        QTRY_COMPARE(sim.value(sym).toUInt(), 0x805u);

        // Set by the PLC itself: the next touch clears it.
        sim.setValue(sym, 131072u | 1u);
        // 131073 is bit 17 plus bit 0. The button must go by the state of the word and not by its
        // own last click, so the next click clears bit 17 and leaves 1.
        QTRY_COMPARE(AppService::getValue(tag).toUInt(), 131073u);
        feeder->beltPretensionerClicked();
        QTRY_COMPARE(sim.value(sym).toUInt(), 1u);
    }
};

// The class is declared in a source file, so the output of moc has to be included below, after the
// class definition; without it the code generated for Q_OBJECT would be missing when linking.
PANEL_GUI_TEST_MAIN(TestSetupStationPages)
#include "tst_setupstationpages.moc"
