#include "engine/store/StoreSync.h"

namespace engine {

// A desktop's committed file is on disk already.
std::unique_ptr<StoreSync> MakePlatformStoreSync() {
    return nullptr;
}

}  // namespace engine
