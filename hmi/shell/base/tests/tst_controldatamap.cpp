/*
 * Checks a ControlDataMap from both of its sides: C++ code that declares, inserts and clears keys,
 * and QML pages that bind to those keys and write to them. Each test builds its own map, publishes
 * it as a context property of a fresh engine and then compares the page's properties with the map
 * after each change. The counter builds() shows how often the map's meta-object was made, and the
 * exception log shows whether a key came too late. That log is shared by the whole run, so the
 * tests depend on their order: the one that expects no warning has to run before the one that
 * provokes it.
 */
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/controldatamap.h"
#include "hmi/shell/base/tests/shellstubs.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// A screen's control data as the pages see it: bindings, writes from QML, the keys,
// the meta-object built once, and a key that arrives after it was built.
class TestControlDataMap : public QObject
{
    Q_OBJECT

    static QStringList trace()
    {
        // Drops the first four fields of each log line and keeps the rest as one text. Since
        // section() has no end index here, semicolons inside the message itself survive.
        QStringList texts;
        for (const QString &line : TestSupport::readLines(HMI::CExceptionLog::m_strPath))
            texts << line.section(QLatin1Char(';'), 4);
        return texts;
    }
    // A page of `source` with the map published as "controlData".
    static std::unique_ptr<QObject> page(QQmlEngine &engine, const QByteArray &source)
    {
        // The component creates its object in the engine's root context, so "controlData" must be
        // set there before this is called. The engine also has to outlive the returned object.
        QQmlComponent component(&engine);
        // The URL only gives the inline source a name for error messages and a base for relative
        // imports; the text itself comes from `source`.
        component.setData("import QtQml 2.15\nQtObject {\n" + source + "\n}", QUrl("qrc:/Page.qml"));
        std::unique_ptr<QObject> object(component.create());
        // A source that does not compile yields null. The QML errors are printed here, because the
        // caller's QVERIFY(p) could only say that the pointer was empty.
        if (!object)
            qWarning() << component.errors();
        return object;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(TestSupport::sandboxPath("/home/quelto/P_Vorla_17/Log/")));
        AppService::createDataMaps();
        installLocaleStub("free", freeOutput(1001, 234, 412));
        HMI::CExceptionLog::initialize();
    }
    void cleanupTestCase() { AppService::releaseDataMaps(); }

    void bindingsFollowTheKeysDeclaredAndInserted()
    {
        // The map is declared before the engine and the page, so it is destroyed last and no
        // binding outlives the object it reads from.
        ControlDataMap map(QStringLiteral("controlData"));
        QStringList declared;
        for (int i = 0; i < 500; ++i)
            declared << QStringLiteral("key%1.Visible").arg(i);
        map.declare(declared);
        // This key is not in the declared list, but nothing has needed the meta-object yet, so it
        // still gets in without a second build.
        map.insert(QStringLiteral("inserted.Text"), QStringLiteral("a"));
        map.insert(QStringLiteral("key7.Visible"), true);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("controlData"), &map);
        auto p = page(engine,
                      "property var seven: controlData[\"key7.Visible\"]\n"
                      "property var eight: controlData[\"key8.Visible\"]\n"
                      "property var text: controlData[\"inserted.Text\"]\n"
                      "property var absent: controlData[\"neverDeclared\"]\n"
                      "property var seen: controlData.keys()");
        QVERIFY(p);
        QCOMPARE(p->property("seven"), QVariant(true));
        QVERIFY(!p->property("eight").isValid()); // declared, no value: undefined
        QCOMPARE(p->property("text"), QVariant(QStringLiteral("a")));
        QVERIFY(!p->property("absent").isValid());
        // keys() lists only keys that hold a value, and in the order in which they became known:
        // key7.Visible was declared and so comes first, although inserted.Text got its value
        // earlier.
        QCOMPARE(p->property("seen").toStringList(), QStringList({"key7.Visible", "inserted.Text"}));

        // The first value of a declared key has to reach a binding that has read undefined so far,
        // so the change signal must exist even for keys without a value.
        map.insert(QStringLiteral("key8.Visible"), false);
        map.insert(QStringLiteral("key7.Visible"), false);
        map.insert(QStringLiteral("inserted.Text"), QStringLiteral("b"));
        QCOMPARE(p->property("eight"), QVariant(false));
        QCOMPARE(p->property("seven"), QVariant(false));
        QCOMPARE(p->property("text"), QVariant(QStringLiteral("b")));
        // 500 declared keys, inserts and a page: one meta-object, and no key was late.
        QCOMPARE(map.builds(), 1);
        QVERIFY(!trace().join('\n').contains(QStringLiteral("was not declared")));

        // contains() asks for a value, not for a declaration: key8 has been given one by now,
        // while key9 was declared in the same list and never set.
        QVERIFY(map.contains(QStringLiteral("key8.Visible")));
        QVERIFY(!map.contains(QStringLiteral("key9.Visible")));
        map.clear(QStringLiteral("key8.Visible"));
        QVERIFY(!p->property("eight").isValid());
        QVERIFY(map.keys().contains(QStringLiteral("key8.Visible"))); // as a property map: the key stays
        // The three are key7.Visible, inserted.Text and the cleared key8.Visible; the 498 declared
        // keys that never had a value are not counted.
        QCOMPARE(map.count(), 3);
    }

    void qmlWritesAreStoredAndSignalledOnce()
    {
        ControlDataMap map(QStringLiteral("controlData"));
        map.declare({QStringLiteral("lockScreen.visible"), QStringLiteral("strUserData")});
        map.insert(QStringLiteral("strUserData"), QStringLiteral("op"));
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("controlData"), &map);
        auto p = page(engine,
                      "property var shown: controlData[\"lockScreen.visible\"]\n"
                      "function write(key, value) { controlData[key] = value }\n"
                      "function writeUser(name) { controlData.strUserData = name }");
        QVERIFY(p);
        // Created after the first insert and the page, so that it counts from zero for the writes
        // below.
        QSignalSpy changed(&map, &ControlDataMapSignals::valueChanged);

        // One write from QML and the state expected after it. The spy is never emptied, so
        // `changes` is a running total: 1, 1, 2, 3, 3 over the five rows.
        struct Write
        {
            const char *function;
            const char *key;
            QVariant value;
            int changes; // valueChanged after the write
        };
        const Write writes[] = {
            {"write", "lockScreen.visible", true, 1}, // a declared key gets its first value
            {"write", "lockScreen.visible", true, 1}, // the same value: nothing
            {"write", "lockScreen.visible", false, 2},
            {"writeUser", "strUserData", QStringLiteral("tech"), 3},
            {"writeUser", "strUserData", QStringLiteral("tech"), 3},
        };
        for (const Write &w : writes) {
            // The two functions cover both ways of writing in QML, by subscript with a key made at
            // run time and by plain property name. writeUser() takes the value alone, so the
            // argument lists differ.
            if (qstrcmp(w.function, "write") == 0)
                QVERIFY(QMetaObject::invokeMethod(p.get(), w.function, Q_ARG(QVariant, QString::fromLatin1(w.key)),
                                                  Q_ARG(QVariant, w.value)));
            else
                QVERIFY(QMetaObject::invokeMethod(p.get(), w.function, Q_ARG(QVariant, w.value)));
            QCOMPARE(map.value(QString::fromLatin1(w.key)), w.value);
            QCOMPARE(changed.count(), w.changes);
            // On a row that repeats a value no new signal arrives, and last() is still the one
            // from the row before. It passes because that row had the same key and value.
            QCOMPARE(changed.last().at(0).toString(), QString::fromLatin1(w.key));
            QCOMPARE(changed.last().at(1), w.value);
        }
        QCOMPARE(p->property("shown"), QVariant(false));
        // The backend's own inserts are no QML writes.
        map.insert(QStringLiteral("lockScreen.visible"), true);
        // valueChanged stays at 3 while the binding below does follow, so the change signal of a
        // key and valueChanged are separate paths.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(p->property("shown"), QVariant(true));
    }

    void aLateKeyCostsOneBuildAndAWarning()
    {
        ControlDataMap map(QStringLiteral("lateMap"));
        map.declare({QStringLiteral("early.Visible")});
        map.insert(QStringLiteral("early.Visible"), false);
        // The meta-object is built (here by a connection to a key's change signal).
        QSignalSpy earlyChanged(&map, SIGNAL(c0()));
        // A spy made from a signal's name is valid only if the name is found in the meta-object at
        // run time, which proves that the key's signal is there.
        QVERIFY(earlyChanged.isValid());
        QCOMPARE(map.builds(), 1);

        map.insert(QStringLiteral("late.Text"), QStringLiteral("one"));
        map.insert(QStringLiteral("late.Text"), QStringLiteral("two")); // known now: no second build
        QCOMPARE(map.builds(), 2);
        // The list must match exactly, so the second insert of late.Text may not log the warning
        // again.
        QCOMPARE(trace().filter(QStringLiteral("was not declared")),
                 QStringList {QStringLiteral("Warning: lateMap: the key late.Text was not declared; the map is "
                                             "built again for it")});
        // The keys known before keep their indices: the connection still follows.
        map.insert(QStringLiteral("early.Visible"), true);
        // The value goes from false to true after the rebuild. Had the key's signal moved to
        // another index, the spy connected before would have missed it.
        QCOMPARE(earlyChanged.count(), 1);

        // The page loaded after the late key binds to it and follows it.
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("controlData"), &map);
        auto p = page(engine,
                      "property var late: controlData[\"late.Text\"]\n"
                      "property var early: controlData[\"early.Visible\"]");
        QVERIFY(p);
        QCOMPARE(p->property("late"), QVariant(QStringLiteral("two")));
        QCOMPARE(p->property("early"), QVariant(true));
        map.insert(QStringLiteral("late.Text"), QStringLiteral("three"));
        QCOMPARE(p->property("late"), QVariant(QStringLiteral("three")));
        map.insert(QStringLiteral("early.Visible"), false);
        QCOMPARE(p->property("early"), QVariant(false));
        QCOMPARE(earlyChanged.count(), 2);
        // Neither the page nor the later inserts add a build: one came from the first connection
        // and one from the late key.
        QCOMPARE(map.builds(), 2);
    }
};

// No GUI application is needed, since the pages are plain QtObject elements without any visual
// item.
QTEST_GUILESS_MAIN(TestControlDataMap)
#include "tst_controldatamap.moc"
