/*
 * Keeps log messages written before the debug log is open and passes them on later, and prepares
 * the command line and the start message for the program entry. holdEarlyMessages installs a
 * handler that only appends to one function-local list; writeHeldMessages empties that list and
 * replays it in the order received. The program entry calls the first before anything else and the
 * second once the backend exists.
 */
#include "display/Backend/startup.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/cmessagehandler.h"
#include <QCommandLineOption>
#include <QCommandLineParser>

#include <QDebug>
#include <QList>

#include <utility>

namespace Dorvin {

namespace {

// A QMessageLogContext cannot be copied, so its fields are kept one by one and a new context is
// built from them on replay.
struct HeldMessage
{
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};

QList<HeldMessage> &heldMessages()
{
    static QList<HeldMessage> messages;
    return messages;
}

// The locations are literals of the program, valid for its whole run.
void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    heldMessages().append({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

void holdEarlyMessages()
{
    qInstallMessageHandler(&holdMessage);
}

void writeHeldMessages()
{
    // The list is emptied before the replay, so a second call does not write the same messages
    // again.
    const QList<HeldMessage> messages = std::exchange(heldMessages(), {});
    // Installing nullptr restores Qt's default handler and returns the one that was active until
    // now.
    if (qInstallMessageHandler(nullptr) == &holdMessage) {
        // Nobody took over: the messages go to the console.
        for (const HeldMessage &message : messages)
            qt_message_output(message.type,
                              QMessageLogContext(message.file, message.line, message.function, message.category),
                              message.text);
        return;
    }
    // The check above has removed the active handler, so the log's handler is put back for all
    // later messages.
    qInstallMessageHandler(&Logging::CMessageHandler::customMessageOutput);
    for (const HeldMessage &message : messages)
        Logging::CMessageHandler::customMessageOutput(
            message.type, QMessageLogContext(message.file, message.line, message.function, message.category),
            message.text);
}

void setUpCommandLine(QCommandLineParser &parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addVersionOption();
    parser.addHelpOption();
    parser.addOption(QCommandLineOption(
        {QStringLiteral("pc"), QStringLiteral("postCrash")},
        QStringLiteral("Start application with the knowledge, that the application crashed previously.")));
    parser.addOption(
        QCommandLineOption({QStringLiteral("mc"), QStringLiteral("mainCrash")},
                           QStringLiteral("Start application with the knowledge, that the main application crashed.")));
}

bool crashModeRequested(const QCommandLineParser &parser)
{
    // isSet finds an option under either of its names, so asking for "pc" also covers
    // "--postCrash". The options must have been added by setUpCommandLine first.
    return parser.isSet(QStringLiteral("pc")) || parser.isSet(QStringLiteral("mc"));
}

QString startMessageFromEnvironment()
{
    if (qEnvironmentVariableIsSet("usbStartup")) {
        QString message =
            QStringLiteral("USB with Update Program attached. Remove USB and reboot to start Application");
        qCDebug(lcDisplay) << message;
        return message;
    }
    qCDebug(lcDisplay) << "Update Program started from Device";
    return {};
}

} // namespace Dorvin
