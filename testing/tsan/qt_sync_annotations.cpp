// Happens-before edges for ThreadSanitizer across Qt's synchronisation calls.
//
// Debian's Qt is not built with ThreadSanitizer: the contended path of QMutex
// (a futex inside Qt Core) and the unlock/relock inside QWaitCondition::wait are
// invisible to it, so two threads that hand data over under a QMutex look racy
// whenever the mutex was contended. The uncontended path is inline in our own
// code (std::atomic on the mutex word) and is seen already.
//
// This file is linked into every executable of a ThreadSanitizer build only. It
// defines the exported Qt functions that our code calls through the PLT, forwards
// each to Qt's own definition (dlsym RTLD_NEXT) and tells ThreadSanitizer about
// the acquire/release on the mutex or condition. Qt Core binds its internal calls
// to itself (-Bsymbolic-functions), so only calls made from our code pass here;
// nothing changes what the calls do.
#include <QObject>
#include <QThread>

#include <mutex>
#include <unordered_map>

#include <dlfcn.h>
#include <sanitizer/tsan_interface.h>

#include <cstdio>
#include <cstdlib>

// ThreadSanitizer's dynamic annotations (exported by its runtime).
extern "C" void AnnotateIgnoreReadsBegin(const char *file, int line);
extern "C" void AnnotateIgnoreReadsEnd(const char *file, int line);

namespace {

void *realSymbol(const char *name)
{
    void *sym = dlsym(RTLD_NEXT, name);
    if (!sym) {
        std::fprintf(stderr, "qt_sync_annotations: %s not found\n", name);
        std::abort();
    }
    return sym;
}

// QDeadlineTimer by value: two integer eightbytes, passed in registers.
struct DeadlineTimer
{
    long long t1;
    unsigned t2;
    int type;
};

class HandOffSlot : public QtPrivate::QSlotObjectBase
{
public:
    explicit HandOffSlot(QtPrivate::QSlotObjectBase *inner)
        : QSlotObjectBase(&impl)
        , m_inner(inner)
    { }

private:
    static void impl(int which, QSlotObjectBase *base, QObject *receiver, void **args, bool *ret)
    {
        auto *self = static_cast<HandOffSlot *>(base);
        switch (which) {
        case Destroy:
            __tsan_acquire(self);
            self->m_inner->destroyIfLastRef();
            delete self;
            break;
        case Call: {
            __tsan_acquire(self);
            // A functor call has one argument slot (its return value), which Qt
            // allocated in the queuing thread after the release above: hand the
            // functor a copy of that slot.
            void *slot0[1] = {nullptr};
            if (args) {
                AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
                slot0[0] = args[0];
                AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
            }
            self->m_inner->call(receiver, args ? slot0 : nullptr);
            __tsan_release(self);
            break;
        }
        case Compare:
            // Only connections compare slot objects; a queued call never does.
            if (ret)
                *ret = false;
            break;
        default:
            break;
        }
    }

    QtPrivate::QSlotObjectBase *m_inner;
};

// The connection of each started thread's finished() to its release (below).
std::mutex g_finishedMutex;
std::unordered_map<QThread *, QMetaObject::Connection> g_finishedHooks;

} // namespace

#define PANEL_REAL(type, name) static const auto real = reinterpret_cast<type>(realSymbol(#name))

