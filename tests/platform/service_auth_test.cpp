/*
 * Runs the sign-in and database clients against an embedded service that keeps its data and its
 * outgoing mail in a temporary directory. Each call returns a task, which the tests pass through
 * Await before they read its result or error. Links arrive as files in the outbox, and the tests
 * take the token out of the newest one and hand it back to the service. Two tests destroy one
 * ServiceAuth and build another on the same session file, which plays the part of the app's next
 * run.
 */
#include "platform/service_auth.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "backend/embedded_transport.h"
#include "platform/service_database.h"
#include "support/temp_dir.h"

namespace tidewell::platform {
namespace {

// The app's client classes on the embedded service, completing on a queue
// the test drains as frames would.
class ServiceClientTest : public ::testing::Test {
 protected:
  static backend::ServiceOptions Options() {
    backend::ServiceOptions options;
    options.passwordCost = backend::ServiceOptions::FastPasswordCost();
    return options;
  }
  // Waits for the transport first, so that its completions are in the queue, and then runs them on
  // this thread; the other way round could drain an empty queue and leave the task open. It
  // returns the reference it was given, so a task passed as a temporary lives only to the end of
  // the full expression. Callers that need it longer copy it into a local, as with `created`
  // below.
  template <typename T>
  const OnlineTask<T>& Await(const OnlineTask<T>& task) {
    transport.WaitIdle();
    queue.Drain();
    EXPECT_TRUE(task.IsCompleted());
    return task;
  }
  // Takes the path that sorts last as the newest mail, so it relies on outbox names sorting in
  // sending order; a directory iterator promises no order by itself. At least one mail must be
  // there, since back() of an empty vector is undefined. The 6 is the length of "token=", and
  // everything after it counts as the token.
  std::string LastLinkToken() {
    std::vector<std::filesystem::path> mails;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "outbox")) mails.push_back(entry.path());
    std::sort(mails.begin(), mails.end());
    const std::string link = backend::OutboxMailer::Read(mails.back()).link;
    return link.substr(link.find("token=") + 6);
  }

  // The members below build their paths from this directory, so it has to be declared first; it is
  // also destroyed last, after the transport.
  testing::TempDir dir{"tidewell-client"};
  std::filesystem::path sessionFile = dir.Path() / "profile" / "online_session.json";
  MainThreadQueue queue;
  backend::EmbeddedTransport transport{dir.Path() / "backend.sqlite", dir.Path() / "outbox", "profile", Options()};
};

