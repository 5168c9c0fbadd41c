#include "hmi/users/pdfdocument.h"

#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <atomic>

namespace PdfRenderer {

namespace {

std::atomic<bool> s_loaded {false};

// The module beside the program (the folder of the running executable, as the
// translations), else the one this build made.
QStringList moduleCandidates()
{
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VORLA_PDF_MODULE_NAME));
    const QString built = QStringLiteral(VORLA_PDF_MODULE_BUILT);
    if (!candidates.contains(built))
        candidates << built;
    return candidates;
}

OpenFunction loadModule()
{
    // Once loaded, the module stays for the rest of the program's life (a QLibrary
    // does not unload what it loaded when it goes).
    static QLibrary library;
    QStringList problems;
    for (const QString &path : moduleCandidates()) {
        if (!QFileInfo(path).isFile())
            continue;
        library.setFileName(path);
        if (!library.load()) {
            problems << library.errorString();
            continue;
        }
        const auto revision = reinterpret_cast<InterfaceRevisionFunction>(library.resolve(kInterfaceRevisionSymbol));
        const auto open = reinterpret_cast<OpenFunction>(library.resolve(kOpenSymbol));
        if (!revision || !open || revision() != kInterfaceRevision) {
            problems << QStringLiteral("%1: not a PDF renderer module of interface revision %2")
                            .arg(path)
                            .arg(kInterfaceRevision);
            library.unload();
            continue;
        }
        s_loaded = true;
        return open;
    }
    if (problems.isEmpty())
        problems << QStringLiteral("%1 not found").arg(QStringLiteral(VORLA_PDF_MODULE_NAME));
    qCWarning(lcUsers).noquote() << "The PDF renderer cannot be loaded:" << problems.join(QStringLiteral("; "));
    return nullptr;
}

} // namespace

std::unique_ptr<PdfDocument> open(const QString &path, const QByteArray &password)
{
    static const OpenFunction openFunction = loadModule();
    if (!openFunction)
        return nullptr;
    return std::unique_ptr<PdfDocument>(openFunction(path, password));
}

bool isLoaded()
{
    return s_loaded;
}

} // namespace PdfRenderer
