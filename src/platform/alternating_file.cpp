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
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/preferences.h"
#include "platform/sqlite_connection.h"

namespace tidewell::platform {
namespace {

// "tidewell <generation> <kind> <length> <checksum>", hexadecimal, padded to a
// fixed size with the layout in the padding: the file reads as text, the
// value starting on its second line.
constexpr std::size_t HEADER_SIZE = 64;
constexpr std::string_view MAGIC = "tidewell ";
constexpr std::size_t CHECKED_PART = MAGIC.size() + 16 + 1 + 1 + 1 + 16;  // all but the checksum
// A byte of the padding: ' ' where the value follows in one run (as older
// versions wrote it), 'p' where it is kept in pages.
constexpr std::size_t LAYOUT_AT = HEADER_SIZE - 2;

// SQLite's file layer moves at most one of its largest pages per call.
constexpr std::size_t CHUNK = 64 << 10;
// The file system's page. Each page of a paged file (the first after the
// header) starts with how many of its bytes hold the value, in four
// hexadecimal digits; its part of the value follows, then unused room.
constexpr std::size_t PAGE = 4 << 10;
constexpr std::size_t COUNT_SIZE = 4;
// What a page laid out afresh leaves unused, for its part to grow into: some
// twenty more days of a habit, before a write spills into the next page.
constexpr std::size_t ROOM = 512;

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

// Where a page's count starts, and how many bytes of the value it can hold.
std::size_t PageStart(std::size_t page) { return page * PAGE + (page == 0 ? HEADER_SIZE : 0); }
std::size_t Capacity(std::size_t page) { return PAGE - COUNT_SIZE - (page == 0 ? HEADER_SIZE : 0); }

// The value's parts, read from a paged file's bytes and moved together in
// place; false when the pages do not hold `length` bytes.
bool JoinPages(std::string& file, std::uint64_t length) {
  std::size_t joined = 0;
  for (std::size_t page = 0; joined < length; ++page) {
    const std::size_t at = PageStart(page);
    std::uint64_t count = 0;
    if (at + COUNT_SIZE > file.size() || !ParseHex(std::string_view(file).substr(at, COUNT_SIZE), count) ||
        count > Capacity(page) || count > length - joined || at + COUNT_SIZE + count > file.size())
      return false;
    std::memmove(file.data() + joined, file.data() + at + COUNT_SIZE, count);
    joined += count;
  }
  file.resize(length);
  return true;
}

// How many bytes two texts of one size share at their start, or at their end.
// Most pages are alike whole; a page that differs is narrowed a block at a time.
constexpr std::size_t COMPARED_BLOCK = 64;
std::size_t SharedPrefix(std::string_view a, std::string_view b) {
  if (std::memcmp(a.data(), b.data(), a.size()) == 0) return a.size();
  std::size_t same = 0;
  while (same + COMPARED_BLOCK <= a.size() && std::memcmp(a.data() + same, b.data() + same, COMPARED_BLOCK) == 0)
    same += COMPARED_BLOCK;
  while (a[same] == b[same]) ++same;
  return same;
}
std::size_t SharedSuffix(std::string_view a, std::string_view b) {
  if (std::memcmp(a.data(), b.data(), a.size()) == 0) return a.size();
  const auto atEnd = [](std::string_view text, std::size_t back) { return text.data() + text.size() - back; };
  std::size_t same = 0;
  while (same + COMPARED_BLOCK <= a.size() &&
         std::memcmp(atEnd(a, same + COMPARED_BLOCK), atEnd(b, same + COMPARED_BLOCK), COMPARED_BLOCK) == 0)
    same += COMPARED_BLOCK;
  while (*atEnd(a, same + 1) == *atEnd(b, same + 1)) ++same;
  return same;
}

// A paged file as this object last wrote it, and the pages a new value changes in it.
class PagedImage {
 public:
  PagedImage(std::string& image, std::vector<std::uint16_t>& used) : image_(image), used_(used) {}

  // Lays `bytes` out afresh, each page with its room; all of them are to be written.
  std::size_t LayOutAfresh(std::string_view bytes) {
    used_.clear();
    for (std::size_t from = 0, page = 0; from < bytes.size() || page == 0; ++page) {
      const std::size_t take = std::min(bytes.size() - from, Capacity(page) - ROOM);
      Put(page, bytes.substr(from, take));
      from += take;
    }
    image_.resize(used_.size() * PAGE);
    return used_.size();
  }

