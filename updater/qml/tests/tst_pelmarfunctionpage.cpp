/*
 * Gives the function page's QML cases a real CHomeScreen to work on, fed from a machine folder
 * tree in the sandbox. Once the QML engine exists, the setup object writes that tree, points the
 * configuration at it, then builds the home screen and hands it to QML as context properties. The
 * order matters: paths and parameters are initialised over files already written.
 */
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/MachineType/machinetypes.h"
#include "updater/Backend/chomescreen.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

namespace {

// Makes missing parent folders first, because QFile::open does not; an existing file is replaced.
void putFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace

// The function page against the real home screen: an edge-banding machine with its
// parameter folders, logged in as "kl".
class FunctionPageSetup : public QObject
{
    Q_OBJECT

public:
    // The test main builds this object before the application object, so the sandbox is set up
    // first.
    FunctionPageSetup() { TestSupport::initTestProcess(); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        TestSupport::StubTool::install(QStringLiteral("blkid"));
        const QString home = TestSupport::sandboxPath(QStringLiteral("/home/quelto"));
        const QString config = home + QStringLiteral("/P_Vorla_17/PLC/Config/");
        for (const QString &folder : {config, home + QStringLiteral("/P_Vorla_17/PLC/LogConfig/"),
                                      config + QStringLiteral("ossirak_450311/")}) {
            // The 450311 in Par00.par is the number that ends the ossirak_450311 folder's name.
            putFile(folder + QStringLiteral("Par00.par"), "0;450311;0\n");
            putFile(folder + QStringLiteral("Par01.par"), "0;1;0\n5;4;0\n");
        }
        putFile(home + QStringLiteral("/P_Vorla_17/Configuration.ini"), "MaschinenNr=1\n");
        QDir().mkpath(home + QStringLiteral("/P_Vorla_17/Log"));
        Config::Configuration::m_strDISK_APL = home;
        Config::Configuration::initializeMachinePaths(MachineType::Vorla);
        Parameters::ParameterAccess::initialize();
        // The lambda reads strTESTLAUF_DIR when it is called, not here.
        HMI::CLogMessage::setLogFolder([] { return Config::ConfigurationBase::strTESTLAUF_DIR; });
        MachineType::MachineTypes::registerTypes();

        m_home.reset(new CHomeScreen);
        m_home->requestLogin(QStringLiteral("kl"), QStringLiteral("6172"));
        m_home->controlPropertyData()->insert(QStringLiteral("Maschinentyp"), QStringLiteral("Vorla"));
        QQmlContext *context = engine->rootContext();
        // The context does not own these objects; m_home must stay alive while QML uses them.
        context->setContextProperty(QStringLiteral("homeScreenBackend"), m_home.data());
        context->setContextProperty(QStringLiteral("homeScreenControlData"), m_home->controlPropertyData());
        context->setContextProperty(QStringLiteral("parConverterBackend"), m_home->getParConverter());
    }

    // Releases the home screen while the application object still exists; this object's own
    // destructor runs later.
    void cleanupTestCase() { m_home.reset(); }

private:
    QScopedPointer<CHomeScreen> m_home;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_pelmarfunctionpage, FunctionPageSetup)
#include "tst_pelmarfunctionpage.moc"
