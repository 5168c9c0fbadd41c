// Installs the debug log handler, logs one warning and one debug line and exits.
#include "hmi_commonsource/Backend/Misc/cmessagehandler.h"

#include <QCoreApplication>
#include <QDebug>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Logging::CMessageHandler handler {QString()};
    qWarning() << "peer warning";
    qDebug() << "peer debug";
    return 0;
}
