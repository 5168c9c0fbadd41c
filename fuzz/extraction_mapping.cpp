// The self-update's extraction mapping as deciphered from a package: lines of
// destination and file name, and the file-name rule that each entry must pass.
#include "fuzz/fuzzsupport.h"
#include "hmi_commonsource/Backend/Misc/installzipextractiontool.h"
#include "hmi_commonsource/CommonCore/Common/filenames.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Input in(data, size);
    const QString path = Fuzz::scratchFolder() + QStringLiteral("/tmpMapping");
    Fuzz::writeFile(path, in.rest());
    bool ok = false;
    Installation::ExtractionMappingReader reader;
    const QList<Installation::ExtractionFile> files = reader.read(path, &ok);
    if (!ok)
        Fuzz::fail("a written mapping could not be read");
    for (const Installation::ExtractionFile &file : files) {
        if (file.destination.contains(QLatin1Char(';')) || file.fileName.contains(QLatin1Char(';')))
            Fuzz::fail("an entry holds a field separator");
        if (Common::isPlainFileName(file.fileName)
            && (file.fileName.contains(QLatin1Char('/')) || file.fileName.startsWith(QLatin1Char('.'))))
            Fuzz::fail("a path passed the file-name rule");
    }
    return 0;
}
