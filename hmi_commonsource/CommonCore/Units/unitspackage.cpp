#include "hmi_commonsource/CommonCore/Units/unitspackage.h"

#include "hmi_commonsource/CommonCore/Units/rangedunits.h"
#include "hmi_commonsource/CommonCore/Units/unitswrapper.h"

#include <QMetaType>
#include <QQmlApplicationEngine>
#include <QString>
#include <QtQml>

// The resource file of a static library is not registered by itself; the macro
// has to be used outside any namespace.
static void initUnitsResources()
{
    Q_INIT_RESOURCE(units);
}

namespace Units {

namespace {

const char *const kUri = "Units";
constexpr int kMajor = 4;
constexpr int kMinor = 6;

QString notCreatableReason()
{
    return QStringLiteral("Class is only creatable from the backend.");
}

// Registers one quantity class (creatable only where asked), its ranged class and
// the pointer type under the unqualified name that the ranged classes' methods use.
template<typename Quantity, typename Ranged> void registerQuantity(const char *name, bool creatable)
{
    if (creatable)
        qmlRegisterType<Quantity>(kUri, kMajor, kMinor, name);
    else
        qmlRegisterUncreatableType<Quantity>(kUri, kMajor, kMinor, name, notCreatableReason());
    const QByteArray rangedName = QByteArray("Ranged") + name;
    qmlRegisterUncreatableType<Ranged>(kUri, kMajor, kMinor, rangedName.constData(), notCreatableReason());
    const QByteArray pointerName = QByteArray(name) + '*';
    qRegisterMetaType<Quantity *>(pointerName.constData());
}

} // namespace

void registerUnitsPackage(QQmlApplicationEngine *engine)
{
    initUnitsResources();
    if (engine)
        engine->addImportPath(QStringLiteral(":/import"));

    // The types are registered once per process, however many engines ask.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerQuantity<Length, RangedLength>("Length", true);
    registerQuantity<Angle, RangedAngle>("Angle", false);
    registerQuantity<Temperature, RangedTemperature>("Temperature", false);
    registerQuantity<Velocity, RangedVelocity>("Velocity", false);
    registerQuantity<VolumetricFlowRate, RangedVolumetricFlowRate>("VolumetricFlowRate", false);
    registerQuantity<MassFlowRate, RangedMassFlowRate>("MassFlowRate", false);
    registerQuantity<Current, RangedCurrent>("Current", false);
    registerQuantity<Voltage, RangedVoltage>("Voltage", false);
    registerQuantity<Time, RangedTime>("Time", false);
    registerQuantity<Percentage, RangedPercentage>("Percentage", false);
    registerQuantity<Area, RangedArea>("Area", false);
}

} // namespace Units
