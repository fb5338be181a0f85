#include "engine/assets/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first use, so registrations from other static initialisers are safe.
    static ComponentRegistry registry;
    return registry;
}

}  // namespace engine
