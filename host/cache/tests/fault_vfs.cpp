// The fault-injecting VFS: every file operation is handed to the default VFS's file, except
// the writes and locks that the current plan fails.
#include "fault_vfs.h"

#include <atomic>
#include <cstring>

namespace zamlora::cache::testing {

namespace {

// The plan is kept in atomics because any thread's file operation may read it. A negative count of
// allowed writes means that none fails. The count of writes done is one for the whole process: all
// main database files and connections draw on the same allowance.
std::atomic<int> g_writes_before_failure{-1};
std::atomic<int> g_write_error{SQLITE_IOERR_WRITE};
std::atomic<bool> g_busy_on_lock{false};
std::atomic<int> g_writes_done{0};

// Null until the shim is installed, which install_fault_vfs uses as its once-only mark. SQLite
// keeps the pointer to a registered VFS, so g_shim needs static storage.
sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_shim;

// Our file record; the default VFS's own record follows it in the same allocation.
struct ShimFile {
  // Must stay the first member: SQLite knows the record only as a sqlite3_file pointer, and the
  // casts below rely on both having the same address.
  sqlite3_file header;
  sqlite3_file* inner;
  bool main_db;
};

sqlite3_file* inner_of(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->inner; }
bool is_main_db(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->main_db; }

// Closes the inner file only; the memory of both records belongs to SQLite.
int shim_close(sqlite3_file* file) {
  sqlite3_file* inner = inner_of(file);
  return inner->pMethods->xClose(inner);
}
int shim_read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  sqlite3_file* inner = inner_of(file);
  return inner->pMethods->xRead(inner, buffer, amount, offset);
}
// With 4 writes allowed, the first four raise the count to 4 and pass; the fifth finds 4 >= 4 and
// returns the planned error without touching the disk. Journals and other files are neither
// counted nor failed. The count rises before the inner write, whatever that write returns.
int shim_write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  if (is_main_db(file)) {
    const int allowed = g_writes_before_failure.load();
    if (allowed >= 0 && g_writes_done.load() >= allowed) return g_write_error.load();
    ++g_writes_done;
  }
  sqlite3_file* inner = inner_of(file);
  return inner->pMethods->xWrite(inner, buffer, amount, offset);
}
int shim_truncate(sqlite3_file* file, sqlite3_int64 size) {
  sqlite3_file* inner = inner_of(file);
  return inner->pMethods->xTruncate(inner, size);
}
int shim_sync(sqlite3_file* file, int flags) {
  sqlite3_file* inner = inner_of(file);
  return inner->pMethods->xSync(inner, flags);
}
int shim_file_size(sqlite3_file* file, sqlite3_int64* size) {
  sqlite3_file* inner = inner_of(file);
  return inner->pMethods->xFileSize(inner, size);
}
// SQLITE_BUSY is the answer SQLite takes for a lock held elsewhere, so a connection's busy
// time-out comes into play as with a real rival. Unlocking is never failed, so locks taken before
// the plan can still be released.
int shim_lock(sqlite3_file* file, int level) {
  if (is_main_db(file) && g_busy_on_lock.load()) return SQLITE_BUSY;
  sqlite3_file* inner = inner_of(file);
  return inner->pMethods->xLock(inner, level);
}
int shim_unlock(sqlite3_file* file, int level) {
  sqlite3_file* inner = inner_of(file);
  return inner->pMethods->xUnlock(inner, level);
}
int shim_check_reserved_lock(sqlite3_file* file, int* out) {
  sqlite3_file* inner = inner_of(file);
  return inner->pMethods->xCheckReservedLock(inner, out);
}
int shim_file_control(sqlite3_file* file, int op, void* arg) {
  sqlite3_file* inner = inner_of(file);
  return inner->pMethods->xFileControl(inner, op, arg);
}
int shim_sector_size(sqlite3_file* file) {
  sqlite3_file* inner = inner_of(file);
  return inner->pMethods->xSectorSize(inner);
}
int shim_device_characteristics(sqlite3_file* file) {
  sqlite3_file* inner = inner_of(file);
  return inner->pMethods->xDeviceCharacteristics(inner);
}
int shim_shm_map(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  sqlite3_file* inner = inner_of(file);
  // The shim's table claims version 3 for every file, so SQLite may call this on an inner file
  // whose own table is older and has no such entry. The inner version is therefore tested before
  // each call of a version 2 or 3 method.
  if (inner->pMethods->iVersion < 2) return SQLITE_IOERR;
  return inner->pMethods->xShmMap(inner, region, size, extend, out);
}
int shim_shm_lock(sqlite3_file* file, int offset, int n, int flags) {
  sqlite3_file* inner = inner_of(file);
  if (inner->pMethods->iVersion < 2) return SQLITE_IOERR;
  return inner->pMethods->xShmLock(inner, offset, n, flags);
}
void shim_shm_barrier(sqlite3_file* file) {
  sqlite3_file* inner = inner_of(file);
  if (inner->pMethods->iVersion >= 2) inner->pMethods->xShmBarrier(inner);
}
int shim_shm_unmap(sqlite3_file* file, int delete_flag) {
  sqlite3_file* inner = inner_of(file);
  if (inner->pMethods->iVersion < 2) return SQLITE_OK;
  return inner->pMethods->xShmUnmap(inner, delete_flag);
}
int shim_fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  sqlite3_file* inner = inner_of(file);
  // A null page with SQLITE_OK means that no mapping is available, and SQLite then falls back to
  // xRead.
  if (inner->pMethods->iVersion < 3) {
    *out = nullptr;
    return SQLITE_OK;
  }
  return inner->pMethods->xFetch(inner, offset, amount, out);
}
int shim_unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  sqlite3_file* inner = inner_of(file);
  if (inner->pMethods->iVersion < 3) return SQLITE_OK;
  return inner->pMethods->xUnfetch(inner, offset, page);
}

