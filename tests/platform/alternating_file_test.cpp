// The saved game's pair of files, written in turn: a write that skips the
// pages its file holds already must still leave every value readable whole,
// whatever became of that file since this object last wrote it.
#include "platform/alternating_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
      {"long again", base + base},
  };
  AlternatingFile file = Open();
  for (const Edit& edit : edits) {
    file.Write(AlternatingFile::Kind::TEXT, edit.value);
    EXPECT_TRUE(ReadsBack(edit.value)) << edit.what;
  }
}

// A write cut off part way leaves the file holding neither value: the next
// write over it must not count on what it held before.
TEST_F(AlternatingFileTest, AWriteAfterOneThatFailedPartWayIsWhole) {
  testing::FaultVfs disk;
  const std::string first = Pages();
  std::string failed = first;
  failed[2 * PAGE] = '#';
  failed[8 * PAGE] = '#';
  std::string next = first;
  next[8 * PAGE] = '#';  // the failed write's second change only

  AlternatingFile file = Open();
  file.Write(AlternatingFile::Kind::TEXT, first);
  file.Write(AlternatingFile::Kind::TEXT, first);
  disk.CutPowerAfter(2);  // the header's page and the first changed page get through
  EXPECT_THROW(file.Write(AlternatingFile::Kind::TEXT, failed), PreferencesError);
  disk.CutPowerAfter(-1);
  EXPECT_TRUE(ReadsBack(first));
  file.Write(AlternatingFile::Kind::TEXT, next);
  EXPECT_TRUE(ReadsBack(next));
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

}  // namespace
}  // namespace tidewell::platform
