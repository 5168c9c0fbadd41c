#include "deskquit.h"

#include <QGuiApplication>
#include <QHash>
#include <QQmlApplicationEngine>
#include <QUrl>

namespace {

// Arguments of the form key=value; only "PLC" (the PLC address) is used.
QHash<QString, QString> readArguments(const QStringList &arguments)
{
    QHash<QString, QString> values;
    for (int i = 1; i < arguments.size(); ++i) {
        const int eq = arguments.at(i).indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(arguments.at(i).left(eq), arguments.at(i).mid(eq + 1));
    }
    return values;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Vorla"));
    QGuiApplication::setApplicationVersion(QStringLiteral("4.5.9.1"));
    Platform::installDeskQuitSignals(&app);

    const auto arguments = readArguments(QCoreApplication::arguments());
    const QString plcAddress = arguments.value(QStringLiteral("PLC"), QStringLiteral("127.0.0.1"));
    Q_UNUSED(plcAddress)

    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
