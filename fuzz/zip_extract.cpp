// Zip archives from outside (packages, sticks): listing, testing and extracting the
// input as an archive into a scratch folder. Nothing may be written outside the
// target folder: the folders around it must hold what they held before.
#include "fuzz/fuzzsupport.h"
#include "updater/ZipLib/ZipLibLibary/ziplibrary.h"

#include <QDirIterator>

namespace {

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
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
    const uint8_t mode = in.byte();
    // scratch/archive.zip, scratch/case/out: "case" and the scratch folder are outside.
    const QString scratch = Fuzz::scratchFolder();
    const QString around = scratch + QStringLiteral("/case");
    const QString target = around + QStringLiteral("/out");
    QDir(around).removeRecursively();
    QDir().mkpath(target);
    const QString archive = scratch + QStringLiteral("/archive.zip");
    Fuzz::writeFile(archive, in.rest());

    ZipLibrary zip;
    const QStringList names = zip.getZippedFiles(archive);
    zip.testArchive(archive);
    if (mode % 2)
        zip.unzipDirectory(archive, target, (mode & 2) != 0);
    else
        zip.extractFiles(names.mid(0, 8), archive, target);

    if (entries(scratch) != QStringList {QStringLiteral("archive.zip"), QStringLiteral("case")}
        || entries(around) != QStringList {QStringLiteral("out")})
        Fuzz::fail("extraction wrote outside its target folder");
    QDirIterator it(target, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isSymLink())
            Fuzz::fail("extraction made a link");
    }
    return 0;
}
