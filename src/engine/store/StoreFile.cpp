#include "engine/store/StoreFile.h"

#include <errno.h>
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
                                           SaveProblem& why) {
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
    Check check = OpenChecked(path, file, reason, why);
    if (check == Check::Broken) {
        std::string error;
        std::string aside = StoreQuarantine::MoveAside(path, error);
        if (aside.empty()) {
            Warn("'" + path + "' is unusable (" + reason + ") and could not be moved aside (" +
                 error + "); preferences stay in memory only");
            why = SaveProblem::IoError;
            return nullptr;
        }
        Warn("'" + path + "' is unusable (" + reason + "); moved it to '" + aside +
             "' and starting empty");
        check = OpenChecked(path, file, reason, why);
    }
    if (check != Check::Ok) {
        if (why == SaveProblem::None) why = SaveProblem::IoError;
        Warn("cannot open '" + path + "' (" + reason + "; " + Describe(why) +
             "); preferences stay in memory only");
        return nullptr;
    }
    file->Load(path, values);
    return file;
}

StoreFile::~StoreFile() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_close(db_);
}

StoreFile::Check StoreFile::OpenChecked(const std::string& path, std::unique_ptr<StoreFile>& out,
                                        std::string& reason, SaveProblem& cause) {
    out.reset();
    const bool existed = Exists(path);
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto file = std::unique_ptr<StoreFile>(new StoreFile(db));  // closes db on every path
    file->dir_ = fs::path(path).parent_path().string();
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

StoreFile::Check StoreFile::Prepare(std::string& reason) {
    auto fail = [&](int rc) {
        reason = sqlite3_errmsg(db_);
        return IsDamage(rc) ? Check::Broken : Check::Unavailable;
    };
    sqlite3_busy_timeout(db_, 1000);  // a second copy of the game saving at the same moment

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

    std::string error;
    if (!Exec("PRAGMA journal_mode=WAL", error) || !Exec("PRAGMA synchronous=FULL", error) ||
        !Exec(kCreate, error)) {
        reason = error;
        return Check::Unavailable;
    }
    rc =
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

void StoreFile::Load(const std::string& path, Values& values) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, ival, sval FROM prefs", -1, &st, nullptr) !=
        SQLITE_OK) {
        Warn("cannot read '" + path + "': " + sqlite3_errmsg(db_));
        return;
    }
    int skipped = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(k ? k : "", size_t(sqlite3_column_bytes(st, 0)));
        int kind = sqlite3_column_int(st, 1);
        StoreValue v;
        if (kind == int(StoreValue::Kind::Int) && sqlite3_column_type(st, 2) == SQLITE_INTEGER) {
            sqlite3_int64 n = sqlite3_column_int64(st, 2);
            if (n < std::numeric_limits<int32_t>::min() ||
                n > std::numeric_limits<int32_t>::max()) {
                ++skipped;
                continue;
            }
            v.kind = StoreValue::Kind::Int;
            v.i = int32_t(n);
        } else if (kind == int(StoreValue::Kind::String) &&
                   sqlite3_column_type(st, 3) == SQLITE_TEXT) {
            v.kind = StoreValue::Kind::String;
            v.s.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)),
                       size_t(sqlite3_column_bytes(st, 3)));
        } else {
            ++skipped;
            continue;
        }
        values[std::move(key)] = std::move(v);
    }
    sqlite3_finalize(st);
    if (skipped) Warn("'" + path + "': skipped " + std::to_string(skipped) + " garbled entries");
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
