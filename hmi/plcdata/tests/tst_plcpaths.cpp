#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/plcpaths.h"
#include "hmi/plcdata/plctags.h"
#include "tools/plcsim/simulator.h"

#include "testing/support/testsupport.h"

#include <QHash>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

namespace {

const QString kFixture = QStringLiteral(PANEL_SOURCE_DIR "/tools/plcsim/fixtures/machine.sym");

struct Row
{
    QString id;
    QString path;
    bool group;
};

QVector<Row> pathRows()
{
    QVector<Row> rows;
#define PLC_PATH(ID, PATH) rows.append({QStringLiteral(#ID), QString::fromLatin1(HMI::PlcPath::ID), false});
#define PLC_GROUP(ID, PATH) rows.append({QStringLiteral(#ID), QString::fromLatin1(HMI::PlcPath::ID), true});
#include "hmi/plcdata/plcpaths_table.h"
#undef PLC_GROUP
#undef PLC_PATH
    return rows;
}

QHash<QString, QString> tagNames()
{
    QHash<QString, QString> names;
#define VWV_ACCESSOR(T, GETTER, SETTER, NAME, READ, WRITE)
#define VWV_PLC_TAG(ID, NAME) names.insert(QStringLiteral(#ID), QString::fromLatin1(HMI::PlcTag::ID));
#include "hmi/plcdata/vwvariables_table.h"
#undef VWV_PLC_TAG
#undef VWV_ACCESSOR
    return names;
}

// The PLC's symbol of a path below the root, as the link sends it.
QString symbolOf(const QString &path)
{
    return AppService::convertToNewTag(HMI::PlcTag::below(path));
}

} // namespace

class TestPlcPaths : public QObject
{
    Q_OBJECT

private slots:
    // Every path names a variable of the machine's PLC (an array by its name), every
    // structure at least one member: a misspelt step fails here, not on the machine.
    void everyPathIsASymbolOfTheMachine()
    {
        PlcSim::Simulator fixture;
        QCOMPARE(fixture.loadFixture(kFixture), QString());
        const QStringList symbols = fixture.symbolNames();
        QStringList missing;
        for (const Row &row : pathRows()) {
            const QString symbol = symbolOf(row.path);
            const bool found = row.group ? std::any_of(symbols.begin(), symbols.end(),
                                                       [&](const QString &name) { return name.startsWith(symbol); })
                                         : fixture.symbolIndex(symbol) >= 0 || fixture.symbolIndex(symbol + "[0]") >= 0;
            if (!found)
                missing << row.id + " (" + symbol + ")";
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // Where the named-value table has the same variable, both tables give one name.
    void pathsAgreeWithTheNamedValues()
    {
        const QHash<QString, QString> tags = tagNames();
        int shared = 0;
        for (const Row &row : pathRows()) {
            const auto tag = tags.constFind(row.id);
            if (tag == tags.constEnd())
                continue;
            ++shared;
            QCOMPARE(HMI::PlcTag::below(row.path), *tag);
        }
        // The axis set-points and the preselection word are in both tables.
        QVERIFY(shared > 0);
    }

    // Pages read the same paths from a singleton of their own, which they cannot change;
    // the named values' singleton keeps its own names.
    void qmlSingleton()
    {
        HMI::PlcTag::registerQmlSingleton();
        HMI::PlcPath::registerQmlSingleton();
        HMI::PlcPath::registerQmlSingleton();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport PlcTags 1.0\nimport PlcPaths 1.0\n"
                          "QtObject {\n"
                          "  property string axis: PlcTag.Root + '.' + PlcPath.V_AxisHoeh_diVisuPositionSoll\n"
                          "  property string group: PlcPath.V_Maschine_Ag045_NU\n"
                          "  property int count: Object.keys(PlcPath).length\n"
                          "  property bool apart: PlcPath.Root === undefined\n"
                          "    && PlcTag.V_Maschine_Ag045_NU === undefined\n"
                          "  property string afterWrite: { try { PlcPath.V_Maschine = 'x' } catch (e) {}"
                          " return PlcPath.V_Maschine }\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("axis").toString(),
                 HMI::PlcTag::below(QLatin1String(HMI::PlcPath::V_AxisHoeh_diVisuPositionSoll)));
        QCOMPARE(object->property("group").toString(), QStringLiteral("V_Maschine.Ag045_NU."));
        QCOMPARE(object->property("count").toInt(), pathRows().size());
        QVERIFY(object->property("apart").toBool());
        QCOMPARE(object->property("afterWrite").toString(), QStringLiteral("V_Maschine."));
    }
};

PANEL_TEST_MAIN(TestPlcPaths)
#include "tst_plcpaths.moc"
