// A SQLite file layer (VFS) over the system's own that fails on demand, so that the store's tests
// can play a full disk or a failing one without filling or breaking a real disk. While a
// FaultyFileLayer lives, the profile store opens its files through it; with no fault injected it
// passes everything through.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cerrno>

#include "engine/store/PrefsStore.h"

namespace lurno::test {

class FaultyFileLayer {
public:
    static constexpr const char* kName = "lurno-faulty";

    enum class Fault {
        None,
        // No room left: writes answer SQLITE_FULL, and the shared-memory file SQLite makes beside
        // a database in write-ahead mode cannot grow, which SQLite reports as an I/O error. The
        // system's error is ENOSPC, as the disk's would be.
        DiskFull,
        // Every read and write answers an I/O error, with EIO.
        DiskError,
    };

    FaultyFileLayer() {
        static const bool registered = Register();
        EXPECT_TRUE(registered) << "cannot register the faulty file layer";
        PrefsStore::UseFileLayer(kName);
    }
    ~FaultyFileLayer() {
        PrefsStore::UseFileLayer({});
        fault = Fault::None;
    }
    FaultyFileLayer(const FaultyFileLayer&) = delete;
    FaultyFileLayer& operator=(const FaultyFileLayer&) = delete;

    void Inject(Fault injected) { fault = injected; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static inline std::atomic<Fault> fault = Fault::None;
    static inline sqlite3_vfs* system = nullptr;
    static inline sqlite3_vfs layer{};
    static inline sqlite3_io_methods methods{};

    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static bool Register() {
        system = sqlite3_vfs_find(nullptr);
        if (system == nullptr) {
            return false;
        }
        layer = *system;
        layer.szOsFile = static_cast<int>(sizeof(File)) + system->szOsFile;
        layer.zName = kName;
        layer.pNext = nullptr;
        layer.xOpen = Open;
        layer.xGetLastError = LastError;

        // Version 2: shared memory for write-ahead logging, and no memory-mapped reads, which
        // would bypass xRead.
        methods.iVersion = 2;
        methods.xClose = [](sqlite3_file* file) {
            const int rc = Real(file)->pMethods->xClose(Real(file));
            file->pMethods = nullptr;
            return rc;
        };
        methods.xRead = [](sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
            if (fault == Fault::DiskError) {
                return SQLITE_IOERR_READ;
            }
            return Real(file)->pMethods->xRead(Real(file), out, amount, offset);
        };
        methods.xWrite = [](sqlite3_file* file, const void* data, int amount,
                            sqlite3_int64 offset) {
            switch (fault) {
                case Fault::DiskFull:
                    return SQLITE_FULL;
                case Fault::DiskError:
                    return SQLITE_IOERR_WRITE;
                case Fault::None:
                    break;
            }
            return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
        };
        methods.xTruncate = [](sqlite3_file* file, sqlite3_int64 size) {
            return Real(file)->pMethods->xTruncate(Real(file), size);
        };
        methods.xSync = [](sqlite3_file* file, int flags) {
            if (fault == Fault::DiskError) {
                return SQLITE_IOERR_FSYNC;
            }
            return Real(file)->pMethods->xSync(Real(file), flags);
        };
        methods.xFileSize = [](sqlite3_file* file, sqlite3_int64* size) {
            return Real(file)->pMethods->xFileSize(Real(file), size);
        };
        methods.xLock = [](sqlite3_file* file, int level) {
            return Real(file)->pMethods->xLock(Real(file), level);
        };
        methods.xUnlock = [](sqlite3_file* file, int level) {
            return Real(file)->pMethods->xUnlock(Real(file), level);
        };
        methods.xCheckReservedLock = [](sqlite3_file* file, int* held) {
            return Real(file)->pMethods->xCheckReservedLock(Real(file), held);
        };
        methods.xFileControl = [](sqlite3_file* file, int op, void* arg) {
            return Real(file)->pMethods->xFileControl(Real(file), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* file) {
            return Real(file)->pMethods->xSectorSize(Real(file));
        };
        methods.xDeviceCharacteristics = [](sqlite3_file* file) {
            return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
        };
        methods.xShmMap = [](sqlite3_file* file, int page, int pageSize, int extend,
                             void volatile** memory) {
            if (fault == Fault::DiskError || (fault == Fault::DiskFull && extend != 0)) {
                return fault == Fault::DiskFull ? SQLITE_IOERR_SHMSIZE : SQLITE_IOERR_SHMMAP;
            }
            return Real(file)->pMethods->xShmMap(Real(file), page, pageSize, extend, memory);
        };
        methods.xShmLock = [](sqlite3_file* file, int offset, int count, int flags) {
            return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
        };
        methods.xShmBarrier = [](sqlite3_file* file) {
            Real(file)->pMethods->xShmBarrier(Real(file));
        };
        methods.xShmUnmap = [](sqlite3_file* file, int deleteFlag) {
            return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
        };
        return sqlite3_vfs_register(&layer, 0) == SQLITE_OK;
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        File* faulty = reinterpret_cast<File*>(file);
        faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
        const int rc = system->xOpen(system, name, faulty->real, flags, outFlags);
        file->pMethods = faulty->real->pMethods != nullptr ? &methods : nullptr;
        return rc;
    }

    static int LastError(sqlite3_vfs*, int size, char* text) {
        switch (fault) {
            case Fault::DiskFull:
                return ENOSPC;
            case Fault::DiskError:
                return EIO;
            case Fault::None:
                break;
        }
        return system->xGetLastError(system, size, text);
    }
};

}  // namespace lurno::test
