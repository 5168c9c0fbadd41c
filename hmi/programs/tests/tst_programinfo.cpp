/*
 * Checks the rows that HMI::ProgramInfo builds from the global current program and from the option
 * words in the parameter files. initTestCase() starts one backend and points Util::m_progCurrent
 * at the test's own program. A table test then writes its options with useOptions(), constructs a
 * fresh Info and compares labels or texts, so options and program fields must be set before the
 * construction. The slots share the program, the files and the machine's component flags, so what
 * one of them leaves behind reaches the next.
 */
#include "hmi/home/homescreen.h"
#include "hmi/home/util/electriccomponentbase.h"
#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/programs/programscreens.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/constants.h"
#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Util = CL_Home::Util;
using Info = HMI::ProgramInfo;
using Row = HMI::CProgramInfoTableViewData;

// The cast result is used without a null check, so the list may hold nothing but Row objects. The
// order of the rows is kept, which lets the tests compare whole tables.
QStringList labels(const QList<QObject *> &rows)
{
    QStringList texts;
    for (QObject *row : rows)
        texts << qobject_cast<Row *>(row)->bezeichnung1();
    return texts;
}

QStringList values(const QList<QObject *> &rows)
{
    QStringList texts;
    for (QObject *row : rows)
        texts << qobject_cast<Row *>(row)->bezeichnung2();
    return texts;
}

// The first row with the label wins, so for a label that occurs twice, such as "Eckenrunden
// Vorne", the second text cannot be reached this way. The marker text keeps a missing row apart
// from a row with an empty text, which unknown edge and cutter types produce.
QString valueOf(const QList<QObject *> &rows, const QString &label)
{
    for (QObject *row : rows)
        if (qobject_cast<Row *>(row)->bezeichnung1() == label)
            return qobject_cast<Row *>(row)->bezeichnung2();
    return QStringLiteral("<no row>");
}

// The nine rows of table 2 when no option bit is set. Options insert into this list or append to
// it, and the comparisons are sensitive to order.
const QStringList kBase2 = {"KanteTyp",        "Fraesertyp",   "Leimwalze Vorne",      "Leimwalze Hinten",
                            "Kantenzuführung", "Schlagschere", "Anpresseinheit Vorne", "Anpresseinheit Hinten",
                            "Kappen Hinten"};
// The nine rows of table 3 without options. "Anpresseinheit" must stay first, because the case
// with the pressure unit on the bus cuts it off with mid(1).
const QStringList kBase3 = {"Anpresseinheit",
                            "Bündigfräsen Oben Horizontal",
                            "Bündigfräsen Oben Vertikal",
                            "Bündigfräsen Unten Horizontal",
                            "Bündigfräsen Unten Vertikal",
                            "Radiusfräsen Oben Horizontal",
                            "Radiusfräsen Oben Vertikal",
                            "Radiusfräsen Unten Horizontal",
                            "Radiusfräsen Unten Vertikal"};

// Works on a copy, so the base lists stay unchanged. Adding i to the index keeps the new rows in
// their given order: two rows inserted at 0 end up at 0 and 1, and the former first row moves to
// 2.
QStringList inserted(QStringList list, int index, const QStringList &rows)
{
    for (int i = 0; i < rows.size(); ++i)
        list.insert(index + i, rows.at(i));
    return list;
}

} // namespace

// The program information table over the running backend's current program, the
// load checks of the program pages and their screenshots in the main window.
class TestProgramInfo : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    // Util::m_progCurrent holds a plain pointer to this member while the tests run. Fields that a
    // test changes keep their values for the tests after it, unless it puts them back itself.
    Program::Programm_kDrive m_program;

    // The option words 0 and 98 and the grooving tool in Par01.
    static void useOptions(quint32 word0, quint32 word98 = 0, const QMap<int, qint32> &more = {})
    {
        // Works on a copy, in which the two option words replace entries that the caller passed
        // for ids 0 and 98.
        QMap<int, qint32> values = more;
        values.insert(0, qint32(word0));
        values.insert(98, qint32(word98));
        // A failing QVERIFY leaves only this helper, not the test that called it, which then goes
        // on with the earlier parameters.
        QVERIFY(VorlaFixture::writeParameterModule(1, values));
        Parameters::ParameterAccess::finalize();
    }

    // Returns null when the expression does not yield a QQuickItem, so the caller has to check the
    // result.
    static QQuickItem *homeItem()
    {
        return qobject_cast<QQuickItem *>(VorlaFixture::BackendFixture::evaluate("homeScreen").value<QObject *>());
    }

