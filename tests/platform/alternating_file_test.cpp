// The saved game's pair of files, written in turn: a write that skips the
// pages its file holds already must still leave every value readable whole,
// whatever became of that file since this object last wrote it.
#include "platform/alternating_file.h"

#include <gtest/gtest.h>

#include <xxhash.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/preferences.h"
#include "support/fault_vfs.h"
#include "support/temp_dir.h"

namespace tidewell::platform {
namespace {

constexpr std::size_t PAGE = 4096;

class AlternatingFileTest : public ::testing::Test {
 protected:
  AlternatingFile Open() const { return AlternatingFile(folder.Path() / "one", folder.Path() / "two"); }
  // Whether a fresh reader finds `expected`, told in sizes: the texts are long.
  ::testing::AssertionResult ReadsBack(const std::string& expected) const {
    const auto value = Open().Read();
    if (value && value->bytes == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "read back " << (value ? std::to_string(value->bytes.size()) : "no")
                                         << " bytes, not the " << expected.size() << " written";
  }
  // Twelve pages of text no two of which are alike.
  static std::string Pages() {
    std::string text;
    for (int line = 0; text.size() < 12 * PAGE; ++line) text += "line " + std::to_string(line) + " of the record\n";
    return text;
  }

  testing::TempDir folder{"tidewell-alternating-file"};
};

// Each edit goes over the file written two edits before it, so every kind of
// difference from that file must reach the disk.
TEST_F(AlternatingFileTest, EveryEditReadsBackWholeWhereverItFalls) {
  const std::string base = Pages();
  const auto changed = [](std::string text, std::size_t at) {
    text.at(at) = text.at(at) == '#' ? '%' : '#';
    return text;
  };
  struct Edit {
    const char* what;
    std::string value;
  };
  const std::vector<Edit> edits{
      {"the first value", base + std::string(PAGE, 'y')},
      {"the same again", base + std::string(PAGE, 'y')},
      {"shorter", base},
      {"the same again", base},
      {"zero bytes more, over what the longer one left", base + std::string(PAGE, '\0')},
      {"a byte in the middle", changed(base, 5 * PAGE + 100)},
      {"a byte beside the header", changed(base, 0)},
      {"the last byte", changed(base, base.size() - 1)},
      {"the first byte of a page", changed(base, 3 * PAGE - 64)},
      {"the last byte of a page", changed(base, 3 * PAGE - 65)},
      {"bytes in pages far apart", changed(changed(base, 2 * PAGE), 9 * PAGE)},
      {"one byte more", base + "x"},
      {"a page more", base + std::string(PAGE, 'y')},
      {"shorter than a page", base.substr(0, 100)},
      {"empty", ""},
      {"long again, over what shorter ones left", changed(base + base, 15 * PAGE)},
      {"an inserted byte, all after it moved", base.substr(0, PAGE) + "z" + base.substr(PAGE)},
      {"a page inserted, more than one page's room", base.substr(0, 3 * PAGE) + std::string(PAGE, 'i') + base.substr(3 * PAGE)},
      {"a page taken out again", base},
      {"long again", base + base},
      {"a quarter left, laid out anew", base.substr(0, 5 * PAGE)},
  };
  AlternatingFile file = Open();
  for (const Edit& edit : edits) {
    file.Write(AlternatingFile::Kind::TEXT, edit.value);
    EXPECT_TRUE(ReadsBack(edit.value)) << edit.what;
  }
}

// A write cut off part way leaves the file holding neither value, with its
// header new or old: the next write over it must not count on what it held before.
TEST_F(AlternatingFileTest, AWriteAfterOneThatFailedPartWayIsWhole) {
  const std::string first = Pages();
  std::string failed = first;
  failed[2 * PAGE] = '#';
  failed[8 * PAGE] = '#';
  std::string next = first;
  next[8 * PAGE] = '#';  // the failed write's second change only

  for (const int writesGettingThrough : {0, 1}) {  // none, or the header's page alone
    SCOPED_TRACE(writesGettingThrough);
    testing::TempDir own{"tidewell-alternating-file"};
    AlternatingFile file(own.Path() / "one", own.Path() / "two");
    const auto readsBack = [&](const std::string& expected) {
      const auto value = AlternatingFile(own.Path() / "one", own.Path() / "two").Read();
      return value && value->bytes == expected;
    };
    testing::FaultVfs disk;
    file.Write(AlternatingFile::Kind::TEXT, first);
    file.Write(AlternatingFile::Kind::TEXT, first);
    disk.CutPowerAfter(writesGettingThrough);
    EXPECT_THROW(file.Write(AlternatingFile::Kind::TEXT, failed), PreferencesError);
    disk.CutPowerAfter(-1);
    EXPECT_TRUE(readsBack(first));
    file.Write(AlternatingFile::Kind::TEXT, next);
    EXPECT_TRUE(readsBack(next));
  }
}

// One writer per pair is the rule; should another write the files all the
// same, a write here still leaves its own value whole.
TEST_F(AlternatingFileTest, AFileWrittenByAnotherIsWrittenWholeAgain) {
  const std::string base = Pages();
  AlternatingFile mine = Open();
  mine.Write(AlternatingFile::Kind::TEXT, base);
  mine.Write(AlternatingFile::Kind::TEXT, base + "2");
  std::string theirs = base;
  theirs[6 * PAGE] = '#';
  Open().Write(AlternatingFile::Kind::TEXT, theirs);  // over the file `mine` writes next
  ASSERT_TRUE(ReadsBack(theirs));

  mine.Write(AlternatingFile::Kind::TEXT, base + "3");
  EXPECT_TRUE(ReadsBack(base + "3"));
}

// A saved game's list grows by a day at each save: the room after it runs
// out, the growth spills into the pages after it, and past the last one.
TEST_F(AlternatingFileTest, AValueGrowingAtOnePlaceReadsBackAtEveryWrite) {
  const std::string base = Pages();
  for (const std::size_t at : {std::size_t{0}, 5 * PAGE + 7, base.size()}) {
    SCOPED_TRACE(at);
    std::string value = base;
    AlternatingFile file = Open();
    for (int day = 0; day < 120; ++day) {
      value.insert(at, fmt::format("\"{:018}\",", day));
      file.Write(AlternatingFile::Kind::TEXT, value);
      ASSERT_TRUE(ReadsBack(value)) << "day " << day;
    }
  }
}

// Edits of every size at every place, one after another, each over the file
// written two edits before it.
TEST_F(AlternatingFileTest, RandomEditsReadBackWhole) {
  std::mt19937 random(2026);
  const auto below = [&](std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound)(random); };
  std::string value = Pages();
  AlternatingFile file = Open();
  for (int edit = 0; edit < 300; ++edit) {
    const std::size_t at = below(value.size());
    const std::size_t removed = std::min(value.size() - at, below(edit % 7 == 0 ? 3 * PAGE : 100));
    const std::size_t inserted = below(edit % 5 == 0 ? 2 * PAGE : 100);
    value.replace(at, removed, std::string(inserted, static_cast<char>('a' + edit % 26)));
    file.Write(AlternatingFile::Kind::TEXT, value);
    ASSERT_TRUE(ReadsBack(value)) << "edit " << edit << ": " << removed << " bytes at " << at << " became "
                                  << inserted;
  }
}

// Damage to the newest file's pages, from outside: the value before it counts.
TEST_F(AlternatingFileTest, DamagedPagesGiveTheValueBefore) {
  const std::string older = Pages();
  const std::string newer = older + "and one line more\n";
  const auto overwrite = [](std::size_t at, std::string bytes) {
    return [at, bytes](const std::filesystem::path& file) {
      std::fstream(file, std::ios::binary | std::ios::in | std::ios::out).seekp(static_cast<std::streamoff>(at)) << bytes;
    };
  };
  struct Damage {
    const char* what;
    std::function<void(const std::filesystem::path&)> done;
  };
  const std::vector<Damage> damages{
      {"a count past its page", overwrite(PAGE, "0fff")},
      {"a count that is not hexadecimal", overwrite(PAGE, "0x10")},
      {"a count of nothing", overwrite(2 * PAGE, "0000")},
      {"a byte of a part", overwrite(3 * PAGE + 100, "#")},
      {"the last pages cut off", [](const std::filesystem::path& file) { std::filesystem::resize_file(file, 5 * PAGE); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    testing::TempDir own{"tidewell-alternating-file"};
    const auto open = [&] { return AlternatingFile(own.Path() / "one", own.Path() / "two"); };
    {
      AlternatingFile file = open();
      file.Write(AlternatingFile::Kind::TEXT, older);
      file.Write(AlternatingFile::Kind::TEXT, newer);  // into "two"
    }
    damage.done(own.Path() / "two");
    const auto value = open().Read();
    ASSERT_TRUE(value);
    EXPECT_TRUE(value->bytes == older) << value->bytes.size() << " bytes";
  }
}

// Older versions kept the value in one run after the header.
TEST_F(AlternatingFileTest, AFileOfOneRunIsReadAndWrittenOver) {
  const std::string value = Pages();
  std::string header = fmt::format("tidewell {:016x} t {:016x}", 7, value.size());
  const std::uint64_t checksum =
      XXH3_64bits_withSeed(value.data(), value.size(), XXH3_64bits(header.data(), header.size()));
  header += fmt::format(" {:016x}", checksum);
  header.resize(63, ' ');
  header += '\n';
  std::ofstream(folder.Path() / "two", std::ios::binary) << header << value;
  ASSERT_TRUE(ReadsBack(value));

  AlternatingFile file = Open();
  file.Write(AlternatingFile::Kind::TEXT, value.substr(0, 100));  // over "one"
  file.Write(AlternatingFile::Kind::TEXT, value.substr(0, 200));  // over "two", which is longer
  EXPECT_TRUE(ReadsBack(value.substr(0, 200)));
}

}  // namespace
}  // namespace tidewell::platform
