#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "engine/store/SaveProblem.h"
#include "engine/store/StoreSync.h"
#include "engine/store/StoreValue.h"

namespace engine {

class StoreFile;

// The persistent key-value store behind PlayerPrefs. Setters change the view
// in memory; Save() writes every pending change in one transaction, and a
// value whose Save() returned true survives a kill of the process. Reading a
// key in the other kind (an int stored as text, or the reverse) gives the
// default. A broken file is moved aside, and what can still be read of it (or,
// when nothing, of the last good copy) goes into a fresh one; a folder that
// cannot be written leaves the store in memory only. A Save() that
// fails (a full disk, say) keeps its changes pending: the next Save() and
// RetryDue() write them all once there is room. With a StoreSync (the
// browser's), a committed change counts as saved only once the sync reports
// the copy taken after it landed; a failed copy is a problem like a full disk,
// asked for again on the same timer.
class KeyValueStore {
  public:
    // In memory only; Save() returns false.
    KeyValueStore();
    // Backed by the SQLite file at path (created with its folder if missing).
    // A sync keeps the file whole on its own (no log beside it between
    // transactions), since it copies the files as they lie.
    explicit KeyValueStore(const std::string& path, std::unique_ptr<StoreSync> sync = nullptr);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // "<data dir>/prefs.sqlite3".
    static std::string DefaultPath();

    void SetInt(const std::string& key, int32_t value);
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    void SetString(const std::string& key, std::string value);
    std::string GetString(std::string_view key, std::string_view def = "") const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Empties the view at once; the file follows at the next Save().
    void DeleteAll();
    // True when every change has reached persistent storage; with a sync,
    // false while its copy is under way (RetryDue() follows it).
    bool Save();
    // Every change so far has reached persistent storage.
    bool saved() const;

    // Called every frame with the game's unscaled clock: follows a sync under
    // way; while saves fail, tries again every kRetrySeconds.
    void RetryDue(double now);
    static constexpr double kRetrySeconds = 3.0;

    // Why changes are not reaching the file: None once a save went through
    // (or none failed). A file that could not be opened at all stays so.
    SaveProblem problem() const;
    // Counts the runs of failures so far, so that the player is told once
    // per run; a run ends with the first save that goes through.
    int problemRuns() const;

    // False when the store lives in memory only.
    bool persistent() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

  private:
    void Put(const std::string& key, StoreValue v);
    // With the lock held. A failed commit or copy: logged once per run and cause.
    void Fail(SaveProblem cause, const std::string& what, size_t waiting);
    // Follows the sync's copy; true once nothing waits, and a problem is over.
    bool Settle();

    std::string path_;
    std::unique_ptr<StoreFile> file_;
    mutable std::mutex mutex_;  // the main thread owns it; tests may call from another
    std::map<std::string, StoreValue, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    bool clearPending_ = false;
    SaveProblem problem_ = SaveProblem::None;
    int problemRuns_ = 0;
    double retryAt_ = -1;
    std::unique_ptr<StoreSync> sync_;
    uint64_t ticket_ = 0;
    bool unsynced_ = false;    // committed, not yet reported copied
    bool syncFailed_ = false;  // the last copy failed: ask again at the retry
    size_t unsyncedChanges_ = 0;
};

}  // namespace engine
