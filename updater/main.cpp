#include "hmi_commonsource/CommonCore/Common/deskquit.h"
#include "updater/Backend/cbackend.h"
#include "version.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(PELMAR_VERSION));
    Platform::installDeskQuitSignals(&app);

    QCommandLineParser parser;
    parser.addVersionOption();
    parser.addHelpOption();
    parser.process(app);

    int exitCode = 0;
    {
        CBackend backend(QStringLiteral("Update_Vorla"));
        exitCode = QApplication::exec();
    }
    return exitCode;
}
