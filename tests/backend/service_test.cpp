/*
 * Checks the accounts, access rules and rate limits of the backend service on SQLite and
 * PostgreSQL, by sending it operations through a fixture and comparing the numeric error of the
 * answer, where 0 is success. Time passes when a test adds to the fixture's clock, and mailed
 * links are taken from its recording mailer, so expiry needs no waiting. AdminSet and AdminGet go
 * past the access rules, to prepare data or to see what was really stored. Calls within a test
 * build on one another, so their order matters.
 */
#include "backend/service.h"

#include <gtest/gtest.h>

#include "platform/online_task.h"

#include "support/backend_fixture.h"

namespace tidewell::backend {
namespace {

using nlohmann::json;
using platform::OnlineErrorCode;
using testing::BackendFixture;
using testing::SignedIn;
using testing::StoreKind;

// Answers carry their error as a plain int, since over HTTP it travels as a number.
constexpr int Code(OnlineErrorCode code) { return static_cast<int>(code); }

// Built as JSON rather than by joining strings, so that quotes or line breaks in an address are
// escaped and reach the service's own check.
std::string Credentials(const std::string& email, const std::string& password) {
  return json{{"email", email}, {"password", password}}.dump();
}

// Every test here runs on each store: the conformance suite of the stores.
class ServiceAccountsTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  // The skip belongs in SetUp: there it also keeps the test body from running when the store is
  // not available.
  void SetUp() override { SKIP_WITHOUT_STORE(GetParam()); }
};

TEST_P(ServiceAccountsTest, SignUpChecksAddressPasswordAndUniquenessWithoutRegardToCase) {
  BackendFixture backend(GetParam());
  struct Case {
    std::string email;
    std::string password;
    int error;
  };
  // The rows run in order on one backend. The second is refused because the first has taken the
  // address in another case; the later bob row succeeds because the refused attempts before it
  // left no account behind. Six characters are enough for a password, five are not.
  const Case cases[] = {
      {"Ann@Example.com", "secret", 0},
      {"ann@example.COM", "another1", Code(OnlineErrorCode::EMAIL_ALREADY_IN_USE)},
      {"bob@example.com", "five5", Code(OnlineErrorCode::WEAK_PASSWORD)},
      {"bob@example.com", "ünïcø", Code(OnlineErrorCode::WEAK_PASSWORD)},  // 5 characters, 10 bytes
      {"bob@example.com", "ünïcød", 0},
      {"no-at-sign.example.com", "secret", Code(OnlineErrorCode::INVALID_EMAIL)},
      {"two@@example.com", "secret", Code(OnlineErrorCode::INVALID_EMAIL)},
      {"sp ace@example.com", "secret", Code(OnlineErrorCode::INVALID_EMAIL)},
      {"cr@example.com\r\nBcc: x@y.z", "secret", Code(OnlineErrorCode::INVALID_EMAIL)},
      {"nodot@localhost", "secret", Code(OnlineErrorCode::INVALID_EMAIL)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(backend.Call("signUp", "", Credentials(c.email, c.password)).error, c.error) << c.email;
}

TEST_P(ServiceAccountsTest, SignInNeedsTheRightPasswordAndReportsVerification) {
  BackendFixture backend(GetParam());
  backend.SignUp("ann@example.com", false);
  EXPECT_EQ(backend.Call("signIn", "", Credentials("ann@example.com", "wrong!!")).error,
            Code(OnlineErrorCode::WRONG_CREDENTIALS));
  // The same error as for a wrong password, so the answer does not tell whether an address has an
  // account.
  EXPECT_EQ(backend.Call("signIn", "", Credentials("nobody@example.com", "secret1")).error,
            Code(OnlineErrorCode::WRONG_CREDENTIALS));
  const platform::OnlineResponse signedIn = backend.Call("signIn", "", Credentials("ANN@example.com", "secret1"));
  ASSERT_EQ(signedIn.error, 0);
  const json answer = json::parse(signedIn.body);
  // The address comes back in lower case although it was typed in capitals at sign-in.
  EXPECT_EQ(answer["user"]["email"], "ann@example.com");
  EXPECT_EQ(answer["user"]["verified"], false);

  backend.Call("sendVerification", "", "{}", answer["token"]);
  backend.Call("verifyEmail", "", json{{"link", backend.mailer.LastLinkToken("ann@example.com")}}.dump());
  // Asked with the token from before the verification: the answer follows the account as it is
  // now, not as it was at sign-in.
  const json user = json::parse(backend.Call("user", "", "{}", answer["token"]).body);
  EXPECT_EQ(user["user"]["verified"], true);
}

TEST_P(ServiceAccountsTest, SessionsEndAtSignOutAndAfterAYear) {
  BackendFixture backend(GetParam());
  const SignedIn ann = backend.SignUp("ann@example.com");
  // A second session, which stays open when Ann signs out and so can run to its end by age.
  const SignedIn again = backend.SignUp("bob@example.com");
  EXPECT_EQ(backend.Call("user", "", "{}", ann.token).error, 0);
  backend.Call("signOut", "", "{}", ann.token);
  EXPECT_EQ(backend.Call("user", "", "{}", ann.token).error, Code(OnlineErrorCode::NOT_SIGNED_IN));

  // One second before the limit the session still works, and at exactly SESSION_SECONDS it has
  // ended. The call made in between does not prolong it.
  backend.now += Accounts::SESSION_SECONDS - 1;
  EXPECT_EQ(backend.Call("user", "", "{}", again.token).error, 0);
  backend.now += 1;
  EXPECT_EQ(backend.Call("user", "", "{}", again.token).error, Code(OnlineErrorCode::NOT_SIGNED_IN));
}

TEST_P(ServiceAccountsTest, LinksWorkOnceAndExpire) {
  struct Case {
    const char* name;
    std::int64_t waitSeconds;
    bool resetLink;
    int error;
  };
  // The waits stand on both sides of each limit: a verification link works after 86399 seconds and
  // not after 86400, a reset link after 3599 and not after 3600.
  const Case cases[] = {
      {"verify in time", 24 * 3600 - 1, false, 0},
      {"verify too late", 24 * 3600, false, Code(OnlineErrorCode::INVALID_LINK)},
      {"reset in time", 3600 - 1, true, 0},
      {"reset too late", 3600, true, Code(OnlineErrorCode::INVALID_LINK)},
  };
  for (const Case& c : cases) {
    // A new backend for each case, so that neither the moved clock nor an earlier link carries
    // over.
    BackendFixture backend(GetParam());
    const SignedIn ann = backend.SignUp("ann@example.com", false);
    if (c.resetLink) {
      backend.Call("sendReset", "", json{{"email", "ann@example.com"}}.dump());
    } else {
      backend.Call("sendVerification", "", "{}", ann.token);
    }
    const std::string link = backend.mailer.LastLinkToken("ann@example.com");
    backend.now += c.waitSeconds;
    // A reset must bring the new password along; a verification needs the link alone.
    const json body = c.resetLink ? json{{"link", link}, {"password", "newpass"}} : json{{"link", link}};
    const std::string operation = c.resetLink ? "resetPassword" : "verifyEmail";
    // The first call shows whether the link was still good. The second must fail in every case, be
    // it because the link was used or because it was too old.
    EXPECT_EQ(backend.Call(operation, "", body.dump()).error, c.error) << c.name;
    // Used or expired, the link never works again.
    EXPECT_EQ(backend.Call(operation, "", body.dump()).error, Code(OnlineErrorCode::INVALID_LINK)) << c.name;
  }
}

TEST_P(ServiceAccountsTest, AResetSetsThePasswordEndsSessionsAndTellsNothingAboutUnknownAddresses) {
  BackendFixture backend(GetParam());
  const SignedIn ann = backend.SignUp("ann@example.com");
  // Success is reported for an unknown address too, but the mail count that follows shows that
  // nothing was sent.
  EXPECT_EQ(backend.Call("sendReset", "", json{{"email", "nobody@example.com"}}.dump()).error, 0);
  EXPECT_EQ(backend.mailer.sent.size(), 1u);  // only the verification mail
  backend.Call("sendReset", "", json{{"email", "ANN@example.com"}}.dump());
  // Takes the link from the mail filed under the lower-case address, although the reset was asked
  // for in mixed case.
  const json reset = {{"link", backend.mailer.LastLinkToken("ann@example.com")}, {"password", "brand-new"}};
  EXPECT_NE(backend.mailer.sent.back().link.find("tidewell://account/reset?token="), std::string::npos);
  ASSERT_EQ(backend.Call("resetPassword", "", reset.dump()).error, 0);
  // Ann's session from before the reset is over, so whoever held the old token has to sign in with
  // the new password.
  EXPECT_EQ(backend.Call("user", "", "{}", ann.token).error, Code(OnlineErrorCode::NOT_SIGNED_IN));
  EXPECT_EQ(backend.Call("signIn", "", Credentials("ann@example.com", "secret1")).error,
            Code(OnlineErrorCode::WRONG_CREDENTIALS));
  EXPECT_EQ(backend.Call("signIn", "", Credentials("ann@example.com", "brand-new")).error, 0);
}

TEST_P(ServiceAccountsTest, AFreshServiceHoldsAnEmptyBannedListThatAnAdministratorMayRemove) {
  BackendFixture backend(GetParam());
  // Read without a token: the list is open to users who are not signed in. An empty list has a
  // value, the empty string, while a removed one has no value member at all.
  EXPECT_EQ(backend.Read("banned", "")["value"], "");
  // Storing JSON null removes the node.
  backend.service.AdminSet("banned", "null");
  EXPECT_FALSE(backend.Read("banned", "").contains("value"));
}

// Everyone's data as the attacks find it: Ann owns code ANN111, Bob has
// already raised it (and not yet appended his address), Carol is unverified.
// On each store, called directly and through the server's HTTP API.
class AttackTest : public ::testing::TestWithParam<std::tuple<StoreKind, testing::Route>> {
 protected:
  void SetUp() override {
    const auto [store, route] = GetParam();
    SKIP_WITHOUT_STORE(store);
    // Built here and not as a plain member, because store and route come from the test parameter
    // and the skip must happen first. The two strings are the blocked name patterns that the
    // leaderboard cases run into.
    backend.emplace(store, RateLimits{}, std::vector<std::string>{"badword", "b.d"}, route);
    ann = backend->SignUp("ann@example.com");
    bob = backend->SignUp("bob@example.com");
    carol = backend->SignUp("carol@example.com", false);
    mallory = backend->SignUp("mallory@example.com");
    ASSERT_EQ(Write(ann, "users/" + ann.userId + "/gameData", R"({"coins":5})"), 0);
    ASSERT_EQ(Write(ann, "referralcodes/ANN111", R"({"count":0,"countBeforeRedeem":0,"emails":"ann@example.com"})"), 0);
    // Raises the count from 0 to 1 and stops there. The tests rely on this half-finished referral:
    // the count is 1 while the list still holds just Ann's address.
    ASSERT_EQ(Write(bob, "referralcodes/ANN111/count", "1"), 0);
    ASSERT_EQ(Write(mallory, "leaderboard/" + mallory.userId, Entry("Mal", 20)), 0);
  }
  // The value is JSON text, so a string must bring its own quotes, as in R"("bob")".
  int Write(const SignedIn& who, const std::string& path, const std::string& value) {
    return backend->Call("write", path, value, who.token).error;
  }
  // Gives the full shape the leaderboard accepts, so that a refused entry is refused for its name,
  // level or writer.
  static std::string Entry(const std::string& name, int level) {
    return json{{"displayName", name}, {"level", level}, {"bunnyCostume", json::array()}}.dump();
  }

  std::optional<BackendFixture> backend;
  SignedIn ann, bob, carol, mallory;
};

TEST_P(AttackTest, EveryAttackIsRefusedWithItsError) {
  // An empty token means signed out and leads to a denied permission; a token that is present but
  // unknown is answered with NOT_SIGNED_IN instead.
  const SignedIn nobody{"", "", ""};
  const SignedIn forged{"forged-token-forged-token-forged-token-abcd", "", ""};
  const int denied = Code(OnlineErrorCode::PERMISSION_DENIED);
  struct Case {
    const char* attack;
    const SignedIn* who;
    std::string operation;
    std::string path;
    std::string body;
    int error;
  };
  // The stored count is 1 here, so writing 2 is a proper raise by one and those rows fail because
  // of who sends it: Bob has raised already, Ann owns the code, Carol is unverified. Writing 6
  // fails by its size. Ann may redeem her own code, but not 2 of a count of 1. The name Bid falls
  // to the pattern b.d, which ignores case.
  const Case cases[] = {
      {"write another user's node", &bob, "write", "users/" + ann.userId + "/gameData", "{}", denied},
      {"read another user's node", &bob, "read", "users/" + ann.userId + "/gameData", "{}", denied},
      {"write own node unverified", &carol, "write", "users/" + carol.userId + "/gameData", "{}", denied},
      {"write a node signed out", &nobody, "write", "users/" + ann.userId + "/gameData", "{}", denied},
      {"read all users", &bob, "read", "users", "{}", denied},
      {"read the whole tree", &bob, "read", "", "{}", denied},
      {"raise a count by 5", &mallory, "write", "referralcodes/ANN111/count", "6", denied},
      {"raise a count twice", &bob, "write", "referralcodes/ANN111/count", "2", denied},
      {"refer yourself", &ann, "write", "referralcodes/ANN111/count", "2", denied},
      {"raise a count unverified", &carol, "write", "referralcodes/ANN111/count", "2", denied},
      {"append a foreign address", &bob, "write", "referralcodes/ANN111/emails",
       R"("ann@example.com,mallory@example.com")", denied},
      {"append without a raise", &mallory, "write", "referralcodes/ANN111/emails",
       R"("ann@example.com,mallory@example.com")", denied},
      {"drop the owner's address", &bob, "write", "referralcodes/ANN111/emails", R"("x@example.com,bob@example.com")",
       denied},
      {"replace another's code", &mallory, "write", "referralcodes/ANN111",
       R"({"count":0,"countBeforeRedeem":0,"emails":"mallory@example.com"})", denied},
      {"create a code with a head start", &mallory, "write", "referralcodes/MAL111",
       R"({"count":5,"countBeforeRedeem":0,"emails":"mallory@example.com"})", denied},
      {"create a code in another's name", &mallory, "write", "referralcodes/MAL111",
       R"({"count":0,"countBeforeRedeem":0,"emails":"ann@example.com"})", denied},
      {"a code of the wrong form", &mallory, "write", "referralcodes/mal111",
       R"({"count":0,"countBeforeRedeem":0,"emails":"mallory@example.com"})", denied},
      {"redeem another's code", &bob, "write", "referralcodes/ANN111/countBeforeRedeem", "1", denied},
      {"redeem beyond the count", &ann, "write", "referralcodes/ANN111/countBeforeRedeem", "2", denied},
      {"write another member of a code", &bob, "write", "referralcodes/ANN111/owner", R"("bob")", denied},
      {"read the codes of everyone", &bob, "read", "referralcodes", "{}", denied},
      {"write banned", &mallory, "write", "banned", R"("")", denied},
      {"write another's leaderboard entry", &bob, "write", "leaderboard/" + mallory.userId, Entry("Bob", 30), denied},
      {"write the whole leaderboard", &bob, "write", "leaderboard", "{}", denied},
      {"submit level 10000", &bob, "write", "leaderboard/" + bob.userId, Entry("Bob", 10000), denied},
      {"submit level 5", &bob, "write", "leaderboard/" + bob.userId, Entry("Bob", 5), denied},
      {"submit a blocked name", &bob, "write", "leaderboard/" + bob.userId, Entry("xBADWORDx", 30), denied},
      {"submit a blocked pattern", &bob, "write", "leaderboard/" + bob.userId, Entry("Bid", 30), denied},
      {"submit another shape", &bob, "write", "leaderboard/" + bob.userId, R"({"level":30,"displayName":"B"})",
       Code(OnlineErrorCode::INVALID_DATA)},
      {"submit a foreign member", &bob, "write", "leaderboard/" + bob.userId,
       R"({"displayName":"B","level":30,"bunnyCostume":[{"script":"x"}]})", Code(OnlineErrorCode::INVALID_DATA)},
      {"read one leaderboard entry", &bob, "read", "leaderboard/" + mallory.userId, "{}", denied},
      {"read the leaderboard unordered", &bob, "read", "leaderboard", "{}", denied},
      {"query with limit 10,000", &bob, "read", "leaderboard", R"({"orderBy":"level","limitToLast":10000})", denied},
      {"query by another child", &bob, "read", "leaderboard", R"({"orderBy":"displayName","limitToLast":10})",
       denied},
      {"forged token", &forged, "read", "banned", "{}", Code(OnlineErrorCode::NOT_SIGNED_IN)},
      {"forged token writing", &forged, "write", "users/" + ann.userId + "/gameData", "{}",
       Code(OnlineErrorCode::NOT_SIGNED_IN)},
      {"a path that climbs", &ann, "write", "users/" + ann.userId + "/../x", "{}", Code(OnlineErrorCode::INVALID_DATA)},
      {"malformed JSON", &ann, "write", "users/" + ann.userId + "/gameData", "{\"a\":", Code(OnlineErrorCode::INVALID_DATA)},
  };
  // All rows share one backend and none may change it, so each meets the same data, and the stored
  // records can be compared once at the end.
  for (const Case& c : cases)
    EXPECT_EQ(backend->Call(c.operation, c.path, c.body, c.who->token).error, c.error) << c.attack;

  // Nothing the attacks tried was stored.
  EXPECT_EQ(*backend->service.AdminGet("referralcodes/ANN111"),
            R"({"count":1,"countBeforeRedeem":0,"emails":"ann@example.com"})");
  // Unchanged from SetUp, although some rows tried to write {} over it.
  EXPECT_EQ(*backend->service.AdminGet("users/" + ann.userId), R"({"gameData":{"coins":5}})");
  EXPECT_EQ(*backend->service.AdminGet("banned"), R"("")");
  // An empty result means that there is no such node, so the refused entries left not even a
  // partial record.
  EXPECT_FALSE(backend->service.AdminGet("leaderboard/" + bob.userId));
  EXPECT_FALSE(backend->service.AdminGet("referralcodes/MAL111"));
}

TEST_P(AttackTest, ExpiredSessionsAndReplayedResetLinksAreRefused) {
  backend->Call("sendReset", "", json{{"email", "bob@example.com"}}.dump());
  const std::string link = backend->mailer.LastLinkToken("bob@example.com");
  ASSERT_EQ(backend->Call("resetPassword", "", json{{"link", link}, {"password", "bobs-new"}}.dump()).error, 0);
  EXPECT_EQ(backend->Call("resetPassword", "", json{{"link", link}, {"password", "mallorys"}}.dump()).error,
            Code(OnlineErrorCode::INVALID_LINK));
  // The password of the first reset holds; the replayed link did not replace it.
  EXPECT_EQ(backend->Call("signIn", "", Credentials("bob@example.com", "bobs-new")).error, 0);

  // Ann's session dates from SetUp, so adding its full length brings it exactly to its end.
  backend->now += Accounts::SESSION_SECONDS;
  EXPECT_EQ(Write(ann, "users/" + ann.userId + "/gameData", "{}"), Code(OnlineErrorCode::NOT_SIGNED_IN));
}

TEST_P(AttackTest, ABannedUserCannotSubmit) {
  // The list is one JSON string of user ids separated by commas, hence the wrapping in json before
  // dump, which adds the quotes.
  backend->service.AdminSet("banned", json(bob.userId + ",someone").dump());
  EXPECT_EQ(Write(bob, "leaderboard/" + bob.userId, Entry("Bob", 30)), Code(OnlineErrorCode::PERMISSION_DENIED));
  // Ann's accepted entry shows that Bob's was refused because of the list and not for its shape or
  // level.
  EXPECT_EQ(Write(ann, "leaderboard/" + ann.userId, Entry("Ann", 30)), 0);
}

TEST_P(AttackTest, ReferralsCountEveryRaiseFromTheSameOldValueAndAppendOnce) {
  // Mallory read count 0 before Bob's raise; her raise still counts.
  ASSERT_EQ(Write(mallory, "referralcodes/ANN111/count", "1"), 0);
  // Mallory's list is stored first. Bob's, made from the older list, does not mention her, yet
  // both addresses must be kept: the service adds the sender's address to what is stored.
  ASSERT_EQ(Write(mallory, "referralcodes/ANN111/emails", R"("ann@example.com,mallory@example.com")"), 0);
  ASSERT_EQ(Write(bob, "referralcodes/ANN111/emails", R"("ann@example.com,bob@example.com")"), 0);
  // Refused although this is exactly the stored list: Bob has appended already, and one raise
  // allows one append.
  EXPECT_EQ(Write(bob, "referralcodes/ANN111/emails", R"("ann@example.com,mallory@example.com,bob@example.com")"),
            Code(OnlineErrorCode::PERMISSION_DENIED));
  EXPECT_EQ(*backend->service.AdminGet("referralcodes/ANN111"),
            R"({"count":2,"countBeforeRedeem":0,"emails":"ann@example.com,mallory@example.com,bob@example.com"})");

  const json read = backend->Read("referralcodes/ANN111/count", bob.token);
  EXPECT_EQ(read["value"], 2);
  // Redeeming may go up to the count, here 2, but not back down: the 1 that follows is refused.
  EXPECT_EQ(Write(ann, "referralcodes/ANN111/countBeforeRedeem", "2"), 0);
  EXPECT_EQ(Write(ann, "referralcodes/ANN111/countBeforeRedeem", "1"), Code(OnlineErrorCode::PERMISSION_DENIED));
}

TEST_P(AttackTest, TheLeaderboardQueryGivesTheTopEntriesInOrder) {
  // Bob ties with Mallory at level 20 and Carol has 7, so a query for the last two by level must
  // leave Carol out.
  ASSERT_EQ(Write(bob, "leaderboard/" + bob.userId, Entry("Bob", 20)), 0);
  ASSERT_EQ(Write(carol, "leaderboard/" + carol.userId, Entry("Carol", 7)), 0);  // unverified may submit
  const json answer = backend->Read("leaderboard", "", {{"orderBy", "level"}, {"limitToLast", 2}});
  ASSERT_EQ(answer["children"].size(), 2u);
  // Entries of equal level come in the order of their ids, which the test cannot know beforehand.
  // minmax returns references, valid here because both ids are members of the fixture.
  const auto [first, second] = std::minmax(bob.userId, mallory.userId);
  EXPECT_EQ(answer["children"][0][0], first);
  // Each child is a pair of key and value, so index 0 is the user id and index 1 the entry.
  EXPECT_EQ(answer["children"][1][0], second);
  EXPECT_EQ(answer["children"][1][1]["level"], 20);
}

// Takes over the parameter and the skip, but as a suite of its own it needs its own instantiation
// below.
class ServiceRateLimitTest : public ServiceAccountsTest {};

TEST_P(ServiceRateLimitTest, AttemptsBeyondTheLimitsAreRefusedUntilTheWindowPasses) {
  RateLimits limits;
  // Each limit is a number of attempts and a window in seconds. They are set low so that a few
  // calls reach them.
  limits.signInPerAccount = {2, 600};
  limits.signUpPerClient = {3, 3600};
  limits.writesPerAccount = {2, 60};
  BackendFixture backend(GetParam(), limits);
  const SignedIn ann = backend.SignUp("ann@example.com");
  const int tooMany = Code(OnlineErrorCode::TOO_MANY_REQUESTS);

  EXPECT_EQ(backend.Call("signIn", "", Credentials("ann@example.com", "wrong!!")).error,
            Code(OnlineErrorCode::WRONG_CREDENTIALS));
  EXPECT_EQ(backend.Call("signIn", "", Credentials("ann@example.com", "wrong!!")).error,
            Code(OnlineErrorCode::WRONG_CREDENTIALS));
  // Refused although the password is right: the two failures have used up the limit. The capitals
  // show that the attempts count for the account, however its address is typed.
  EXPECT_EQ(backend.Call("signIn", "", Credentials("ANN@example.com", "secret1")).error, tooMany);
  // One second more than the window of 600, so the attempts no longer count.
  backend.now += 601;
  EXPECT_EQ(backend.Call("signIn", "", Credentials("ann@example.com", "secret1")).error, 0);

  // Sent as another client, so it leaves the usual client's count alone. That client reaches its
  // three with Ann, c and d, since the 601 seconds passed are well within the hour.
  EXPECT_EQ(backend.Call("signUp", "", Credentials("b@example.com", "secret1"), "", "other").error, 0);
  backend.SignUp("c@example.com", false);
  backend.SignUp("d@example.com", false);
  EXPECT_EQ(backend.Call("signUp", "", Credentials("e@example.com", "secret1")).error, tooMany);
  // The same address now succeeds from the other client: the limit belongs to the client, and the
  // refused call created no account.
  EXPECT_EQ(backend.Call("signUp", "", Credentials("e@example.com", "secret1"), "", "other").error, 0);

  const std::string path = "users/" + ann.userId + "/gameData";
  EXPECT_EQ(backend.Call("write", path, "1", ann.token).error, 0);
  EXPECT_EQ(backend.Call("write", path, "2", ann.token).error, 0);
  EXPECT_EQ(backend.Call("write", path, "3", ann.token).error, tooMany);
  // The refused third write left the second value in place.
  EXPECT_EQ(backend.Read(path, ann.token)["value"], 2);
}

const auto STORES = ::testing::Values(StoreKind::SQLITE, StoreKind::POSTGRES);
INSTANTIATE_TEST_SUITE_P(Stores, ServiceAccountsTest, STORES, testing::StoreName);
std::string StoreAndRouteName(const ::testing::TestParamInfo<std::tuple<StoreKind, testing::Route>>& info) {
  // StoreName expects the info of a suite with the store as its one parameter, so such an info is
  // made up from the store and an index of 0. The suffix keeps the names of the two routes apart,
  // as the test framework requires unique names.
  const StoreKind store = std::get<0>(info.param);
  return testing::StoreName({store, 0}) + (std::get<1>(info.param) == testing::Route::HTTP ? "OverHttp" : "");
}
// Two stores times two routes: every test of the suite runs four times, and so the HTTP route must
// give the same errors as the direct call.
INSTANTIATE_TEST_SUITE_P(StoresAndRoutes, AttackTest,
                         ::testing::Combine(STORES, ::testing::Values(testing::Route::DIRECT, testing::Route::HTTP)),
                         StoreAndRouteName);
INSTANTIATE_TEST_SUITE_P(Stores, ServiceRateLimitTest, STORES, testing::StoreName);

}  // namespace
}  // namespace tidewell::backend
