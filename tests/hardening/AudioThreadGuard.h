#pragma once

// Watches one thread for heap traffic, lock acquisitions and kernel entries while it is armed.
//
// Heap and lock calls are caught by interposing the C library's entry points in the test
// executable: malloc and friends (which operator new, std::function and juce::HeapBlock all end
// up in) and the pthread lock functions (which std::mutex, juce::CriticalSection and
// juce::WaitableEvent end up in). Kernel entries are caught with a seccomp filter installed on
// the watched thread alone, which traps every system call into a SIGSYS handler that records
// its number and makes the call fail.
//
// Include this from exactly one translation unit of an executable, and never in a build with a
// sanitizer that intercepts the same functions (see hooksAvailable()).

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#if ! defined(__has_feature)
 #define __has_feature(x) 0
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) \
    || __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
 #define KESTRANI_GUARD_HOOKS 0
#elif defined(__linux__) && defined(__GLIBC__)
 #define KESTRANI_GUARD_HOOKS 1
#else
 #define KESTRANI_GUARD_HOOKS 0
#endif

#if KESTRANI_GUARD_HOOKS
 #include <dlfcn.h>
 #include <linux/audit.h>
 #include <linux/filter.h>
 #include <linux/seccomp.h>
 #include <pthread.h>
 #include <semaphore.h>
 #include <sys/prctl.h>
 #include <sys/syscall.h>
 #include <ucontext.h>
 #include <unistd.h>
#endif

namespace KestraniTest::AudioThreadGuard
{
struct Counts
{
    int allocations = 0;
    int frees = 0;
    int locks = 0;
    int systemCalls = 0;
    std::array<int, 8> systemCallNumbers {};
    int writes = 0; // calls of the C library's write(), trapped or not

