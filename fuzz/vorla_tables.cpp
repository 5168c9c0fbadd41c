// Vorla's table files of one record per line (Common::GenericParser): programs, glue
// programs with their field rules and captions, maintenance tables, the corner-rounding
// unit's diagnosis and help lists and the test-run list. Read, written and read again,
// a table must stay as it was written.
#include "fuzz/fuzzsupport.h"
#include "hmi/programs/data/er2m_diagnose.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/programs/data/testlauf.h"
#include "hmi/programs/data/wartung.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"

using Common::GenericParser;
using namespace Program;

namespace {

template<typename Record> QStringList render(const QList<Record *> &records)
{
    QStringList lines;
    for (Record *r : records)
        lines.append(r->ToString());
    // Records that write an empty line are left out on reading.
    lines.removeAll(QString());
    return lines;
}

// One generation: reads the file, writes what it read to the next file.
template<typename Record> QStringList generation(const QString &from, const QString &to)
{
    const QList<Record *> records = GenericParser<Record>::Read(from);
    const QStringList lines = render(records);
    if (!GenericParser<Record>::Write(to, records))
        Fuzz::fail("table not written");
    qDeleteAll(records);
    return lines;
}

// lossyOnce: the written form is not the read form (a diagnosis item writes a run log
// line); from the second generation on the table must be stable all the same.
template<typename Record> void roundTrip(const QString &path, bool lossyOnce = false)
{
    const QString folder = Fuzz::scratchFolder();
    const QString a = folder + QStringLiteral("/a.csv"), b = folder + QStringLiteral("/b.csv");
    const QStringList first = generation<Record>(path, a);
    const QStringList second = generation<Record>(a, b);
    if (!lossyOnce && first != second)
        Fuzz::fail("a written table does not read back the same");
    if (lossyOnce && second != generation<Record>(b, a))
        Fuzz::fail("a table read back twice is not stable");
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
    const int kind = in.byte() % 11;
    const QString path = Fuzz::scratchFolder() + QStringLiteral("/table.csv");
    Fuzz::writeFile(path, in.rest());
    switch (kind) {
    case 0:
        roundTrip<Programm_kDrive>(path);
        break;
    case 1:
        roundTrip<Kleberliste>(path);
        break;
    case 2:
        roundTrip<KleberlisteDEF>(path);
        break;
    case 3:
        roundTrip<KleberlisteBEZ>(path);
        break;
    case 4:
        roundTrip<WartungSoll>(path);
        break;
    case 5:
        roundTrip<WartungIst>(path);
        break;
    case 6:
        roundTrip<WartungBez>(path);
        break;
    case 7:
        roundTrip<WartungHelp>(path);
        break;
    case 8:
        roundTrip<ER2M_Diagnose>(path, true);
        break;
    case 9:
        roundTrip<ER2M_Help>(path);
        break;
    case 10:
        roundTrip<Testlauf>(path);
        break;
    }
    return 0;
}
