// The operating-hours protocol files: read, written and read again, a protocol must be
// stable from the second generation on (malformed lines become empty records and blank
// lines go on the first reading), and a written file must read back to the same lines.
#include "fuzz/fuzzsupport.h"
#include "hmi/BetriebhUtil/betriebsstundenfile.h"
#include "hmi/BetriebhUtil/betriebsstundenline.h"

using BetriebhUtil::BetriebsstundenFile;
using BetriebhUtil::BetriebsstundenLine;

namespace {

QStringList generation(const QString &from, const QString &to)
{
    BetriebsstundenFile file(from);
    QStringList lines;
    for (BetriebsstundenLine *line : file.ListBS())
        lines.append(line->ToString());
    if (!file.Write(to))
        Fuzz::fail("protocol not written");
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool started = [] {
        Fuzz::quietStart();
        return true;
    }();
    Q_UNUSED(started)
    Fuzz::Input in(data, size);
    const QString folder = Fuzz::scratchFolder();
    const QString path = folder + QStringLiteral("/BS_Protokoll_Fuzz.log");
    Fuzz::writeFile(path, in.rest());
    const QString a = folder + QStringLiteral("/a.log"), b = folder + QStringLiteral("/b.log");
    generation(path, a);
    const QStringList second = generation(a, b);
    const QStringList third = generation(b, a);
    if (second != third)
        Fuzz::fail("protocol not stable");
    return 0;
}
