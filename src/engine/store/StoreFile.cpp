#include "engine/store/StoreFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <set>

#include "engine/log/Log.h"
#include "engine/store/StoreQuarantine.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
using Values = std::map<std::string, StoreValue, std::less<>>;

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "ival INTEGER, sval TEXT)";

bool Exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Damage that moving the file aside cures; anything else (busy, I/O, memory)
// may pass, so the file is left alone.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

SaveProblem FromErrno(int err) {
    if (err == ENOSPC || err == EDQUOT) return SaveProblem::DiskFull;
    if (err == EROFS || err == EACCES || err == EPERM) return SaveProblem::ReadOnly;
    return SaveProblem::IoError;
}

// What the last failure on db, a file in dir, comes down to. SQLite says
// "disk I/O error" for most failed writes, a full disk among them, and often
// keeps no errno; the folder itself then tells.
SaveProblem Classify(sqlite3* db, const std::string& dir) {
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    if (primary == SQLITE_FULL) return SaveProblem::DiskFull;
    if (primary == SQLITE_READONLY) return SaveProblem::ReadOnly;
    if (const int err = sqlite3_system_errno(db)) return FromErrno(err);
    const char* folder = dir.empty() ? "." : dir.c_str();
    struct statvfs fs {};
    if (::statvfs(folder, &fs) == 0) {
        if (fs.f_flag & ST_RDONLY) return SaveProblem::ReadOnly;
        // Less than a few pages of the log is as good as none.
        if (uint64_t(fs.f_bavail) * fs.f_frsize < 64 * 1024 || fs.f_favail == 0)
            return SaveProblem::DiskFull;
    }
    if (::access(folder, W_OK) != 0) return SaveProblem::ReadOnly;
    return SaveProblem::IoError;
}

void Warn(const std::string& what) {
    Log::Warning("KeyValueStore: " + what);
}
}  // namespace

std::unique_ptr<StoreFile> StoreFile::Open(const std::string& path, Values& values,
                                           SaveProblem& why,
                                           std::set<std::string, std::less<>>& unsaved,
                                           bool oneFile) {
    why = SaveProblem::None;
    const fs::path dir = fs::path(path).parent_path();
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    if (ec) {
        why = FromErrno(ec.value());
        Warn("cannot create the data directory '" + dir.string() + "' (" + ec.message() +
             "); preferences stay in memory only");
        return nullptr;
    }
    if (::access(dir.empty() ? "." : dir.c_str(), W_OK) != 0 ||
        (Exists(path) && ::access(path.c_str(), W_OK) != 0)) {
        why = SaveProblem::ReadOnly;
        Warn("the data directory '" + dir.string() +
             "' cannot be written; preferences stay in memory only");
        LoadReadOnly(path, values);
        return nullptr;
    }

    std::unique_ptr<StoreFile> file;
    std::string reason;
    Check check = OpenChecked(path, oneFile, file, reason, why);
    if (check == Check::Ok) {
        file->Load(path, values);
        if (!values.empty()) file->KeepLastGood(path);
        return file;
    }
    if (check == Check::Broken) {
        // Salvaged before the move, from the file as the game left it.
        Values found;
        std::string from;
        const size_t rows = Recover(path, found, from);
        std::string error;
        std::string aside = StoreQuarantine::MoveAside(path, error);
        if (aside.empty()) {
            Warn("'" + path + "' is unusable (" + reason + ") and could not be moved aside (" +
                 error + "); preferences stay in memory only, with " + std::to_string(rows) +
                 " entries recovered" + (rows ? " from " + from : ""));
            values.merge(found);  // shown, though they cannot be kept
            why = SaveProblem::IoError;
            return nullptr;
        }
        Warn("'" + path + "' is unusable (" + reason + "); moved it to '" + aside + "' and " +
             (rows ? "recovered " + std::to_string(rows) + " entries from " + from
                   : "could recover nothing from it or a last good copy: starting empty"));
        for (auto& [key, value] : found) {
            unsaved.insert(key);
            values[key] = std::move(value);
        }
        check = OpenChecked(path, oneFile, file, reason, why);
        if (check == Check::Ok) {
            file->Load(path, values);
            return file;
        }
    }
    if (why == SaveProblem::None) why = SaveProblem::IoError;
    Warn("cannot open '" + path + "' (" + reason + "; " + Describe(why) +
         "); preferences stay in memory only");
    return nullptr;
}

