// The system's mount table ("/proc/self/mounts", a panel path below the fuzzer's
// root), read by the stick managers of all programs.
#include "fuzz/fuzzsupport.h"
#include "hmi_commonsource/CommonCore/Common/mounttable.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    // Checked first, because the folder made next and each input's table are written below this
    // root.
    if (qEnvironmentVariableIsEmpty("PANEL_ROOT"))
        Fuzz::fail("PANEL_ROOT must be set (fuzz/run sets it)");
    QDir().mkpath(Platform::panelPath(QStringLiteral("/proc/self")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Input in(data, size);
    // A length byte of 70 gives 70 % 32 = 6 bytes of folder name; what follows them becomes the
    // table.
    const QString folder = QString::fromUtf8(in.take(in.byte() % 32));
    Fuzz::writeFile(Platform::panelPath(QStringLiteral("/proc/self/mounts")), in.rest());
    const QList<Platform::MountEntry> entries = Platform::mountTable();
    for (const Platform::MountEntry &e : entries) {
        // The root folder "/" is exempt, since its one character is the slash itself.
        if (e.folder.size() > 1 && e.folder.endsWith(QLatin1Char('/')))
            Fuzz::fail("a mount folder keeps its trailing slash");
        if (!Platform::isMountedOn(e.device, e.folder) || !Platform::isMountPoint(e.folder))
            Fuzz::fail("a listed mount is not found");
    }
    // The folder is arbitrary, so either answer is right; the call only has to return.
    Platform::isMountPoint(folder);
    return 0;
}
