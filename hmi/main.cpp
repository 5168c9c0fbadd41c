#include "hmi/shell/base/commandline.h"
#include "hmi/shell/cbackend.h"
#include "hmi_commonsource/CommonCore/Common/deskquit.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"
#include "version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDebug>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(VORLA_VERSION));

    QCommandLineParser parser;
    parser.addVersionOption();
    parser.addHelpOption();
    parser.process(app);

    Platform::installDeskQuitSignals(&app);

    const QString plcAddress = HMI::plcAddressFromArguments(QCoreApplication::arguments());
    qCDebug(lcShell) << "PLC address:" << plcAddress;

    CBackend backend(plcAddress.toLocal8Bit().constData(), nullptr);
    return app.exec();
}