StoreFile::~StoreFile() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_close(db_);
}

StoreFile::Check StoreFile::OpenChecked(const std::string& path, bool oneFile,
                                        std::unique_ptr<StoreFile>& out, std::string& reason,
                                        SaveProblem& cause) {
    out.reset();
    const bool existed = Exists(path);
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto file = std::unique_ptr<StoreFile>(new StoreFile(db));  // closes db on every path
    file->dir_ = fs::path(path).parent_path().string();
    file->oneFile_ = oneFile;
    if (rc != SQLITE_OK) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return existed && IsDamage(rc) ? Check::Broken : Check::Unavailable;
    }
    sqlite3_extended_result_codes(db, 1);
    Check c = file->Prepare(reason);
    if (c == Check::Unavailable) cause = Classify(db, file->dir_);
    if (c == Check::Ok) out = std::move(file);
    return c;
}

StoreFile::Check StoreFile::Failed(int rc, std::string& reason) const {
    reason = sqlite3_errmsg(db_);
    return IsDamage(rc) ? Check::Broken : Check::Unavailable;
}

StoreFile::Check StoreFile::Verify(std::string& reason) {
    auto fail = [&](int rc) { return Failed(rc, reason); };
    // The full check, not quick_check: only it sees an index that disagrees
    // with its table, and an upsert found through such an index lands on the
    // wrong row, so a save would report success and lose the value. The file
    // holds a few dozen rows; the check costs nothing at that size.
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(st);
    std::string verdict =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    if (verdict != "ok") {
        // One log line: the check's report may span lines and run long.
        for (char& ch : verdict)
            if (ch == '\n' || ch == '\r') ch = ' ';
        if (verdict.size() > 160) verdict = verdict.substr(0, 160) + "...";
        reason = "integrity check: " + verdict;
        return Check::Broken;
    }

    // Either an empty database or exactly our one table.
    std::set<std::string> tables;
    rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st,
                            nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        tables.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return fail(rc);
    if (!tables.empty()) {
        std::vector<std::string> columns;
        if (tables.size() == 1 && tables.count("prefs")) {
            rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &st, nullptr);
            if (rc != SQLITE_OK) return fail(rc);
            while (sqlite3_step(st) == SQLITE_ROW)
                columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            sqlite3_finalize(st);
        }
        if (columns != std::vector<std::string>{"key", "kind", "ival", "sval"}) {
            reason = "not a preferences database";
            return Check::Broken;
        }
    }
    return Check::Ok;
}

StoreFile::Check StoreFile::Prepare(std::string& reason) {
    auto fail = [&](int rc) { return Failed(rc, reason); };
    sqlite3_busy_timeout(db_, 1000);  // the last good copy being taken, or a stray reader
    if (Check c = Verify(reason); c != Check::Ok) return c;

    std::string error;
    // A log that SQLite cannot keep here leaves it in its rollback journal,
    // which is as safe; one file must really be one.
    const bool journal =
        oneFile_ ? SetJournal("delete", error) : Exec("PRAGMA journal_mode=WAL", error);
    if (!journal || !Exec("PRAGMA synchronous=FULL", error) || !Exec(kCreate, error)) {
        reason = error;
        return Check::Unavailable;
    }
    int rc =
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs (key, kind, ival, sval) VALUES (?1, ?2, ?3, ?4) "
                           "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, ival=excluded.ival, "
                           "sval=excluded.sval",
                           -1, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key=?1", -1, &erase_, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    return Check::Ok;
}

