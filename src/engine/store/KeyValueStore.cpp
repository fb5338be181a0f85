/*
 * Keeps integer and string values in memory under a mutex and writes them to a store file when
 * Save is called. Setters and deletes only note the key in dirty_; Save turns those keys into one
 * Commit and, where a StoreSync is given, asks for a copy to persistent storage. Settle follows
 * that copy and ends a run of failures once everything is stored. RetryDue, called repeatedly with
 * the current time, follows pending copies and repeats a failed save.
 */
#include "engine/store/KeyValueStore.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/store/DataDir.h"
#include "engine/store/StoreFile.h"

namespace engine {

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(const std::string& path, std::unique_ptr<StoreSync> sync)
    : path_(path), sync_(std::move(sync)) {
    // Without a path the store lives in memory only, and Save returns false.
    if (path.empty()) return;
    file_ = StoreFile::Open(path, values_, problem_, dirty_, sync_ != nullptr);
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
    // A value of the other kind counts as absent: GetInt on a key that holds a string returns def.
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
    // Before the erase, which destroys the key that it->first refers to. A dirty key without a
    // value is what Save writes as a deletion.
    dirty_.insert(it->first);
    values_.erase(it);
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    // The pending clear covers the earlier changes; keys set afterwards become dirty again and go
    // into the same Commit.
    dirty_.clear();
    clearPending_ = true;
}

bool KeyValueStore::Save() {
    std::lock_guard lock(mutex_);
    if (!file_) return false;
    if (!dirty_.empty() || clearPending_) {
        std::vector<StoreFile::Change> changes;
        changes.reserve(dirty_.size());
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            // Pointers into dirty_ and values_, which stay valid because the lock is held until
            // Commit returns.
            changes.push_back({&key, it == values_.end() ? nullptr : &it->second});
        }
        std::string error;
        SaveProblem cause = SaveProblem::IoError;
        if (!file_->Commit(clearPending_, changes, error, cause)) {
            // Keep the changes pending so that the next Save() tries again.
            Fail(cause, error, changes.size());
            return false;
        }
        // Adds up over several commits until Settle finds them all stored.
        unsyncedChanges_ += changes.size();
        dirty_.clear();
        clearPending_ = false;
        if (sync_) {
            ticket_ = sync_->Request(path_);
            unsynced_ = true;
            syncFailed_ = false;
        }
    } else if (unsynced_ && syncFailed_) {
        ticket_ = sync_->Request(path_);  // the file is whole; only its copy failed
        syncFailed_ = false;
    }
    return Settle();
}

void KeyValueStore::Fail(SaveProblem cause, const std::string& what, size_t waiting) {
    // One line per run of failures (and per change of cause), since callers
    // save after every change.
    if (problem_ != cause)
        Log::Error("KeyValueStore: could not save '" + path_ + "': " + Describe(cause) + " (" +
                   what + "); " + std::to_string(waiting) + " changes wait and are retried");
    // Counts runs, not failures: a change of cause within a run adds nothing, but a failure after
    // a successful save starts a new one.
    if (problem_ == SaveProblem::None) ++problemRuns_;
    problem_ = cause;
}

// Needs mutex_ held by the caller. True means written and, with a sync, copied too; a copy still
// under way gives false without being a problem.
bool KeyValueStore::Settle() {
    if (unsynced_) {
        SaveProblem why = SaveProblem::IoError;
        std::string error;
        switch (sync_->Check(ticket_, why, error)) {
            case StoreSync::State::Pending:
                return false;
            case StoreSync::State::Failed:
                if (!syncFailed_)
                    Fail(why, "copying to persistent storage: " + error, unsyncedChanges_);
                // Keeps the failure from being reported again and lets the next Save() request a
                // new copy.
                syncFailed_ = true;
                return false;
            case StoreSync::State::Done:
                unsynced_ = false;
                break;
        }
    }
    if (problem_ != SaveProblem::None)
        Log::Info("KeyValueStore: saved '" + path_ + "' again; " +
                  std::to_string(unsyncedChanges_) + " waiting changes written");
    problem_ = SaveProblem::None;
    unsyncedChanges_ = 0;
    return true;
}

bool KeyValueStore::saved() const {
    std::lock_guard lock(mutex_);
    return file_ && dirty_.empty() && !clearPending_ && !unsynced_;
}

void KeyValueStore::RetryDue(double now) {
    {
        std::lock_guard lock(mutex_);
        if (unsynced_ && !syncFailed_) Settle();
        if (!file_ || problem_ == SaveProblem::None) {
            // Negative means that no retry is planned.
            retryAt_ = -1;
            return;
        }
        // The first call that sees a problem only sets the time; the retry comes kRetrySeconds
        // later.
        if (retryAt_ < 0) retryAt_ = now + kRetrySeconds;
        if (now < retryAt_) return;
        retryAt_ = now + kRetrySeconds;
    }
    // Outside the block above, because Save locks mutex_ itself.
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
