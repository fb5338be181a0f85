/*
 * Measures the process's own memory in bytes, through Linux's /proc and the allocator's counters.
 */
#include "MemoryProbe.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

size_t MemoryProbe::ResidentBytes() {
    std::ifstream in("/proc/self/statm");
    size_t pages = 0, resident = 0;
    // A failed read gives 0, so 0 means unknown.
    if (!(in >> pages >> resident)) return 0;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

size_t MemoryProbe::HeapInUseBytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 info = mallinfo2();
    // Large blocks that glibc maps directly are counted in hblkhd, not in uordblks.
    return info.uordblks + info.hblkhd;
#endif
}
