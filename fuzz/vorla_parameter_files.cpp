// Vorla's machine parameter files ("Par<mm>.par", "id;value;state" lines) with the
// cached access over them in a scratch root, and the parameter names files
// ("id;file name;description" lines) mapped onto those files. A parameter file
// written back must read as the same records.
#include "fuzz/fuzzsupport.h"
#include "hmi/programs/data/machineparameters.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"

using namespace Parameters;

namespace {

QStringList lines(const MachineParameterFile &file)
{
    QStringList out;
    for (MachineParam *p : file.params())
        out.append(p->ToString());
    return out;
}

// Checks two things in turn: a file written through MachineParameterFile reads back the same, and
// a value set through ParameterAccess survives a save and a reload.
void parameterFile(Fuzz::Input &in, const QString &folder)
{
    const quint8 position = in.byte();
    const qint32 value = qint32(in.u16() | (quint32(in.u16()) << 16));
    const QString path = folder + QStringLiteral("/Par01.par");
    Fuzz::writeFile(path, in.rest());

    MachineParameterFile file(path);
    const QString copy = folder + QStringLiteral("/Par02.par");
    if (!file.Write(copy))
        Fuzz::fail("parameter file not written");
    MachineParameterFile again(copy);
    // The comparison is between two parsed forms, not with the input bytes, so the first read may
    // drop or normalise what it can't use.
    if (lines(file) != lines(again))
        Fuzz::fail("a written parameter file does not read back the same");
    file.clearMachineParams();
    again.clearMachineParams();

    // The root has to point at the scratch folder before the calls below, which all work on module
    // 1.
    ParameterAccess::setParameterFilesRootPath(folder);
    ParameterAccess::ReLoad(1);
    // The results of these reads are dropped. They run so that any position from 0 to 255 is
    // tried, including those beyond the last record.
    ParameterAccess::Get(1, position);
    ParameterAccess::GetState(1, position);
    ParameterAccess::ParameterCount(1);
    ParameterAccess::Set(1, position, value);
    // The state takes only the low eight bits of the value: 0x1234 is passed as 0x34.
    ParameterAccess::SetState(1, position, quint8(value));
    ParameterAccess::Save(1);
    // Reloading after the save makes the next Get answer from the file and not from the value just
    // set.
    ParameterAccess::ReLoad(1);
    // Positions past the end are not compared: with three records, 0 to 2 must hold the value and
    // 3 is skipped.
    if (position < ParameterAccess::ParameterCount(1) && ParameterAccess::Get(1, position) != value)
        Fuzz::fail("a saved parameter does not read back");
    ParameterAccess::finalize();
}

void namesFile(Fuzz::Input &in, const QString &folder)
{
    const QString names = folder + QStringLiteral("/ParameterNames_1.ini");
    // One byte sets the length asked for the parameter file, at most 255, and what remains becomes
    // the names file.
    const QByteArray par = in.take(in.byte());
    Fuzz::writeFile(folder + QStringLiteral("/Par00.par"), par);
    Fuzz::writeFile(names, in.rest());

    const QList<MachineParamDescription *> descriptions = Common::GenericParser<MachineParamDescription>::Read(names);
    QStringList first;
    for (MachineParamDescription *d : descriptions)
        first.append(d->ToString());
    qDeleteAll(descriptions);

    MachineParameterFile file(folder + QStringLiteral("/Par00.par"));
    MachineParameterParser::ReadAndMapParameterDescriptions(names, {&file});
    file.clearMachineParams();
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
    const QString folder = Fuzz::scratchFolder();
    // An odd first byte picks the names file, an even one the parameter file. The chosen function
    // goes on reading after that byte, since it gets the input by reference.
    if (in.byte() % 2)
        namesFile(in, folder);
    else
        parameterFile(in, folder);
    return 0;
}
