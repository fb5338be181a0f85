#include "engine/store/KeyValueStore.h"

#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/log/Log.h"
#include "engine/store/DataDir.h"
#include "engine/store/StoreFile.h"

namespace engine {

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(const std::string& path) : path_(path) {
    if (path.empty()) return;
    file_ = StoreFile::Open(path, values_, problem_, dirty_);
    if (problem_ != SaveProblem::None) ++problemRuns_;
    if (!dirty_.empty()) Save();  // what was recovered from a damaged file
}

KeyValueStore::~KeyValueStore() = default;

std::string KeyValueStore::DefaultPath() {
    return DataDir::Get() + "/prefs.sqlite3";
}

void KeyValueStore::Put(const std::string& key, StoreValue v) {
    std::lock_guard lock(mutex_);
    values_[key] = std::move(v);
    dirty_.insert(key);
}

void KeyValueStore::SetInt(const std::string& key, int32_t value) {
    Put(key, StoreValue{StoreValue::Kind::Int, value, {}});
}

void KeyValueStore::SetString(const std::string& key, std::string value) {
    Put(key, StoreValue{StoreValue::Kind::String, 0, std::move(value)});
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == StoreValue::Kind::Int ? it->second.i : def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end() && it->second.kind == StoreValue::Kind::String) return it->second.s;
    return std::string(def);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return;
    dirty_.insert(it->first);
    values_.erase(it);
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    dirty_.clear();
    clearPending_ = true;
}

bool KeyValueStore::Save() {
    std::lock_guard lock(mutex_);
    if (!file_) return false;
    if (dirty_.empty() && !clearPending_) return true;
    std::vector<StoreFile::Change> changes;
    changes.reserve(dirty_.size());
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        changes.push_back({&key, it == values_.end() ? nullptr : &it->second});
    }
    std::string error;
    SaveProblem cause = SaveProblem::IoError;
    if (!file_->Commit(clearPending_, changes, error, cause)) {
        // Keep the changes pending so that the next Save() tries again; one
        // line per run of failures (and per change of cause), since callers
        // save after every change.
        if (problem_ != cause)
            Log::Error("KeyValueStore: could not save '" + path_ + "': " + Describe(cause) + " (" +
                       error + "); " + std::to_string(changes.size()) +
                       " changes wait and are retried");
        if (problem_ == SaveProblem::None) ++problemRuns_;
        problem_ = cause;
        return false;
    }
    if (problem_ != SaveProblem::None)
        Log::Info("KeyValueStore: saved '" + path_ + "' again; " + std::to_string(changes.size()) +
                  " waiting changes written");
    problem_ = SaveProblem::None;
    dirty_.clear();
    clearPending_ = false;
#ifdef __EMSCRIPTEN__
    // The browser's files live in memory until the page writes them to its
    // persistent storage; the page does so now (see web/pre.js).
    EM_ASM({
        if (Module.trapwisePersist) Module.trapwisePersist();
    });
#endif
    return true;
}

void KeyValueStore::RetryDue(double now) {
    {
        std::lock_guard lock(mutex_);
        if (!file_ || problem_ == SaveProblem::None) {
            retryAt_ = -1;
            return;
        }
        if (retryAt_ < 0) retryAt_ = now + kRetrySeconds;
        if (now < retryAt_) return;
        retryAt_ = now + kRetrySeconds;
    }
    Save();
}

SaveProblem KeyValueStore::problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

int KeyValueStore::problemRuns() const {
    std::lock_guard lock(mutex_);
    return problemRuns_;
}

}  // namespace engine
