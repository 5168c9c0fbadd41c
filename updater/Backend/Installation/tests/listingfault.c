// Preloaded into a test: makes the listing of one folder fail with EIO, as on a
// damaged or pulled stick, while the folder itself stays there and access() still
// reports it readable. Inert unless PANEL_FAILING_LISTING names the folder;
// PANEL_FAILING_LISTING_CALL chooses the call that fails: "opendir" (the default) or
// "readdir" (the folder opens, its first read fails).
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

// The test asks for this to know that the library is loaded.
int panel_listing_fault_loaded(void)
{
    return 1;
}

// The open stream of the folder whose reading fails.
static DIR *failingStream;

static int isFailingFolder(const char *name)
{
    const char *wanted = getenv("PANEL_FAILING_LISTING");
    if (!wanted || !*wanted || !name)
        return 0;
    char a[PATH_MAX];
    char b[PATH_MAX];
    if (!realpath(wanted, a) || !realpath(name, b))
        return 0;
    return strcmp(a, b) == 0;
}

static int readdirFails(void)
{
    const char *call = getenv("PANEL_FAILING_LISTING_CALL");
    return call && strcmp(call, "readdir") == 0;
}

DIR *opendir(const char *name)
{
    static DIR *(*next)(const char *);
    if (!next)
        next = (DIR * (*)(const char *)) dlsym(RTLD_NEXT, "opendir");
    const int failing = isFailingFolder(name);
    if (failing && !readdirFails()) {
        errno = EIO;
        return NULL;
    }
    DIR *stream = next(name);
    if (failing)
        failingStream = stream;
    return stream;
}

struct dirent *readdir(DIR *stream)
{
    static struct dirent *(*next)(DIR *);
    if (!next)
        next = (struct dirent * (*)(DIR *)) dlsym(RTLD_NEXT, "readdir");
    if (stream == failingStream && failingStream) {
        errno = EIO;
        return NULL;
    }
    return next(stream);
}

struct dirent64 *readdir64(DIR *stream)
{
    static struct dirent64 *(*next)(DIR *);
    if (!next)
        next = (struct dirent64 * (*)(DIR *)) dlsym(RTLD_NEXT, "readdir64");
    if (stream == failingStream && failingStream) {
        errno = EIO;
        return NULL;
    }
    return next(stream);
}

int closedir(DIR *stream)
{
    static int (*next)(DIR *);
    if (!next)
        next = (int (*)(DIR *))dlsym(RTLD_NEXT, "closedir");
    if (stream == failingStream && failingStream)
        failingStream = NULL;
    return next(stream);
}
