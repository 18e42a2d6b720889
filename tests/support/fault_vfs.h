// A SQLite file system for tests that wraps the real one and fails as a disk
// does: the next write fails, the disk is full, or the power is cut and every
// write not yet synced is lost. While it lives it is SQLite's default, so the
// real stores (and the real app) run on it unchanged.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace tidewell::testing {

class FaultVfs {
 public:
  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // The next write to any file fails with an I/O error.
  void FailNextWrite() { failNextWrite_ = true; }
  // Every write fails with "disk full" until cleared.
  void SetDiskFull(bool full) {
    const std::lock_guard lock(mutex_);
    diskFull_ = full;
  }
  // After `writes` more writes the power is off: every later write, sync and
  // deletion fails. Negative: the power stays on.
  void CutPowerAfter(int writes) {
    const std::lock_guard lock(mutex_);
    writesUntilCut_ = writes;
  }
  bool PowerCut() const {
    const std::lock_guard lock(mutex_);
    return writesUntilCut_ == 0;
  }
  // What became of the writes not synced when the power went.
  enum class Unsynced {
    LOST,  // none reached the disk
    TORN,  // every other one did (a disk writes back in its own order); sizes stay
  };
  // What the disk holds once the power is back: every file as it was at its
  // last sync, or with part of what followed (shared-memory index files are
  // gone, as memory is). Call with no connection open; the power is on again
  // afterwards.
  void LoseUnsynced(Unsynced unsynced = Unsynced::LOST);
  int Writes() const {
    const std::lock_guard lock(mutex_);
    return writes_;
  }

 private:
  struct File;
  struct Undo {
    std::string path;
    std::int64_t offset;
    std::string oldBytes;  // what the write covered, as far as the file reached
    std::int64_t oldSize;
    std::int64_t length;
  };

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir);
  static FaultVfs& Of(sqlite3_vfs* vfs) { return *static_cast<FaultVfs*>(vfs->pAppData); }

  // A write is about to happen: the fault to return, or SQLITE_OK.
  int Admit();
  void Remember(File& file, std::int64_t offset, std::int64_t length);
  void Synced(const std::string& path);

  // The app's other threads (the online service's) write through it too.
  mutable std::mutex mutex_;
  sqlite3_vfs* real_;
  sqlite3_vfs vfs_{};
  std::vector<Undo> unsynced_;
  std::vector<std::string> opened_;  // every named file, for LoseUnsynced
  bool failNextWrite_ = false;
  bool diskFull_ = false;
  int writesUntilCut_ = -1;
  int writes_ = 0;
};

}  // namespace tidewell::testing
