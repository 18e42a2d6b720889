// A bounded load on a running tidewell-server over the loopback: CLIENTS
// clients at once, each signing in, saving a 50 KiB record to the cloud
// SAVES times and querying the leaderboard's top 100 QUERIES times, each
// client over one kept-alive connection. Any error fails the run; afterwards
// every client's record must be its last save (no write lost). Prints p50
// and p99 latency per kind of request and the throughput. bench/server_load.sh
// starts the server and runs this.
//   server_load URL OUTBOX [CLIENTS] [SAVES] [QUERIES]
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/mailer.h"
#include "platform/online_http.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace online_http = tidewell::platform::online_http;

// One client's account, kept across the phases of main. Thread i touches only users[i] and the
// vector never grows, so no lock is needed; each phase's threads are joined before the next phase
// reads what they stored.
struct User {
  std::string email;
  std::string token;
  std::string userId;
};

class Connection {
 public:
  explicit Connection(const std::string& url) : client_(url) {
    // The path goes out just as online_http::Target builds it, without a second encoding by the
    // client.
    client_.set_url_encode(false);
    // Only the first request of a Connection pays for connecting; without this, each latency
    // sample would include it.
    client_.set_keep_alive(true);
    // Under load a slow answer should count as a long latency, not as an error, so the client
    // waits up to two minutes for data.
    client_.set_read_timeout(std::chrono::seconds(120));
  }
  // The answer's body; throws on any error.
  json Call(const std::string& operation, const std::string& path, const std::string& body,
            const std::string& token = "") {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const auto sent = Clock::now();
    const httplib::Result result =
        client_.Post(online_http::Target({operation, path, body, token}).c_str(), headers, body, "application/json");
    // No HTTP answer came at all. The elapsed time helps to tell a connection refused at once from
    // a read that timed out. An answer that carries an error is handled below.
    if (!result)
      throw std::runtime_error(operation + ": no answer after " +
                               std::to_string(std::chrono::duration<double>(Clock::now() - sent).count()) +
                               " s: " + httplib::to_string(result.error()));
    const auto response = online_http::ResponseFrom(result->status, result->body);
    if (response.error != 0) throw std::runtime_error(operation + " " + path + ": " + response.message);
    return json::parse(response.body);
  }

 private:
  httplib::Client client_;
};

