#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/store/SaveProblem.h"

namespace engine {

// A second step between the store's committed file and persistent storage,
// where the platform has one: the browser keeps its files in memory until the
// page copies them to IndexedDB, which answers later. The store counts a
// change as saved only once a copy taken after it has landed.
class StoreSync {
  public:
    enum class State { Pending, Done, Failed };
    virtual ~StoreSync() = default;
    // Asks for a copy of the files as they are now; the ticket names the request.
    virtual uint64_t Request(const std::string& path) = 0;
    // Where the request stands: Done once a copy started after it has landed;
    // Failed when the last copy failed and none is under way (why and error
    // then say so; the store asks again later).
    virtual State Check(uint64_t ticket, SaveProblem& why, std::string& error) = 0;
};

// The page's copy to IndexedDB (web/pre.js); null outside the browser.
std::unique_ptr<StoreSync> MakePlatformStoreSync();

}  // namespace engine