  // Puts `bytes` in place of the value the pages hold, changing only the
  // pages that hold a changed part: the run of them from `first`, which
  // grows into the room of the pages after it, and beyond the last page,
  // as far as it needs. Nothing, when the pages would be mostly unused.
  struct Run {
    std::size_t first;
    std::size_t end;
  };
  std::optional<Run> Replace(std::string_view bytes) {
    std::size_t total = 0;
    for (std::size_t page = 0; page < used_.size(); ++page) total += Capacity(page);
    if (used_.empty() || bytes.size() < total / 4) return std::nullopt;
    starts_.assign(1, 0);
    for (const std::uint16_t count : used_) starts_.push_back(starts_.back() + count);
    const std::size_t oldLength = starts_.back();
    const std::size_t shorter = std::min(oldLength, bytes.size());
    const std::size_t same = SamePrefix(bytes, shorter);
    const std::size_t sameTail = SameSuffix(bytes, shorter - same);
    // The pages that hold the old value's changed bytes, or the place of an insertion.
    std::size_t first = PageHolding(same);
    std::size_t last = oldLength - sameTail > same ? PageHolding(oldLength - sameTail - 1) : first;
    std::size_t from = starts_[first];
    std::size_t to = bytes.size() - (oldLength - starts_[last + 1]);  // the rest is the same
    std::size_t room = 0;
    for (std::size_t page = first; page <= last; ++page) room += Capacity(page);
    while (to - from > room) {
      ++last;
      if (last == used_.size()) used_.push_back(0);
      room += Capacity(last);
      to += used_[last];
    }
    // Shared out in proportion to the pages' sizes, so that each keeps some room.
    for (std::size_t page = first; page <= last; ++page) {
      const std::size_t left = to - from;
      const std::size_t take = page == last ? left : std::min(Capacity(page), (left * Capacity(page) + room - 1) / room);
      Put(page, bytes.substr(from, take));
      from += take;
      room -= Capacity(page);
    }
    return Run{first, last + 1};
  }

 private:
  std::string_view Part(std::size_t page) const {
    return std::string_view(image_).substr(PageStart(page) + COUNT_SIZE, used_[page]);
  }
  void Put(std::size_t page, std::string_view part) {
    if (image_.size() < (page + 1) * PAGE) image_.resize((page + 1) * PAGE, ' ');
    char* at = image_.data() + PageStart(page);
    fmt::format_to(at, "{:04x}", part.size());
    if (!part.empty()) std::memcpy(at + COUNT_SIZE, part.data(), part.size());
    // The rest of the page would keep what an older value left there.
    std::memset(at + COUNT_SIZE + part.size(), ' ', Capacity(page) - part.size());
    if (page == used_.size()) used_.push_back(0);
    used_[page] = static_cast<std::uint16_t>(part.size());
  }
  // How many of the first `most` bytes the old value and `bytes` share.
  std::size_t SamePrefix(std::string_view bytes, std::size_t most) const {
    std::size_t same = 0;
    for (std::size_t page = 0; page < used_.size() && same < most; ++page) {
      const std::string_view part = Part(page).substr(0, most - same);
      const std::size_t shared = SharedPrefix(part, bytes.substr(same, part.size()));
      same += shared;
      if (shared < part.size()) break;
    }
    return same;
  }
  // How many of the last `most` bytes they share.
  std::size_t SameSuffix(std::string_view bytes, std::size_t most) const {
    std::size_t same = 0;
    for (std::size_t page = used_.size(); page-- > 0 && same < most;) {
      const std::string_view whole = Part(page);
      const std::string_view part = whole.substr(whole.size() - std::min(whole.size(), most - same));
      const std::size_t shared = SharedSuffix(part, bytes.substr(bytes.size() - same - part.size(), part.size()));
      same += shared;
      if (shared < part.size()) break;
    }
    return same;
  }
  // The first page whose part holds the old value's byte at `offset`; the last
  // page for the place just past its end.
  std::size_t PageHolding(std::size_t offset) const {
    const auto after = std::ranges::upper_bound(starts_.begin() + 1, starts_.end(), offset);
    return std::min(static_cast<std::size_t>(after - starts_.begin()) - 1, used_.size() - 1);
  }