// The link of the verification mail to the address, once the server has written it.
std::string VerificationLink(const std::filesystem::path& outbox, const std::string& email) {
  // Up to 500 scans with 10 ms between them, so it gives up after 5 s of waiting plus the time
  // spent reading. The first mail found for the address is taken, so the outbox should hold none
  // from an earlier run, which used the same addresses.
  for (int attempt = 0; attempt < 500; ++attempt) {
    for (const auto& entry : std::filesystem::directory_iterator(outbox)) {
      const auto message = tidewell::backend::OutboxMailer::Read(entry.path());
      if (message.to == email) return message.link.substr(message.link.find("token=") + 6);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw std::runtime_error("no mail to " + email);
}

// Depends on nothing but its arguments, so the final check can build the expected record again
// instead of keeping it. For client 2 and save 3 the filler starts with 'f' (5) and 'm' (12).
// Client 3 and save 2 give the same filler, but "client", "save" and "coins" (2003 against 3002)
// still tell the two apart.
std::string Record(int client, int save) {
  std::string filler(50 * 1024, 'x');
  for (std::size_t i = 0; i < filler.size(); ++i) filler[i] = static_cast<char>('a' + (i * 7 + client + save) % 26);
  return json{{"client", client}, {"save", save}, {"coins", client * 1000 + save}, {"notes", filler}}.dump();
}

// Latencies by kind of request, added by all client threads under the mutex. main reads the map
// without locking, which is right only after InParallel has joined the threads.
struct Samples {
  std::mutex mutex;
  std::map<std::string, std::vector<double>> milliseconds;
  void Add(const std::string& kind, Clock::duration took) {
    const double ms = std::chrono::duration<double, std::milli>(took).count();
    std::lock_guard lock(mutex);
    milliseconds[kind].push_back(ms);
  }
};

// Sorts its own copy and picks one measured value without interpolating: for 250 values and a
// share of 0.99, 247.5 is cut to index 247, the 248th smallest. The cap keeps a share of 1 inside
// the vector. `values` must not be empty.
double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

// Runs work(0) to work(count - 1), each on a thread of its own, and returns once all have ended.
// An exception leaving a thread would end the process, so each is caught and noted; the other
// clients carry on, and one error is thrown at the end.
template <typename Work>
void InParallel(int count, Work work) {
  std::vector<std::string> failures;
  std::mutex mutex;
  std::vector<std::jthread> threads;
  for (int i = 0; i < count; ++i) {
    threads.emplace_back([&, i] {
      try {
        work(i);
      } catch (const std::exception& failure) {
        std::lock_guard lock(mutex);
        failures.push_back(failure.what());
      }
    });
  }
  // Destroying a jthread joins it. This must come before `failures` is read without the lock.
  threads.clear();
  if (!failures.empty()) throw std::runtime_error(std::to_string(failures.size()) + " clients failed, first: " + failures[0]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: server_load URL OUTBOX [CLIENTS] [SAVES] [QUERIES]\n";
    return 2;
  }
  const std::string url = argv[1];
  const std::filesystem::path outbox = argv[2];
  const int clients = argc > 3 ? std::stoi(argv[3]) : 200;
  const int saves = argc > 4 ? std::stoi(argv[4]) : 20;
  const int queries = argc > 5 ? std::stoi(argv[5]) : 20;
  try {
    std::vector<User> users(static_cast<std::size_t>(clients));
    // Not measured: the accounts, verified, each with a leaderboard entry.
    InParallel(clients, [&](int i) {
      Connection connection(url);
      User& user = users[static_cast<std::size_t>(i)];
      user.email = "load" + std::to_string(i) + "@example.com";
      const json credentials = {{"email", user.email}, {"password", "secret-" + std::to_string(i)}};
      const json created = connection.Call("signUp", "", credentials.dump());
      connection.Call("sendVerification", "", "{}", created["token"]);
      connection.Call("verifyEmail", "", json{{"link", VerificationLink(outbox, user.email)}}.dump());
      // Levels run from 6 to 505 and then repeat: client 500 has level 6 again.
      const json entry = {{"displayName", "Load " + std::to_string(i)}, {"level", 6 + i % 500},
                          {"bunnyCostume", json::array()}};
      connection.Call("write", "leaderboard/" + created["user"]["userId"].get<std::string>(), entry.dump(),
                      created["token"]);
    });
    std::cout << "accounts ready: " << clients << "\n";

    Samples samples;
    // A call that throws adds no sample. The time includes whatever the lambda does besides the
    // request, such as building the record or parsing the answer.
    const auto timed = [&samples](const std::string& kind, auto call) {
      const auto start = Clock::now();
      call();
      samples.Add(kind, Clock::now() - start);
    };
    const auto start = Clock::now();
    InParallel(clients, [&](int i) {
      Connection connection(url);
      User& user = users[static_cast<std::size_t>(i)];
      const json credentials = {{"email", user.email}, {"password", "secret-" + std::to_string(i)}};
      timed("signIn", [&] {
        const json answer = connection.Call("signIn", "", credentials.dump());
        user.token = answer["token"];
        user.userId = answer["user"]["userId"];
      });
      // Saves and queries alternate, so each kind is measured while the other is running. With 20
      // saves and 5 queries, rounds 0 to 4 do both and rounds 5 to 19 only save.
      for (int n = 0; n < std::max(saves, queries); ++n) {
        if (n < saves)
          timed("cloud save", [&] { connection.Call("write", "users/" + user.userId + "/gameData", Record(i, n), user.token); });
        if (n < queries) {
          timed("leaderboard", [&] {
            // The count must match exactly: 30 clients expect 30 entries, 200 expect 100. With
            // fewer than 100 clients, the leaderboard must therefore hold no entries but theirs.
            const json top = connection.Call("read", "leaderboard", R"({"orderBy":"level","limitToLast":100})");
            if (top["children"].size() != std::min<std::size_t>(100, static_cast<std::size_t>(clients)))
              throw std::runtime_error("a leaderboard query came back short");
          });
        }
      }
    });
    // Taken before the check below, so its reads do not lower the throughput.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    // No lost write: every record is the client's last save.
    InParallel(clients, [&](int i) {
      Connection connection(url);
      const User& user = users[static_cast<std::size_t>(i)];
      const json stored = connection.Call("read", "users/" + user.userId + "/gameData", "{}", user.token);
      // Both sides are parsed JSON, whose objects keep their keys sorted, so key order and spacing
      // in the stored text do not matter. SAVES must be at least 1, since the record expected is
      // number SAVES - 1.
      if (stored["value"].dump() != json::parse(Record(i, saves - 1)).dump())
        throw std::runtime_error(user.email + ": the stored record is not the last save");
    });

    std::size_t requests = 0;
    // The overall percentiles need all samples pooled, as they cannot be worked out from those of
    // each kind. By default there are 200 * (1 + 20 + 20) = 8,200.
    std::vector<double> all;
    for (const auto& [kind, values] : samples.milliseconds) {
      requests += values.size();
      all.insert(all.end(), values.begin(), values.end());
      std::printf("%-12s %6zu requests  p50 %8.1f ms  p99 %8.1f ms\n", kind.c_str(), values.size(),
                  Percentile(values, 0.50), Percentile(values, 0.99));
    }
    std::printf("%-12s %6zu requests  p50 %8.1f ms  p99 %8.1f ms\n", "all", requests, Percentile(all, 0.50),
                Percentile(all, 0.99));
    // Reached only when no client has failed, because InParallel throws otherwise; that is what
    // the closing words rest on.
    std::printf("%zu requests by %d clients in %.1f s: %.0f requests/s; no error, no lost write\n", requests, clients,
                seconds, static_cast<double>(requests) / seconds);
    return 0;
  } catch (const std::exception& failure) {
    std::cerr << "server_load: " << failure.what() << "\n";
    return 1;
  }
}
