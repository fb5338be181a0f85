#pragma once
#include <cstddef>

// How much memory the process holds now. Resident pages come from /proc;
// the heap in use from the allocator: ASan's own under AddressSanitizer,
// where resident pages also hold the quarantine of freed blocks (it fills up
// by design, so only the heap tells a leak there), glibc's otherwise.
class MemoryProbe {
  public:
    static size_t ResidentBytes();
    static size_t HeapInUseBytes();
    static constexpr bool UnderAsan() {
#if defined(__SANITIZE_ADDRESS__)
        return true;
#else
        return false;
#endif
    }
};
