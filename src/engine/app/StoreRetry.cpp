/*
 * Each late update passes the world's unscaled time to the store's RetryDue.
 */
#include "engine/app/StoreRetry.h"

#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"

namespace engine {

void StoreRetry::OnLateUpdate() {
    PlayerPrefs::Store().RetryDue(world_.time().unscaledTime());
}

}  // namespace engine
