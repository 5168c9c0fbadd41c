#include "display/Backend/cbackend.h"
#include "display/Backend/startup.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/crashhandler.h"
#include "hmi_commonsource/CommonCore/Common/deskquit.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/restoreswap.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDebug>
#include <QThread>
#include <QUrl>
#include <QtQml>

#include <memory>

int main(int argc, char *argv[])
{
    Dorvin::holdEarlyMessages();
    // The tool's own paths, before the debug and exception logs use them.
    Config::Configuration::setStartValues();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dorvin"));
    QApplication::setApplicationVersion(QString::fromLatin1(Dorvin::kVersion));
    Platform::installDeskQuitSignals(&app);

    QCommandLineParser parser;
    Dorvin::setUpCommandLine(parser);
    parser.process(app);

    // A restore cut off by a power cut is finished before anything reads or writes the
    // home folder. One that cannot be finished leaves it half restored: the tool starts
    // without touching it and offers its recover-backup page, with the message.
    QString restoreMessage;
    const bool homeWhole = Platform::RestoreSwap::checkAtStart(&restoreMessage);
    CBackendBase::setHomeHalfRestored(!homeWhole);

    std::unique_ptr<HMI::CrashHandler> crashHandler;
    if (homeWhole && Dorvin::crashModeRequested(parser)) {
        crashHandler = std::make_unique<HMI::CrashHandler>(nullptr);
        crashHandler->movefilesToLog(Platform::panelPath(QStringLiteral("/tmp/")), 500);
    }

    const QString startMessage = homeWhole ? Dorvin::startMessageFromEnvironment() : restoreMessage;

    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/javascript/JsUtil.qml")), "JsUtil", 1, 0, "JsUtil");

    qCDebug(lcDisplay) << "Starting application on thread #" << QThread::currentThreadId();

    // The backend goes before the crash handler it was handed.
    const auto backend = std::make_unique<CBackend>(startMessage, crashHandler.get(), nullptr);
    Dorvin::writeHeldMessages();

    const int exitCode = QApplication::exec();
    return exitCode;
}