    bool clean() const noexcept { return allocations == 0 && frees == 0 && locks == 0 && systemCalls == 0 && writes == 0; }
};

namespace Detail
{
// Plain thread-locals of the executable: reading them needs no allocation and no call, so they
// are safe inside malloc and inside a signal handler.
inline thread_local bool armed = false;
inline thread_local Counts counts;

inline void noteAllocation() noexcept { if (armed) ++counts.allocations; }
inline void noteFree() noexcept { if (armed) ++counts.frees; }
inline void noteLock() noexcept { if (armed) ++counts.locks; }
inline void noteWrite() noexcept { if (armed) ++counts.writes; }
} // namespace Detail

inline constexpr bool hooksAvailable() noexcept { return KESTRANI_GUARD_HOOKS != 0; }

inline void arm() noexcept
{
    Detail::counts = {};
    Detail::armed = true;
}

inline Counts disarm() noexcept
{
    Detail::armed = false;
    return Detail::counts;
}

#if KESTRANI_GUARD_HOOKS
namespace Detail
{
inline void onTrappedSystemCall (int, siginfo_t* info, void* context) noexcept
{
    if (armed)
    {
        if (counts.systemCalls < (int) counts.systemCallNumbers.size())
            counts.systemCallNumbers[(size_t) counts.systemCalls] = info->si_syscall;
        ++counts.systemCalls;
    }

    // The call was not made; make it return ENOSYS, as for a call the kernel does not know.
    auto* machine = static_cast<ucontext_t*> (context);
   #if defined(__x86_64__)
    machine->uc_mcontext.gregs[REG_RAX] = -ENOSYS;
   #elif defined(__aarch64__)
    machine->uc_mcontext.regs[0] = (unsigned long long) -ENOSYS;
   #else
    (void) machine;
   #endif
}
} // namespace Detail

/** Installs the system-call trap on the calling thread. This cannot be undone: from then on
    every system call the thread makes (but exiting) fails, and is counted while armed. Call it
    only on a thread that does nothing else but the watched work and then returns. Returns false
    when the kernel or the architecture does not allow it. */
inline bool trapSystemCallsOnThisThread() noexcept
{
   #if defined(__x86_64__) || defined(__aarch64__)
    struct sigaction action;
    std::memset (&action, 0, sizeof (action));
    action.sa_sigaction = Detail::onTrappedSystemCall;
    action.sa_flags = SA_SIGINFO;
    if (sigaction (SIGSYS, &action, nullptr) != 0)
        return false;

    sock_filter filter[] = {
        BPF_STMT (BPF_LD | BPF_W | BPF_ABS, (unsigned) offsetof (seccomp_data, nr)),
        BPF_JUMP (BPF_JMP | BPF_JEQ | BPF_K, SYS_exit, 0, 1),
        BPF_STMT (BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_JUMP (BPF_JMP | BPF_JEQ | BPF_K, SYS_rt_sigreturn, 0, 1),
        BPF_STMT (BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT (BPF_RET | BPF_K, SECCOMP_RET_TRAP),
    };
    sock_fprog program { (unsigned short) (sizeof (filter) / sizeof (filter[0])), filter };

    if (prctl (PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;

    return syscall (SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
   #else
    return false;
   #endif
}
#else
inline bool trapSystemCallsOnThisThread() noexcept { return false; }
#endif
} // namespace KestraniTest::AudioThreadGuard

#if KESTRANI_GUARD_HOOKS
//==============================================================================
// The interposed C library entry points. The executable's definitions win over libc's for every
// caller in the process; each counts and then forwards to the real function.
extern "C"
{
void* __libc_malloc (size_t);
void __libc_free (void*);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);

void* malloc (size_t size) noexcept
{
    KestraniTest::AudioThreadGuard::Detail::noteAllocation();
    return __libc_malloc (size);
}

void free (void* pointer) noexcept
{
    if (pointer != nullptr)
        KestraniTest::AudioThreadGuard::Detail::noteFree();
    __libc_free (pointer);
}

void* calloc (size_t count, size_t size) noexcept
{
    KestraniTest::AudioThreadGuard::Detail::noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, size_t size) noexcept
{
    KestraniTest::AudioThreadGuard::Detail::noteAllocation();
    return __libc_realloc (pointer, size);
}

void* memalign (size_t alignment, size_t size) noexcept
{
    KestraniTest::AudioThreadGuard::Detail::noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size) noexcept
{
    KestraniTest::AudioThreadGuard::Detail::noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size) noexcept
{
    KestraniTest::AudioThreadGuard::Detail::noteAllocation();
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    auto* pointer = __libc_memalign (alignment, size);
    if (pointer == nullptr)
        return ENOMEM;
    *result = pointer;
    return 0;
}

void* valloc (size_t size) noexcept
{
    KestraniTest::AudioThreadGuard::Detail::noteAllocation();
    return __libc_memalign ((size_t) sysconf (_SC_PAGESIZE), size);
}
}

namespace KestraniTest::AudioThreadGuard::Detail
{
// Resolved on first use, without a guarded static: the guard itself could take a lock.
template <typename Function>
Function realFunction (Function& cache, const char* name) noexcept
{
    if (cache == nullptr)
        cache = reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
    return cache;
}
} // namespace KestraniTest::AudioThreadGuard::Detail

#define KESTRANI_INTERPOSE_LOCK(returnType, name, parameters, arguments)                            \
    extern "C" returnType name parameters noexcept                                                 \
    {                                                                                              \
        using Function = returnType (*) parameters;                                               \
        static Function real = nullptr;                                                            \
        KestraniTest::AudioThreadGuard::Detail::noteLock();                                        \
        return KestraniTest::AudioThreadGuard::Detail::realFunction (real, #name) arguments;       \
    }

KESTRANI_INTERPOSE_LOCK (int, pthread_mutex_lock, (pthread_mutex_t* m), (m))
KESTRANI_INTERPOSE_LOCK (int, pthread_mutex_trylock, (pthread_mutex_t* m), (m))
KESTRANI_INTERPOSE_LOCK (int, pthread_mutex_timedlock, (pthread_mutex_t* m, const struct timespec* t), (m, t))
KESTRANI_INTERPOSE_LOCK (int, pthread_rwlock_rdlock, (pthread_rwlock_t* l), (l))
KESTRANI_INTERPOSE_LOCK (int, pthread_rwlock_wrlock, (pthread_rwlock_t* l), (l))
KESTRANI_INTERPOSE_LOCK (int, pthread_rwlock_tryrdlock, (pthread_rwlock_t* l), (l))
KESTRANI_INTERPOSE_LOCK (int, pthread_rwlock_trywrlock, (pthread_rwlock_t* l), (l))
KESTRANI_INTERPOSE_LOCK (int, pthread_spin_lock, (pthread_spinlock_t* l), (l))
KESTRANI_INTERPOSE_LOCK (int, pthread_spin_trylock, (pthread_spinlock_t* l), (l))
KESTRANI_INTERPOSE_LOCK (int, pthread_cond_wait, (pthread_cond_t* c, pthread_mutex_t* m), (c, m))
KESTRANI_INTERPOSE_LOCK (int, pthread_cond_timedwait, (pthread_cond_t* c, pthread_mutex_t* m, const struct timespec* t), (c, m, t))
KESTRANI_INTERPOSE_LOCK (int, sem_wait, (sem_t* s), (s))
KESTRANI_INTERPOSE_LOCK (int, sem_timedwait, (sem_t* s, const struct timespec* t), (s, t))

#undef KESTRANI_INTERPOSE_LOCK

// Counted apart from the trapped system calls, so that a thread left untrapped (whose writes
// must really happen, such as those posting to JUCE's message queue) still shows them.
extern "C" ssize_t write (int descriptor, const void* data, size_t size)
{
    using Function = ssize_t (*) (int, const void*, size_t);
    static Function real = nullptr;
    KestraniTest::AudioThreadGuard::Detail::noteWrite();
    return KestraniTest::AudioThreadGuard::Detail::realFunction (real, "write") (descriptor, data, size);
}
#endif
