#pragma once
#include <cstddef>

// How much memory the process holds now. Resident pages come from /proc;
// the heap in use from the allocator: the sanitizer's own under Address- or
// ThreadSanitizer, where resident pages also hold the quarantine of freed
// blocks and the shadow memory (they grow by design, so only the heap tells
// a leak there), glibc's otherwise.
class MemoryProbe {
  public:
    static size_t ResidentBytes();
    static size_t HeapInUseBytes();
    static constexpr bool UnderSanitizer() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        return true;
#else
        return false;
#endif
    }
};
