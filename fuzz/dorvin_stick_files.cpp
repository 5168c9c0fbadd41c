// What the display tool reads from a stick or the panel's start-up: the hash list of
// a touch-controller package and the start script's version line. The first input
// byte chooses which; the rest is the file.
#include "display/Backend/updatetouchsensor.h"
#include "fuzz/fuzzsupport.h"
#include "hmi_commonsource/Backend/Utilities/startappinfo.h"

#include <QCryptographicHash>

namespace {

// The correct md5sum line of a file of the package folder.
QByteArray hashLine(const QByteArray &content, const QByteArray &name)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex() + "  " + name + "\n";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Input in(data, size);
    const uint8_t which = in.byte();
    const QByteArray text = in.rest();

    if (which & 1) {
        const QString home = Fuzz::scratchFolder() + QStringLiteral("/home/quelto");
        QDir().mkpath(home);
        // The script's panel path lies below PANEL_ROOT, which fuzz/run sets.
        const QString script =
            QString::fromLocal8Bit(qgetenv("PANEL_ROOT")) + QStringLiteral("/home/quelto/start-app.sh");
        QDir().mkpath(QFileInfo(script).absolutePath());
        Fuzz::writeFile(script, text);
        const Utilities::StartAppInfo info;
        // The script is read in text mode, which drops every carriage return.
        if (info.startAppStartsAllApps() != QByteArray(text).replace('\r', "").contains("StartAppVersion="))
            Fuzz::fail("the marker decides whether the script starts every application");
        if (info.startAppStartsAllApps() != (info.getVersion() != nullptr))
            Fuzz::fail("a script that starts every application has a version");
        return 0;
    }

    const QString folder = Fuzz::scratchFolder() + QStringLiteral("/15inch");
    QDir().mkpath(folder);
    const QByteArray firmware = "firmware";
    Fuzz::writeFile(folder + QStringLiteral("/fw.32I"), firmware);
    Fuzz::writeFile(folder + QStringLiteral("/hashes"), text);
    Firmware::CUpdateTouchSensor sensor;
    QFile hashes(folder + QStringLiteral("/hashes"));
    const bool valid = sensor.checkMD5OfAllFilesInDir(QDir(folder), hashes);
    // The list passes only when every line names a file of the folder with its digest.
    if (valid) {
        const QByteArray good = hashLine(firmware, "fw.32I").trimmed();
        QByteArray lines = text;
        if (lines.startsWith("\xEF\xBB\xBF"))
            lines.remove(0, 3); // a byte-order mark is no part of the text
        lines.replace("\r", ""); // read in text mode, which drops every carriage return
        for (const QByteArray &line : lines.split('\n')) {
            if (!line.isEmpty() && line != good && !line.endsWith("  hashes"))
                Fuzz::fail("a wrong hash line passed");
        }
    }
    return 0;
}
