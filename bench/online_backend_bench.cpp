// The embedded online service on a temporary file: the leaderboard's top-100
// query over 100,000 entries, and a cloud save of a heavy saved game (the
// request as the app sends it: parsed, checked by the rules, stored and
// committed durably).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <random>

#include "backend/service.h"
#include "backend/sqlite_store.h"
#include "core/state.h"
#include "platform/json_record.h"
#include "support/heavy_record.h"
#include "support/temp_dir.h"

namespace tidewell {
namespace {

using nlohmann::json;

// Holds just the latest mail, so a link must be read before the next mail replaces it.
// VerifiedUser reads it straight after sendVerification returns, without waiting.
class KeptMail final : public backend::Mailer {
 public:
  void Send(const backend::Mail& mail) override { last = mail; }
  backend::Mail last;
};

backend::ServiceOptions BenchOptions() {
  backend::ServiceOptions options;
  // Passwords are used once, in the untimed sign-up of VerifiedUser, so their cost has no bearing
  // on the measured figures.
  options.passwordCost = backend::ServiceOptions::FastPasswordCost();
  // 1 << 30 is 1,073,741,824 writes. The save loop sends every write from one account and one
  // client name, and with a low limit it would soon measure refusals.
  options.limits.writesPerAccount = {1 << 30, 60};
  options.limits.writesPerClient = {1 << 30, 60};
  return options;
}

// The member order matters: the database file lies in `dir` and the service sends into `mail`, so
// both are built before `service` and destroyed after it.
struct Backend {
  testing::TempDir dir{"tidewell-bench"};
  KeptMail mail;
  backend::Service service{std::make_unique<backend::SqliteStore>(dir.Path() / "backend.sqlite"), mail, BenchOptions()};

  // Calls the service in this process, so the figures hold no HTTP or network time.
  platform::OnlineResponse Call(const std::string& operation, const std::string& path, const std::string& body,
                                const std::string& token = "") {
    return service.Handle({operation, path, body, token}, "bench");
  }
  // A verified user's session token and id.
  std::pair<std::string, std::string> VerifiedUser() {
    const json answer = json::parse(Call("signUp", "", R"({"email":"bench@example.com","password":"secret1"})").body);
    const std::string token = answer["token"];
    Call("sendVerification", "", "{}", token);
    // Takes everything after "token=", which is 6 characters long: a link ending in "token=abc"
    // gives "abc".
    Call("verifyEmail", "", json{{"link", mail.last.link.substr(mail.last.link.find("token=") + 6)}}.dump());
    return {token, answer["user"]["userId"]};
  }
};

void BM_LeaderboardTop100Of100000(benchmark::State& state) {
  Backend backend;
  // The fixed seed repeats the same levels from run to run. With 9,994 possible levels for 100,000
  // entries, about ten share each level, so the query also meets ties.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> level(6, 9999);
  json entries = json::object();
  json costume = json::array();
  for (int i = 0; i < 8; ++i)
    costume.push_back({{"isBunnyCostume", true}, {"id", "costume" + std::to_string(i)}, {"category", "carrots"},
                       {"visible", true}, {"bunnyCostumeCategory", "hats"}});
  for (int i = 0; i < 100'000; ++i)
    entries["user" + std::to_string(i)] = {{"displayName", "Player " + std::to_string(i)}, {"level", level(random)},
                                           {"bunnyCostume", costume}};
  backend.service.AdminSet("leaderboard", entries.dump());
  const std::string query = R"({"orderBy":"level","limitToLast":100})";
  for (auto _ : state) {
    const platform::OnlineResponse answer = backend.Call("read", "leaderboard", query);
    if (answer.error != 0) state.SkipWithError(answer.message.c_str());
    benchmark::DoNotOptimize(answer.body.data());
  }
}
BENCHMARK(BM_LeaderboardTop100Of100000)->Unit(benchmark::kMillisecond);

void BM_CloudSaveOfTheHeavyRecord(benchmark::State& state) {
  Backend backend;
  const auto [token, userId] = backend.VerifiedUser();
  State record = testing::HeavyRecord();
  record.leaderboardList.clear();
  // Written to JSON once, before the loop, so the timing covers the service's work and not the
  // serialising.
  const std::string body = platform::WriteJson(record);
  const std::string path = "users/" + userId + "/gameData";
  for (auto _ : state) {
    const platform::OnlineResponse answer = backend.Call("write", path, body, token);
    if (answer.error != 0) state.SkipWithError(answer.message.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_CloudSaveOfTheHeavyRecord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tidewell
