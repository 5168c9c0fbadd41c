/*
 * Turns SIGINT and SIGTERM into an orderly quit: the handler writes a byte to a socket pair, and a
 * notifier in the event loop reads it and calls quit().
 */
#include "hmi_commonsource/CommonCore/Common/deskquit.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

namespace {

int g_signalPipe[2] = {-1, -1};

// A signal handler may call only async-signal-safe functions; write() is one, Qt's quit() is not.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

void installDeskQuitSignals(QCoreApplication *app)
{
    // A descriptor of 0 or more means that an earlier call has already created the pair.
    if (qgetenv("PANEL_QUIT_ON_SIGNAL") != "1" || g_signalPipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [notifier]() {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &byte, 1);
        notifier->setEnabled(false);
        QCoreApplication::quit();
    });
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace Platform
