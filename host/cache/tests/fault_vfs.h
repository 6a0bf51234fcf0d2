// Tests only: an SQLite VFS that wraps the default one and, on a test's request, fails writes to
// a main database file after a number of them have gone through, or answers every lock of a
// main database file with SQLITE_BUSY. Installed as the default VFS, so the code under test
// opens its connections through it unchanged.
#pragma once

#include <sqlite3.h>

namespace zamlora::cache::testing {

struct FaultPlan {
  // Writes to a main database file that still succeed; every later one fails. -1: none fails.
  int main_writes_before_failure = -1;
  int write_error = SQLITE_IOERR_WRITE;  // SQLITE_FULL for a full disk
  bool busy_on_lock = false;
};

// Makes the shim the default VFS (once per process) and clears any plan.
void install_fault_vfs();

// Applies from the next file operation on; the write count starts afresh.
void set_fault_plan(const FaultPlan& plan);

// Writes to main database files that went through since the last plan was set.
int main_writes_done();

}  // namespace zamlora::cache::testing
