/*
 * Tests that the QML module Units 4.6 registers its types and resources, lets QML create only what
 * it should, passes C++ quantities and their limits to QML without giving them away, and loads its
 * controls without problems. Each test function calls registerUnitsPackage() itself and so can run
 * alone; the types are registered once per process, and a later call only repeats the resource and
 * import path steps. The QML is assembled as text and loaded through create() or TestSupport.
 */
#include "hmi_commonsource/CommonCore/Units/rangedunits.h"
#include "hmi_commonsource/CommonCore/Units/unitspackage.h"
#include "hmi_commonsource/CommonCore/Units/unitswrapper.h"

#include "testing/support/qmlloadcheck.h"
#include "testing/support/testsupport.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopedPointer>

using namespace Units;

namespace {

// The same path that registerUnitsPackage() adds to an engine; tests that pass it a null engine
// have to supply the path themselves.
const QString kImportPath = QStringLiteral(":/import");
// Must stay identical to the text of notCreatableReason() in the package, because the uncreatable
// cases search the QML errors for it.
const QString kNotCreatable = QStringLiteral("Class is only creatable from the backend.");

QUrl baseUrl()
{
    return QUrl::fromLocalFile(TestSupport::sandboxPath(QStringLiteral("/tmp/quelto/page.qml")));
}

// Creates the QML text in a fresh engine that imports the module; errors go to *errors.
QObject *create(QQmlEngine &engine, const QByteArray &qml, QString *errors = nullptr)
{
    engine.addImportPath(kImportPath);
    QQmlComponent component(&engine);
    component.setData(qml, baseUrl());
    // A component with errors is not ready, so the result is null. The object outlives the local
    // component and belongs to the caller.
    QObject *object = component.isReady() ? component.create() : nullptr;
    if (errors)
        *errors = component.errorString();
    return object;
}

// Returns a new parentless object that the caller owns, or null for a name not in the list.
QObject *makeQuantity(const QString &type, bool ranged)
{
// One class name yields the string to compare, the plain class and the Ranged class; the cast
// gives both branches the type X*.
#define MAKE(X) \
    if (type == #X) \
    return ranged ? static_cast<X *>(new Ranged##X) : new X
    MAKE(Length);
    MAKE(Angle);
    MAKE(Temperature);
    MAKE(Velocity);
    MAKE(VolumetricFlowRate);
    MAKE(MassFlowRate);
    MAKE(Current);
    MAKE(Voltage);
    MAKE(Time);
    MAKE(Percentage);
    MAKE(Area);
#undef MAKE
    return nullptr;
}

} // namespace

class TestUnitsPackage : public QObject
{
    Q_OBJECT

private slots:
    void registration();
    void creatableOnlyLength_data();
    void creatableOnlyLength();
    void enumsAndLimitObjects();
    void controlsLoadCleanly_data();
    void controlsLoadCleanly();
};

void TestUnitsPackage::registration()
{
    // A null engine registers the types all the same.
    registerUnitsPackage(nullptr);
    const char *names[] = {"Length",       "Angle",   "Temperature", "Velocity", "VolumetricFlowRate",
                           "MassFlowRate", "Current", "Voltage",     "Time",     "Percentage",
                           "Area"};
    for (const char *name : names) {
        // The lookup goes by name, for example "Length*", and gives UnknownType for a name nobody
        // registered.
        const QByteArray pointer = QByteArray(name) + '*';
        QVERIFY2(QMetaType::type(pointer) != QMetaType::UnknownType, pointer.constData());
    }
    // The unqualified name must lead to the same id as the C++ type in namespace Units, or values
    // passed under the two names would count as different types.
    QCOMPARE(QMetaType::type("Time*"), qMetaTypeId<Time *>());
    QCOMPARE(QMetaType::type("VolumetricFlowRate*"), qMetaTypeId<VolumetricFlowRate *>());

    QQmlApplicationEngine engine;
    registerUnitsPackage(&engine);
    // The path is added as ":/import", but the engine lists resource paths in their URL form, with
    // "qrc" in front.
    QVERIFY2(engine.importPathList().contains(QStringLiteral("qrc:/import")),
             qPrintable(engine.importPathList().join(", ")));
    QVERIFY(QFile::exists(":/import/Units/qmldir"));
}

void TestUnitsPackage::creatableOnlyLength_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("creatable");
    // Length is the only quantity registered as creatable; the other rows sample plain and ranged
    // classes that must be refused.
    QTest::newRow("Length") << QByteArray("Length") << true;
    QTest::newRow("Time") << QByteArray("Time") << false;
    QTest::newRow("RangedTime") << QByteArray("RangedTime") << false;
    QTest::newRow("Angle") << QByteArray("Angle") << false;
    QTest::newRow("RangedLength") << QByteArray("RangedLength") << false;
}

void TestUnitsPackage::creatableOnlyLength()
{
    QFETCH(QByteArray, type);
    QFETCH(bool, creatable);
    registerUnitsPackage(nullptr);

    QQmlEngine engine;
    QString errors;
    // Declared after the engine, so the object is destroyed before the engine it was created in.
    QScopedPointer<QObject> object(create(engine, "import Units 4.6\n" + type + " {}\n", &errors));
    QCOMPARE(!object.isNull(), creatable);
    if (creatable) {
        auto *length = qobject_cast<Length *>(object.data());
        QVERIFY(length);
        QCOMPARE(length->getValue(Length::LengthUnit::Millimeter), 0.0);
    } else {
        QVERIFY2(errors.contains(kNotCreatable), qPrintable(errors));
    }
}

void TestUnitsPackage::enumsAndLimitObjects()
{
    registerUnitsPackage(nullptr);
    // Stored in seconds, the base unit of Time: 120 and 600, with a value of 300.
    const Time minimum(2, TimeUnit::Minutes), maximum(10, TimeUnit::Minutes);
    RangedTime ranged(Time(5, TimeUnit::Minutes), &minimum, &maximum);

    QQmlEngine engine;
    // Setting a context property does not transfer ownership. The object is declared before the
    // engine and so outlives it, and it must be set before create() evaluates the bindings.
    engine.rootContext()->setContextProperty("ranged", &ranged);
    QString errors;
    QScopedPointer<QObject> object(create(engine,
                                          "import QtQml 2.15\nimport Units 4.6\nQtObject {\n"
                                          "  property int minutes: Time.Minutes\n"
                                          "  property int inch: Length.Inch\n"
                                          "  property real minimum: ranged.getMinimum().getValue(Time.Seconds)\n"
                                          "  property real value: ranged.getValue(Time.Minutes)\n"
                                          "  property Time maximum: ranged.getMaximum()\n"
                                          "}\n",
                                          &errors));
    QVERIFY2(object, qPrintable(errors));
    // These are enumerator numbers, not quantities: Minutes is 5 and Inch is 1.
    QCOMPARE(object->property("minutes").toInt(), 5);
    QCOMPARE(object->property("inch").toInt(), 1);
    // The minimum of 2 minutes is 2 * 60 = 120 when read in seconds.
    QCOMPARE(object->property("minimum").toDouble(), 120.0);
    QCOMPARE(object->property("value").toDouble(), 5.0);
    // Compares addresses: QML must receive the limit object itself, not a copy.
    QCOMPARE(object->property("maximum").value<Time *>(), ranged.getMaximum());

    // The limit objects stay the backend's when QML has held them.
    object.reset();
    // QML may take ownership of a parentless object returned by an invokable method, and the
    // collector deletes through deleteLater(). No event loop runs at this point, so the deferred
    // deletes are sent by hand; otherwise a wrongly owned limit would still seem alive.
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(ranged.hasMaximum());
    QCOMPARE(ranged.getMaximum()->getValue(TimeUnit::Minutes), 10.0);
}

void TestUnitsPackage::controlsLoadCleanly_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("quantityType");
    QTest::addColumn<int>("variant"); // 0 no quantity, 1 plain, 2 ranged

