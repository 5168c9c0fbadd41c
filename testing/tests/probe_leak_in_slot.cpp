// A deliberate leak in a slot run from the event loop. Built only with
// AddressSanitizer: LeakSanitizer must report it although the allocating stack
// runs through Qt Core, so the test is expected to fail. If it passes, the leak
// suppressions hide our own leaks.
#include <QCoreApplication>
#include <QObject>
#include <QTimer>

namespace {
char *volatile g_sink = nullptr;
}

class Leaker : public QObject
{
    Q_OBJECT
public slots:
    void leak()
    {
        for (int i = 0; i < 8; ++i) {
            g_sink = new char[1000 + i];
            g_sink[0] = char(i);
        }
        g_sink = nullptr;
        QCoreApplication::quit();
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Leaker leaker;
    QTimer::singleShot(0, &leaker, &Leaker::leak);
    return app.exec();
}

#include "probe_leak_in_slot.moc"
