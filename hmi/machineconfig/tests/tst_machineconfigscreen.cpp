// The machine configuration screen on its own: value maps without a PLC, parameter
// fixture files, recording roles and the real directory chooser.

#include "hmi/machineconfig/machineconfigscreen.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/machinelogsetup.h"
#include "hmi/users/opendirectoryscreen.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "testing/support/recordingroles.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"
#include "version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQmlPropertyMap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// File names are appended directly, so the path has to end with a separator. Where a test needs
// the bare folder name it takes chopped(1).
QString parameterFolder()
{
    return Config::Constants::strPARAM_CONFIG_DIR;
}

// A missing file gives an empty array, so comparing with a known content also shows that the file
// exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates missing folders on the way, which the restore tests use to set up their source folders
// with a single call.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Writing the file alone would leave the values in memory as they were; Read() brings them up to
// date. A screen built afterwards takes its machine number from there.
void writeConfiguration(const QByteArray &text)
{
    QVERIFY(writeBytes(Config::Configuration::m_strCONFIG_PATH, text));
    Config::Configuration::Read();
}

unsigned word1()
{
    return HMI::VWVariables::getParameter_Optionen();
}
unsigned word2()
{
    return HMI::VWVariables::getParameter_Optionen2();
}
// Takes the word number of a switch row: 1 gives word 1, any other number word 2.
unsigned word(int n)
{
    return n == 1 ? word1() : word2();
}

// The keys that checkVisibilityOfSymbols() is expected to write. The map distinguishes upper and
// lower case, so "MainManuMotor.visible" has to keep its small v while the others end in
// "Visible".
const QStringList kVisibilityKeys {
    "MainManuMotor.visible",
    "switch045_NUT_Option.Visible",
    "switch012_DB_V_MZ_Option.Visible",
    "switch022_AP_V_MZ_Option.Visible",
    "switch040_FA_V_MZ_Option.Visible",
    "switch040_FA_HWV2_Option.Visible",
    "switch040_FA_HWV3_Option.Visible",
    "switch050_RZ_MZ_Option.Visible",
    "switch050_RZ_V_MZ_Option.Visible",
    "switch044_ER_2M_Option.Visible",
    "switch044_ER_2M_HWV2_Option.Visible",
    "switch044_ER_HWV2_Option.Visible",
    "switch_044_ER_2M_HWV3_Option.Visible",
    "switch044_ER_HorizAutoOption.Visible",
    "switch044_ER_V2_Option.Visible",
    "switch015_KZ_Streifenmagazin_Option.Visible",
    "switch020_LW_tavrin_Prof_Option.Visible",
};

} // namespace

// The screen works on the window, home and session of m_host, so a test can change the user level
// or the applied size after building the screen and the screen sees it. m_host is declared before
// m_screen and is therefore destroyed after it.
class TestMachineConfigScreen : public QObject
{
    Q_OBJECT

    RecordingRoles m_host;
    std::unique_ptr<CMachineConfigScreen> m_screen;
    ControlDataMap *map() { return m_screen->controlPropertyData(); }
    // A missing key also reads as false, so a check for "off" does not show that the state was
    // written.
    bool stateOf(const QString &control) { return map()->value(control + ".CurrentState").toBool(); }
    QString status() { return map()->value("lbStatus.Text").toString(); }
    // Calls the method by its name through the meta-object. A name that isn't invokable fails with
    // the key in the message. Screen and test live in the same thread, so the effects are complete
    // when the call returns.
    void click(const QString &key)
    {
        QVERIFY2(QMetaObject::invokeMethod(m_screen.get(), qPrintable(key + "_Click")), qPrintable(key));
    }

