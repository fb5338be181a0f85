/*
 * Keeps a process-wide table from object address to prefab origin. Entries are not removed when an
 * object dies; Find drops a stale one it meets, and Remember sweeps out the rest as the table
 * grows.
 */
#include "engine/assets/PrefabOrigins.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {
struct Entry {
    std::weak_ptr<void> life;  // tells a deleted object from a new one at the same address
    PrefabOrigins::Origin origin;
};
struct Table {
    std::unordered_map<const GameObject*, Entry> entries;
    size_t nextSweep = 64;
};
Table& State() {
    static Table t;
    return t;
}
}  // namespace

void PrefabOrigins::Remember(const GameObject& obj, Origin origin) {
    Table& t = State();
    if (t.entries.size() >= t.nextSweep) {
        std::erase_if(t.entries, [](auto& kv) { return kv.second.life.expired(); });
        // Doubling keeps sweeps rare: 100 survivors put the next one at 200 entries, 20 survivors
        // at the minimum of 64.
        t.nextSweep = std::max<size_t>(64, t.entries.size() * 2);
    }
    t.entries[&obj] = Entry{obj.LifeToken(), std::move(origin)};
}

std::optional<PrefabOrigins::Origin> PrefabOrigins::Find(const GameObject& obj) {
    Table& t = State();
    auto it = t.entries.find(&obj);
    if (it == t.entries.end()) return std::nullopt;
    if (it->second.life.expired() || it->second.life.lock() != obj.LifeToken().lock()) {
        t.entries.erase(it);
        return std::nullopt;
    }
    return it->second.origin;
}

}  // namespace engine
