#include "hmi_commonsource/Backend/Misc/cexceptionlog.h"
#include "hmi_commonsource/CommonCore/Common/deskquit.h"
#include "hmi_commonsource/CommonCore/Common/failedrestorepage.h"
#include "hmi_commonsource/CommonCore/Common/restoreswap.h"
#include "updater/Backend/cbackend.h"
#include "version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(PELMAR_VERSION));
    Platform::installDeskQuitSignals(&app);

    QCommandLineParser parser;
    parser.addVersionOption();
    parser.addHelpOption();
    parser.process(app);

    // A restore cut off by a power cut is finished before anything reads or writes the
    // home folder. One that cannot be finished leaves it half restored: the updater
    // does not start over it; the operator is sent to the recovery tool.
    QString restoreMessage;
    if (!Platform::RestoreSwap::checkAtStart(&restoreMessage)) {
        // Only a trace log that is there grows: no folder is made for it.
        if (QFileInfo::exists(HMI::CExceptionLog::path()))
            HMI::CExceptionLog::writeMemory(restoreMessage);
        QQmlApplicationEngine engine;
        Platform::showFailedRestorePage(engine, restoreMessage);
        return QApplication::exec();
    }

    int exitCode = 0;
    {
        CBackend backend(QStringLiteral("Update_Vorla"));
        exitCode = QApplication::exec();
    }
    return exitCode;
}
