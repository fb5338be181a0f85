#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/store/SaveProblem.h"
#include "engine/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file of a KeyValueStore: one table "prefs" (key, kind, ival,
// sval). Write-ahead log with synchronous=FULL, so that a committed
// transaction is on disk when Commit returns (one sync per commit, where a
// rollback journal needs several). Kept in one file instead, a rollback
// journal that lives only inside each transaction: for platforms that copy
// the files as they lie between transactions (the browser's IndexedDB), where
// a database and a log copied at different moments would not fit together.
class StoreFile {
  public:
    // Null value: the key was deleted.
    struct Change {
        const std::string* key;
        const StoreValue* value;
    };

    // Opens the file and loads its entries into values. Moves a broken file
    // aside and starts afresh; returns null (after one warning) when the file
    // cannot be used, and the store then lives in memory only; why says then
    // what stops it. Before a broken file is moved aside, every row it still
    // gives (or, when none, the last good copy's) goes into values, its key
    // into unsaved: the caller writes them to the fresh file.
    static std::unique_ptr<StoreFile> Open(const std::string& path,
                                           std::map<std::string, StoreValue, std::less<>>& values,
                                           SaveProblem& why,
                                           std::set<std::string, std::less<>>& unsaved,
                                           bool oneFile = false);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // One transaction: optionally empty the table, then apply the changes.
    // On failure, error has SQLite's words and cause what they come down to.
    bool Commit(bool clearAll, const std::vector<Change>& changes, std::string& error,
                SaveProblem& cause);

  private:
    enum class Check { Ok, Broken, Unavailable };
    explicit StoreFile(sqlite3* db) : db_(db) {}
    static Check OpenChecked(const std::string& path, bool oneFile, std::unique_ptr<StoreFile>& out,
                             std::string& reason, SaveProblem& cause);
    Check Prepare(std::string& reason);
    Check Failed(int rc, std::string& reason) const;
    // The integrity check and the table's shape.
    Check Verify(std::string& reason);
    // After a clean boot: a copy of the file to fall back on, by SQLite's
    // online backup.
    void KeepLastGood(const std::string& path);
    static std::string LastGoodPath(const std::string& path);
    // What can still be read for the damaged store at path: its rows, or
    // when none can be read, the last good copy's. The count; from says where.
    static size_t Recover(const std::string& path,
                          std::map<std::string, StoreValue, std::less<>>& out, std::string& from);
    void Load(const std::string& path, std::map<std::string, StoreValue, std::less<>>& values);
    static void LoadReadOnly(const std::string& path,
                             std::map<std::string, StoreValue, std::less<>>& values);
    bool Exec(const char* sql, std::string& error);
    // False (with why) when SQLite stays in another journal mode.
    bool SetJournal(const std::string& mode, std::string& error);

    sqlite3* db_ = nullptr;
    bool oneFile_ = false;
    std::string dir_;  // the file's folder, asked why a write failed
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

}  // namespace engine
