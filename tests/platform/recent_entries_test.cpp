#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log.h"

namespace tidewell::platform {
namespace {

using ::testing::ElementsAre;

// A long run logs a whole record per save; memory keeps only the newest text.
TEST(RecentEntriesTest, DropsTheOldestPastTheBoundAndCountsThem) {
  RecentEntries recent(10);
  recent.Add("aaaa");
  recent.Add("bbbb");
  EXPECT_THAT(recent.Entries(), ElementsAre("aaaa", "bbbb"));
  recent.Add("cccc");  // 12 bytes: the oldest goes
  EXPECT_THAT(recent.Entries(), ElementsAre("bbbb", "cccc"));
  EXPECT_EQ(recent.Dropped(), 1u);
  recent.Add("a much longer entry");  // alone past the bound: it still stays
  EXPECT_THAT(recent.Entries(), ElementsAre("a much longer entry"));
  EXPECT_EQ(recent.Dropped(), 3u);
  recent.Add("x");
  EXPECT_THAT(recent.Entries(), ElementsAre("x"));
  EXPECT_EQ(recent.Dropped(), 4u);
}

}  // namespace
}  // namespace tidewell::platform