  std::string& image_;
  std::vector<std::uint16_t>& used_;
  std::vector<std::size_t> starts_;  // where each page's part starts in the old value
};

}  // namespace

struct AlternatingFile::Header {
  std::uint64_t generation = 0;
  Kind kind = Kind::TEXT;
  std::uint64_t length = 0;
  std::uint64_t checksum = 0;
  bool paged = true;

  std::string Text() const {
    std::string text = fmt::format("{}{:016x} {} {:016x}", MAGIC, generation, static_cast<char>(kind), length);
    text += fmt::format(" {:016x}", checksum);
    text.resize(HEADER_SIZE - 1, ' ');
    text[LAYOUT_AT] = paged ? 'p' : ' ';
    text += '\n';
    return text;
  }
  // What the checksum covers besides the value. The layout joined it with the
  // pages, so a file of one run checks as older versions wrote it.
  std::string CheckedPart() const {
    std::string part = Text().substr(0, CHECKED_PART);
    if (paged) part += 'p';
    return part;
  }
  static std::optional<Header> Parse(std::string_view text) {
    if (text.size() != HEADER_SIZE || !text.starts_with(MAGIC) || text.back() != '\n') return std::nullopt;
    Header header;
    const std::string_view fields = text.substr(MAGIC.size());
    const char kind = fields[17];
    if (kind != 't' && kind != 'i' && kind != '-') return std::nullopt;
    header.kind = static_cast<Kind>(kind);
    if (text[LAYOUT_AT] != ' ' && text[LAYOUT_AT] != 'p') return std::nullopt;
    header.paged = text[LAYOUT_AT] == 'p';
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
  // A paged file is read whole and its parts moved together; one run is read as it is.
  const std::size_t first = header.paged ? 0 : HEADER_SIZE;
  const std::size_t amount = header.paged ? static_cast<std::size_t>(size) : header.length;
  value.kind = header.kind;
  value.bytes.resize(amount);
  for (std::size_t done = 0; done < amount; done += CHUNK) {
    const auto step = static_cast<int>(std::min(CHUNK, amount - done));
    const int rc = file->pMethods->xRead(file, value.bytes.data() + done, step, static_cast<sqlite3_int64>(first + done));
    if (rc == SQLITE_IOERR_SHORT_READ) return false;
    if (rc != SQLITE_OK) Fail("read", slot.path, rc);
  }
  if (header.paged && !JoinPages(value.bytes, header.length)) return false;
  return Checksum(header.CheckedPart(), value.bytes) == header.checksum;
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
  const bool known = slot.known && StillAsWritten(slot);
  slot.known = false;  // until this write is whole
  PagedImage pages(slot.image, slot.used);
  std::optional<PagedImage::Run> changed;
  if (known) changed = pages.Replace(bytes);
  if (!changed) {
    changed = PagedImage::Run{0, pages.LayOutAfresh(bytes)};
    // Pages past the new last one would only be read, never used.
    sqlite3_int64 size = 0;
    if (const int rc = file->pMethods->xFileSize(file, &size); rc != SQLITE_OK) Fail("write", slot.path, rc);
    if (static_cast<std::size_t>(size) > slot.image.size()) {
      const int rc = file->pMethods->xTruncate(file, static_cast<sqlite3_int64>(slot.image.size()));
      if (rc != SQLITE_OK) Fail("write", slot.path, rc);
    }
  }
  std::memcpy(slot.image.data(), header.data(), HEADER_SIZE);
  // The first page, with the header, is always written; then the changed
  // pages, cut at block boundaries. No write crosses a block of the file and
  // none starts inside a page: a page or a block written in parts by two
  // writes costs the sync a good deal.
  const auto write = [&](std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < to;) {
      const std::size_t next = std::min(to, (at / CHUNK + 1) * CHUNK);
      const int rc = file->pMethods->xWrite(file, slot.image.data() + at, static_cast<int>(next - at),
                                            static_cast<sqlite3_int64>(at));
      if (rc != SQLITE_OK) Fail("write", slot.path, rc);
      at = next;
    }
  };
  if (changed->first > 0) write(0, PAGE);
  write(changed->first * PAGE, changed->end * PAGE);
}

void AlternatingFile::Write(Kind kind, std::string_view bytes) {
  if (!scanned_) Scan();
  const int target = newest_ == 0 ? 1 : 0;  // never the file with the newest whole value
  Slot& slot = slots_[static_cast<std::size_t>(target)];
  Open(slot, true);
  Header header{generation_ + 1, kind, bytes.size(), 0};
  header.checksum = Checksum(header.CheckedPart(), bytes);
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