    // Module 0 with the machine type, module 1 with both words (99 positions) and
    // module 17 with the spindle compensation; then a new screen.
    void build(qint32 w1, qint32 w2, qint32 type = 450311)
    {
        // The machine type is position 0 of module 0. In module 1, position 0 is word 1, 72 the
        // display size and 98 word 2; the highest position, 98, gives the 99 positions that a full
        // module has.
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, type}}));
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, w1}, {72, 10}, {98, w2}}));
        // Drops the cached modules, so that the constructor below reads the files just written.
        // Without this a second build() in the same test would still see the first values.
        Parameters::ParameterAccess::finalize();
        // The new screen is constructed while a previous one still exists; reset() deletes the old
        // one afterwards.
        m_screen.reset(new CMachineConfigScreen(m_host.window, m_host.home, m_host.session));
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(VORLA_VERSION);
        Config::Configuration::restoreBuiltInConstants();
        HMI::setUpMachineLog();
        // The trace log writes only into an existing log folder.
        QVERIFY(QDir().mkpath(Config::Constants::strTESTLAUF_DIR));
        Parameters::ParameterAccess::setParameterFilesRootPath(parameterFolder());
    }

    void init()
    {
        // Removes the restore folders as well, since the tests create them below the parameter
        // folder.
        QDir(parameterFolder()).removeRecursively();
        QDir().mkpath(parameterFolder());
        // The option words live in the data maps, so the maps have to exist before a screen is
        // built. cleanup() releases them again.
        AppService::createDataMaps();
        writeConfiguration("MaschinenNr=202.01.001.17\n");
        // A fresh object drops the calls and errors recorded by the previous test. Technician is
        // the level the restore asks for, and the applied size 10 agrees with position 72 as
        // build() writes it.
        m_host = RecordingRoles();
        m_host.session.userLevel = CUserGroupLevel::Technician;
        m_host.home.controlData.insert(QStringLiteral("byPLC1_Displaysize"), 10);
    }

    void cleanup()
    {
        // The screen goes first, while the cache and the data maps it uses still exist.
        m_screen.reset();
        Parameters::ParameterAccess::finalize();
        AppService::releaseDataMaps();
    }

    // Par01 with word 1 = 0 and word 2 = 0x10000: the four manual adjustments are
    // forced on in the edited word only.
    void construction()
    {
        // Bit 0x1 of word 1, the automatic drive, is clear, so the constructor adds 0x20000,
        // 0x40000, 0x80000 and 0x100000, which makes 0x1E0000. Word 2 is taken over as it is, and
        // its bit 0x10000 switches on switch_044_ER_2M_HWV3_Option.
        build(0, 0x10000, 450312);
        const QByteArray par01 = readAll(parameterFolder() + "Par01.par");
        QCOMPARE(word1(), 0x1E0000u);
        QCOMPARE(word2(), 0x10000u);
        for (const char *name : {"switch012_DB_V_MZ_Option", "switch022_AP_V_MZ_Option", "switch040_FA_V_MZ_Option",
                                 "switch050_RZ_V_MZ_Option"})
            QVERIFY2(stateOf(name), name);
        QVERIFY(!stateOf("switch000_MA_AUTO_Option"));
        QVERIFY(stateOf("switch_044_ER_2M_HWV3_Option"));
        QVERIFY(!stateOf("switch056_GB_Option"));
        QVERIFY(!stateOf("switch031_KA_HWV3_2M_Option"));
        QCOMPARE(readAll(parameterFolder() + "Par01.par"), par01);
        QCOMPARE(HMI::VWVariables::getMaschine_MATyp(), QString("450312"));
        QCOMPARE(HMI::VWVariables::getMaschine_SerienNr(), QString("202.01.001.17"));
        QCOMPARE(map()->value("MainManuMotor.visible").toBool(), true);

        // With the automatic drive the adjustments follow their own bits; without the
        // key the machine number is empty.
        writeConfiguration("LastProgramID=1\n");
        // The sum is 0x240001. Bit 0x1 is set, so nothing is forced: 0x40000 switches on
        // switch022_AP_V_MZ_Option, 0x200000 switches on switch013_KF_V2_Option, and
        // switch012_DB_V_MZ_Option stays off because its bit is clear.
        build(0x1 | 0x40000 | 0x200000, 0x2);
        QCOMPARE(word1(), 0x240001u);
        QVERIFY(stateOf("switch022_AP_V_MZ_Option"));
        QVERIFY(!stateOf("switch012_DB_V_MZ_Option"));
        QVERIFY(stateOf("switch013_KF_V2_Option"));
        QVERIFY(stateOf("switch031_KA_HWV3_2M_Option"));
        QCOMPARE(HMI::VWVariables::getMaschine_SerienNr(), QString());
    }

    // Every switch: one click flips its state and exactly its bit and writes its
    // status text; a second click restores both; the eleven visibility switches end
    // with checkVisibilityOfSymbols.
    void switchTable()
    {
        // Zero words keep the side effects of single switches out of this test. The constructor
        // turns word 1 into 0x1E0000, so switching the automatic drive off finds the four bits it
        // forces already set, and dependent bits that another switch would clear are clear anyway.
        // Started with 0x1, two clicks on the automatic drive would not lead back to the first
        // word.
        build(0, 0);
        int count = 0;
        const CMachineConfigScreen::SwitchRow *rows = CMachineConfigScreen::switchRows(&count);
        QCOMPARE(count, 59);
        int visibilityRows = 0;
        // Remembers word and mask together, because the same mask may occur once in each word.
        QSet<QString> bits;
        for (int i = 0; i < count; ++i) {
            const CMachineConfigScreen::SwitchRow &row = rows[i];
            const QString key = QLatin1String(row.key);
            const QString control = QLatin1String(row.control);
            // Exactly one bit per switch; a mask with two bits would let one click change two
            // options.
            QVERIFY2(qPopulationCount(row.mask) == 1, row.key);
            QVERIFY2(!bits.contains(QString("%1/%2").arg(row.word).arg(row.mask)), row.key);
            bits << QString("%1/%2").arg(row.word).arg(row.mask);

            const bool before = stateOf(control);
            const unsigned w1 = word1();
            const unsigned w2 = word2();
            // clear() leaves the key in the map but makes its value invalid. A valid value after
            // the click therefore shows that the visibility was worked out again.
            for (const QString &k : kVisibilityKeys)
                map()->clear(k);
            click(key);
            QCOMPARE(stateOf(control), !before);
            // The exclusive or flips the one bit and keeps the others: 0x1E0000 with mask 0x1
            // gives 0x1E0001. The same formula fits switching on and switching off.
            const unsigned expected = (row.word == 1 ? w1 : w2) ^ row.mask;
            QVERIFY2(word(row.word) == expected, row.key);
            // The word that the switch doesn't belong to must keep its value.
            QVERIFY2(word(row.word == 1 ? 2 : 1) == (row.word == 1 ? w2 : w1), row.key);
            QVERIFY2(!status().isEmpty(), row.key);
            // A "%1" left in the text would mean that a placeholder was not filled in.
            QVERIFY2(!status().contains(QRegularExpression("%\\d")), qPrintable(key + ": " + status()));
            // Compares with the flag of the row, so a switch that starts the visibility check
            // without being marked fails just like a marked one that doesn't.
            QCOMPARE(map()->value("MainManuMotor.visible").isValid(), row.visibility);
            if (row.visibility)
                ++visibilityRows;

            click(key);
            QCOMPARE(stateOf(control), before);
            QCOMPARE(word1(), w1);
            QCOMPARE(word2(), w2);
        }
        QCOMPARE(visibilityRows, 11);

        // Every method the page may call exists.
        for (int i = 0; i < count; ++i)
            QVERIFY(m_screen->metaObject()->indexOfMethod(QByteArray(rows[i].key) + "_Click()") >= 0);
    }

    void statusTexts_data()
    {
        // The texts are compared character by character, including the leading blanks and the
        // blank before HWV1 that just one text of the "SPG HWV1" pair has.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("off");
        QTest::newRow("ER") << "switch044_ER_Option"
                            << "Eckenrunden / Active"
                            << "Eckenrunden / Invalidated";
        QTest::newRow("ER 2M") << "switch044_ER_2M_Option"
                               << " => Eckenrunden: 2 Motoren / Active"
                               << " => Eckenrunden: 2 Motoren / Invalidated";
        QTest::newRow("horizontal") << "switch044_ER_HorizAutoOption"
                                    << " Eckenrunden: Positionierung => automatisch"
                                    << " Eckenrunden: Positionierung => händisch";
        // Here "on" stands for adjusting by hand, while for the horizontal positioning of the
        // corner rounding above "on" stands for automatic.
        QTest::newRow("pressure beam") << "switch012_DB_V_MZ_Option"
                                       << " Druckbalken: Positionierung => händisch"
                                       << " Druckbalken: Positionierung => automatisch";
        QTest::newRow("sensor") << "switch015_KZ_OhneSensor_Option"
                                << " => I_1_SensorKantenerkennung: => without Sensor"
                                << " => I_1_SensorKantenerkennung: => with Sensor";
        QTest::newRow("inverse") << "switch051_FZ_INV_Option"
                                 << "FlächenziehklingeInverse < - > Standard / Active"
                                 << "FlächenziehklingeInverse < - > Standard / Invalidated";
        // Both directions end in "Active", because the switch chooses between two tools and
        // doesn't switch one off.
        QTest::newRow("FA HWV2") << "switch040_FA_HWV2_Option"
                                 << "(Galvory) Fügefräser + Konfig / Active"
                                 << "(Ossirak T25) Fügefräser + Konfig / Active";
        QTest::newRow("SPG HWV1") << "switch_000_SPG_UEBERWACH_HWV1_Option"
                                  << "I_SpannungsüberwachungHWV1 / Active"
                                  << "I_Spannungsüberwachung HWV1 / Invalidated";
        QTest::newRow("KA V EL") << "switch031_KA_V_EL"
                                 << "2M Schräg, T25 60.12 Kappen HWV2 / Active"
                                 << "2M Schräg, T25 60.12 Kappen HWV2 / Invalidated";
        QTest::newRow("KA HWV5") << "switch031_KA_HWV5_Option"
                                 << "1M Schräg, T21 45.03 Kappen HWV5: 2M ab 06-2017 / Active"
                                 << "1M Schräg, T21 45.03 Kappen HWV5: 2M ab 06-2017 / Invalidated";
        QTest::newRow("Prof") << "switch020_LW_tavrin_Prof_Option"
                              << "Tavrin Proffesional / Active"
                              << "Tavrin Proffesional / Invalidated";
    }
    // Texts without a translator: the source texts.
    void statusTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, on);
        QFETCH(QString, off);
        build(0x1, 0);
        // The name of the control is looked up in the row, since it need not be the same as the
        // key. The key has to be in the table, because the result is used without a check.
        const QString control = QLatin1String(CMachineConfigScreen::switchRow(key)->control);
        // Brings the switch to "off" first, so that the first click under test switches it on
        // whatever the constructor has set.
        if (stateOf(control))
            click(key);
        click(key);
        QCOMPARE(status(), on);
        click(key);
        QCOMPARE(status(), off);
    }

    // Switching off a clear bit leaves the word and emits no change of it.
    void offOnClearBitSignalsNothing()
    {
        build(0x1, 0);
        // The states are set to on by hand while the bits stay clear, a combination the
        // constructor doesn't produce. Switching off must then clear the bit and not flip it, or
        // the click would set it.
        map()->insert("switch053_PO_TM_Option.CurrentState", true);
        map()->insert("switch056_GB_Option.CurrentState", true);
        QSignalSpy changes(AppService::getData(), &QQmlPropertyMap::valueChanged);
        click("switch053_PO_TM_Option");
        click("switch056_GB_Option");
        QVERIFY(!stateOf("switch053_PO_TM_Option"));
        QCOMPARE(word1(), 0x1u);
        QCOMPARE(word2(), 0u);
        // Both words are published under keys that begin with "Parameter.Optionen", so one prefix
        // covers them. The states themselves are kept in the map of the screen, not in the one
        // watched here.
        for (const QList<QVariant> &change : changes)
            QVERIFY(!change.at(0).toString().startsWith("Parameter.Optionen"));
    }

    void actionA()
    {
        // Bit 0x1 is set, so the constructor forces nothing and the word is still 0x1. The click
        // clears that bit and sets the four manual adjustments: 0x1 becomes 0x1E0000.
        build(0x1, 0);
        QCOMPARE(word1(), 0x1u);
        click("switch000_MA_AUTO_Option");
        QVERIFY(!stateOf("switch000_MA_AUTO_Option"));
        QCOMPARE(word1(), 0x1E0000u);
        for (const char *name : {"switch012_DB_V_MZ_Option", "switch022_AP_V_MZ_Option", "switch040_FA_V_MZ_Option",
                                 "switch050_RZ_V_MZ_Option"})
            QVERIFY2(stateOf(name), name);
        QCOMPARE(status(), QString("q-drive <==> k-drive q-drive+"));
        // On again: only bit 0x1 changes.
        click("switch000_MA_AUTO_Option");
        // 0x1E0000 | 0x1 = 0x1E0001. Switching on doesn't take back the manual adjustments set by
        // switching off, and the status text is the same in both directions.
        QCOMPARE(word1(), 0x1E0001u);
        QCOMPARE(status(), QString("q-drive <==> k-drive q-drive+"));
        QVERIFY(stateOf("switch040_FA_V_MZ_Option"));
    }

    // B and C clear the dependent bits and switch the dependent options off with them.
    void actionsBC_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<unsigned>("cleared");
        QTest::addColumn<QStringList>("offStates");
        // 0x4010000 is 0x10000 for switch044_ER_HorizAutoOption plus 0x4000000 for
        // switch044_ER_V2_Option. switch013_KF_V2_Option clears just the second of them.
        QTest::newRow("B ER") << "switch044_ER_Option" << 0x4010000u
                              << QStringList {"switch044_ER_HorizAutoOption", "switch044_ER_V2_Option"};
        QTest::newRow("B ER HWV2") << "switch044_ER_HWV2_Option" << 0x4010000u
                                   << QStringList {"switch044_ER_HorizAutoOption", "switch044_ER_V2_Option"};
        QTest::newRow("C KF V2") << "switch013_KF_V2_Option" << 0x4000000u << QStringList {"switch044_ER_V2_Option"};
    }
    void actionsBC()
    {
        QFETCH(QString, key);
        QFETCH(unsigned, cleared);
        QFETCH(QStringList, offStates);
        // Both dependent options start on, and the bit of the switch under test is clear, so the
        // click switches it on.
        build(0x1 | 0x10000 | 0x4000000, 0);
        QVERIFY(stateOf("switch044_ER_HorizAutoOption"));
        QVERIFY(stateOf("switch044_ER_V2_Option"));
        const unsigned before = word1();
        click(key);
        const CMachineConfigScreen::SwitchRow *row = CMachineConfigScreen::switchRow(key);
        // If the switch belongs to word 1, its own bit is added after the dependent ones are
        // cleared: for switch044_ER_Option 0x4010001 becomes 0x1 plus its mask. If it belongs to
        // word 2, word 1 merely loses the dependent bits and ends at 0x1.
        const unsigned expected1 = row->word == 1 ? ((before & ~cleared) | row->mask) : (before & ~cleared);
        QCOMPARE(word1(), expected1);
        for (const QString &control : offStates)
            QVERIFY2(!stateOf(control), qPrintable(control));
        if (key != "switch013_KF_V2_Option")
            QVERIFY(stateOf("switch044_ER_HorizAutoOption") == false);
        else
            QVERIFY(stateOf("switch044_ER_HorizAutoOption"));
        // The dependent switch's next click switches it on and sets its bit.
        click("switch044_ER_V2_Option");
        // A click goes by the displayed state. Had the earlier click cleared the bit and left the
        // state on, this one would switch off and the bit would stay clear.
        QVERIFY(stateOf("switch044_ER_V2_Option"));
        QVERIFY(word1() & 0x4000000u);
    }

    // D: tavrin off clears the professional bit only while that switch shows on.
    void actionD()
    {
        // In word 2, 0x40 belongs to switch020_LW_tavrin_Option and 0x1000 to
        // switch020_LW_tavrin_Prof_Option. Both start on, so one click takes 0x1040 to 0.
        build(0x1, 0x40 | 0x1000);
        click("switch020_LW_tavrin_Option");
        QCOMPARE(word2(), 0u);
        QVERIFY(!stateOf("switch020_LW_tavrin_Prof_Option"));
        QCOMPARE(map()->value("switch020_LW_tavrin_Prof_Option.Visible").toBool(), false);

        build(0x1, 0x40 | 0x1000);
        // With the state set to off by hand the same click removes just 0x40, and 0x1040 becomes
        // 0x1000.
        map()->insert("switch020_LW_tavrin_Prof_Option.CurrentState", false);
        click("switch020_LW_tavrin_Option");
        QCOMPARE(word2(), 0x1000u);
        // On again never touches the professional bit.
        HMI::VWVariables::setParameter_Optionen2(0);
        // The switch has been off since the last click, so this one switches it on. The result
        // 0x40 shows that the professional option isn't brought back, although its switch becomes
        // visible again.
        click("switch020_LW_tavrin_Option");
        QCOMPARE(word2(), 0x40u);
        QCOMPARE(map()->value("switch020_LW_tavrin_Prof_Option.Visible").toBool(), true);
    }

    // E: the two voltage monitoring versions exclude each other.
    void actionE()
    {
        // 0x4000000 in word 2 is the first version, 0x8000000 the second. Switching one on clears
        // the bit and the state of the other, so the word goes from 0x4000000 to 0x8000000 and
        // back.
        build(0x1, 0x4000000);
        QVERIFY(stateOf("switch_000_SPG_UEBERWACH_HWV1_Option"));
        click("switch_000_SPG_UEBERWACH_HWV2_Option");
        QCOMPARE(word2(), 0x8000000u);
        QVERIFY(!stateOf("switch_000_SPG_UEBERWACH_HWV1_Option"));
        QCOMPARE(status(), QString("I_Spannungsüberwachung HWV2 / Active"));
        click("switch_000_SPG_UEBERWACH_HWV1_Option");
        QCOMPARE(word2(), 0x4000000u);
        QVERIFY(!stateOf("switch_000_SPG_UEBERWACH_HWV2_Option"));
        // Off leaves the other alone: both may be off.
        click("switch_000_SPG_UEBERWACH_HWV1_Option");
        QCOMPARE(word2(), 0u);
    }

    void actionF()
    {
        build(0x1, 0);
        // The switch writes its new state as a debug message. The expected message has to be
        // registered before the click that causes it, and the test fails if it doesn't come.
        QTest::ignoreMessage(QtDebugMsg, "true");
        click("switch_000_ExternesAnalogModulDormag");
        QTest::ignoreMessage(QtDebugMsg, "false");
        click("switch_000_ExternesAnalogModulDormag");
    }

    void visibility_data()
    {
        QTest::addColumn<unsigned>("w1");
        QTest::addColumn<unsigned>("w2");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("visible");
        // These four keys are expected in every row, whatever the words and the machine type are.
        const QStringList always {"MainManuMotor.visible", "switch045_NUT_Option.Visible",
                                  "switch012_DB_V_MZ_Option.Visible", "switch022_AP_V_MZ_Option.Visible"};
        QTest::newRow("both 0") << 0u << 0u << 450311 << (always + QStringList {"switch050_RZ_V_MZ_Option.Visible"});
        // Same words as the row before; just the machine type differs, and it adds the strip
        // magazine.
        QTest::newRow("both 0, 6006x") << 0u << 0u << 600611
                                       << (always
                                           + QStringList {"switch050_RZ_V_MZ_Option.Visible",
                                                          "switch015_KZ_Streifenmagazin_Option.Visible"});
        // 0x49 is 0x40 + 0x8 + 0x1. switch050_RZ_V_MZ_Option is expected here and with word 1 = 0,
        // but not in the rows below, where 0x1 is set without 0x8 and 0x40.
        QTest::newRow("auto, FA, RZ") << 0x49u << 0u << 450311
                                      << (always
                                          + QStringList {
                                              "switch040_FA_V_MZ_Option.Visible", "switch040_FA_HWV2_Option.Visible",
                                              "switch040_FA_HWV3_Option.Visible", "switch050_RZ_MZ_Option.Visible",
                                              "switch050_RZ_V_MZ_Option.Visible"});
        // 0x200081 is 0x200000 + 0x80 + 0x1. The 0x40 in word 2 adds the professional option, as
        // in actionD().
        QTest::newRow("ER, V2") << 0x200081u << 0x40u << 450311
                                << (always
                                    + QStringList {
                                        "switch044_ER_2M_Option.Visible", "switch044_ER_2M_HWV2_Option.Visible",
                                        "switch044_ER_HWV2_Option.Visible", "switch_044_ER_2M_HWV3_Option.Visible",
                                        "switch044_ER_HorizAutoOption.Visible", "switch044_ER_V2_Option.Visible",
                                        "switch020_LW_tavrin_Prof_Option.Visible"});
        // Bit 0x100 of word 2 alone shows the horizontal positioning, but neither the two-motor
        // options nor switch044_ER_V2_Option.
        QTest::newRow("ER HWV2 only") << 0x1u << 0x100u << 450311
                                      << (always + QStringList {"switch044_ER_HorizAutoOption.Visible"});
    }
    void visibility()
    {
        QFETCH(unsigned, w1);
        QFETCH(unsigned, w2);
        QFETCH(int, type);
        QFETCH(QStringList, visible);
        build(0, 0, type);
        // The words are set after the screen is built. Passed to build(), a word 1 without bit 0x1
        // would get the four manual adjustments added, and the rows with 0 would test 0x1E0000
        // instead.
        HMI::VWVariables::setParameter_Optionen(w1);
        HMI::VWVariables::setParameter_Optionen2(w2);
        m_screen->checkVisibilityOfSymbols();
        QStringList shown;
        for (const QString &key : kVisibilityKeys) {
            // A missing key would read as false just like a hidden switch, so its presence is
            // checked separately.
            QVERIFY2(map()->contains(key), qPrintable(key));
            if (map()->value(key).toBool())
                shown << key;
        }
        // The lists in the data rows follow another order than kVisibilityKeys, so both are sorted
        // before the comparison.
        visible.sort();
        shown.sort();
        QCOMPARE(shown, visible);
    }

    // The saved word 2 with bit 0x8 hides the corner rounding with speed V2.
    void visibilityReadsSavedWord()
    {
        // The file holds 0x8 in word 2 while the edited word is set to 0. Word 1 = 0x200080 has
        // the two bits that go with a visible switch in the "ER, V2" row, so hiding it must come
        // from the saved value.
        build(0, 0x8);
        HMI::VWVariables::setParameter_Optionen(0x200080);
        HMI::VWVariables::setParameter_Optionen2(0);
        m_screen->checkVisibilityOfSymbols();
        QCOMPARE(map()->value("switch044_ER_V2_Option.Visible").toBool(), false);
    }

    void displaySize_data()
    {
        QTest::addColumn<QVariant>("applied");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("on");
        // The code has one bit per size: 1 for 10 inches, 2 for 15 and 4 for 21. "on" is the index
        // from 0 of the switch that shows on, so index 2 belongs to Option3. A size of 0 or no
        // size at all is treated like 10.
        QTest::newRow("10") << QVariant(10) << 1 << 0;
        QTest::newRow("0") << QVariant(0) << 1 << 0;
        QTest::newRow("missing") << QVariant() << 1 << 0;
        QTest::newRow("15") << QVariant(15) << 2 << 1;
        QTest::newRow("21") << QVariant(21) << 4 << 2;
    }
    void displaySize()
    {
        QFETCH(QVariant, applied);
        QFETCH(int, code);
        QFETCH(int, on);
        build(0x1, 0);
        // The size is changed after the screen is built, so it is initialize() that has to pick it
        // up.
        m_host.home.controlData.insert(QStringLiteral("byPLC1_Displaysize"), applied);
        m_screen->initialize();
        QCOMPARE(int(HMI::VWVariables::getDisplaySize()), code);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(stateOf(QString("switch_000_MA_Display_Size_Option%1").arg(i + 1)), i == on);
        // Showing the applied size writes no status text; that is left to a click on one of the
        // switches.
        QVERIFY(!map()->contains("lbStatus.Text"));
    }

    // A display-size switch changes the chosen size in the cache only.
    void displaySizeSwitches()
    {
        build(0x1, 0);
        const QByteArray par01 = readAll(parameterFolder() + "Par01.par");
        // The three sizes exclude each other: switching on Option3 switches off Option1, which was
        // on for the applied size 10. The cache then holds 21 at position 72 and the display code
        // becomes 4.
        m_screen->switch_000_MA_Display_Size_Option3_Click();
        QCOMPARE(stateOf("switch_000_MA_Display_Size_Option3"), true);
        QCOMPARE(stateOf("switch_000_MA_Display_Size_Option1"), false);
        QCOMPARE(Parameters::ParameterAccess::Get(1, 72), 21);
        QCOMPARE(status(), QString("Display size changed to 21"));
        QCOMPARE(HMI::VWVariables::getDisplaySize(), 4u);
        m_screen->switch_000_MA_Display_Size_Option2_Click();
        QCOMPARE(HMI::VWVariables::getDisplaySize(), 2u);
        QCOMPARE(Parameters::ParameterAccess::Get(1, 72), 15);
        // After both clicks the file is unchanged. The chosen size reaches it with a save.
        QCOMPARE(readAll(parameterFolder() + "Par01.par"), par01);
    }

    void images_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("onoff");
        QTest::addColumn<QString>("aggregate");
        QTest::addColumn<QString>("image");
        // Types 600611 and 450312 get the picture with 10 in its name, others the one with 15. The
        // ending is 0 for "on" and 1 for "off".
        QTest::newRow("600611 on") << 600611 << "on"
                                   << "switch031_KA"
                                   << "Image_031_KA_10_ZustellManu_Option_0";
        QTest::newRow("450312 off") << 450312 << "off"
                                    << "switch031_KA"
                                    << "Image_031_KA_10_ZustellManu_Option_1";
        QTest::newRow("other on") << 123 << "on"
                                  << "switch031_KA"
                                  << "Image_031_KA_15_ZustellManu_Option_0";
        // 600613 shares its first four digits with 600611 and still gets the other picture, so the
        // whole number counts.
        QTest::newRow("other off") << 600613 << "off"
                                   << "switch031_KA"
                                   << "Image_031_KA_15_ZustellManu_Option_1";
        // Both texts have to match exactly: "ON" in capitals or a longer aggregate name gives an
        // empty string and no default picture.
        QTest::newRow("ON") << 600611 << "ON"
                            << "switch031_KA"
                            << "";
        QTest::newRow("aggregate") << 600611 << "on"
                                   << "switch031_KA_15_MZ_TB_Option"
                                   << "";
    }
    void images()
    {
        QFETCH(int, type);
        QFETCH(QString, onoff);
        QFETCH(QString, aggregate);
        QFETCH(QString, image);
        build(0x1, 0, type);
        QCOMPARE(m_screen->getMaschineConfigImage(onoff, aggregate), image);
    }

    // The reload publishes the saved words; the factory key compares the user name.
    void reloadAndFactoryKey()
    {
        build(0x1, 0x2);
        // This edit is in memory and not in the file. The reload has to replace it with the 0x9
        // written below.
        HMI::VWVariables::setParameter_Optionen(0x7);
        QVERIFY(VorlaFixture::writeParameterModule(1, {{0, 0x9}, {98, 0x30}}));
        m_screen->softKey3OnClick();
        QCOMPARE(word1(), 0x9u);
        QCOMPARE(word2(), 0x30u);
        // Word 2 was 0x2 when the screen was built and is 0x30 now, yet the switch still shows on.
        // The reload publishes the words and leaves the switch states as they were.
        QVERIFY(stateOf("switch031_KA_HWV3_2M_Option"));

        QVERIFY(!map()->contains("m_iWerkeinstellungen.Visible"));
        // Without a FactoryUserName in the configuration the name "w" counts, and a capital "W"
        // does not. A wrong name writes false and so hides the page again if it was visible.
        HMI::VWVariables::__setCURRENT_USER_NAME("w");
        m_screen->softKey5OnClick();
        QCOMPARE(map()->value("m_iWerkeinstellungen.Visible").toBool(), true);
        HMI::VWVariables::__setCURRENT_USER_NAME("W");
        m_screen->softKey5OnClick();
        QCOMPARE(map()->value("m_iWerkeinstellungen.Visible").toBool(), false);
        // The configuration names another factory user.
        writeConfiguration("MaschinenNr=1\nFactoryUserName=factory\n");
        // After the configuration has been read again the name given there decides, without
        // building a new screen.
        HMI::VWVariables::__setCURRENT_USER_NAME("factory");
        m_screen->softKey5OnClick();
        QCOMPARE(map()->value("m_iWerkeinstellungen.Visible").toBool(), true);
    }

    void versionFilter()
    {
        build(0x1, 0);
        QVariantList items;
        // 4.6.0, 4.6 and 4.5.9.1 go; the order of the rest is kept.
        const QStringList order {"4.6.0", "4.0.0", "4.5.0", "4.6", "4.5.5", "4.5.9", "4.5.9.1", "", "<none>", "a.b"};
        for (const QString &version : order) {
            QVariantMap item {{"id", "x" + version}};
            if (version != "<none>")
                item.insert("versionAvialable", version);
            items << item;
        }
        const QVariantList filtered = m_screen->removeNextVersionItems(items);
        QStringList ids;
        // Cuts off the "x" set in front of each id, which leaves the version the item was made
        // from.
        for (const QVariant &item : filtered)
            ids << item.toMap().value("id").toString().mid(1);
        QCOMPARE(ids, (QStringList {"4.0.0", "4.5.0", "4.5.5", "4.5.9", "", "<none>", "a.b"}));
        QCOMPARE(items.size(), 10);
        QCOMPARE(m_screen->removeNextVersionItems({}), QVariantList());
    }

    // The restore through the shared chooser.
    void restore()
    {
        build(0x1, 0);
        const QString folder = parameterFolder() + "restore";
        // Par01 with two lines is far shorter than a full module. The restore copies files as they
        // are, and the first value 4660 then shows up as word 1.
        QVERIFY(writeBytes(folder + "/Par01.par", "0;4660;0\n1;0;0\n"));
        QVERIFY(writeBytes(folder + "/Par17.par", "0;5;0\n"));
        COpenDirectoryScreen chooser(m_host.window);
        m_screen->setOpenDirectoryInstance(&chooser);
        m_screen->setOpenDirectoryInstance(&chooser); // connected once

        // The key notes the request as state 1 and opens the chooser at the parameter folder,
        // without the trailing separator. The copying waits for the confirmation.
        m_screen->softKey0OnClick();
        QCOMPARE(m_host.window.count("showOpenDirectoryChooser"), 1);
        QCOMPARE(m_screen->openDirectoryState(), 1);
        QCOMPARE(chooser.currentDirectory(), parameterFolder().chopped(1));
        chooser.navigate(folder);
        chooser.m_ibOk_Click();
        QCOMPARE(m_screen->openDirectoryState(), 0);
        QCOMPARE(readAll(parameterFolder() + "Par01.par"), QByteArray("0;4660;0\n1;0;0\n"));
        QCOMPARE(readAll(parameterFolder() + "Par17.par"), QByteArray("0;5;0\n"));
        // Par00 comes from build() and isn't in the source folder. It is still there afterwards,
        // so the restore overwrites and adds files but removes none.
        QCOMPARE(QDir(parameterFolder()).entryList(QDir::Files, QDir::Name),
                 (QStringList {"Par00.par", "Par01.par", "Par17.par"}));
        QCOMPARE(map()->value("m_lbStatus.Text").toString(), QString("RestartSytemAfterUpdate"));
        QCOMPARE(map()->value("m_lbStatus.BackColor").toString(), QString("red"));
        // The new value is visible at once, so the parameters have been reloaded after the
        // copying.
        QCOMPARE(word1(), 4660u);
        QVERIFY(m_host.window.errors.isEmpty());

        // Closed without a choice, then a confirmation meant for another page: nothing.
        QVERIFY(writeBytes(folder + "/Par01.par", "0;1;0\n"));
        // Makes the value invalid, so that a status written by the next steps would be noticed.
        map()->clear("m_lbStatus.Text");
        m_screen->softKey0OnClick();
        // Closing ends the request and sets the state back to 0. The chooser is shared, so the
        // later confirmation reaches this screen too; with state 0 it must be ignored, and Par01
        // keeps 4660 instead of taking the 1.
        chooser.close();
        QCOMPARE(m_screen->openDirectoryState(), 0);
        chooser.navigate(folder);
        chooser.m_ibOk_Click();
        QCOMPARE(readAll(parameterFolder() + "Par01.par"), QByteArray("0;4660;0\n1;0;0\n"));
        QVERIFY(!map()->value("m_lbStatus.Text").isValid());

        // The parameter folder itself: nothing copied, status and reload as always.
        m_screen->softKey0OnClick();
        // The chooser already stands at the parameter folder, so it is confirmed without
        // navigating. The edited word is set to 0 first, and its return to 4660 shows that the
        // reload ran although source and target were the same.
        HMI::VWVariables::setParameter_Optionen(0);
        chooser.m_ibOk_Click();
        QCOMPARE(readAll(parameterFolder() + "Par01.par"), QByteArray("0;4660;0\n1;0;0\n"));
        QCOMPARE(map()->value("m_lbStatus.Text").toString(), QString("RestartSytemAfterUpdate"));
        QCOMPARE(word1(), 4660u);
        QVERIFY(m_host.window.errors.isEmpty());
    }

    void restoreFailures()
    {
        build(0x1, 0);
        COpenDirectoryScreen chooser(m_host.window);
        m_screen->setOpenDirectoryInstance(&chooser);

        // A folder without "*.*" files.
        const QString empty = parameterFolder() + "empty";
        // "README" has no dot in its name, and "sub.d" has one but is a folder, so neither counts
        // as a parameter file.
        QVERIFY(writeBytes(empty + "/README", "x"));
        QVERIFY(QDir().mkpath(empty + "/sub.d"));
        m_screen->softKey0OnClick();
        chooser.navigate(empty);
        chooser.m_ibOk_Click();
        // The message names the chosen folder. The restart text is set nevertheless, as after a
        // successful restore.
        QCOMPARE(m_host.window.errors,
                 QStringList {QString("Keine Parameterdateien im Verzeichnis <%1> vorhanden").arg(empty)});
        QCOMPARE(map()->value("m_lbStatus.Text").toString(), QString("RestartSytemAfterUpdate"));

        // A target that is a folder is reported; the other files are copied.
        m_host.window.errors.clear();
        const QString folder = parameterFolder() + "restore";
        QVERIFY(writeBytes(folder + "/Par01.par", "0;7;0\n"));
        QVERIFY(writeBytes(folder + "/Par02.par", "0;8;0\n"));
        // A folder with the name of the target file can be neither overwritten nor replaced by the
        // copy, so exactly this file fails.
        QVERIFY(QDir().mkpath(parameterFolder() + "Par02.par"));
        m_screen->softKey0OnClick();
        chooser.navigate(folder);
        chooser.m_ibOk_Click();
        // Par01 is copied and its 7 is published as word 1, so one failed file doesn't stop the
        // others or the reload.
        QCOMPARE(readAll(parameterFolder() + "Par01.par"), QByteArray("0;7;0\n"));
        QCOMPARE(
            m_host.window.errors,
            QStringList {QString("Zugriff auf die Datei <%1> fehlgeschlagen").arg(parameterFolder() + "Par02.par")});
        QVERIFY(QFileInfo(parameterFolder() + "Par02.par").isDir());
        QCOMPARE(word1(), 7u);
    }

    // Below Technician the restore opens no chooser and a confirmation copies nothing.
    void restoreRights()
    {
        build(0x1, 0);
        const QString folder = parameterFolder() + "restore";
        QVERIFY(writeBytes(folder + "/Par01.par", "0;9;0\n"));
        const QByteArray par01 = readAll(parameterFolder() + "Par01.par");
        COpenDirectoryScreen chooser(m_host.window);
        m_screen->setOpenDirectoryInstance(&chooser);
        const int traceBefore = VorlaFixture::BackendFixture::traceTexts().size();

        // First the key itself is refused: no chooser opens and no request is noted.
        m_host.session.userLevel = CUserGroupLevel::User;
        m_screen->softKey0OnClick();
        QCOMPARE(m_host.window.count("showOpenDirectoryChooser"), 0);
        QCOMPARE(m_screen->openDirectoryState(), 0);

        // The request is opened with sufficient rights, and the level drops while the chooser is
        // open. The confirmation therefore has to check the level again and not rely on the check
        // made when the key was pressed.
        m_host.session.userLevel = CUserGroupLevel::Technician;
        m_screen->softKey0OnClick();
        m_host.session.userLevel = CUserGroupLevel::User;
        chooser.navigate(folder);
        chooser.m_ibOk_Click();
        QCOMPARE(readAll(parameterFolder() + "Par01.par"), par01);
        // The label was not written before, so a missing key shows that the refused confirmation
        // skipped the status as well as the copying.
        QVERIFY(!map()->contains("m_lbStatus.Text"));
        // The request ended with the chooser.
        QCOMPARE(m_screen->openDirectoryState(), 0);

        const QStringList trace = VorlaFixture::BackendFixture::traceTexts().mid(traceBefore);
        QStringList refusals;
        for (const QString &line : trace)
            if (line.contains("refused"))
                refusals << line;
        // One line for the key and one for the confirmation, in that order. Each names the refused
        // method and the level it needs.
        QCOMPARE(refusals.size(), 2);
        QVERIFY(refusals.at(0).contains("softKey0OnClick") && refusals.at(0).contains("Technician"));
        QVERIFY(refusals.at(1).contains("openDirectoryAccepted") && refusals.at(1).contains("Technician"));
    }

    // Without a connected chooser the key writes one debug line.
    void restoreWithoutChooser()
    {
        build(0x1, 0);
        // The text has to match exactly, and the test fails if the message doesn't appear. The
        // state must stay 0, or a request would remain open that no chooser could end.
        QTest::ignoreMessage(QtDebugMsg,
                             "CMachineConfigScreen: no directory chooser connected; the restore does not open");
        m_screen->softKey0OnClick();
        QCOMPARE(m_screen->openDirectoryState(), 0);
        QCOMPARE(m_host.window.count("showOpenDirectoryChooser"), 0);
    }
};

// The test class is defined in this source file, so the moc output has to be included after it;
// otherwise the code that Q_OBJECT declares would be missing when linking.
PANEL_TEST_MAIN(TestMachineConfigScreen)
#include "tst_machineconfigscreen.moc"