private slots:
    // The parameter files are written between prepare() and start(), so that the backend already
    // finds them when it comes up.
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 0}}));
        useOptions(0);
        QVERIFY(m_fixture.start());
        QVERIFY(CBackend::getHomeScreenObject());
        // The third axis controller would put two more rows at the top of table 3 and shift the
        // expected lists of optionRows(). It must therefore be absent until
        // thirdAxisControllerRows() brings it in.
        QVERIFY(!Hardware::ElectronicComponentContainer::Get(false)
                     ->getComponent(Hardware::ElectronicComponent::AchsRegler_3)
                     ->isBuiltInMachine());

        m_program.setNummer(12);
        m_program.setBezeichnung1(QStringLiteral("Kante"));
        m_program.setBezeichnung2(QStringLiteral("Eiche"));
        m_program.setArtikelNr(QStringLiteral("A-77"));
        m_program.setHersteller(QStringLiteral("Rehau"));
        // Edge type 2 and cutter type 0 are also the values to which typeTexts() returns after
        // each data row.
        m_program.setKantenTyp(2);
        m_program.setFraeserTyp(0);
        Util::m_progCurrent = &m_program;
    }
    void cleanupTestCase()
    {
        // The program is a member of this test object, so the global pointer is cleared before
        // that object goes away.
        Util::m_progCurrent = nullptr;
        m_fixture.stop();
    }

    // The texts come from the backend's start, not from an Info made here. A missing text gives
    // index -1, and either one missing fails the condition: begin is then below 0, or end is not
    // above begin.
    void constructorTrace()
    {
        const QStringList trace = VorlaFixture::BackendFixture::traceTexts();
        const int begin = trace.indexOf(QStringLiteral("Beginning of ProgramInfo constructor"));
        const int end = trace.indexOf(QStringLiteral("End of ProgramInfo constructor"));
        QVERIFY2(begin >= 0 && end > begin, qPrintable(trace.join('\n')));
    }

    // Number and first name share one row, with two spaces between them. The other three rows show
    // one program field each.
    void identity()
    {
        useOptions(0);
        Info info(nullptr);
        QCOMPARE(labels(info.getProgramInfoData1()),
                 (QStringList {"Bezeichnung", "ProgrammBezeichnung2", "KanteArtikelNr", "KanteHersteller"}));
        QCOMPARE(values(info.getProgramInfoData1()), (QStringList {"Prg.Nr: 12  Kante", "Eiche", "A-77", "Rehau"}));
    }

    // The codes do not follow the sizes. Edge types 0 to 3 read "Rolle 1mm", "Rolle 3mm", "Stab
    // 1mm" and "Stab 10mm", and cutter types 0 to 2 read 2 mm, 3 mm and 1 mm. Codes beyond these,
    // here 7, 3 and -1, give an empty text while the row itself stays.
    void typeTexts_data()
    {
        QTest::addColumn<int>("edgeType");
        QTest::addColumn<int>("cutterType");
        QTest::addColumn<QString>("edgeText");
        QTest::addColumn<QString>("cutterText");
        QTest::newRow("strip 1, radius 2") << 2 << 0 << "Stab 1mm"
                                           << "R 2mm";
        QTest::newRow("roll 1, radius 3") << 0 << 1 << "Rolle 1mm"
                                          << "R 3mm";
        QTest::newRow("roll 3, radius 1") << 1 << 2 << "Rolle 3mm"
                                          << "R 1mm";
        QTest::newRow("strip 10, unknown cutter") << 3 << 3 << "Stab 10mm"
                                                  << "";
        QTest::newRow("unknown edge") << 7 << -1 << ""
                                      << "";
    }
    void typeTexts()
    {
        QFETCH(int, edgeType);
        QFETCH(int, cutterType);
        QFETCH(QString, edgeText);
        QFETCH(QString, cutterText);
        useOptions(0);
        m_program.setKantenTyp(edgeType);
        m_program.setFraeserTyp(cutterType);
        Info info(nullptr);
        // The program is put back before the comparisons, because a failing QCOMPARE returns at
        // once and would leave the changed types to later tests. The rows keep the texts they got
        // at construction, so the expected values still hold.
        m_program.setKantenTyp(2);
        m_program.setFraeserTyp(0);
        QCOMPARE(valueOf(info.getProgramInfoData2(), "KanteTyp"), edgeText);
        QCOMPARE(valueOf(info.getProgramInfoData2(), "Fraesertyp"), cutterText);
    }

    // The rows of the stations the machine has, in their order.
    void optionRows_data()
    {
        // The option words are sums of single bits: 8 is bit 3, 128 is bit 7, 16384 is bit 14 and
        // 524288 is bit 19. A case with several values joined by | switches several options on at
        // once.
        QTest::addColumn<quint32>("word0");
        QTest::addColumn<quint32>("word98");
        QTest::addColumn<QStringList>("table2");
        QTest::addColumn<QStringList>("table3");
        // Both corner rounding labels occur twice in a row, so the option adds four rows to table
        // 2 and not two.
        const QStringList er2 = {"Eckenrunden Vorne", "Eckenrunden Vorne", "Eckenrunden Hinten", "Eckenrunden Hinten"};
        const QStringList nut2 = {"Nuten Durchmesser", "Nuten Zahnbreite", "Nuten Stammkörper"};
        const QStringList rz3 = {"Radienziehklinge Oben Horizontal", "Radienziehklinge Oben Vertikal",
                                 "Radienziehklinge Unten Horizontal", "Radienziehklinge Unten Vertikal"};
        QTest::newRow("none") << 0u << 0u << kBase2 << kBase3;
        QTest::newRow("jointing") << 8u << 0u << inserted(kBase2, 2, {"Fügefräser"})
                                  << inserted(kBase3, 0, {"FuegefraeserSollwert"});
        // The second bit removes only the setpoint row from table 3. The cutter's row in table 2
        // depends on bit 3 alone and stays.
        QTest::newRow("jointing, axis on the bus")
            << (8u | 524288u) << 0u << inserted(kBase2, 2, {"Fügefräser"}) << kBase3;
        QTest::newRow("corner rounding") << 128u << 0u << kBase2 + er2
                                         << kBase3 + QStringList {"Eckenrunden Horizontal"};
        QTest::newRow("corner rounding, two motors")
            << (128u | 16384u) << 0u << kBase2 + er2 << kBase3 + QStringList {"Eckenrunden Oben", "Eckenrunden Unten"};
        // Here the two motors are announced by the value 8 in word 98. The same value in word 0
        // means the jointing unit, so the two words must not be swapped.
        QTest::newRow("corner rounding, two motors V2")
            << 128u << 8u << kBase2 + er2 << kBase3 + QStringList {"Eckenrunden Oben", "Eckenrunden Unten"};
        // The automatic height wins over the two motors: with all three bits set, table 3 gets no
        // corner rounding row, while table 2 keeps its four.
        QTest::newRow("corner rounding, automatic height") << (128u | 16384u | 65536u) << 0u << kBase2 + er2 << kBase3;
        QTest::newRow("surface scraper") << 256u << 0u
                                         << kBase2
                + QStringList {"Flächenziehklinge Oben", "Flächenziehklinge Oben", "Flächenziehklinge Unten",
                               "Flächenziehklinge Unten"}
                                         << kBase3;
        QTest::newRow("grooving") << 32768u << 0u << kBase2 + nut2
                                  << kBase3 + QStringList {"Nuten Horizontal", "Nuten Vertikal"};
        QTest::newRow("radius scraper") << 64u << 0u << kBase2 << kBase3 + rz3;
        QTest::newRow("radius scraper, axes on the bus") << (64u | 1048576u) << 0u << kBase2 << kBase3;
        QTest::newRow("pressure unit on the bus") << 262144u << 0u << kBase2 << QStringList(kBase3.mid(1));
    }
    // Comparing complete lists makes a missing, an additional or a misplaced row fail. The first
    // table keeps its four rows whatever the options are.
    void optionRows()
    {
        QFETCH(quint32, word0);
        QFETCH(quint32, word98);
        QFETCH(QStringList, table2);
        QFETCH(QStringList, table3);
        useOptions(word0, word98);
        Info info(nullptr);
        QCOMPARE(labels(info.getProgramInfoData2()), table2);
        QCOMPARE(labels(info.getProgramInfoData3()), table3);
        QCOMPARE(info.getProgramInfoData1().size(), 4);
    }

    void valueTexts()
    {
        // Only ids 46 and 47 are given for the grooving tool. Id 48 is left out on purpose, and
        // "Nuten Stammkörper" then reads 0.0.
        useOptions(32768u, 0, {{46, 1234}, {47, -5}});
        // Stored numbers are tenths, and the texts are padded on the left to eight characters.
        // Table 2 shows one decimal and table 3 two, so the same 15 reads "     1.5" for the glue
        // roller and "    1.50" for the pressure unit.
        m_program.setLeimbeckenKorrekturVorne(15);
        m_program.setLeimbeckenKorrekturHinten(-25);
        m_program.setAnpresseinheitKorrektur(15);
        m_program.setKombiBuendigObenHorz(-25);
        // 99999 tenths become 9999.90, which takes seven of the eight characters.
        m_program.setNutenVertikalNuttiefe(99999);
        Info info(nullptr);
        const QList<QObject *> table2 = info.getProgramInfoData2();
        const QList<QObject *> table3 = info.getProgramInfoData3();
        QCOMPARE(valueOf(table2, "Leimwalze Vorne"), QStringLiteral("     1.5"));
        QCOMPARE(valueOf(table2, "Leimwalze Hinten"), QStringLiteral("    -2.5"));
        QCOMPARE(valueOf(table2, "Schlagschere"), QStringLiteral("     0.0"));
        QCOMPARE(valueOf(table3, "Anpresseinheit"), QStringLiteral("    1.50"));
        QCOMPARE(valueOf(table3, "Bündigfräsen Oben Horizontal"), QStringLiteral("   -2.50"));
        QCOMPARE(valueOf(table3, "Nuten Vertikal"), QStringLiteral(" 9999.90"));
        // The grooving tool from Par01; a position the file lacks reads 0.
        QCOMPARE(valueOf(table2, "Nuten Durchmesser"), QStringLiteral("   123.4"));
        QCOMPARE(valueOf(table2, "Nuten Zahnbreite"), QStringLiteral("    -0.5"));
        QCOMPARE(valueOf(table2, "Nuten Stammkörper"), QStringLiteral("     0.0"));
    }

    // A rebuild replaces the rows; the old ones go once the page has fetched enough
    // newer ones, and no more than that many lists stay. Without a current program
    // the tables are empty.
    void rebuildAndNoProgram()
    {
        useOptions(0);
        Info info(nullptr);
        // Rows are direct children of the Info object, so this count covers the rows in the
        // current tables as well as replaced ones that are not deleted yet.
        const auto ownedRows = [&info] {
            return info.findChildren<Row *>(QString(), Qt::FindDirectChildrenOnly).size();
        };
        // The QPointer turns null when the row is deleted, which makes the moment of its deletion
        // visible without touching freed memory.
        QPointer<QObject> oldRow = info.getProgramInfoData2().value(0);
        info.setProgramInfoData();
        QCOMPARE(info.getProgramInfoData1().size(), 4);
        QCOMPARE(info.getProgramInfoData2().size(), 9);
        QCOMPARE(info.getProgramInfoData3().size(), 9);
        // Deferred deletions are delivered explicitly here, since processEvents() alone may leave
        // them waiting. A row that survives this was not scheduled for deletion at all.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(!oldRow.isNull());
        // All three tables are fetched after each rebuild, because fetching is what lets older
        // lists go. Twice the kept number is more than enough to push out the first list.
        for (int i = 0; i < 2 * Common::QmlRowList::kDefaultKeptFetched; ++i) {
            info.setProgramInfoData();
            info.getProgramInfoData1();
            info.getProgramInfoData2();
            info.getProgramInfoData3();
            QCoreApplication::processEvents();
        }
        QVERIFY(oldRow.isNull());
        // One rebuild makes 4 + 9 + 9 = 22 rows. If three lists were kept, for example, 66 rows
        // would remain.
        QCOMPARE(ownedRows(), 22 * Common::QmlRowList::kDefaultKeptFetched);
        // With C++ ownership the garbage collector of the QML engine does not delete rows that a
        // page has received.
        QCOMPARE(QQmlEngine::objectOwnership(info.getProgramInfoData1().value(0)), QQmlEngine::CppOwnership);

        // The tables are numbered 1 to 3. Numbers on either side, 4 and 0, must not create a row,
        // not even one that no table shows, which is why the owned rows are counted and not the
        // tables.
        info.AddProgramInfoData(QStringLiteral("x"), QStringLiteral("y"), 4);
        info.AddProgramInfoData(QStringLiteral("x"), QStringLiteral("y"), 0);
        QCOMPARE(ownedRows(), 22 * Common::QmlRowList::kDefaultKeptFetched);

        // The global pointer is null only during the rebuild and is set again before the checks,
        // so a failing check does not leave the other tests without a program.
        Util::m_progCurrent = nullptr;
        info.setProgramInfoData();
        Util::m_progCurrent = &m_program;
        QVERIFY(info.getProgramInfoData1().isEmpty());
        QVERIFY(info.getProgramInfoData2().isEmpty());
        QVERIFY(info.getProgramInfoData3().isEmpty());
        // The empty tables fetched often enough: no row is left.
        for (int i = 0; i < Common::QmlRowList::kDefaultKeptFetched; ++i) {
            Util::m_progCurrent = nullptr;
            info.setProgramInfoData();
            Util::m_progCurrent = &m_program;
            info.getProgramInfoData1();
            info.getProgramInfoData2();
            info.getProgramInfoData3();
        }
        // The deletions are deferred, so the count reaches 0 only once the event loop has run.
        // QTRY_COMPARE keeps it running while it waits.
        QTRY_COMPARE(ownedRows(), 0);
    }

    void rowSignalsOnlyOnChange()
    {
        Row row;
        QSignalSpy first(&row, &Row::bezeichnung1Changed);
        QSignalSpy second(&row, &Row::bezeichnung2Changed);
        row.setBezeichnung1(QStringLiteral("a"));
        row.setBezeichnung1(QStringLiteral("a"));
        // A new row starts with an empty text, so setting an empty one is no change. Only the "b"
        // that follows is signalled.
        row.setBezeichnung2(QString());
        row.setBezeichnung2(QStringLiteral("b"));
        QCOMPARE(first.size(), 1);
        QCOMPARE(second.size(), 1);
        // Reading through the property system checks the names under which QML reaches the texts.
        QCOMPARE(row.property("bezeichnung1").toString(), QStringLiteral("a"));
        QCOMPARE(row.property("bezeichnung2").toString(), QStringLiteral("b"));
    }

    void pagesLoadWithoutWarnings_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("save") << QStringLiteral("qrc:/Forms/Dialogs/Program/AskSaveProgram.qml");
        QTest::newRow("information") << QStringLiteral("qrc:/Forms/Pages/Program/ProgramInfo.qml");
    }
    // Each page alone and in the program's engine.
    void pagesLoadWithoutWarnings()
    {
        QFETCH(QString, url);
        QStringList problems = TestSupport::qmlLoadProblems(QUrl(url));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        problems = TestSupport::qmlLoadProblems(QUrl(url), {}, qmlEngine(VorlaFixture::BackendFixture::mainWindow()));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Both pages opened through the home page's functions.
    void screenshots()
    {
        // The jointing, corner rounding and grooving options together give the tables many rows
        // for the picture, and ids 46 to 48 fill all three tool dimensions.
        useOptions(8u | 128u | 32768u, 0, {{46, 1200}, {47, 40}, {48, 300}});
        auto *window = qobject_cast<QQuickWindow *>(VorlaFixture::BackendFixture::mainWindow());
        QVERIFY(window);
        window->resize(1280, 800);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem *home = homeItem();
        QVERIFY(home);

        // The dialogs are made when they are first shown.
        QVERIFY(!home->findChild<QQuickItem *>(QStringLiteral("programInfoScreen")));
        // Cleared first, so that the comparison below sees nothing but the call made by
        // showProgramInfoScreen().
        VorlaFixture::BackendFixture::clearHomePageCalls();
        VorlaFixture::BackendFixture::evaluate("homeScreen.showProgramInfoScreen()");
        QQuickItem *info = home->findChild<QQuickItem *>(QStringLiteral("programInfoScreen"));
        QVERIFY(info);
        QVERIFY(info->isVisible());
        QCOMPARE(VorlaFixture::BackendFixture::homePageCalls(), QStringList {"showProgramInfoScreen()"});
        // The page takes over the window's new width some time after resize(), so the check waits
        // for it.
        QTRY_COMPARE(int(info->width()), 1280);
        // 9 base rows, 1 for jointing, 4 for corner rounding and 3 for grooving make 17.
        QCOMPARE(info->findChild<QQuickItem *>(QStringLiteral("programInfoTable2"))->property("rowCount").toInt(), 17);
        PANEL_REVIEW_SCREENSHOT(info, QStringLiteral("program_info_1280x800"));
        info->setVisible(false);

        CAskSaveProgramScreen *dialog = CBackend::getHomeScreenObject()->getSaveScreenBackend();
        dialog->setControlPropertyData(QStringLiteral("varIn_Bezeichnung.VWItem.Value"), QStringLiteral("Kante"));
        HMI::VWVariables::setProgramm_Save_Bezeichung1(QStringLiteral("Kante"));
        HMI::VWVariables::setProgramm_Save_Nr(12);
        // Must come before showAskSaveProgram(): it proves that the call creates the dialog and
        // does not merely show an existing one.
        QVERIFY(!home->findChild<QQuickItem *>(QStringLiteral("askSaveProgramScreen")));
        CBackend::showAskSaveProgram();
        QQuickItem *save = home->findChild<QQuickItem *>(QStringLiteral("askSaveProgramScreen"));
        QVERIFY(save);
        QVERIFY(save->isVisible());
        PANEL_REVIEW_SCREENSHOT(save, QStringLiteral("ask_save_program_1280x800"));
        dialog->m_ibExit_Click_1();
        save->setVisible(false);
    }

    // Last: a built-in flag stays set for the run. A machine of type 600611 without
    // the pressure beam on the bus has the third axis controller.
    void thirdAxisControllerRows()
    {
        QVERIFY(VorlaFixture::writeParameterModule(0, {{0, 600611}}));
        useOptions(0);
        Hardware::ElectronicComponentContainer::Get(true);
        QVERIFY(Hardware::ElectronicComponentContainer::Get(false)
                    ->getComponent(Hardware::ElectronicComponent::AchsRegler_3)
                    ->isBuiltInMachine());
        // Tenths again: 190 becomes "   19.00" and -3 becomes "   -0.30". Both rows stand in front
        // of "Anpresseinheit", which useOptions(0) keeps in the table.
        m_program.setWerkstueckhoehe(190);
        m_program.setKantenstaerke(-3);
        Info info(nullptr);
        QCOMPARE(labels(info.getProgramInfoData3()), inserted(kBase3, 0, {"Werkstückhöhe", "Kantenstärke"}));
        QCOMPARE(values(info.getProgramInfoData3()).mid(0, 2), (QStringList {"   19.00", "   -0.30"}));
    }
};

// Q_OBJECT is used in a .cpp file here, so the generated .moc file has to be included after the
// class.
PANEL_TEST_MAIN_IMPL(QApplication, TestProgramInfo)
#include "tst_programinfo.moc"