// The entries are positional and follow the order of sqlite3_io_methods. The leading 3 is the
// interface version; it lets SQLite use the shared-memory and fetch entries.
const sqlite3_io_methods kShimMethods = {
    3,
    shim_close,
    shim_read,
    shim_write,
    shim_truncate,
    shim_sync,
    shim_file_size,
    shim_lock,
    shim_unlock,
    shim_check_reserved_lock,
    shim_file_control,
    shim_sector_size,
    shim_device_characteristics,
    shim_shm_map,
    shim_shm_lock,
    shim_shm_barrier,
    shim_shm_unmap,
    shim_fetch,
    shim_unfetch,
};

int shim_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  // The inner record starts right behind ours, in the extra room that szOsFile asks for.
  shim->inner = reinterpret_cast<sqlite3_file*>(shim + 1);
  shim->main_db = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  // Cleared first, so that an inner open that fails before setting its methods leaves a null here
  // and not stray memory for the test below.
  shim->inner->pMethods = nullptr;
  const int rc = g_base->xOpen(g_base, name, shim->inner, flags, out_flags);
  // SQLite closes a file whose methods are set, also after a failed open; mirror the inner one.
  shim->header.pMethods = shim->inner->pMethods != nullptr ? &kShimMethods : nullptr;
  return rc;
}

}  // namespace

void install_fault_vfs() {
  set_fault_plan({});
  // On a second call the default VFS would be the shim itself, and wrapping that would make
  // shim_open call itself without end.
  if (g_base != nullptr) return;
  sqlite3_initialize();
  g_base = sqlite3_vfs_find(nullptr);
  // The copy takes over the default VFS's remaining methods and data, such as those for deleting
  // files and resolving paths; only the fields set below differ.
  std::memcpy(&g_shim, g_base, sizeof g_shim);
  g_shim.pNext = nullptr;
  g_shim.zName = "zamlora-fault-shim";
  // SQLite allocates this many bytes per open file: our record plus the default VFS's own.
  g_shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_base->szOsFile;
  g_shim.xOpen = shim_open;
  // The 1 makes it the default, so connections opened without naming a VFS go through it.
  sqlite3_vfs_register(&g_shim, 1);
}

// The values are stored one after another, not as one step, so set a plan while no other thread is
// working on a database.
void set_fault_plan(const FaultPlan& plan) {
  g_writes_before_failure = plan.main_writes_before_failure;
  g_write_error = plan.write_error;
  g_busy_on_lock = plan.busy_on_lock;
  g_writes_done = 0;
}

// Writes are counted under every plan, also one that fails none; refused writes are left out.
int main_writes_done() { return g_writes_done.load(); }

}  // namespace zamlora::cache::testing