namespace {
// One row of the prefs table as a value; false when it is garbled.
bool ReadRow(sqlite3_stmt* st, std::string& key, StoreValue& v) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    key.assign(k ? k : "", size_t(sqlite3_column_bytes(st, 0)));
    int kind = sqlite3_column_int(st, 1);
    if (kind == int(StoreValue::Kind::Int) && sqlite3_column_type(st, 2) == SQLITE_INTEGER) {
        sqlite3_int64 n = sqlite3_column_int64(st, 2);
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            return false;
        v = StoreValue{StoreValue::Kind::Int, int32_t(n), {}};
        return true;
    }
    if (kind == int(StoreValue::Kind::String) && sqlite3_column_type(st, 3) == SQLITE_TEXT) {
        v = StoreValue{StoreValue::Kind::String, 0,
                       std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)),
                                   size_t(sqlite3_column_bytes(st, 3)))};
        return true;
    }
    return false;
}

// Every row a damaged file still gives: read from the front until the
// damage, then from the back until it, since a cut or a bad page stops a
// scan where it lies. Keys seen first win.
size_t SalvageRows(sqlite3* db, Values& out) {
    size_t rows = 0;
    for (const char* sql : {"SELECT key, kind, ival, sval FROM prefs ORDER BY rowid",
                            "SELECT key, kind, ival, sval FROM prefs ORDER BY rowid DESC"}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
            std::string key;
            StoreValue v;
            while (sqlite3_step(st) == SQLITE_ROW)
                if (ReadRow(st, key, v) && out.emplace(key, v).second) ++rows;
        }
        sqlite3_finalize(st);
    }
    return rows;
}

// Opens a file only to read from it, and leaves nothing beside it: as it lies
// when it has no log, else with its log (which needs the shared-memory file).
// A writable schema on a read-only connection writes nothing; it lets SQLite
// read a file shorter than its header says instead of refusing it whole.
sqlite3* OpenForReading(const std::string& path) {
    std::vector<std::string> uris{"file:" + path + "?immutable=1"};
    if (Exists(path + "-wal")) uris.insert(uris.begin(), "file:" + path);
    for (const std::string& uri : uris) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                SQLITE_OK &&
            sqlite3_exec(db, "PRAGMA writable_schema=ON; SELECT count(*) FROM sqlite_master",
                         nullptr, nullptr, nullptr) == SQLITE_OK)
            return db;
        sqlite3_close(db);
    }
    return nullptr;
}
}  // namespace

void StoreFile::Load(const std::string& path, Values& values) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, ival, sval FROM prefs", -1, &st, nullptr) !=
        SQLITE_OK) {
        Warn("cannot read '" + path + "': " + sqlite3_errmsg(db_));
        return;
    }
    int skipped = 0;
    std::string key;
    StoreValue v;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (ReadRow(st, key, v))
            values[key] = v;
        else
            ++skipped;
    }
    sqlite3_finalize(st);
    if (skipped) Warn("'" + path + "': skipped " + std::to_string(skipped) + " garbled entries");
}

std::string StoreFile::LastGoodPath(const std::string& path) {
    return path + ".last-good";
}

