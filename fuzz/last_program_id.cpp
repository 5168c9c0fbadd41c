// The remembered program of each program list, the configuration value
// "LastProgramID" ("%1:%2:%3:%4:%5"). Whatever the text, parsing gives an object
// whose text form parses back to the same text form.
#include "fuzz/fuzzsupport.h"
#include "hmi/home/selectedprogramindices.h"

#include <QScopedPointer>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    SelectedProgramIndices prototype;
    QScopedPointer<SelectedProgramIndices> first(prototype.Parse(text));
    const QString form = first->ToString();
    QScopedPointer<SelectedProgramIndices> second(prototype.Parse(form));
    if (second->ToString() != form)
        Fuzz::fail("the text form does not parse back to itself");
    for (int type = -1; type < 5; ++type)
        second->GetIndex(Program::ProgrammTyp(type));
    return 0;
}
