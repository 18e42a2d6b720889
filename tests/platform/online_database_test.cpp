/*
 * Checks how database values are read and addressed, and how the in-memory database and accounts
 * that stand in for the online services answer. A reference or query yields a task, and a finished
 * read task holds a snapshot that turns raw JSON into text, integers or children. The fakes
 * normally finish a task before the call returns, which lets these tests read a result straight
 * away. Held answers, denied paths and scripted failures cover the slow and failing cases.
 */
#include "platform/online_database.h"

#include <gtest/gtest.h>

#include "support/fake_online.h"

namespace tidewell::platform {
namespace {

// A JSON string loses its quotes, numbers and booleans read as they are written, and objects and
// arrays have no text. An integer comes from a whole number alone: 7 gives 7, while 2.5 and the
// quoted "ABC123" give none.
TEST(DataSnapshotTest, ValuesReadAsTextAndInteger) {
  struct Case {
    // Empty when the node does not exist, which Exists tells apart from a value that has no text,
    // such as an object.
    std::optional<std::string> raw;
    std::optional<std::string> text;
    std::optional<std::int64_t> integer;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt},
      {"\"ABC123\"", "ABC123", std::nullopt},
      {"\"\"", "", std::nullopt},
      {"7", "7", 7},
      {"9223372036854775807", "9223372036854775807", INT64_MAX},
      {"2.5", "2.5", std::nullopt},
      {"true", "true", std::nullopt},
      {"{\"a\":1}", std::nullopt, std::nullopt},
      {"[]", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const DataSnapshot snapshot("k", c.raw);
    EXPECT_EQ(snapshot.Exists(), c.raw.has_value()) << c.raw.value_or("(absent)");
    EXPECT_EQ(snapshot.ValueText(), c.text) << c.raw.value_or("(absent)");
    EXPECT_EQ(snapshot.ValueInteger(), c.integer) << c.raw.value_or("(absent)");
  }
}

// Children of an object come sorted by key, so "a" is first although the JSON lists "b" before it.
// Array elements have no keys and take their index as text, "1" for the second.
TEST(DataSnapshotTest, ChildrenOfAWholeNodeFollowKeysAndIndexes) {
  const DataSnapshot object("n", R"({"b":{"x":1},"a":2})");
  // Must be an ASSERT: the lines below index the children and would read past the end of a shorter
  // list.
  ASSERT_EQ(object.Children().size(), 2u);
  EXPECT_EQ(object.Children()[0].Key(), "a");
  EXPECT_EQ(object.Children()[1].GetRawJsonValue(), R"({"x":1})");
  const DataSnapshot array("n", R"(["p","q"])");
  ASSERT_EQ(array.Children().size(), 2u);
  EXPECT_EQ(array.Children()[1].Key(), "1");
  EXPECT_EQ(array.Children()[1].ValueText(), "q");
}

// Child appends a segment after a slash. Ordering and limit are merely carried by the query;
// nothing is fetched here.
TEST(DatabaseReferenceTest, PathsJoinAndQueriesCarryOrderAndLimit) {
  testing::FakeDatabase database;
  const DatabaseReference reference = database.GetReference("referralcodes").Child("ABC123").Child("count");
  EXPECT_EQ(reference.Path(), "referralcodes/ABC123/count");
  const DatabaseQuery query = database.GetReference("leaderboard").OrderByChild("level").LimitToLast(100);
  EXPECT_EQ(query.OrderedBy(), "level");
  EXPECT_EQ(query.Limit(), 100);
}

// Equal levels are ordered by key, and LimitToLast keeps the end of that order. Sorted, the
// entries are c (6), a (7), b (7), so the last two are a and b, although b was written before a.
TEST(FakeDatabaseTest, ValuesSetThroughReferencesReadBackInQueryOrder) {
  testing::FakeDatabase database;
  database.GetReference("users/u1/referralCode").SetValueAsync("QWE123");
  database.GetReference("referralcodes/QWE123/count").SetValueAsync(std::int64_t{3});
  database.GetReference("leaderboard/b").SetRawJsonValueAsync(R"({"level":7})");
  database.GetReference("leaderboard/a").SetRawJsonValueAsync(R"({"level":7})");
  database.GetReference("leaderboard/c").SetRawJsonValueAsync(R"({"level":6})");
  // Result can be called at once because no answers are held; on an unfinished task it would
  // throw.
  EXPECT_EQ(database.GetReference("users/u1/referralCode").GetValueAsync().Result().ValueText(), "QWE123");
  EXPECT_EQ(database.GetReference("referralcodes/QWE123/count").GetValueAsync().Result().ValueInteger(), 3);

  const OnlineTask<DataSnapshot> top =
      database.GetReference("leaderboard").OrderByChild("level").LimitToLast(2).GetValueAsync();
  ASSERT_TRUE(top.IsCompleted());
  std::vector<std::string> keys;
  for (const DataSnapshot& child : top.Result().Children()) keys.push_back(child.Key());
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
}

// While answers are held a task stays open until Release, which completes it as a success.
TEST(FakeDatabaseTest, HeldAnswersDeniedPathsAndScriptedFailures) {
  testing::FakeDatabase database;
  database.HoldAnswers(true);
  const OnlineTask<Done> write = database.GetReference("banned").SetValueAsync("");
  EXPECT_FALSE(write.IsCompleted());
  database.Release();
  EXPECT_TRUE(write.IsCompleted());
  EXPECT_FALSE(write.IsFaulted());
  // Without this the reads below would stay open, and checking them for faults would say nothing.
  database.HoldAnswers(false);

  // Denying a path also covers what lies beneath it, here users/u2/gameData.
  database.Deny("users/u2");
  const OnlineTask<DataSnapshot> denied = database.GetReference("users/u2/gameData").GetValueAsync();
  ASSERT_TRUE(denied.IsFaulted());
  EXPECT_EQ(denied.Error().code, static_cast<int>(OnlineErrorCode::PERMISSION_DENIED));

  // The scripted failure is used up by one call, so of two equal reads the first fails and the
  // second succeeds.
  database.FailNext(OnlineErrorCode::UNAVAILABLE);
  EXPECT_TRUE(database.GetReference("banned").GetValueAsync().IsFaulted());
  EXPECT_FALSE(database.GetReference("banned").GetValueAsync().IsFaulted());
  EXPECT_EQ(database.calls.back(), "Read banned");
}

// Creating an account also signs it in, unverified. Addresses are matched without regard to case,
// while the current user keeps the spelling given at creation.
TEST(FakeAuthTest, AccountsSignInAndTheAddressInUseCode) {
  testing::FakeAuth auth;
  const OnlineTask<AuthUser> created = auth.CreateUserWithEmailAndPassword("Ann@example.com", "secret1");
  ASSERT_FALSE(created.IsFaulted());
  EXPECT_FALSE(created.Result().isEmailVerified);
  EXPECT_EQ(auth.CurrentUser()->email, "Ann@example.com");

  // Differs from the first address in case alone, so it counts as taken.
  const OnlineTask<AuthUser> again = auth.CreateUserWithEmailAndPassword("ann@EXAMPLE.com", "secret2");
  ASSERT_TRUE(again.IsFaulted());
  EXPECT_EQ(again.Error().code, 8);

  auth.SignOut();
  EXPECT_FALSE(auth.CurrentUser());
  EXPECT_TRUE(auth.SignInWithEmailAndPassword("ann@example.com", "wrong").IsFaulted());
  // The changed flag is seen through the next sign-in, which returns the user anew.
  auth.SetVerified("ann@example.com", true);
  EXPECT_TRUE(auth.SignInWithEmailAndPassword("ann@example.com", "secret1").Result().isEmailVerified);
  // No account has this address, so no mail is recorded for it.
  auth.SendPasswordResetEmail("nobody@example.com");
  auth.SendPasswordResetEmail("ann@example.com");
  EXPECT_EQ(auth.mails, (std::vector<std::string>{"reset ann@example.com"}));
}

// Copies of a task share one state: the caller's copy, taken while the task was open, sees the
// failure. Once it has failed, Complete(5) changes nothing. Result throws both before the outcome
// and after a failure.
TEST(OnlineTaskTest, TheFirstCompletionHolds) {
  OnlineTask<int> task;
  const OnlineTask<int> callersCopy = task;
  EXPECT_FALSE(callersCopy.IsCompleted());
  EXPECT_THROW(callersCopy.Result(), std::logic_error);
  task.Fail(OnlineErrorCode::TIMED_OUT, "no answer");
  task.Complete(5);
  ASSERT_TRUE(callersCopy.IsFaulted());
  EXPECT_EQ(callersCopy.Error().code, 2);
  EXPECT_THROW(callersCopy.Result(), std::logic_error);
}

}  // namespace
}  // namespace tidewell::platform