TEST_F(ServiceClientTest, ASignedInUserIsStillSignedInAtTheNextRunAndTheSessionFileIsPrivate) {
  std::filesystem::create_directories(sessionFile.parent_path());
  {
    ServiceAuth auth(transport, queue, sessionFile);
    const OnlineTask<AuthUser> created = Await(auth.CreateUserWithEmailAndPassword("ann@example.com", "secret1"));
    ASSERT_FALSE(created.IsFaulted()) << created.Error().message;
    EXPECT_FALSE(auth.CurrentUser()->isEmailVerified);
    Await(auth.SendEmailVerification());
    ASSERT_FALSE(Await(auth.ApplyVerificationLink(LastLinkToken())).IsFaulted());
  }
  struct stat info {};
  // The mask drops the file type bits, leaving read and write for the owner alone.
  ASSERT_EQ(::stat(sessionFile.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  ServiceAuth nextRun(transport, queue, sessionFile);
  // Nothing has been awaited or drained yet, so the user must come from the session file.
  ASSERT_TRUE(nextRun.CurrentUser());
  EXPECT_EQ(nextRun.CurrentUser()->email, "ann@example.com");
  // The check with the service at start takes in the verification.
  transport.WaitIdle();
  queue.Drain();
  EXPECT_TRUE(nextRun.CurrentUser()->isEmailVerified);

  nextRun.SignOut();
  EXPECT_FALSE(nextRun.CurrentUser());
  EXPECT_FALSE(std::filesystem::exists(sessionFile));
}

TEST_F(ServiceClientTest, AnEndedSessionSignsTheUserOutAtTheNextStart) {
  std::filesystem::create_directories(sessionFile.parent_path());
  {
    ServiceAuth auth(transport, queue, sessionFile);
    Await(auth.CreateUserWithEmailAndPassword("ann@example.com", "secret1"));
    Await(auth.SendPasswordResetEmail("ann@example.com"));
    // The session file outlives this block, but the reset ends the session it holds.
    ASSERT_FALSE(Await(auth.ConfirmPasswordReset(LastLinkToken(), "another1")).IsFaulted());
  }
  ServiceAuth nextRun(transport, queue, sessionFile);
  transport.WaitIdle();
  queue.Drain();
  EXPECT_FALSE(nextRun.CurrentUser());
  const OnlineTask<AuthUser> old = Await(nextRun.SignInWithEmailAndPassword("ann@example.com", "secret1"));
  ASSERT_TRUE(old.IsFaulted());
  EXPECT_EQ(old.Error().code, static_cast<int>(OnlineErrorCode::WRONG_CREDENTIALS));
  EXPECT_FALSE(Await(nextRun.SignInWithEmailAndPassword("ann@example.com", "another1")).IsFaulted());
}

TEST_F(ServiceClientTest, DatabaseCallsCarryTheSessionAndSnapshotsKeepQueryOrder) {
  std::filesystem::create_directories(sessionFile.parent_path());
  ServiceAuth auth(transport, queue, sessionFile);
  ServiceDatabase database(transport, queue, auth);
  const OnlineTask<Done> signedOut = Await(database.GetReference("leaderboard/x").SetRawJsonValueAsync("{}"));
  ASSERT_TRUE(signedOut.IsFaulted());
  EXPECT_EQ(signedOut.Error().code, static_cast<int>(OnlineErrorCode::PERMISSION_DENIED));

  const std::string userId = Await(auth.CreateUserWithEmailAndPassword("ann@example.com", "secret1")).Result().userId;
  // The keys are deliberately not in alphabetical order: the raw JSON read back below has them
  // sorted.
  const std::string entry = R"({"displayName":"Ann","level":42,"bunnyCostume":[]})";
  ASSERT_FALSE(Await(database.GetReference("leaderboard/" + userId).SetRawJsonValueAsync(entry)).IsFaulted());
  // Writes another user's entry straight into the database file, outside the signed-in session.
  backend::EmbeddedTransport::AdminSet(dir.Path() / "backend.sqlite", "leaderboard/zz",
                                       R"({"displayName":"Zed","level":7,"bunnyCostume":[]})");

  const OnlineTask<DataSnapshot> top =
      Await(database.GetReference("leaderboard").OrderByChild("level").LimitToLast(100).GetValueAsync());
  ASSERT_FALSE(top.IsFaulted());
  const auto& children = top.Result().Children();
  ASSERT_EQ(children.size(), 2u);
  // Ascending by level: 7 comes before 42, and the limit of 100 cuts nothing off.
  EXPECT_EQ(children[0].Key(), "zz");
  EXPECT_EQ(children[1].Key(), userId);
  EXPECT_EQ(children[1].GetRawJsonValue(), R"({"bunnyCostume":[],"displayName":"Ann","level":42})");

  const OnlineTask<DataSnapshot> banned = Await(database.GetReference("banned").GetValueAsync());
  // Nothing was stored at this path; the read succeeds with an empty text.
  EXPECT_EQ(banned.Result().ValueText(), "");
  const OnlineTask<DataSnapshot> unverified =
      Await(database.GetReference("users/" + userId + "/gameData").GetValueAsync());
  // No verification link was applied in this test, so even the user's own game data is refused,
  // although the leaderboard write went through.
  ASSERT_TRUE(unverified.IsFaulted());
  EXPECT_EQ(unverified.Error().code, static_cast<int>(OnlineErrorCode::PERMISSION_DENIED));
}

}  // namespace
}  // namespace tidewell::platform
