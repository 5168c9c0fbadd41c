/*
 * Checks the constants of HMI::PlcTag in three ways: against the accessors of the value table,
 * against written-out PLC names, and through the QML singleton. The table header is expanded twice
 * with different macros, giving one list of accessors and one of constants, which are then
 * compared position by position. The table's order is therefore part of what is tested: constants
 * with an accessor come first, in the accessors' order, and those without one follow.
 */
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/plctags.h"
#include "hmi/plcdata/vwvariables.h"
#include "testing/support/testsupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

namespace {

// The table read twice over: every accessor (getter, value name) and every PLC name
// (identifier, value name), in the table's order.
struct Row
{
    QString first;
    QString name;
};

QVector<Row> accessorRows()
{
    QVector<Row> rows;
#define VWV_ACCESSOR(T, GETTER, SETTER, NAME, READ, WRITE) rows.append({QStringLiteral(#GETTER), QStringLiteral(NAME)});
#include "hmi/plcdata/vwvariables_table.h"
#undef VWV_ACCESSOR
    return rows;
}

QVector<Row> tagRows()
{
    QVector<Row> rows;
// Accessor entries expand to nothing here, which leaves the constants alone in the list.
#define VWV_ACCESSOR(T, GETTER, SETTER, NAME, READ, WRITE)
// The name is taken from the compiled constant, not from NAME, so the comparison covers what the
// program really uses. A missing constant stops the build.
#define VWV_PLC_TAG(ID, NAME) rows.append({QStringLiteral(#ID), QString::fromLatin1(HMI::PlcTag::ID)});
#include "hmi/plcdata/vwvariables_table.h"
#undef VWV_PLC_TAG
#undef VWV_ACCESSOR
    return rows;
}

} // namespace

class TestPlcTags : public QObject
{
    Q_OBJECT

private slots:
    // Each PLC accessor has its constant under the accessor's own steps, with the same
    // value name; the names without an accessor come last.
    void everyPlcAccessorHasItsConstant()
    {
        const QString getterPrefix = QStringLiteral("getCh1_ELxx_PLC_Application_GV_VISU_");
        QVector<Row> plc;
        for (const Row &row : accessorRows())
            if (row.first.startsWith(getterPrefix))
                plc.append(row);
        const QVector<Row> tags = tagRows();
        QVERIFY(!plc.isEmpty());
        // The three extra constants are Root, the ready flag and the log line. A failed comparison
        // leaves the function, so the indexing below stays inside tags.
        QCOMPARE(tags.size(), plc.size() + 3);
        QSet<QString> ids;
        for (int i = 0; i < plc.size(); ++i) {
            // Without the prefix, a getter ending in V_Maschine_Prog_bSetup leaves exactly that
            // text, which must be the constant's identifier.
            QCOMPARE(tags[i].first, plc[i].first.mid(getterPrefix.size()));
            QCOMPARE(tags[i].name, plc[i].name);
            ids.insert(tags[i].first);
        }
        // The set drops duplicates, so an identifier used twice would make it smaller than the
        // list.
        QCOMPARE(ids.size(), plc.size());
        QCOMPARE(tags[plc.size()].first, QStringLiteral("Root"));
    }

    void namesAsThePlcAndTheSimulatorSeeThem_data()
    {
        QTest::addColumn<QString>("constant");
        QTest::addColumn<QString>("name");
        const QString root = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU");
        QTest::newRow("root") << QString::fromLatin1(HMI::PlcTag::Root) << root;
        QTest::newRow("array") << QString::fromLatin1(HMI::PlcTag::arDataVisu) << root + ".arDataVisu";
        QTest::newRow("axis member") << QString::fromLatin1(HMI::PlcTag::V_AxisHoeh_Error_dwCode0)
                                     << root + ".V_AxisHoeh.Error.dwCode0";
        QTest::newRow("command word") << QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu)
                                      << root + ".V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu";
        QTest::newRow("ready flag, no accessor") << QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_bVisuReady)
                                                 << root + ".V_Maschine.Ma000_Ma.Cmd.bVisuReady";
        QTest::newRow("log line, no accessor")
            << QString::fromLatin1(HMI::PlcTag::V_Maschine_Cmd_iAktProtzeile) << root + ".V_Maschine.Cmd.iAktProtzeile";
        QTest::newRow("below the root") << HMI::PlcTag::below(QStringLiteral("V_AxisHoeh.diVisuPositionSoll"))
                                        << root + ".V_AxisHoeh.diVisuPositionSoll";
        // An empty path gives the root with its trailing dot, a prefix to which a member name can
        // be appended directly.
        QTest::newRow("member start") << HMI::PlcTag::below(QString()) << root + ".";
    }
    void namesAsThePlcAndTheSimulatorSeeThem()
    {
        QFETCH(QString, constant);
        QFETCH(QString, name);
        QCOMPARE(constant, name);
        // The PLC symbol the link turns it into.
        QVERIFY(AppService::convertToNewTag(constant).startsWith(QStringLiteral("Application.GV_Visu")));
    }

    // Pages read the same names from the singleton, which they cannot change.
    void qmlSingleton()
    {
        // As the program does before it loads its window; a second call changes nothing.
        HMI::PlcTag::registerQmlSingleton();
        HMI::PlcTag::registerQmlSingleton();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The catch swallows an error the assignment may raise, so afterWrite reports what Root
        // holds after the attempt, whether the write threw or was ignored.
        component.setData(
            "import QtQml 2.15\nimport PlcTags 1.0\n"
            "QtObject {\n"
            "  property string setup: PlcTag.V_Maschine_Prog_bSetup\n"
            "  property string root: PlcTag.Root\n"
            "  property int count: Object.keys(PlcTag).length\n"
            "  property string afterWrite: { try { PlcTag.Root = 'x' } catch (e) {} return PlcTag.Root }\n"
            "}\n",
            QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("setup").toString(), QString::fromLatin1(HMI::PlcTag::V_Maschine_Prog_bSetup));
        QCOMPARE(object->property("root").toString(), QString::fromLatin1(HMI::PlcTag::Root));
        // A constant missing from the singleton, or an extra property on it, changes this count.
        QCOMPARE(object->property("count").toInt(), tagRows().size());
        QCOMPARE(object->property("afterWrite").toString(), QString::fromLatin1(HMI::PlcTag::Root));
    }
};

PANEL_TEST_MAIN(TestPlcTags)
#include "tst_plctags.moc"
