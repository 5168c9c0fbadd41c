#include "hmi_commonsource/CommonCore/Units/rangedunits.h"
#include "hmi_commonsource/CommonCore/Units/unitspackage.h"
#include "hmi_commonsource/CommonCore/Units/unitswrapper.h"

#include "testing/support/testsupport.h"

#include <QMutex>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

namespace {

QMutex g_errorsMutex;
QStringList g_errors;
QtMessageHandler g_previousHandler = nullptr;

// Keeps the critical messages (console.error in QML) for the test to read.
void recordErrors(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtCriticalMsg) {
        QMutexLocker lock(&g_errorsMutex);
        g_errors.append(text);
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

} // namespace

// The backend side of the control tests: the quantities the controls show.
class UnitsTestBackend : public QObject
{
    Q_OBJECT

public:
    Units::Time time;
    Units::RangedTime rangedTime;
    Units::Length length;
    Units::Temperature temperature;

    // Back to the start values: 0 everywhere, the ranged time 5 s within 1 s ... 100 s.
    Q_INVOKABLE void reset()
    {
        // Qt Test installs its own handler when it starts a run; ours goes in front.
        const QtMessageHandler previous = qInstallMessageHandler(recordErrors);
        if (previous != recordErrors)
            g_previousHandler = previous;
        time.setValue(0, Units::TimeUnit::Seconds);
        length.setValue(0, Units::Length::LengthUnit::Millimeter);
        temperature.setValue(0, Units::Temperature::TemperatureUnit::Celsius);
        rangedTime.setLimits(nullptr, nullptr);
        rangedTime.setValue(5, Units::TimeUnit::Seconds);
        setRangedLimits(1, 100);
        takeErrors();
    }

    // Sets the ranged time's limits in seconds, the maximum first.
    Q_INVOKABLE bool setRangedLimits(double minimumSeconds, double maximumSeconds)
    {
        const Units::Time minimum(minimumSeconds, Units::TimeUnit::Seconds);
        const Units::Time maximum(maximumSeconds, Units::TimeUnit::Seconds);
        return rangedTime.setLimits(&minimum, &maximum);
    }

    Q_INVOKABLE void clearRangedLimits() { rangedTime.setLimits(nullptr, nullptr); }

    // The critical messages logged since the last call.
    Q_INVOKABLE QStringList takeErrors()
    {
        QMutexLocker lock(&g_errorsMutex);
        const QStringList errors = g_errors;
        g_errors.clear();
        return errors;
    }
};

class UnitControlsSetup : public QObject
{
    Q_OBJECT

public:
    UnitControlsSetup() { TestSupport::initTestProcess(); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The test engine is no application engine: the import path is added here.
        Units::registerUnitsPackage(nullptr);
        engine->addImportPath(QStringLiteral(":/import"));
        m_backend.reset();
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("backend"), &m_backend);
        context->setContextProperty(QStringLiteral("backendTime"), &m_backend.time);
        context->setContextProperty(QStringLiteral("backendRangedTime"), &m_backend.rangedTime);
        context->setContextProperty(QStringLiteral("backendLength"), &m_backend.length);
        context->setContextProperty(QStringLiteral("backendTemperature"), &m_backend.temperature);
    }

private:
    UnitsTestBackend m_backend;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_unitcontrols, UnitControlsSetup)

#include "tst_unitcontrols.moc"
