// The file browser's checks of paths from its page: a path accepted for reading,
// writing into or changing must, wherever its links lead, lie inside the home
// folder or the stick, and never inside the updater's own folder when written or
// changed. The sandbox holds links out of both roots, back and forth between them,
// into the updater's folder, up the tree, dangling and looping.
#include "fuzz/fuzzsupport.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "updater/Backend/cfilebrowserscreen.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <climits>
#include <unistd.h>

class FileBrowserPathProbe
{
public:
    enum Use { Read, Target, Change };
    static bool allowed(CFileBrowserScreen &s, const QString &path, int use)
    {
        return s.isAllowed(path,
                           use == Read         ? CFileBrowserScreen::Use::Read
                               : use == Target ? CFileBrowserScreen::Use::Target
                                               : CFileBrowserScreen::Use::Change);
    }
    static void setStick(CFileBrowserScreen &s, const QString &mount) { s.m_strUsbMountPath = mount; }
};

namespace {

QString g_root, g_home, g_stick, g_updater;

// Where the system would take a path: every link to an existing entry followed;
// `followLast` false leaves the last name as it stands. A dangling link counts where
// it stands: nothing the browser does passes through one (a folder is made with
// mkdir, a file through a temporary file and a rename, and both refuse the link's
// name or fail below it).
QString resolve(const QString &path, bool followLast)
{
    QStringList todo = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at = QStringLiteral("/");
    int hops = 0;
    while (!todo.isEmpty()) {
        const QString name = todo.takeFirst();
        if (name == QLatin1String("."))
            continue;
        if (name == QLatin1String("..")) {
            at = at == QLatin1String("/") ? at : at.left(qMax(1, at.lastIndexOf(QLatin1Char('/'))));
            continue;
        }
        const QString next = at == QLatin1String("/") ? at + name : at + QLatin1Char('/') + name;
        char target[PATH_MAX];
        const QByteArray native = next.toLocal8Bit();
        const ssize_t n =
            (todo.isEmpty() && !followLast) ? -1 : ::readlink(native.constData(), target, sizeof target - 1);
        if (n < 0 || !QFileInfo::exists(next)) {
            at = next;
            continue;
        }
        if (++hops > 40)
            return QString(); // a loop: nothing is reached
        const QString t = QString::fromLocal8Bit(target, int(n));
        todo = t.split(QLatin1Char('/'), Qt::SkipEmptyParts) + todo;
        if (t.startsWith(QLatin1Char('/')))
            at = QStringLiteral("/");
    }
    return at;
}

bool inside(const QString &p, const QString &root)
{
    return p == root || p.startsWith(root + QLatin1Char('/'));
}

void makeLink(const QString &target, const QString &link)
{
    if (::symlink(target.toLocal8Bit().constData(), link.toLocal8Bit().constData()) != 0)
        Fuzz::fail("cannot make a link");
}

const char *const kTokens[] = {
    "docs",        "a.txt",     "Update",    "x",          "link_out", "link_etc", "link_up", "link_dangling",
    "link_update", "link_loop", "link_home", "link_stick", "outside",  "o.txt",    "home",    "quelto",
    "tmp",         "USB",       "stick",     "..",         ".",        "",         "newdir",  "link_rel"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The panel paths are read once, before main: the sandbox must be PANEL_ROOT.
    if (qEnvironmentVariableIsEmpty("PANEL_ROOT"))
        Fuzz::fail("PANEL_ROOT must name a scratch folder (fuzz/run sets it)");
    Fuzz::quietStart();
    new QGuiApplication(*argc, *argv);
    g_root = QDir(Platform::panelRoot()).canonicalPath();
    g_home = g_root + QStringLiteral("/home/quelto");
    g_updater = g_home + QStringLiteral("/Update");
    g_stick = g_root + QStringLiteral("/tmp/quelto/USB/stick");
    const QString outside = g_root + QStringLiteral("/outside");
    for (const QString &d : {g_home + QStringLiteral("/docs"), g_updater, g_stick + QStringLiteral("/sub"), outside})
        QDir().mkpath(d);
    Fuzz::writeFile(g_home + QStringLiteral("/docs/a.txt"), "a");
    Fuzz::writeFile(g_updater + QStringLiteral("/x"), "x");
    Fuzz::writeFile(outside + QStringLiteral("/o.txt"), "o");
    makeLink(outside, g_home + QStringLiteral("/link_out"));
    makeLink(QStringLiteral("/etc"), g_home + QStringLiteral("/link_etc"));
    makeLink(QStringLiteral(".."), g_home + QStringLiteral("/link_up"));
    makeLink(outside + QStringLiteral("/newdir"), g_home + QStringLiteral("/link_dangling"));
    makeLink(g_updater, g_home + QStringLiteral("/docs/link_update"));
    makeLink(QStringLiteral("link_loop"), g_home + QStringLiteral("/link_loop"));
    makeLink(g_stick, g_home + QStringLiteral("/link_stick"));
    makeLink(QStringLiteral("../../../../outside"), g_stick + QStringLiteral("/sub/link_rel"));
    makeLink(g_home, g_stick + QStringLiteral("/link_home"));
    makeLink(QStringLiteral("../../outside/o.txt"), g_home + QStringLiteral("/docs/link_o"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static CFileBrowserScreen *screen = [] {
        auto *s = new CFileBrowserScreen;
        FileBrowserPathProbe::setStick(*s, g_stick);
        return s;
    }();
    Fuzz::Input in(data, size);
    const int use = in.byte() % 3;
    const int start = in.byte() % 4;
    QString path = start == 0 ? g_home : start == 1 ? g_stick : start == 2 ? g_root : QString();
    // Names from the sandbox and raw bytes, mixed.
    while (!in.empty()) {
        const uint8_t b = in.byte();
        if (b < 0x80) {
            path += QLatin1Char('/') + QLatin1String(kTokens[b % (sizeof kTokens / sizeof *kTokens)]);
        } else {
            const QByteArray raw = in.take(b & 0x1f);
            path += QString::fromUtf8(raw);
        }
    }
    if (!FileBrowserPathProbe::allowed(*screen, path, use))
        return 0;

    QString located;
    if (use == FileBrowserPathProbe::Change) {
        const int slash = QDir::cleanPath(path).lastIndexOf(QLatin1Char('/'));
        const QString parent = resolve(QDir::cleanPath(path).left(qMax(1, slash)), true);
        if (parent.isEmpty())
            return 0; // a link loop on the way: the system refuses to open it
        located = QDir::cleanPath(parent + QLatin1Char('/') + QDir::cleanPath(path).mid(slash + 1));
    } else {
        located = resolve(path, true);
    }
    if (located.isEmpty())
        return 0; // a link loop: the system refuses to open it
    if (!inside(located, g_home) && !inside(located, g_stick)) {
        std::fprintf(stderr, "accepted %s, leads to %s\n", qPrintable(path), qPrintable(located));
        Fuzz::fail("a path outside both roots was accepted");
    }
    if (use != FileBrowserPathProbe::Read && inside(located, g_updater)) {
        std::fprintf(stderr, "accepted %s, leads to %s\n", qPrintable(path), qPrintable(located));
        Fuzz::fail("a path in the updater's folder was accepted for a change");
    }
    if (use == FileBrowserPathProbe::Change && (located == g_home || located == g_stick))
        Fuzz::fail("a root was accepted for a change");
    return 0;
}
