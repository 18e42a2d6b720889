#include "platform/alternating_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
// The same hashes, on the widest vector unit the processor has: a fraction of the time.
#include <xxh_x86dispatch.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fmt/format.h>

#include "platform/preferences.h"
#include "platform/sqlite_connection.h"

namespace tidewell::platform {
namespace {

// "tidewell <generation> <kind> <length> <checksum>", hexadecimal, padded to a
// fixed size: the file reads as text, the value starting on its second line.
constexpr std::size_t HEADER_SIZE = 64;
constexpr std::string_view MAGIC = "tidewell ";
constexpr std::size_t CHECKED_PART = MAGIC.size() + 16 + 1 + 1 + 1 + 16;  // all but the checksum

// SQLite's file layer moves at most one of its largest pages per call.
constexpr std::size_t CHUNK = 64 << 10;
// The file system's page: what a write skips when the file holds it already.
constexpr std::size_t PAGE = 4 << 10;

sqlite3_file* FileOf(const std::unique_ptr<char[]>& storage) { return reinterpret_cast<sqlite3_file*>(storage.get()); }

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int code) {
  const int systemError = errno;
  throw PreferencesError(fmt::format("saved game: {} failed for {}: {}", what, path.string(), sqlite3_errstr(code)),
                         SqliteConnection::ReasonFor(code, systemError));
}

std::uint64_t Checksum(std::string_view checkedPart, std::string_view bytes) {
  // The header's fields seed the hash of the value: a change in either shows.
  return XXH3_64bits_withSeed(bytes.data(), bytes.size(), XXH3_64bits(checkedPart.data(), checkedPart.size()));
}

bool ParseHex(std::string_view text, std::uint64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

struct AlternatingFile::Header {
  std::uint64_t generation = 0;
  Kind kind = Kind::TEXT;
  std::uint64_t length = 0;
  std::uint64_t checksum = 0;

  std::string Text() const {
    std::string text = fmt::format("{}{:016x} {} {:016x}", MAGIC, generation, static_cast<char>(kind), length);
    text += fmt::format(" {:016x}", checksum);
    text.resize(HEADER_SIZE - 1, ' ');
    text += '\n';
    return text;
  }
  static std::optional<Header> Parse(std::string_view text) {
    if (text.size() != HEADER_SIZE || !text.starts_with(MAGIC) || text.back() != '\n') return std::nullopt;
    Header header;
    const std::string_view fields = text.substr(MAGIC.size());
    const char kind = fields[17];
    if (kind != 't' && kind != 'i' && kind != '-') return std::nullopt;
    header.kind = static_cast<Kind>(kind);
    if (fields[16] != ' ' || fields[18] != ' ' || fields[35] != ' ' || !ParseHex(fields.substr(0, 16), header.generation) ||
        !ParseHex(fields.substr(19, 16), header.length) || !ParseHex(fields.substr(36, 16), header.checksum))
      return std::nullopt;
    return header;
  }
};

AlternatingFile::AlternatingFile(std::filesystem::path first, std::filesystem::path second) {
  slots_[0].path = std::move(first);
  slots_[1].path = std::move(second);
  for (Slot& slot : slots_) slot.name = slot.path.string();
}

void AlternatingFile::Slot::Close() {
  if (!file) return;
  sqlite3_file* handle = FileOf(file);
  if (handle->pMethods) handle->pMethods->xClose(handle);
  file.reset();
}

bool AlternatingFile::Open(Slot& slot, bool create) const {
  if (slot.file) return true;
  if (create) {
    // Created here, private from the start; SQLite's layer would make it world-readable.
    const int fd = ::open(slot.name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) Fail("create", slot.path, errno == ELOOP ? SQLITE_CANTOPEN_SYMLINK : SQLITE_CANTOPEN);
    ::close(fd);
  } else if (::access(slot.name.c_str(), F_OK) != 0) {
    return false;
  }
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  auto storage = std::make_unique<char[]>(static_cast<std::size_t>(vfs->szOsFile));
  // A super journal's kind: no locks of its own (the profile's lock keeps one
  // writer), and the folder is synced after the file is created, with its first sync.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_NOFOLLOW;
  int opened = 0;
  const int rc = vfs->xOpen(vfs, slot.name.c_str(), FileOf(storage), flags, &opened);
  if (rc != SQLITE_OK) {
    if (FileOf(storage)->pMethods) FileOf(storage)->pMethods->xClose(FileOf(storage));
    Fail("open", slot.path, rc);
  }
  slot.file = std::move(storage);
  return true;
}

std::optional<AlternatingFile::Header> AlternatingFile::ReadHeader(Slot& slot) const {
  if (!Open(slot, false)) return std::nullopt;
  sqlite3_file* file = FileOf(slot.file);
  std::string text(HEADER_SIZE, '\0');
  const int rc = file->pMethods->xRead(file, text.data(), static_cast<int>(HEADER_SIZE), 0);
  if (rc == SQLITE_IOERR_SHORT_READ) return std::nullopt;  // cut off, or empty
  if (rc != SQLITE_OK) Fail("read", slot.path, rc);
  return Header::Parse(text);
}

bool AlternatingFile::ReadWhole(Slot& slot, const Header& header, Value& value) const {
  sqlite3_file* file = FileOf(slot.file);
  sqlite3_int64 size = 0;
  if (const int rc = file->pMethods->xFileSize(file, &size); rc != SQLITE_OK) Fail("read", slot.path, rc);
  if (header.length > static_cast<std::uint64_t>(size) - HEADER_SIZE) return false;
  value.kind = header.kind;
  value.bytes.resize(header.length);
  for (std::size_t done = 0; done < header.length; done += CHUNK) {
    const auto amount = static_cast<int>(std::min<std::size_t>(CHUNK, header.length - done));
    const int rc = file->pMethods->xRead(file, value.bytes.data() + done, amount,
                                         static_cast<sqlite3_int64>(HEADER_SIZE + done));
    if (rc == SQLITE_IOERR_SHORT_READ) return false;
    if (rc != SQLITE_OK) Fail("read", slot.path, rc);
  }
  return Checksum(header.Text().substr(0, CHECKED_PART), value.bytes) == header.checksum;
}

std::optional<AlternatingFile::Value> AlternatingFile::Scan() const {
  std::array<std::optional<Header>, 2> headers{ReadHeader(slots_[0]), ReadHeader(slots_[1])};
  int damaged = 0;
  for (const Slot& slot : slots_) {
    std::error_code missing;
    if (std::filesystem::file_size(slot.path, missing) > 0 && !missing) ++damaged;
  }
  std::array<int, 2> order{0, 1};
  if (headers[1] && (!headers[0] || headers[1]->generation > headers[0]->generation)) order = {1, 0};
  for (const int index : order) {
    Value value;
    if (!headers[index] || !ReadWhole(slots_[index], *headers[index], value)) continue;
    scanned_ = true;
    newest_ = index;
    generation_ = headers[index]->generation;
    return value;
  }
  // Only one file holds something: the first write, cut off before it was done.
  if (damaged == 2) {
    throw PreferencesError("saved game: neither " + slots_[0].name + " nor " + slots_[1].name + " holds a whole record",
                           "the save file is damaged");
  }
  scanned_ = true;
  newest_ = -1;
  generation_ = 0;
  return std::nullopt;
}

std::optional<AlternatingFile::Value> AlternatingFile::Read() const { return Scan(); }

bool AlternatingFile::StillAsWritten(Slot& slot) const {
  std::string onDisk(HEADER_SIZE, '\0');
  sqlite3_file* file = FileOf(slot.file);
  return file->pMethods->xRead(file, onDisk.data(), static_cast<int>(HEADER_SIZE), 0) == SQLITE_OK &&
         onDisk == slot.header;
}

void AlternatingFile::WriteValue(Slot& slot, const std::string& header, std::string_view bytes) {
  sqlite3_file* file = FileOf(slot.file);
  const auto write = [&](const char* from, std::size_t amount, std::size_t at) {
    const int rc = file->pMethods->xWrite(file, from, static_cast<int>(amount), static_cast<sqlite3_int64>(at));
    if (rc != SQLITE_OK) Fail("write", slot.path, rc);
  };
  // Bytes of the value that the file holds already, as this object wrote them.
  const std::size_t comparable = slot.known && StillAsWritten(slot) ? slot.value.size() : 0;
  slot.known = false;  // until this write is whole
  slot.value.resize(bytes.size());
  const auto copied = [&](std::size_t from, std::size_t to) {
    if (to > from) std::memcpy(slot.value.data() + from, bytes.data() + from, to - from);  // an empty value has no data
  };
  // In offsets of the file, where the value starts after the header.
  const std::size_t end = HEADER_SIZE + bytes.size();
  const auto pageEnd = [end](std::size_t at) { return std::min(end, (at / PAGE + 1) * PAGE); };
  const auto unchanged = [&](std::size_t at) {
    const std::size_t from = at - HEADER_SIZE;
    const std::size_t to = pageEnd(at) - HEADER_SIZE;
    return to <= comparable && std::memcmp(bytes.data() + from, slot.value.data() + from, to - from) == 0;
  };
  // The first page, with the header, is always written; then every run of
  // changed pages, cut at block boundaries. No write crosses a block of the
  // file and none starts inside a page: a page or a block written in parts
  // by two writes costs the sync a good deal.
  for (std::size_t at = 0; at < end;) {
    if (at > 0 && unchanged(at)) {
      at = pageEnd(at);
      continue;
    }
    std::size_t to = pageEnd(at);
    while (to < end && to % CHUNK != 0 && !unchanged(to)) to = pageEnd(to);
    if (at == 0) {
      firstBlock_.assign(header).append(bytes.substr(0, to - HEADER_SIZE));
      write(firstBlock_.data(), firstBlock_.size(), 0);
    } else {
      write(bytes.data() + at - HEADER_SIZE, to - at, at);
    }
    copied(at == 0 ? 0 : at - HEADER_SIZE, to - HEADER_SIZE);
    at = to;
  }
}

void AlternatingFile::Write(Kind kind, std::string_view bytes) {
  if (!scanned_) Scan();
  const int target = newest_ == 0 ? 1 : 0;  // never the file with the newest whole value
  Slot& slot = slots_[static_cast<std::size_t>(target)];
  Open(slot, true);
  Header header{generation_ + 1, kind, bytes.size(), 0};
  header.checksum = Checksum(header.Text().substr(0, CHECKED_PART), bytes);
  const std::string headerText = header.Text();
  WriteValue(slot, headerText, bytes);
  sqlite3_file* file = FileOf(slot.file);
  if (const int rc = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL); rc != SQLITE_OK) Fail("sync", slot.path, rc);
  slot.header = headerText;
  slot.known = true;
  newest_ = target;
  generation_ = header.generation;
}

}  // namespace tidewell::platform
