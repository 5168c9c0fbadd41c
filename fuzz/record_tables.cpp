// Table files of one record per line (Common::GenericParser) with the record classes
// that read outside files: program lists, machine parameters and their descriptions.
// What a record writes must read back as the same record.
#include "fuzz/fuzzsupport.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi_commonsource/Backend/Misc/machineparam.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"

using Common::GenericParser;

namespace {

template<typename Record> void roundTrip(const QString &path, const QString &copy)
{
    const QList<Record *> records = GenericParser<Record>::Read(path);
    QStringList lines;
    for (Record *r : records)
        lines.append(r->ToString());
    if (!GenericParser<Record>::Write(copy, records))
        Fuzz::fail("table not written");
    const QList<Record *> again = GenericParser<Record>::Read(copy);
    QStringList linesAgain;
    for (Record *r : again)
        linesAgain.append(r->ToString());
    // Records that write an empty line are left out on reading.
    lines.removeAll(QString());
    if (lines != linesAgain)
        Fuzz::fail("a written table does not read back the same");
    qDeleteAll(records);
    qDeleteAll(again);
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
    const int kind = in.byte() % 3;
    const QString path = Fuzz::scratchFolder() + QStringLiteral("/table.csv");
    const QString copy = Fuzz::scratchFolder() + QStringLiteral("/copy.csv");
    Fuzz::writeFile(path, in.rest());
    switch (kind) {
    case 0:
        roundTrip<Program::Programm_kDrive>(path, copy);
        break;
    case 1:
        roundTrip<Parameters::MachineParam>(path, copy);
        break;
    case 2:
        roundTrip<Parameters::MachineParamDescription>(path, copy);
        break;
    }
    return 0;
}
