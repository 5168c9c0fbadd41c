// A deliberate data race between two QThreads. Built only with ThreadSanitizer:
// it must be reported although both racing stacks start in Qt Core, so the test
// is expected to fail. If it passes, the race suppressions hide our own races.
#include <QCoreApplication>
#include <QThread>

namespace {
long g_counter = 0; // unguarded on purpose

class Racer : public QThread
{
protected:
    void run() override
    {
        for (int i = 0; i < 100000; ++i)
            g_counter = g_counter + 1;
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Racer a, b;
    a.start();
    b.start();
    a.wait();
    b.wait();
    return g_counter > 0 ? 0 : 1;
}
