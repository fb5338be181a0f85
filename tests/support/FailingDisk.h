/*
 * Wraps SQLite's default VFS so that a test can make database writes fail on demand. Install must
 * run before a database is opened through the default VFS; after that, Open gives each file a
 * wrapper whose methods forward to the real file. Fill and Free change atomics in one process-wide
 * State, which Write consults on every call, so they affect all open files at once. Write also
 * records the error it injected, and LastError reports it back to SQLite.
 */
#pragma once
#include <errno.h>
#include <sqlite3.h>

#include <atomic>
#include <cstring>

// A disk that fills up on demand, under SQLite: installed as the default
// VFS, it passes everything to the real one until Fill(), after which every
// write fails as the kernel would fail it (ENOSPC is SQLite's SQLITE_FULL;
// EROFS or EIO an I/O error with that errno), until Free().
class FailingDisk {
  public:
    // Later calls return early. A second pass would find this VFS as the default and make it
    // forward to itself.
    static void Install() {
        State& s = Get();
        if (s.installed) return;
        s.real = sqlite3_vfs_find(nullptr);
        // Copying keeps the real function for every VFS entry not replaced below.
        s.vfs = *s.real;
        s.vfs.zName = "failing-disk";
        // SQLite allocates szOsFile bytes per file, so this asks for room for the wrapper and the
        // real file behind it.
        s.vfs.szOsFile = int(sizeof(File)) + s.real->szOsFile;
        s.vfs.xOpen = Open;
        s.vfs.xGetLastError = LastError;
        s.vfs.pNext = nullptr;
        sqlite3_vfs_register(&s.vfs, 1);
        s.installed = true;
    }
    // Writes fail with err after `room` more of them went through.
    static void Fill(int err = ENOSPC, int room = 0) {
        // Set before err, so a write on another thread that sees the new error also sees its
        // allowance.
        Get().room = room;
        Get().err = err;
    }
    static void Free() { Get().err = 0; }
    // True once the allowance is used up, even before a write has failed: after Fill(ENOSPC, 2) it
    // turns true when the second write has passed.
    static bool full() { return Get().err != 0 && Get().room <= 0; }

  private:
    struct File {
        // Must stay first, because SQLite's sqlite3_file pointer is cast to File.
        sqlite3_file base;
        sqlite3_file* real;
    };
    struct State {
        bool installed = false;
        sqlite3_vfs* real = nullptr;
        sqlite3_vfs vfs{};
        sqlite3_io_methods methods{};
        std::atomic<int> err{0}, room{0}, lastErr{0};
    };
    // SQLite keeps pointers to vfs and methods, so they live in a static.
    static State& Get() {
        static State s;
        return s;
    }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
        State& s = Get();
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        // Stays null if the real open fails, which tells SQLite there is nothing to close.
        file->base.pMethods = nullptr;
        int rc = s.real->xOpen(s.real, name, file->real, flags, out);
        if (rc != SQLITE_OK || !file->real->pMethods) return rc;
        // Filled once, from the first file opened; iVersion is zero until then. The forwarders
        // look up each file's own methods, so sharing the table is fine.
        if (!s.methods.iVersion) Wrap(*file->real->pMethods, s.methods);
        file->base.pMethods = &s.methods;
        return rc;
    }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        State& s = Get();
        // The allowance is spent only while an error is set. With room 1, the first write sees 1
        // and passes, the next sees 0 and fails.
        if (const int err = s.err; err && s.room-- <= 0) {
            s.lastErr = err;
            errno = err;
            return err == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
        }
        s.lastErr = 0;
        return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
    }
    static int LastError(sqlite3_vfs*, int n, char* buf) {
        State& s = Get();
        if (int err = s.lastErr) return err;
        return s.real->xGetLastError ? s.real->xGetLastError(s.real, n, buf) : 0;
    }
    // Every method passes to the real file; only writes can fail.
    static void Wrap(const sqlite3_io_methods& r, sqlite3_io_methods& m) {
        m = r;
        m.xClose = [](sqlite3_file* f) {
            int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
            f->pMethods = nullptr;
            return rc;
        };
        m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), p, n, o);
        };
        m.xWrite = Write;
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return Real(f)->pMethods->xTruncate(Real(f), n);
        };
        m.xSync = [](sqlite3_file* f, int fl) { return Real(f)->pMethods->xSync(Real(f), fl); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return Real(f)->pMethods->xFileSize(Real(f), n);
        };
        m.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* o) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), o);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return Real(f)->pMethods->xFileControl(Real(f), op, a);
        };
        m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        // The shared-memory methods exist only from version 2 of the table, and the fetch pair
        // from version 3.
        if (r.iVersion >= 2) {
            m.xShmMap = [](sqlite3_file* f, int pg, int sz, int ext, void volatile** pp) {
                return Real(f)->pMethods->xShmMap(Real(f), pg, sz, ext, pp);
            };
            m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
                return Real(f)->pMethods->xShmLock(Real(f), o, n, fl);
            };
            m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            m.xShmUnmap = [](sqlite3_file* f, int d) {
                return Real(f)->pMethods->xShmUnmap(Real(f), d);
            };
        }
        if (r.iVersion >= 3) {
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** pp) {
                return Real(f)->pMethods->xFetch(Real(f), o, n, pp);
            };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return Real(f)->pMethods->xUnfetch(Real(f), o, p);
            };
        }
    }
};
