#include "backend/tree_store.h"

#include <gtest/gtest.h>

#include "backend/backend_error.h"
#include "support/backend_fixture.h"
#include "support/temp_dir.h"

namespace tidewell::backend {
namespace {

using nlohmann::json;

class TreeStoreTest : public ::testing::Test {
 protected:
  testing::TempDir dir{"tidewell-tree"};
  platform::SqliteConnection db{dir.Path() / "tree.sqlite", "tree",
                                [](const std::string& message, const std::string&) { throw std::runtime_error(message); },
                                std::chrono::milliseconds(1000)};
  TreeStore tree{db};
};

TEST_F(TreeStoreTest, AwkwardValuesRoundTripExactly) {
  const char* texts[] = {
      "9223372036854775807",
      "-9223372036854775808",
      "18446744073709551615",
      "637000000000000000",
      "0.1",
      "1e+300",
      "-0.0",
      R"("")",
      R"("quote \" backslash \\ tab \t nul \u0000 snow ☃ emoji 😀")",
      "[]",
      "{}",
      "[[],{},[[]]]",
      R"({"leaderboardList":[],"habitList":[{"completeHistory":[638000000000000000,638000864000000000]}]})",
      "true",
      "false",
  };
  // At every depth of the storage: a top-level node, a row, inside a row.
  for (const std::string path : {"top", "users/u1", "users/u1/gameData/deep"}) {
    for (const char* text : texts) {
      tree.Set(ParsePath(path), json::parse(text));
      const std::optional<json> back = tree.Get(ParsePath(path));
      ASSERT_TRUE(back) << path << " " << text;
      EXPECT_EQ(back->dump(), json::parse(text).dump()) << path << " " << text;
    }
  }
}

TEST_F(TreeStoreTest, NullRemovesAndDeepWritesKeepTheirSiblings) {
  tree.Set(ParsePath("referralcodes/ABC123"), json::parse(R"({"count":0,"countBeforeRedeem":0,"emails":"a@b.c"})"));
  tree.Set(ParsePath("referralcodes/ABC123/count"), 4);
  EXPECT_EQ(tree.Get(ParsePath("referralcodes/ABC123"))->dump(),
            R"({"count":4,"countBeforeRedeem":0,"emails":"a@b.c"})");
  tree.Set(ParsePath("referralcodes/ABC123/emails"), nullptr);
  EXPECT_FALSE(tree.Get(ParsePath("referralcodes/ABC123/emails")));
  tree.Set(ParsePath("referralcodes"), nullptr);
  EXPECT_FALSE(tree.Get(ParsePath("referralcodes/ABC123")));
  EXPECT_FALSE(tree.Get(ParsePath("referralcodes")));

  tree.Set(ParsePath("banned"), "u1,u2");
  tree.Set(ParsePath("banned/x"), 1);  // a text turned into an object
  EXPECT_EQ(tree.Get(ParsePath("banned"))->dump(), R"({"x":1})");
}

TEST_F(TreeStoreTest, NumbersThatAreNotFiniteAreRefused) {
  EXPECT_THROW(tree.Set(ParsePath("users/u1"), json(std::numeric_limits<double>::infinity())), BackendError);
  EXPECT_THROW(tree.Set(ParsePath("users/u1"), json::array({std::nan("")})), BackendError);
}

TEST_F(TreeStoreTest, ChildrenOfMixedTypesFollowTheDocumentedOrder) {
  // Keys are chosen against the expected order, so that key order alone would be wrong.
  const json children = json::parse(R"({
    "k01": {"v": {"x": 1}}, "k02": {"v": "b"}, "k03": {"v": "10"}, "k04": {"v": 9007199254740993},
    "k05": {"v": 9007199254740992}, "k06": {"v": 10}, "k07": {"v": 2.5}, "k08": {"v": -5}, "k09": {"v": true},
    "k10": {"v": false}, "k11": {"other": 1}, "k12": {"v": [1]}, "k00": {"v": -5}, "k13": 7
  })");
  const std::vector<std::string> expected = {"k11", "k13", "k10", "k09", "k00", "k08", "k07", "k06",
                                             "k05", "k04", "k03", "k02", "k01", "k12"};
  // Ordered in SQL (a top-level node) and in memory (deeper): the same order.
  for (const std::string path : {"order", "users/u1/order"}) {
    tree.Set(ParsePath(path), children);
    std::vector<std::string> keys;
    for (const auto& [key, value] : tree.GetOrdered(ParsePath(path), "v", -1)) keys.push_back(key);
    EXPECT_EQ(keys, expected) << path;

    std::vector<std::string> lastThree;
    for (const auto& [key, value] : tree.GetOrdered(ParsePath(path), "v", 3)) lastThree.push_back(key);
    EXPECT_EQ(lastThree, (std::vector<std::string>{"k02", "k01", "k12"})) << path;

    std::vector<std::string> absentOnly;
    for (const auto& [key, value] : tree.GetOrdered(ParsePath(path), "missing", 2)) absentOnly.push_back(key);
    EXPECT_EQ(absentOnly, (std::vector<std::string>{"k12", "k13"})) << path;
  }
}

TEST(TreePathTest, MalformedPathsAreRefused) {
  for (const char* path : {"/a", "a/", "a//b", "a/./b", "a/../b", "a#b", "a$", "a[0]", "a]", "a\x01", "a.b"})
    EXPECT_THROW(ParsePath(path), BackendError) << path;
  EXPECT_EQ(ParsePath("users/uid 1/gameData").size(), 3u);
  EXPECT_TRUE(ParsePath("").empty());
}

}  // namespace
}  // namespace tidewell::backend
