#include "hmi/plcdata/plcdatamap.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

namespace {

const QString kSetup = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Prog.bSetup");
const QString kWord = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu");

// A page's way of reading the map: bindings by key, a write (refused), and the change
// signal.
const QByteArray kReader = R"(
import QtQml 2.15
QtObject {
    property var setup: plcData["Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Prog.bSetup"]
    property var word: plcData["Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.dwVorwahlVonVisu"]
    property var missing: plcData["Ch1.No.Such.Variable"]
    property int setupChanges: 0
    property var seen: []
    onSetupChanged: setupChanges++
    property Connections watcher: Connections {
        target: plcData
        function onValueChanged(key, value) { seen.push(key + "=" + value) }
    }
    function write(key, value) { plcData[key] = value }
}
)";

struct Page
{
    QQmlEngine engine;
    std::unique_ptr<QObject> object;

    explicit Page(QObject *map)
    {
        engine.rootContext()->setContextProperty(QStringLiteral("plcData"), map);
        QQmlComponent component(&engine);
        component.setData(kReader, QUrl(QStringLiteral("qrc:/reader.qml")));
        object.reset(component.create());
        if (!object)
            qWarning() << component.errors();
    }
    QVariant read(const char *name) const { return object->property(name); }
};

} // namespace

class TestPlcDataMap : public QObject
{
    Q_OBJECT

private slots:
    // Defined keys hold nothing until their first value; bindings follow each key on
    // its own and a repeated value is no change.
    void bindingsFollowEachKey()
    {
        PlcDataMap map;
        map.define({kWord, kSetup, kWord});
        QVERIFY(map.isEmpty());
        QVERIFY(!map.contains(kSetup));
        Page page(&map);
        QVERIFY(page.object);
        QVERIFY(!page.read("setup").isValid());
        QVERIFY(!page.read("missing").isValid());

        const int initial = page.read("setupChanges").toInt(); // the binding's first value

        map.insert(kSetup, true);
        QCOMPARE(page.read("setup"), QVariant(true));
        QVERIFY(!page.read("word").isValid());
        QCOMPARE(page.read("setupChanges").toInt(), initial + 1);
        map.insert(kSetup, true);
        QCOMPARE(page.read("setupChanges").toInt(), initial + 1);
        map.insert(kWord, 0x40000);
        QCOMPARE(page.read("word").toInt(), 0x40000);
        QCOMPARE(page.read("setupChanges").toInt(), initial + 1);

        QVERIFY(map.contains(kSetup));
        QCOMPARE(map.count(), 2);
        // In the order of definition, whatever the order of the values.
        QCOMPARE(map.keys(), (QStringList {kWord, kSetup}));
        QCOMPARE(map.value(kWord), QVariant(0x40000));
        QVERIFY(!map.value(QStringLiteral("Ch1.No.Such.Variable")).isValid());
        // Inserts from C++ are not announced through valueChanged: the data service
        // sends it after a report's values are all in.
        QCOMPARE(page.read("seen").toStringList(), QStringList());
        emit map.valueChanged(kWord, 0x40000);
        QCOMPARE(page.read("seen").toStringList(), QStringList {kWord + "=262144"});
    }

    // A report's list position only speeds up the search: a position that names
    // another key, or none, still stores the value under its own key.
    void positionsOnlyHintAtTheEntry()
    {
        PlcDataMap map;
        map.define({kSetup, kWord});
        Page page(&map);
        map.insert(1, kWord, 7); // the right position
        map.insert(1, kSetup, true); // the other key's position
        QCOMPARE(page.read("word").toInt(), 7);
        QCOMPARE(page.read("setup"), QVariant(true));
        map.insert(-1, kWord, 8);
        map.insert(99, kWord, 9);
        QCOMPARE(map.value(kWord).toInt(), 9);
        QCOMPARE(map.value(kSetup), QVariant(true));
        QCOMPARE(map.count(), 2);
    }

