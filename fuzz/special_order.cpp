// The updater's special-order locks ("Sonderauftrag.par", "types;module;parameter"
// lines): reading and the lock check for the positions the file names.
#include "fuzz/fuzzsupport.h"
#include "hmi_commonsource/Backend/Misc/sonderauftrag.h"

using Parameters::Sonderauftrag;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Input in(data, size);
    Sonderauftrag::iTypSonderauftrag = quint32(in.byte()) | (quint32(in.byte()) << 8);
    const auto module = qint8(in.byte());
    const auto parameter = qint8(in.byte());
    const QString path = Fuzz::scratchFolder() + QStringLiteral("/Sonderauftrag.par");
    Fuzz::writeFile(path, in.rest());
    Sonderauftrag::setPathFileSonderauftrag(path);
    Sonderauftrag::al_ParSonderauftrag.clear();
    Sonderauftrag::CheckParameterGesperrt(module, parameter);
    // Each line locks what it names when its types match.
    for (const QString &line : qAsConst(Sonderauftrag::al_ParSonderauftrag)) {
        const QStringList f = line.split(QLatin1Char(';'));
        if (f.size() < 3)
            continue;
        if ((f.at(0).toUInt() & Sonderauftrag::iTypSonderauftrag) != 0
            && !Sonderauftrag::CheckParameterGesperrt(qint8(f.at(1).toInt()), qint8(f.at(2).toInt())))
            Fuzz::fail("a matching lock line does not lock its parameter");
    }
    return 0;
}
