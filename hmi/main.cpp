#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/commandline.h"
#include "hmi_commonsource/CommonCore/Common/deskquit.h"
#include "hmi_commonsource/CommonCore/Common/failedrestorepage.h"
#include "hmi_commonsource/CommonCore/Common/restoreswap.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"
#include "version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDebug>
#include <QFileInfo>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(VORLA_VERSION));

    QCommandLineParser parser;
    parser.addVersionOption();
    parser.addHelpOption();
    parser.process(app);

    Platform::installDeskQuitSignals(&app);

    // A restore cut off by a power cut is finished before anything reads or writes the
    // home folder. One that cannot be finished leaves it half restored: the machine
    // program does not start over it (it would write its defaults into the restored
    // folders); the operator is sent to the recovery tool.
    QString restoreMessage;
    if (!Platform::RestoreSwap::checkAtStart(&restoreMessage)) {
        // Only a trace log that is there grows: no folder is made for it.
        if (QFileInfo::exists(HMI::CExceptionLog::m_strPath))
            HMI::CExceptionLog::writeMemory(restoreMessage);
        QQmlApplicationEngine engine;
        Platform::showFailedRestorePage(engine, restoreMessage);
        return app.exec();
    }

    const QString plcAddress = HMI::plcAddressFromArguments(QCoreApplication::arguments());
    qCDebug(lcShell) << "PLC address:" << plcAddress;

    CBackend backend(plcAddress.toLocal8Bit().constData(), nullptr);
    return app.exec();
}
