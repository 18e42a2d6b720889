#include "platform/desktop/frame_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tidewell::platform::desktop {
namespace {

bool Has(FrameCache<int>& cache, const std::string& key) { return cache.Find(key) != nullptr; }

TEST(FrameCacheTest, FindsWhatWasStoredAndCountsItsBytes) {
  FrameCache<int> cache(8, 1000);
  cache.Insert("a", 1, 100);
  cache.Insert("b", 2, 50);
  ASSERT_NE(cache.Find("a"), nullptr);
  EXPECT_EQ(*cache.Find("a"), 1);
  EXPECT_EQ(cache.Find("c"), nullptr);
  EXPECT_EQ(cache.Bytes(), 150u);
  cache.Insert("a", 3, 10);  // replaced, its bytes with it
  EXPECT_EQ(*cache.Find("a"), 3);
  EXPECT_EQ(cache.Bytes(), 60u);
  EXPECT_EQ(cache.Size(), 2u);
}

// Full, by number or by bytes: the least recently used entries go first,
// down to three quarters of the bound.
TEST(FrameCacheTest, EvictsTheLeastRecentlyUsedWhenFull) {
  struct Case {
    std::string bound;
    std::size_t maxEntries, maxBytes, entryBytes;
  };
  for (const Case& c : {Case{"entries", 4, 1000, 1}, Case{"bytes", 100, 40, 10}}) {
    FrameCache<int> cache(c.maxEntries, c.maxBytes);
    for (const char* key : {"old", "older", "recent", "oldest"}) {
      cache.Insert(key, 0, c.entryBytes);
      cache.BeginFrame();
    }
    // Frames later, "recent" and "old" are used again, "recent" last.
    cache.BeginFrame();
    cache.BeginFrame();
    ASSERT_TRUE(Has(cache, "old")) << c.bound;
    cache.BeginFrame();
    ASSERT_TRUE(Has(cache, "recent")) << c.bound;
    cache.BeginFrame();
    cache.BeginFrame();
    cache.Insert("new", 0, c.entryBytes);
    EXPECT_TRUE(Has(cache, "new")) << c.bound;
    EXPECT_TRUE(Has(cache, "recent")) << c.bound;
    EXPECT_TRUE(Has(cache, "old")) << c.bound;
    EXPECT_FALSE(Has(cache, "older")) << c.bound;
    EXPECT_FALSE(Has(cache, "oldest")) << c.bound;
    EXPECT_LE(cache.Size(), c.maxEntries) << c.bound;
    EXPECT_LE(cache.Bytes(), c.maxBytes) << c.bound;
  }
}

// A frame's own entries and the last frame's stay however full the cache is:
// the frame still draws with them, or compares its drawing with them.
TEST(FrameCacheTest, KeepsWhatThisFrameAndTheLastUsed) {
  FrameCache<std::unique_ptr<int>> cache(2, 1000);
  int* last = cache.Insert("last", std::make_unique<int>(1), 1).get();
  cache.BeginFrame();
  int* current = cache.Insert("current", std::make_unique<int>(2), 1).get();
  for (int i = 0; i < 10; ++i) cache.Insert("more " + std::to_string(i), std::make_unique<int>(3), 1);
  ASSERT_NE(cache.Find("last"), nullptr);
  EXPECT_EQ(cache.Find("last")->get(), last);
  ASSERT_NE(cache.Find("current"), nullptr);
  EXPECT_EQ(cache.Find("current")->get(), current);
  EXPECT_EQ(*current, 2) << "still alive";
  // Two frames on, nothing of those is in use: the bound holds again.
  cache.BeginFrame();
  cache.BeginFrame();
  cache.BeginFrame();
  cache.Insert("later", std::make_unique<int>(4), 1);
  EXPECT_LE(cache.Size(), 2u);
}

}  // namespace
}  // namespace tidewell::platform::desktop
