// The dependency file of a machine package ("software_dependencies.csv") and the
// questions asked of it: image and machine-type checks with versions from the input.
#include "fuzz/fuzzsupport.h"
#include "updater/Backend/Misc/dependencyfilereader.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Input in(data, size);
    // The number is cast without a check, so values that match no known machine type reach the
    // reader too.
    const auto type = MachineType::MachineTypeNumber(in.u16());
    // A length byte comes before each text: 35 gives 35 % 16 = 3 bytes. Exhausted input gives
    // empty texts, which the last check needs.
    const QString image = QString::fromUtf8(in.take(in.byte() % 16));
    const QString software = QString::fromUtf8(in.take(in.byte() % 16));
    const QString path = Fuzz::scratchFolder() + QStringLiteral("/software_dependencies.csv");
    Fuzz::writeFile(path, in.rest());

    Version::DependencyFileReader reader;
    // The check after this expects the read to have removed the file, so each run writes it anew.
    if (!reader.read(path, true))
        Fuzz::fail("dependency file not read");
    if (QFile::exists(path))
        Fuzz::fail("dependency file not removed");
    QString required, last;
    // The call must come first, as it fills the version tested last; an empty software version may
    // be refused without naming one.
    if (!reader.hasVaildImage(image, software, &required) && !software.isEmpty() && !required.startsWith('V'))
        Fuzz::fail("a refused image names no required version");
    reader.hasVaildMachineType(type, software, &last);
    if (software.isEmpty() && (reader.hasVaildImage(image, software) || reader.hasVaildMachineType(type, software)))
        Fuzz::fail("an empty software version passed");
    return 0;
}
