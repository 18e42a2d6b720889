/*
 * Puts itself in front of SQLite's default file system by copying its function table and replacing
 * opening and deletion, then wraps each opened file so that its calls pass through the static
 * methods here. Most of them go straight to the real file. A write first asks Admit for a fault,
 * then Remember saves the bytes about to be covered, and only then the real write runs. A
 * successful sync drops the records of that path, so the undo list holds what came after it, and
 * LoseUnsynced plays the list backwards. The list and the write countdown are shared by all open
 * files.
 */
#include "support/fault_vfs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace tidewell::testing {

// SQLite hands over raw memory for this, so no constructor or destructor runs by itself: Open
// fills the fields and builds the string in place, and Close destroys it. The memory stays
// SQLite's.
struct FaultVfs::File {
  sqlite3_file base;  // first: SQLite sees a File as a sqlite3_file
  FaultVfs* owner;
  std::string path;
  sqlite3_file* real;  // the real file, allocated after this struct

  static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
  static sqlite3_file* Real(sqlite3_file* file) { return Of(file).real; }

  static int Close(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    // The string goes whatever the real close returned, since SQLite does not close the same file
    // a second time.
    Of(file).path.~basic_string();
    return rc;
  }
  // Reads check no fault, so they still work once the power is cut.
  static int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), data, amount, offset);
  }
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    File& self = Of(file);
    if (const int fault = self.owner->Admit(); fault != SQLITE_OK) return fault;
    // Must come before the real write, because it reads the old bytes from the file. A refused
    // write has already returned, so it leaves no record.
    self.owner->Remember(self, offset, amount);
    return self.real->pMethods->xWrite(self.real, data, amount, offset);
  }
  // Does not go through Admit: a truncation uses up no write from the countdown and ignores a full
  // disk and a pending write failure.
  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    File& self = Of(file);
    if (self.owner->PowerCut()) return SQLITE_IOERR_TRUNCATE;
    sqlite3_int64 oldSize = 0;
    self.real->pMethods->xFileSize(self.real, &oldSize);
    // The tail being cut off is kept like overwritten bytes: shrinking 8192 bytes to 4096
    // remembers 4096 bytes from offset 4096.
    if (size < oldSize) self.owner->Remember(self, size, oldSize - size);
    return self.real->pMethods->xTruncate(self.real, size);
  }
  static int Sync(sqlite3_file* file, int flags) {
    File& self = Of(file);
    if (self.owner->PowerCut()) return SQLITE_IOERR_FSYNC;
    const int rc = self.real->pMethods->xSync(self.real, flags);
    // After a failed sync the records must stay, or LoseUnsynced could not take those writes back.
    if (rc == SQLITE_OK) self.owner->Synced(self.path);
    return rc;
  }
  static int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Real(file)->pMethods->xFileSize(Real(file), size); }
  static int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }
  static int Unlock(sqlite3_file* file, int level) { return Real(file)->pMethods->xUnlock(Real(file), level); }
  static int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
  }
  static int FileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
  }
  static int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
  static int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
  }
  static int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), page, size, extend, out);
  }
  static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
  static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
  }

  // Version 2: shared memory for the WAL, no memory-mapped reads (every read comes through Read).
  static constexpr sqlite3_io_methods METHODS = {
      2,        &Close,     &Read,        &Write,    &Truncate,   &Sync,       &FileSize,
      &Lock,    &Unlock,    &CheckReservedLock,      &FileControl, &SectorSize, &DeviceCharacteristics,
      &ShmMap,  &ShmLock,   &ShmBarrier,  &ShmUnmap, nullptr,     nullptr,
  };
};

FaultVfs::FaultVfs() : real_(sqlite3_vfs_find(nullptr)) {
  if (!real_) throw std::runtime_error("SQLite has no file system");
  // The copy keeps the real functions for whatever is not replaced below.
  vfs_ = *real_;
  vfs_.iVersion = std::min(real_->iVersion, 3);
  // SQLite allocates one block of this size per file: the wrapper, with the real file's own struct
  // right behind it.
  vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
  vfs_.zName = "tidewell-faults";
  // The way back from the static callbacks to this object, through Of. SQLite and open files keep
  // pointers into it, so it must not move.
  vfs_.pAppData = this;
  vfs_.xOpen = &Open;
  vfs_.xDelete = &Delete;
  sqlite3_vfs_register(&vfs_, 1);
}

// Every connection must be closed by now, as an open file still points to its owner. Registering
// the real file system again with 1 makes it the default once more.
FaultVfs::~FaultVfs() {
  sqlite3_vfs_unregister(&vfs_);
  sqlite3_vfs_register(real_, 1);
}

int FaultVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  FaultVfs& self = Of(vfs);
  File& wrapper = File::Of(file);
  // SQLite calls xClose after a failed open if the methods are set. They stay null until the end,
  // so Close never meets a path that was not built.
  wrapper.base.pMethods = nullptr;
  wrapper.owner = &self;
  wrapper.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
  wrapper.real->pMethods = nullptr;
  const int rc = self.real_->xOpen(self.real_, name, wrapper.real, flags, outFlags);
  if (rc != SQLITE_OK) {
    // The same rule for the real file: SQLite cannot see it, so a failed open that set its methods
    // is closed here.
    if (wrapper.real->pMethods) wrapper.real->pMethods->xClose(wrapper.real);
    return rc;
  }
  // Temporary files come without a name. Their path stays empty, which makes Remember skip them.
  new (&wrapper.path) std::string(name ? name : "");
  const std::lock_guard lock(self.mutex_);
  if (name && std::ranges::find(self.opened_, wrapper.path) == self.opened_.end()) self.opened_.push_back(name);
  wrapper.base.pMethods = &File::METHODS;
  return SQLITE_OK;
}

int FaultVfs::Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  FaultVfs& self = Of(vfs);
  if (self.PowerCut()) return SQLITE_IOERR_DELETE;
  return self.real_->xDelete(self.real_, name, syncDir);
}

// The order decides which fault wins: a cut comes before a full disk, and neither uses up the
// single injected failure. After CutPowerAfter(2) two writes pass (2, 1, 0) and the third fails; a
// negative countdown is never moved. Only admitted writes are counted.
int FaultVfs::Admit() {
  const std::lock_guard lock(mutex_);
  if (writesUntilCut_ == 0) return SQLITE_IOERR_WRITE;
  if (diskFull_) return SQLITE_FULL;
  if (failNextWrite_) {
    failNextWrite_ = false;
    return SQLITE_IOERR_WRITE;
  }
  if (writesUntilCut_ > 0) --writesUntilCut_;
  ++writes_;
  return SQLITE_OK;
}

// Takes the lock itself, and the mutex is not recursive, so callers must not hold it. For a write
// of 50 bytes at offset 80 in a file of 100, it keeps the 20 old bytes, the old size 100 and the
// length 50. A write starting at or past the end keeps no bytes, just the size.
void FaultVfs::Remember(File& file, std::int64_t offset, std::int64_t length) {
  if (file.path.empty()) return;  // a temporary file: gone with the power anyway
  const std::lock_guard lock(mutex_);
  sqlite3_int64 size = 0;
  file.real->pMethods->xFileSize(file.real, &size);
  Undo undo{file.path, offset, {}, size, length};
  if (offset < size) {
    undo.oldBytes.resize(static_cast<std::size_t>(std::min<std::int64_t>(length, size - offset)));
    file.real->pMethods->xRead(file.real, undo.oldBytes.data(), static_cast<int>(undo.oldBytes.size()), offset);
  }
  unsynced_.push_back(std::move(undo));
}

void FaultVfs::Synced(const std::string& path) {
  const std::lock_guard lock(mutex_);
  // Matched by path, so a sync through one handle also settles writes made through another handle
  // of the same file.
  std::erase_if(unsynced_, [&](const Undo& undo) { return undo.path == path; });
}

void FaultVfs::LoseUnsynced(Unsynced unsynced) {
  const std::lock_guard lock(mutex_);
  // Newest first: if A was overwritten by B and then by C, the later record puts back B and the
  // earlier one A. An empty list skips the loop.
  for (std::size_t index = unsynced_.size(); index-- > 0;) {
    const Undo& undo = unsynced_[index];
    // With three records, 0 and 2 are kept and 1 is undone.
    if (unsynced == Unsynced::TORN && index % 2 == 0) continue;  // this one reached the disk
    const int fd = ::open(undo.path.c_str(), O_WRONLY);
    if (fd < 0) continue;  // deleted meanwhile
    // Torn: the size stays, and what the lost write added to the file reads as zeros.
    std::string old = undo.oldBytes;
    // In the example of 20 old bytes under a write of 50, this adds 30 zeros.
    if (unsynced == Unsynced::TORN) old.resize(static_cast<std::size_t>(undo.length), '\0');
    if (!old.empty() && ::pwrite(fd, old.data(), old.size(), undo.offset) != static_cast<ssize_t>(old.size()))
      throw std::runtime_error("cannot restore " + undo.path);
    // Takes off what the write appended: 50 bytes at offset 80 had made the file 130 long, and it
    // goes back to 100.
    if (unsynced == Unsynced::LOST && ::ftruncate(fd, undo.oldSize) != 0)
      throw std::runtime_error("cannot restore " + undo.path);
    ::close(fd);
  }
  unsynced_.clear();
  // The shared-memory file is opened by the real file system, not through Open: drop each database's.
  for (const std::string& path : opened_) {
    std::error_code ignored;
    // The list can also name journals, which have no such companion; removing a missing file is no
    // error.
    std::filesystem::remove(path + "-shm", ignored);
  }
  writesUntilCut_ = -1;
}

}  // namespace tidewell::testing
