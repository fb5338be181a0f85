/*
 * Forwards each static preference call to whichever store is bound at that moment, looked up
 * afresh every time, so a rebind takes effect from the next call.
 */
#include "engine/store/PlayerPrefs.h"

#include <atomic>

#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {
std::atomic<KeyValueStore*> gBound{nullptr};
// Built on first use and kept until exit. Values set here are not carried over to a store bound
// later.
KeyValueStore& Fallback() {
    static KeyValueStore memory;
    return memory;
}
}  // namespace

void PlayerPrefs::Bind(KeyValueStore* store) {
    gBound = store;
}

KeyValueStore& PlayerPrefs::Store() {
    // Read once, so that a concurrent Bind(nullptr) cannot slip in between the test and the
    // dereference.
    KeyValueStore* s = gBound;
    return s ? *s : Fallback();
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    Store().SetInt(key, value);
}
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t def) {
    return Store().GetInt(key, def);
}
void PlayerPrefs::SetString(const std::string& key, std::string value) {
    Store().SetString(key, std::move(value));
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    return Store().GetString(key, def);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
bool PlayerPrefs::Save() {
    return Store().Save();
}

}  // namespace engine