    QTest::newRow("UnitControl") << "UnitControl" << QString() << 0;
    const QList<QPair<QString, QString>> controls = {
        {"AngleControl", "Angle"},
        {"AreaControl", "Area"},
        {"CurrentControl", "Current"},
        {"LengthControl", "Length"},
        {"MassFlowControl", "MassFlowRate"},
        {"PercentageControl", "Percentage"},
        {"TemperatureControl", "Temperature"},
        {"TimeControl", "Time"},
        {"VelocityControl", "Velocity"},
        {"VoltageControl", "Voltage"},
        {"VolumetricFlowControl", "VolumetricFlowRate"},
    };
    const char *variants[] = {"without quantity", "plain", "ranged"};
    for (const auto &c : controls) {
        // Eleven controls in three variants, plus the UnitControl row, make 34 cases.
        for (int variant = 0; variant < 3; ++variant)
            QTest::addRow("%s %s", qPrintable(c.first), variants[variant]) << c.first << c.second << variant;
    }
}

void TestUnitsPackage::controlsLoadCleanly()
{
    QFETCH(QString, control);
    QFETCH(QString, quantityType);
    QFETCH(int, variant);
    registerUnitsPackage(nullptr);

    QScopedPointer<QObject> quantity(variant ? makeQuantity(quantityType, variant == 2) : nullptr);
    // The cast succeeds only for the ranged Time case, so the other ranged quantities keep the
    // limits they were constructed with.
    if (auto *ranged = qobject_cast<RangedTime *>(quantity.data())) {
        const Time minimum(1, TimeUnit::Seconds), maximum(100, TimeUnit::Seconds);
        ranged->setLimits(&minimum, &maximum);
    }
    TestSupport::QmlLoadOptions options;
    options.importPaths = QStringList {kImportPath};
    if (quantity)
        options.contextProperties.insert("backendQuantity", QVariant::fromValue(quantity.data()));

    // The root item has an id and properties that a control created inside it can reach through
    // its context. The quantity line is left out when there is no object, matching the missing
    // context property, and userString is set only once the control is complete.
    const QByteArray qml = "import QtQuick 2.15\nimport Units 4.6\n"
                           "Item {\n"
                           "  id: homeRoot\n"
                           "  property string languageCode: \"en_GB\"\n"
                           "  property bool mmToInch: false\n"
                           "  property bool tempInC: true\n"
                           "  "
        + control.toLatin1() + " {\n" + (quantity ? "    quantity: backendQuantity\n" : "")
        + "    displayUnit: true\n"
          "    Component.onCompleted: userString = \"12\"\n"
          "  }\n"
          "}\n";
    const QStringList problems = TestSupport::qmlLoadProblemsFromText(qml, baseUrl(), options);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

PANEL_GUI_TEST_MAIN(TestUnitsPackage)
#include "tst_unitspackage.moc"
