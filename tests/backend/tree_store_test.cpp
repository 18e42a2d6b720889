/*
 * Writes JSON into the tree at a path, reads it back and compares the serialized text, once on
 * SQLite and once on PostgreSQL. The helpers wrap each tree call in its own transaction, so a read
 * sees what an earlier commit stored and not a pending change. Ordering is checked through the
 * keys that come back, for nodes at two depths. The path parser is tested separately and needs no
 * store.
 */
#include "backend/tree_store.h"

#include <gtest/gtest.h>

#include "backend/backend_error.h"
#include "support/store_fixture.h"
#include "support/temp_dir.h"

namespace tidewell::backend {
namespace {

using nlohmann::json;

// On each store, each call in a transaction of its own as the service runs them.
class TreeStoreTest : public ::testing::TestWithParam<testing::StoreKind> {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_STORE(GetParam());
    data.emplace(GetParam(), dir.Path());
    store = data->Open();
    tree.emplace(*store);
  }
  std::optional<nlohmann::json> Get(const std::string& path) {
    store->Begin(false);
    std::optional<nlohmann::json> value = tree->Get(ParsePath(path));
    store->Commit();
    return value;
  }
  void Set(const std::string& path, const nlohmann::json& value) {
    store->Begin(true);
    // A refused write has to end its transaction before the exception travels on to EXPECT_THROW.
    // ParsePath runs inside the try as well, so a malformed path also rolls back.
    try {
      tree->Set(ParsePath(path), value);
    } catch (...) {
      store->Rollback();
      throw;
    }
    store->Commit();
  }
  std::vector<std::string> OrderedKeys(const std::string& path, const std::string& orderBy, int limitToLast) {
    store->Begin(false);
    std::vector<std::string> keys;
    for (const auto& [key, value] : tree->GetOrdered(ParsePath(path), orderBy, limitToLast)) keys.push_back(key);
    store->Commit();
    return keys;
  }

  // Members are destroyed in reverse order: the tree before the store it was built on, the store
  // before its data, and the directory last. Keep this order when adding members.
  testing::TempDir dir{"tidewell-tree"};
  std::optional<testing::FreshData> data;
  std::unique_ptr<Store> store;
  std::optional<TreeStore> tree;
};

TEST_P(TreeStoreTest, AwkwardValuesRoundTripExactly) {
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
      // The same path is overwritten for each text, so this also covers a number replaced by an
      // object and an object replaced by a scalar.
      Set(path, json::parse(text));
      const std::optional<json> back = Get(path);
      ASSERT_TRUE(back) << path << " " << text;
      // Text is compared because json equality is too lenient here: it treats -0.0 and 0.0 as
      // equal, and likewise an integer and a float of the same value.
      EXPECT_EQ(back->dump(), json::parse(text).dump()) << path << " " << text;
    }
  }
}

TEST_P(TreeStoreTest, NullRemovesAndDeepWritesKeepTheirSiblings) {
  Set("referralcodes/ABC123", json::parse(R"({"count":0,"countBeforeRedeem":0,"emails":"a@b.c"})"));
  Set("referralcodes/ABC123/count", 4);
  EXPECT_EQ(Get("referralcodes/ABC123")->dump(),
            R"({"count":4,"countBeforeRedeem":0,"emails":"a@b.c"})");
  Set("referralcodes/ABC123/emails", nullptr);
  EXPECT_FALSE(Get("referralcodes/ABC123/emails"));
  // Removing the parent must take the whole subtree with it, so the child's path is read before
  // the parent's.
  Set("referralcodes", nullptr);
  EXPECT_FALSE(Get("referralcodes/ABC123"));
  EXPECT_FALSE(Get("referralcodes"));

  Set("banned", "u1,u2");
  Set("banned/x", 1);  // a text turned into an object
  EXPECT_EQ(Get("banned")->dump(), R"({"x":1})");
}

// JSON has no notation for infinity or NaN, and nlohmann serializes both as null, which in this
// tree means removal. The second case hides the number inside an array, so checking the outermost
// value alone would not be enough.
TEST_P(TreeStoreTest, NumbersThatAreNotFiniteAreRefused) {
  EXPECT_THROW(Set("users/u1", json(std::numeric_limits<double>::infinity())), BackendError);
  EXPECT_THROW(Set("users/u1", json::array({std::nan("")})), BackendError);
}

TEST_P(TreeStoreTest, ChildrenOfMixedTypesFollowTheDocumentedOrder) {
  // Keys are chosen against the expected order, so that key order alone would be wrong.
  const json children = json::parse(R"({
    "k01": {"v": {"x": 1}}, "k02": {"v": "b"}, "k03": {"v": "10"}, "k04": {"v": 9007199254740993},
    "k05": {"v": 9007199254740992}, "k06": {"v": 10}, "k07": {"v": 2.5}, "k08": {"v": -5}, "k09": {"v": true},
    "k10": {"v": false}, "k11": {"other": 1}, "k12": {"v": [1]}, "k00": {"v": -5}, "k13": 7
  })");
  // Children without "v" come first, then false, true, numbers, texts, and objects and arrays
  // together; ties fall back to the key, as with k00 and k08, both -5. k05 before k04 needs exact
  // integer comparison: as doubles 9007199254740993 and 9007199254740992 are equal, and the key
  // would then put k04 first.
  const std::vector<std::string> expected = {"k11", "k13", "k10", "k09", "k00", "k08", "k07", "k06",
                                             "k05", "k04", "k03", "k02", "k01", "k12"};
  // Ordered in SQL (a top-level node) and in memory (deeper): the same order.
  for (const std::string path : {"order", "users/u1/order"}) {
    Set(path, children);
    EXPECT_EQ(OrderedKeys(path, "v", -1), expected) << path;
    // The limit keeps the end of the order and leaves it ascending; -1 above means no limit. When
    // no child has the field, all tie and the last two keys remain.
    EXPECT_EQ(OrderedKeys(path, "v", 3), (std::vector<std::string>{"k02", "k01", "k12"})) << path;
    EXPECT_EQ(OrderedKeys(path, "missing", 2), (std::vector<std::string>{"k12", "k13"})) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, TreeStoreTest, ::testing::Values(testing::StoreKind::SQLITE, testing::StoreKind::POSTGRES),
                         testing::StoreName);

TEST(TreePathTest, MalformedPathsAreRefused) {
  for (const char* path : {"/a", "a/", "a//b", "a/./b", "a/../b", "a#b", "a$", "a[0]", "a]", "a\x01", "a.b"})
    EXPECT_THROW(ParsePath(path), BackendError) << path;
  // A space inside a segment is allowed, and the empty path is valid with no segments at all.
  EXPECT_EQ(ParsePath("users/uid 1/gameData").size(), 3u);
  EXPECT_TRUE(ParsePath("").empty());
}

}  // namespace
}  // namespace tidewell::backend
