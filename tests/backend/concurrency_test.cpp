// Two processes on one store, as two app profiles of one machine are, or two server instances.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/service.h"
#include "support/backend_fixture.h"
#include "support/store_fixture.h"
#include "support/temp_dir.h"

namespace tidewell::backend {
namespace {

using nlohmann::json;

constexpr int REFERRALS_PER_PROCESS = 12;

// Each process signs up all its friends under one client name, so the sign-up limit is raised to
// 1000 an hour to keep it out of the way. The cheap password cost keeps the many sign-ups quick.
ServiceOptions FastOptions() {
  ServiceOptions options;
  options.passwordCost = ServiceOptions::FastPasswordCost();
  options.limits.signUpPerClient = {1000, 3600};
  return options;
}

// The two processes meet between reading and writing, so that each writes
// from the value both read: the race two phones run into.
struct Rendezvous {
  int toPeer;
  int fromPeer;
  // Sends a byte before waiting for the peer's. The pipe buffers it, so both sides can write first
  // without blocking, and neither gets past the read until the other has arrived.
  void Meet() const {
    char byte = 1;
    if (::write(toPeer, &byte, 1) != 1 || ::read(fromPeer, &byte, 1) != 1) ::_exit(2);
  }
};

// Each friend reads the count, then writes it back raised by one and appends
// the own address, as the referral submission does; returns false on any refusal.
bool ReferFriends(const std::string& database, const std::string& process, Rendezvous rendezvous) {
  testing::RecordingMailer mailer;
  // Opened inside the child, after the fork: a database connection must not be shared between
  // processes.
  Service service(OpenStore(database), mailer, FastOptions());
  const auto call = [&](const std::string& operation, const std::string& path, const json& body,
                        const std::string& token) {
    return service.Handle({operation, path, body.dump(), token}, process);
  };
  for (int i = 0; i < REFERRALS_PER_PROCESS; ++i) {
    const std::string email = process + std::to_string(i) + "@example.com";
    const platform::OnlineResponse created = call("signUp", "", {{"email", email}, {"password", "secret1"}}, "");
    if (created.error != 0) return false;
    const std::string token = json::parse(created.body)["token"];
    // Raising a count takes a verified address, so each friend follows the mailed link first.
    call("sendVerification", "", json::object(), token);
    if (call("verifyEmail", "", {{"link", mailer.LastLinkToken(email)}}, "").error != 0) return false;

    const json count = json::parse(call("read", "referralcodes/OWNER1/count", json::object(), token).body);
    const json emails = json::parse(call("read", "referralcodes/OWNER1/emails", json::object(), token).body);
    if (!count.contains("value") || !emails.contains("value")) return false;
    // Both have read and neither has written. In the first round both hold 0 and both write 1, yet
    // the stored count must become 2: the service has to count each raise instead of keeping the
    // last value.
    rendezvous.Meet();
    if (call("write", "referralcodes/OWNER1/count", count["value"].get<int>() + 1, token).error != 0) return false;
    // The list sent is the old one plus the own address, and may lack the one the peer has just
    // stored; that one must survive too.
    if (call("write", "referralcodes/OWNER1/emails", emails["value"].get<std::string>() + "," + email, token).error != 0)
      return false;
  }
  return true;
}

class BackendConcurrencyTest : public ::testing::TestWithParam<testing::StoreKind> {
 protected:
  void SetUp() override { SKIP_WITHOUT_STORE(GetParam()); }
};

TEST_P(BackendConcurrencyTest, TwoProcessesRaisingOneReferralCountLoseNoUpdate) {
  testing::TempDir dir("tidewell-concurrency");
  const testing::FreshData data(GetParam(), dir.Path());
  {
    testing::RecordingMailer mailer;
    Service service(data.Open(), mailer, FastOptions());
    // Starts with one address and no comma, so the commas counted at the end equal the addresses
    // appended. The block closes this service before the fork.
    service.AdminSet("referralcodes/OWNER1", R"({"count":0,"countBeforeRedeem":0,"emails":"owner@example.com"})");
  }
  int leftToRight[2];
  int rightToLeft[2];
  ASSERT_EQ(::pipe(leftToRight), 0);
  ASSERT_EQ(::pipe(rightToLeft), 0);
  // The pipes are crossed: left writes into leftToRight and reads from rightToLeft, right the
  // other way round.
  const std::pair<std::string, Rendezvous> processes[] = {{"left", {leftToRight[1], rightToLeft[0]}},
                                                          {"right", {rightToLeft[1], leftToRight[0]}}};
  std::vector<pid_t> children;
  for (const auto& [process, rendezvous] : processes) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(ReferFriends(data.Database(), process, rendezvous) ? 0 : 1);
    children.push_back(child);
  }
  // Both children have inherited their copies by now, so the parent can drop its own.
  for (const int end : {leftToRight[0], leftToRight[1], rightToLeft[0], rightToLeft[1]}) ::close(end);
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  testing::RecordingMailer mailer;
  Service service(data.Open(), mailer, FastOptions());
  const json record = json::parse(*service.AdminGet("referralcodes/OWNER1"));
  // Two processes with 12 referrals each make 24; a single lost update would leave 23.
  EXPECT_EQ(record["count"], 2 * REFERRALS_PER_PROCESS);
  const std::string emails = record["emails"];
  EXPECT_EQ(std::count(emails.begin(), emails.end(), ','), 2 * REFERRALS_PER_PROCESS);
  for (int i = 0; i < REFERRALS_PER_PROCESS; ++i) {
    // The @ ends the number, so that left1 is not found inside left11.
    EXPECT_NE(emails.find("left" + std::to_string(i) + "@"), std::string::npos);
    EXPECT_NE(emails.find("right" + std::to_string(i) + "@"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, BackendConcurrencyTest,
                         ::testing::Values(testing::StoreKind::SQLITE, testing::StoreKind::POSTGRES), testing::StoreName);

}  // namespace
}  // namespace tidewell::backend
