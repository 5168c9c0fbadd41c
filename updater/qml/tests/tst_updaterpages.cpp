/*
 * Runs the QML tests of the updater's pages against two scripted objects instead of the real
 * backend. The setup object puts them into each engine's root context under the names the pages
 * use. A QML test sets the answers it wants, works the page and then compares the recorded calls.
 * Since the same two objects serve the whole run, a test calls reset() to drop the answers and
 * records of the one before.
 */
#include "testing/support/testsupport.h"
#include "updater/Backend/MachineType/machinetypes.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QtQuickTest>

// Stands for the home screen where the pages call it: answers are scripted, calls
// are recorded as "name(arguments)".
class HomeScreenStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(MachineType::MachineTypes *machineTypes READ machineTypes CONSTANT)

public:
    // Leaves controlData empty; its starting values come from reset(), which the setup calls
    // before the pages can see the object.
    HomeScreenStandIn()
        : m_machineTypes(MachineType::Vorla, true)
    { }

    MachineType::MachineTypes *machineTypes() { return &m_machineTypes; }
    // Public because the setup exposes it as a context property of its own; an insert updates the
    // bindings that read the key.
    QQmlPropertyMap controlData;

    bool loginResult = false;
    bool updateResult = false;

    Q_INVOKABLE void reset()
    {
        m_calls.clear();
        loginResult = false;
        updateResult = false;
        const QStringList keys = controlData.keys();
        // Clearing a key empties its value but keeps the key, so bindings to a key set by an
        // earlier test read undefined rather than an old value.
        for (const QString &key : keys)
            controlData.clear(key);
        controlData.insert("tabCount", 1);
        controlData.insert("m_tab_IO.SelectedIndex", 0);
        controlData.insert("displaySizeCurrentIndex", -1);
        controlData.insert("strStatustext.Text", "");
        controlData.insert("tabPage1.Tab.Text", "Service");
        controlData.insert("tabPage2.Tab.Text", "Assembly");
        controlData.insert("tabPage3.Tab.Text", "Functions");
    }
    Q_INVOKABLE void setLoginResult(bool result) { loginResult = result; }
    Q_INVOKABLE void setUpdateResult(bool result) { updateResult = result; }
    Q_INVOKABLE void setKey(const QString &key, const QVariant &value) { controlData.insert(key, value); }
    Q_INVOKABLE QStringList calls() const { return m_calls; }

    // The arguments are recorded but not judged: the answer is whatever setLoginResult() stored,
    // and false after reset().
    Q_INVOKABLE bool requestLogin(const QString &user, const QString &pass)
    {
        m_calls << QStringLiteral("requestLogin(%1,%2)").arg(user, pass);
        return loginResult;
    }
    // The answer depends on the arguments here: "service" with "right" is accepted, and any other
    // pair is refused.
    Q_INVOKABLE bool checkFunctionCode(const QString &function, const QString &code)
    {
        m_calls << QStringLiteral("checkFunctionCode(%1,%2)").arg(function, code);
        return function == QLatin1String("service") && code == QLatin1String("right");
    }
    Q_INVOKABLE bool performUpdate()
    {
        m_calls << QStringLiteral("performUpdate()");
        return updateResult;
    }
    // Records the index found in controlData at the moment of the call, so a page must write the
    // index first. Straight after reset() the record reads "m_tab_SelectedIndexChanged(0)".
    Q_INVOKABLE void m_tab_SelectedIndexChanged()
    {
        m_calls << QStringLiteral("m_tab_SelectedIndexChanged(%1)")
                       .arg(controlData.value("m_tab_IO.SelectedIndex").toInt());
    }
    // Only records the call; machineInitialize does not follow by itself, so a test that needs it
    // must emit the signal.
    Q_INVOKABLE void initMachine(int machineClass) { m_calls << QStringLiteral("initMachine(%1)").arg(machineClass); }
    Q_INVOKABLE void closeApplikation() { m_calls << QStringLiteral("closeApplikation()"); }
    Q_INVOKABLE void startUpdateSilently() { m_calls << QStringLiteral("startUpdateSilently()"); }
    Q_INVOKABLE QVariantList getInfoList() const { return {}; }
    Q_INVOKABLE QVariantList getFehlerList() const { return {}; }
    Q_INVOKABLE QStringList getDisplaySizeList() const { return {"10", "15", "21"}; }
    Q_INVOKABLE void setDisplaySize(int index) { m_calls << QStringLiteral("setDisplaySize(%1)").arg(index); }

signals:
    void listViewDataChanged();
    void machineInitialize(bool success, bool silentMode);

private:
    MachineType::MachineTypes m_machineTypes;
    QStringList m_calls;
};

// Stands for the radius converter.
class ParConverterStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int radiusProgramm READ radiusProgramm WRITE setRadiusProgramm)

public:
    int radiusProgramm() const { return m_radius; }
    // Records each write, even one that repeats the current value; writing 3 twice gives
    // "radiusProgramm=3" twice.
    void setRadiusProgramm(int value)
    {
        m_radius = value;
        m_calls << QStringLiteral("radiusProgramm=%1").arg(value);
    }
    Q_INVOKABLE bool copyPar()
    {
        m_calls << QStringLiteral("copyPar()");
        return true;
    }
    Q_INVOKABLE void reset()
    {
        m_calls.clear();
        // Assigned directly rather than through the setter, so that the record stays empty after a
        // reset.
        m_radius = -1;
    }
    Q_INVOKABLE QStringList calls() const { return m_calls; }

signals:
    void requestPopUp();

private:
    int m_radius = -1;
    QStringList m_calls;
};

class UpdaterPagesSetup : public QObject
{
    Q_OBJECT

public:
    UpdaterPagesSetup() { TestSupport::initTestProcess(); }

public slots:
    // Qt Quick Test finds this slot by its name and signature, so neither may change. It runs for
    // each test file's engine before the file is loaded, which is why the types and context
    // properties are set here.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        MachineType::MachineTypes::registerTypes();
        m_home.reset();
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("homeScreenBackend"), &m_home);
        context->setContextProperty(QStringLiteral("homeScreenControlData"), &m_home.controlData);
        context->setContextProperty(QStringLiteral("parConverterBackend"), &m_converter);
    }

private:
    // The context does not take ownership of these objects; as members of the setup object they
    // outlast the engines that refer to them.
    HomeScreenStandIn m_home;
    ParConverterStandIn m_converter;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_updaterpages, UpdaterPagesSetup)
#include "tst_updaterpages.moc"