void StoreFile::KeepLastGood(const std::string& path) {
    // Written without SQLite's syncs (a boot would wait on several), synced
    // once whole, then renamed over the old copy: a kill or a power cut in
    // the middle leaves the old copy as it was.
    const std::string copy = LastGoodPath(path), part = copy + ".part";
    std::error_code ec;
    fs::remove(part, ec);
    sqlite3* dst = nullptr;
    int rc =
        sqlite3_open_v2(part.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(dst, "PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF", nullptr, nullptr,
                          nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", db_, "main");
        rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(dst);
        if (b) sqlite3_backup_finish(b);
        // A copy readable on its own, without a log beside it.
        if (rc == SQLITE_DONE)
            rc = sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }
    const std::string why = dst ? sqlite3_errmsg(dst) : sqlite3_errstr(rc);
    sqlite3_close(dst);
    if (rc == SQLITE_OK) {
        const int fd = ::open(part.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) rc = SQLITE_IOERR;
        if (fd >= 0) ::close(fd);
    }
    if (rc == SQLITE_OK) fs::rename(part, copy, ec);
    if (rc != SQLITE_OK || ec) {
        fs::remove(part, ec);
        Warn("could not keep a last good copy of '" + path + "' (" +
             (rc == SQLITE_OK ? ec.message() : why) + ")");
    }
}

size_t StoreFile::Recover(const std::string& path, Values& out, std::string& from) {
    if (sqlite3* db = OpenForReading(path)) {
        size_t rows = SalvageRows(db, out);
        sqlite3_close(db);
        if (rows) {
            from = "the damaged file";
            return rows;
        }
    }
    const std::string copy = LastGoodPath(path);
    if (!Exists(copy)) return 0;
    sqlite3* db = OpenForReading(copy);
    if (!db) return 0;
    StoreFile file(db);
    std::string reason;
    // The copy must pass the same checks as the store itself.
    if (file.Verify(reason) != Check::Ok) {
        Warn("the last good copy '" + copy + "' is unusable too (" + reason + ")");
        return 0;
    }
    file.Load(copy, out);
    from = "the last good copy '" + copy + "'";
    return out.size();
}

void StoreFile::LoadReadOnly(const std::string& path, Values& values) {
    if (!Exists(path)) return;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    StoreFile file(db);
    if (rc != SQLITE_OK) return;
    // What the player had is still worth showing, even if it cannot be kept.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, ival, sval FROM prefs", -1, &st, nullptr) !=
        SQLITE_OK)
        return;
    sqlite3_finalize(st);
    file.Load(path, values);
}

bool StoreFile::SetJournal(const std::string& mode, std::string& error) {
    // SQLite answers with the mode it is in, which stays the old one when it
    // cannot change (a log another connection still reads, say).
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, ("PRAGMA journal_mode=" + mode).c_str(), -1, &st, nullptr);
    std::string now;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
        now = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (now == mode) return true;
    error = rc == SQLITE_ROW ? "the journal stays in mode '" + now + "', not '" + mode + "'"
                             : std::string(sqlite3_errmsg(db_));
    return false;
}

bool StoreFile::Exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    error = msg ? msg : sqlite3_errmsg(db_);
    sqlite3_free(msg);
    return false;
}

bool StoreFile::Commit(bool clearAll, const std::vector<Change>& changes, std::string& error,
                       SaveProblem& cause) {
    if (!Exec("BEGIN IMMEDIATE", error)) {
        cause = Classify(db_, dir_);
        return false;
    }
    bool ok = !clearAll || Exec("DELETE FROM prefs", error);
    for (size_t i = 0; ok && i < changes.size(); ++i) {
        const Change& c = changes[i];
        sqlite3_stmt* st = c.value ? upsert_ : erase_;
        sqlite3_bind_text(st, 1, c.key->data(), int(c.key->size()), SQLITE_STATIC);
        if (c.value) {
            sqlite3_bind_int(st, 2, int(c.value->kind));
            if (c.value->kind == StoreValue::Kind::Int) {
                sqlite3_bind_int(st, 3, c.value->i);
                sqlite3_bind_null(st, 4);
            } else {
                sqlite3_bind_null(st, 3);
                sqlite3_bind_text(st, 4, c.value->s.data(), int(c.value->s.size()), SQLITE_STATIC);
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
            ok = false;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (ok && Exec("COMMIT", error)) return true;
    cause = Classify(db_, dir_);  // before the rollback resets it
    std::string ignored;
    Exec("ROLLBACK", ignored);
    return false;
}

}  // namespace engine