    // A page cannot write the map: the value stays the PLC's, nothing is announced,
    // and the refusal is traced once per key however often the page tries.
    void pageWritesAreRefused()
    {
        QDir().mkpath(QFileInfo(HMI::CExceptionLog::m_strPath).absolutePath());
        PlcDataMap map;
        map.define({kSetup, kWord});
        map.insert(kWord, 0);
        map.insert(kSetup, true);
        Page page(&map);
        QSignalSpy changes(&map, &PlcDataMap::valueChanged);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(QMetaObject::invokeMethod(page.object.get(), "write", Q_ARG(QVariant, kWord),
                                              Q_ARG(QVariant, 0x80000)));
            QVERIFY(
                QMetaObject::invokeMethod(page.object.get(), "write", Q_ARG(QVariant, kSetup), Q_ARG(QVariant, false)));
        }
        QCOMPARE(map.value(kWord).toInt(), 0);
        QCOMPARE(page.read("word").toInt(), 0);
        QCOMPARE(map.value(kSetup), QVariant(true));
        QCOMPARE(page.read("setup"), QVariant(true));
        QCOMPARE(changes.count(), 0);
        const QStringList refusals =
            TestSupport::readLines(HMI::CExceptionLog::m_strPath).filter(QStringLiteral("read-only from QML"));
        QCOMPARE(refusals.size(), 2);
        QVERIFY(refusals.at(0).contains(kWord));
        QVERIFY(refusals.at(1).contains(kSetup));
    }

    // Keys that were never defined are added; a page loaded after that reads them.
    void undefinedKeysAreAdded()
    {
        PlcDataMap map;
        map.insert(kSetup, false);
        QVERIFY(map.contains(kSetup));
        QCOMPARE(map.metaObject()->indexOfProperty(kSetup.toUtf8().constData()) >= 0, true);
        map.insert(QString(), 1); // no key
        QCOMPARE(map.count(), 1);
        Page page(&map);
        QCOMPARE(page.read("setup"), QVariant(false));
        map.insert(kSetup, true);
        QCOMPARE(page.read("setup"), QVariant(true));
    }

    // A list of thousands of keys, as a large machine has: the last key binds like
    // the first, and the properties read through the meta-object as well.
    void largeListsBindToTheLastKey()
    {
        QVector<QString> keys;
        for (int i = 0; i < 7999; ++i)
            keys.append(
                QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Station%1.Axis.rValue_%2").arg(i % 37).arg(i));
        keys.append(kSetup);
        PlcDataMap map;
        map.define(keys);
        Page page(&map);
        map.insert(kSetup, true);
        QCOMPARE(page.read("setup"), QVariant(true));
        map.insert(keys.at(4321), 12.5);
        QCOMPARE(map.property(keys.at(4321).toUtf8().constData()), QVariant(12.5));
        const QMetaObject *meta = map.metaObject();
        const int index = meta->indexOfProperty(kSetup.toUtf8().constData());
        QVERIFY(index >= 0);
        QVERIFY(meta->property(index).hasNotifySignal());
        QCOMPARE(meta->property(index).read(&map), QVariant(true));
    }

    // A map made after another one went keeps its own keys in the same engine: the
    // engine keeps what it learnt of a meta-object under its address while it lives.
    void laterMapsKeepTheirOwnKeys()
    {
        QQmlEngine engine;
        for (int round = 0; round < 40; ++round) {
            auto map = std::make_unique<PlcDataMap>();
            const QString key = round % 2 ? kSetup : kWord;
            map->define({key});
            map->insert(key, round);
            engine.rootContext()->setContextProperty(QStringLiteral("plcData"), map.get());
            QQmlComponent component(&engine);
            component.setData(kReader, QUrl(QStringLiteral("qrc:/reader.qml")));
            std::unique_ptr<QObject> page(component.create());
            QVERIFY(page);
            QCOMPARE(page->property(round % 2 ? "setup" : "word"), QVariant(round));
            QVERIFY(!page->property(round % 2 ? "word" : "setup").isValid());
            page.reset();
            engine.rootContext()->setContextProperty(QStringLiteral("plcData"), nullptr);
        }
    }
};

PANEL_GUI_TEST_MAIN(TestPlcDataMap)
#include "tst_plcdatamap.moc"