extern "C" {

// void QBasicMutex::lockInternal()
void _ZN11QBasicMutex12lockInternalEv(void *m)
{
    PANEL_REAL(void (*)(void *), _ZN11QBasicMutex12lockInternalEv);
    real(m);
    __tsan_acquire(m);
}

// bool QBasicMutex::lockInternal(int timeout)
bool _ZN11QBasicMutex12lockInternalEi(void *m, int timeout)
{
    PANEL_REAL(bool (*)(void *, int), _ZN11QBasicMutex12lockInternalEi);
    const bool locked = real(m, timeout);
    if (locked)
        __tsan_acquire(m);
    return locked;
}

// void QBasicMutex::unlockInternal()
void _ZN11QBasicMutex14unlockInternalEv(void *m)
{
    PANEL_REAL(void (*)(void *), _ZN11QBasicMutex14unlockInternalEv);
    __tsan_release(m);
    real(m);
}

// void QMutex::lock()
void _ZN6QMutex4lockEv(void *m)
{
    PANEL_REAL(void (*)(void *), _ZN6QMutex4lockEv);
    real(m);
    __tsan_acquire(m);
}

// bool QMutex::tryLock(int timeout)
bool _ZN6QMutex7tryLockEi(void *m, int timeout)
{
    PANEL_REAL(bool (*)(void *, int), _ZN6QMutex7tryLockEi);
    const bool locked = real(m, timeout);
    if (locked)
        __tsan_acquire(m);
    return locked;
}

// void QMutex::unlock()
void _ZN6QMutex6unlockEv(void *m)
{
    PANEL_REAL(void (*)(void *), _ZN6QMutex6unlockEv);
    __tsan_release(m);
    real(m);
}

// bool QWaitCondition::wait(QMutex *, unsigned long)
bool _ZN14QWaitCondition4waitEP6QMutexm(void *c, void *m, unsigned long ms)
{
    PANEL_REAL(bool (*)(void *, void *, unsigned long), _ZN14QWaitCondition4waitEP6QMutexm);
    __tsan_release(m);
    const bool woken = real(c, m, ms);
    __tsan_acquire(m);
    __tsan_acquire(c);
    return woken;
}

// bool QWaitCondition::wait(QMutex *, QDeadlineTimer)
bool _ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer(void *c, void *m, DeadlineTimer d)
{
    PANEL_REAL(bool (*)(void *, void *, DeadlineTimer), _ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer);
    __tsan_release(m);
    const bool woken = real(c, m, d);
    __tsan_acquire(m);
    __tsan_acquire(c);
    return woken;
}

// void QWaitCondition::wakeOne()
void _ZN14QWaitCondition7wakeOneEv(void *c)
{
    PANEL_REAL(void (*)(void *), _ZN14QWaitCondition7wakeOneEv);
    __tsan_release(c);
    real(c);
}

// void QWaitCondition::wakeAll()
void _ZN14QWaitCondition7wakeAllEv(void *c)
{
    PANEL_REAL(void (*)(void *), _ZN14QWaitCondition7wakeAllEv);
    __tsan_release(c);
    real(c);
}

// A call queued with QMetaObject::invokeMethod hands its functor (and whatever
// the caller wrote before) to the receiver's thread through Qt's posted-event
// queue, and a blocking call hands the results back through a semaphore: both
// inside Qt. The functor is wrapped in a slot object of ours that declares those
// edges, keyed on the wrapper: released when queued, acquired before the functor
// runs, released after it ran, acquired again before it is destroyed.

// bool QMetaObject::invokeMethodImpl(QObject *, QtPrivate::QSlotObjectBase *,
//                                    Qt::ConnectionType, void *)
bool _ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv(
    QObject *receiver, QtPrivate::QSlotObjectBase *slot, Qt::ConnectionType type, void *ret)
{
    PANEL_REAL(bool (*)(QObject *, QtPrivate::QSlotObjectBase *, Qt::ConnectionType, void *),
               _ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv);
    auto *handOff = new HandOffSlot(slot);
    __tsan_release(handOff);
    return real(receiver, handOff, type, ret);
}

// QThread::wait() returns once the finished thread has said so under a mutex
// inside Qt. The thread releases its own address from finished(), emitted in the
// thread after run() returned, and a successful wait() acquires it.

// void QThread::start(QThread::Priority)
void _ZN7QThread5startENS_8PriorityE(QThread *thread, QThread::Priority priority)
{
    PANEL_REAL(void (*)(QThread *, QThread::Priority), _ZN7QThread5startENS_8PriorityE);
    {
        std::lock_guard<std::mutex> lock(g_finishedMutex);
        QMetaObject::Connection &hook = g_finishedHooks[thread];
        QObject::disconnect(hook);
        hook = QObject::connect(
            thread, &QThread::finished, thread, [thread] { __tsan_release(thread); }, Qt::DirectConnection);
    }
    __tsan_release(thread);
    real(thread, priority);
}

// bool QThread::wait(QDeadlineTimer)
bool _ZN7QThread4waitE14QDeadlineTimer(QThread *thread, DeadlineTimer d)
{
    PANEL_REAL(bool (*)(QThread *, DeadlineTimer), _ZN7QThread4waitE14QDeadlineTimer);
    const bool finished = real(thread, d);
    if (finished)
        __tsan_acquire(thread);
    return finished;
}

// bool QThread::wait(unsigned long)
bool _ZN7QThread4waitEm(QThread *thread, unsigned long ms)
{
    PANEL_REAL(bool (*)(QThread *, unsigned long), _ZN7QThread4waitEm);
    const bool finished = real(thread, ms);
    if (finished)
        __tsan_acquire(thread);
    return finished;
}

} // extern "C"
