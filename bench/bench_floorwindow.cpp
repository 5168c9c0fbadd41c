// The floor of the start-up benchmark: a minimal Qt Quick program that opens one
// 1280x800 window and quits at its first frame. Prints "FRAME <monotonic ms>" at the
// first frame, "CPU <ms>" (its CPU time so far) and "RSS <peak resident KiB>".

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <atomic>
#include <cstdio>
#include <ctime>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick 2.4\nimport QtQuick.Window 2.2\n"
                    "Window { width: 1280; height: 800; visible: true; color: \"black\" }\n");
    QQuickWindow *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    std::atomic<bool> first {true};
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&first, &app] {
            if (!first.exchange(false))
                return;
            timespec t {};
            clock_gettime(CLOCK_MONOTONIC, &t);
            std::printf("FRAME %.3f\n", double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6);
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
            std::printf("CPU %.1f\n", double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6);
            long kib = 0;
            if (FILE *status = std::fopen("/proc/self/status", "r")) {
                char line[256];
                while (std::fgets(line, sizeof line, status)) {
                    if (std::sscanf(line, "VmHWM: %ld", &kib) == 1)
                        break;
                }
                std::fclose(status);
            }
            std::printf("RSS %ld\n", kib);
            std::fflush(stdout);
            QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    return app.exec();
}
