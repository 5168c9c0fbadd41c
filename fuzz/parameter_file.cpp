// The updater's machine parameter files ("Par<mm>.par", "id;value;state" lines) and
// the parameter cache over them: reading, the cache's access by position, and a
// write that reads back as the same records.
#include "fuzz/fuzzsupport.h"
#include "hmi_commonsource/Backend/Misc/machineparam.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"

using namespace Parameters;

namespace {

QStringList lines(const MachineParameterFile &file)
{
    QStringList out;
    for (const auto &p : file.getListParams())
        out.append(p->ToString());
    return out;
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
    const quint8 position = in.byte();
    const QString folder = Fuzz::scratchFolder();
    const QString path = folder + QStringLiteral("/Par01.par");
    Fuzz::writeFile(path, in.rest());

    MachineParameterFile file(path);
    file.Read();
    const QString copy = folder + QStringLiteral("/Par02.par");
    if (!file.Write(copy))
        Fuzz::fail("parameter file not written");
    MachineParameterFile again(copy);
    again.Read();
    if (lines(file) != lines(again))
        Fuzz::fail("a written parameter file does not read back the same");

    ParameterAccess::setParameterFilesRootPath(folder);
    ParameterAccess::ReLoad(1);
    ParameterAccess::Get(1, position);
    ParameterAccess::GetState(1, position);
    ParameterAccess::getValueAsString(1, position);
    ParameterAccess::getString(1, position, true, position % 4);
    return 0;
}
