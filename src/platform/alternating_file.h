// One value kept durably in two files that are written in turn. A write goes
// over the file that does not hold the newest value, in place, and is made
// durable with one data-only sync; each file starts with a header holding the
// value's generation, kind, length and a checksum of it all. Reading takes the
// newest file whose checksum holds, so a write cut off at any point (a crash,
// a power cut, a full disk) leaves the value before it.
//
// In place of a new file renamed over the old one: that costs a sync of the
// file, the rename and a sync of the folder, three journal commits where this
// needs one, and most writes here only overwrite blocks the file already has.
//
// The value is kept in pages of the file system's size, each of which leaves
// room for its part to grow (see alternating_file.cpp). A write rewrites only
// the pages whose part changed, as this object last wrote the file: a small
// change writes back a few pages, not them all, even one that makes the value
// longer or shorter (a saved game's list that grows by a day). Files that hold
// the value in one run, as older versions wrote them, are still read.
//
// The files go through SQLite's file layer, as the preferences' database does
// (its sync is fdatasync, and a test's faulty disk covers both). Not
// thread-safe; one writer per pair of files (the profile's lock).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tidewell::platform {

class AlternatingFile {
 public:
  enum class Kind : char { TEXT = 't', INT = 'i', REMOVED = '-' };
  struct Value {
    Kind kind = Kind::TEXT;
    std::string bytes;  // the text, or an int in decimal
  };

  // The files need not exist yet; their folder must. Files that are created
  // are made mode 0600, and a symbolic link in place of one is refused.
  AlternatingFile(std::filesystem::path first, std::filesystem::path second);
  AlternatingFile(const AlternatingFile&) = delete;
  AlternatingFile& operator=(const AlternatingFile&) = delete;

  // The newest value written; nullopt when neither file holds one (none was
  // ever written, or only a write that did not finish). Throws
  // PreferencesError when both files hold something and neither is whole
  // (damage from outside), or cannot be read.
  std::optional<Value> Read() const;
  // Durable when it returns. Throws PreferencesError (with the reason in
  // words) when it cannot be written: the value before it stays readable.
  void Write(Kind kind, std::string_view bytes);

 private:
  struct Header;
  struct Slot {
    std::filesystem::path path;
    std::string name;  // SQLite keeps a pointer to it while the file is open
    std::unique_ptr<char[]> file;  // SQLite's file object; empty while closed
    // What the file holds, as this object last wrote it whole: its pages and
    // how many bytes of the value each holds. Unknown until then, and again
    // once a write to it fails.
    bool known = false;
    std::string header;
    std::string image;
    std::vector<std::uint16_t> used;
    Slot() = default;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() { Close(); }
    void Close();
  };

  // Reads both files' headers and the newest whole value; remembers which file holds it.
  std::optional<Value> Scan() const;
  std::optional<Header> ReadHeader(Slot& slot) const;
  bool ReadWhole(Slot& slot, const Header& header, Value& value) const;
  // Opens the file when it is not open yet; false when it does not exist and `create` is not set.
  bool Open(Slot& slot, bool create) const;
  // Writes the header and `bytes` in pages: the first page, and every other
  // page whose part of the value changed.
  void WriteValue(Slot& slot, const std::string& header, std::string_view bytes);
  // True when the file still starts with the header this object last wrote to it.
  bool StillAsWritten(Slot& slot) const;

  mutable std::array<Slot, 2> slots_;
  // What the last Scan or Write found: the file holding the newest value and its generation.
  mutable bool scanned_ = false;
  mutable int newest_ = -1;
  mutable std::uint64_t generation_ = 0;
};

}  // namespace tidewell::platform
