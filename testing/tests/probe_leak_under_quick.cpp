// A deliberate leak in an item's paint-node update, which Qt Quick's renderer calls.
// Built only with AddressSanitizer: LeakSanitizer must report it although the stack
// above the allocating function lies in Qt Quick, so the test is expected to fail.
// If it passes, the leak suppressions hide our own leaks under Qt Quick.
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGSimpleRectNode>
#include <QTimer>

namespace {
char *volatile g_sink = nullptr;
}

class LeakingItem : public QQuickItem
{
public:
    LeakingItem() { setFlag(ItemHasContents, true); }

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override
    {
        for (int i = 0; i < 8; ++i) {
            g_sink = new char[1000 + i];
            g_sink[0] = char(i);
        }
        g_sink = nullptr;
        auto *rect = static_cast<QSGSimpleRectNode *>(node);
        if (!rect)
            rect = new QSGSimpleRectNode(boundingRect(), Qt::red);
        return rect;
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickWindow window;
    window.resize(64, 64);
    LeakingItem item;
    item.setSize(QSizeF(32, 32));
    item.setParentItem(window.contentItem());
    QObject::connect(&window, &QQuickWindow::frameSwapped, &app, &QGuiApplication::quit, Qt::QueuedConnection);
    QTimer::singleShot(10000, &app, [] { QGuiApplication::exit(2); });
    window.show();
    const int rc = app.exec();
    item.setParentItem(nullptr);
    return rc;
}
