/*
 * Opens the SSH library at run time and hands out a table of its functions. The outcome is kept in
 * one process-wide state guarded by a mutex: the first request loads, and later ones get the same
 * table or the same error text. A new file name puts a failed load back to the start.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/SshCommunication/sshlibrary.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QDebug>

#include <dlfcn.h>
#include <mutex>

#ifndef FILETRANSFER_LIBSSH_SONAME
#    error "FILETRANSFER_LIBSSH_SONAME (the SSH library's SONAME) comes from the build"
#endif

namespace FileTransfer {
namespace SshLibrary {

namespace {

enum class State { NotLoaded, Loaded, Failed };

struct Loader
{
    std::mutex mutex;
    State state = State::NotLoaded;
    QByteArray fileName;
    QString error;
    SshFunctions functions;
};

Loader &loader()
{
    // Built at the first use; the language makes this initialisation safe between threads.
    static Loader instance;
    return instance;
}

QString loaderError(const char *fallback)
{
    // dlerror() clears its text when read and may give null, hence the fallback.
    const char *text = ::dlerror();
    return QString::fromLocal8Bit(text ? text : fallback);
}

// Opens the library and resolves every function; called with the mutex held.
void load(Loader &state)
{
    const QByteArray name = state.fileName.isEmpty() ? QByteArray(FILETRANSFER_LIBSSH_SONAME) : state.fileName;
    ::dlerror();
    // RTLD_NOW binds the symbols here, so that an unresolved one fails the load and not a later
    // transfer. RTLD_LOCAL keeps the library's symbols out of the lookup of others.
    void *handle = ::dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        state.error = loaderError("cannot open the library");
        state.state = State::Failed;
        qCWarning(lcFileTransfer).noquote() << "The SSH library could not be loaded:" << state.error;
        return;
    }
    // Filled locally, so that the shared table never holds a partly resolved set.
    SshFunctions functions;
    QString missing;
// After the first missing symbol the remaining lookups are skipped, so the error names that one.
#define FILETRANSFER_SSH_RESOLVE(fn) \
    if (missing.isEmpty()) { \
        ::dlerror(); \
        void *symbol = ::dlsym(handle, #fn); \
        if (symbol) \
            functions.fn = reinterpret_cast<decltype(functions.fn)>(symbol); \
        else \
            missing = loaderError("undefined symbol: " #fn); \
    }
    FILETRANSFER_SSH_FUNCTIONS(FILETRANSFER_SSH_RESOLVE)
#undef FILETRANSFER_SSH_RESOLVE
    if (!missing.isEmpty()) {
        ::dlclose(handle);
        state.error = missing;
        state.state = State::Failed;
        qCWarning(lcFileTransfer).noquote() << "The SSH library could not be loaded:" << state.error;
        return;
    }
    // The handle is never closed: sessions and the library's own threads rely on it
    // until the process ends.
    state.functions = functions;
    state.error.clear();
    state.state = State::Loaded;
}

} // namespace

const SshFunctions *functions(QString *error)
{
    Loader &state = loader();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.state == State::NotLoaded)
        load(state);
    // The pointer stays valid after the mutex is released: a loaded table is static and not
    // changed again.
    if (state.state == State::Loaded)
        return &state.functions;
    if (error)
        *error = state.error;
    return nullptr;
}

bool setFileName(const QByteArray &fileName)
{
    Loader &state = loader();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.state == State::Loaded)
        return false;
    state.fileName = fileName;
    state.error.clear();
    state.state = State::NotLoaded;
    return true;
}

} // namespace SshLibrary
} // namespace FileTransfer
