// The updater's parameter folder parser: every "Par*.par" file of a folder read, with
// the descriptions of the description file mapped onto their records. The input is
// cut into up to four parameter files and one description file.
#include "fuzz/fuzzsupport.h"
#include "hmi_commonsource/Backend/Misc/machineparameterparser.h"

#include <QDir>

using namespace Parameters;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Input in(data, size);
    const QString folder = Fuzz::scratchFolder() + QStringLiteral("/params");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    static const char *const names[] = {"Par01.par", "PAR02.PAR", "Par300.par", "Parx.par"};
    const int files = 1 + in.byte() % 4;
    for (int i = 0; i < files; ++i)
        Fuzz::writeFile(folder + QLatin1Char('/') + QLatin1String(names[i]), in.take(in.u16() % 4096));
    const QString descriptions = Fuzz::scratchFolder() + QStringLiteral("/ParamDescriptions.txt");
    Fuzz::writeFile(descriptions, in.rest());
    MachineParamDescription::m_strCONFIG_PATH = descriptions;

    MachineParameterParser parser;
    parser.ReadAll(folder, true);
    if (parser.getParameterFiles().size() != files)
        Fuzz::fail("a parameter file of the folder was not read");
    for (MachineParameterFile *f : parser.getParameterFiles())
        MachineParameterFile::GetModuleFromFileName(f->getFilePath());
    return 0;
}
