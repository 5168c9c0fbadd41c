#include "updater/Backend/cbackend.h"
#include "hmi_commonsource/CommonCore/Common/deskquit.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("4.1.5.8"));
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
