/*
 * Runs a backend behind its HTTP front and checks what comes back over a loopback connection:
 * refusals by status, a stalled client and the request log. These tests run once for each store
 * kind through one fixture, whose SetUp signs Ann up and stores a small saved game under her id.
 * Ordinary requests go through the fixture's client, while RawConnection writes bytes such a
 * client would not send. The last two tests need no server and call the target and token checks
 * directly.
 */
#include "server/http_api.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/backend_fixture.h"

namespace tidewell::server {
namespace {

using nlohmann::json;
using testing::BackendFixture;
using testing::Route;
using testing::SignedIn;
using testing::StoreKind;

// A connection of its own to the loopback port, for what no HTTP client sends.
class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("cannot connect");
    // A recv that waits this long returns a negative result, so a server that keeps the connection
    // open fails the test instead of hanging it.
    const timeval patience{10, 0};  // far beyond the server's read time-out
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  }
  ~RawConnection() { ::close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE and
  // end the whole test program. A partial send counts as a failure, since the rest is not sent
  // again.
  void Send(const std::string& bytes) const {
    if (::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("cannot send");
  }
  // Everything until the server closes the connection; "(still open)" when it does not in time.
  std::string ReadToClose() const {
    std::string received;
    char buffer[4096];
    while (true) {
      const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
      // Zero is an orderly close by the server. A negative result, from the time-out or another
      // error, drops what was received and gives the marker text.
      if (got == 0) return received;
      if (got < 0) return "(still open)";
      received.append(buffer, static_cast<std::size_t>(got));
    }
  }

 private:
  int fd_;
};

class HttpApiTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_STORE(GetParam());
    backend.emplace(GetParam(), backend::RateLimits{}, std::vector<std::string>{}, Route::HTTP);
    ann = backend->SignUp("ann@example.com");
    ASSERT_EQ(backend->Call("write", "users/" + ann.userId + "/gameData", R"({"coins":5})", ann.token).error, 0);
  }
  const testing::HttpFront& Http() const { return *backend->http; }

  std::optional<BackendFixture> backend;
  SignedIn ann;
};

TEST_P(HttpApiTest, HostileRequestsAreRefusedBeforeTheServiceAndChangeNothing) {
  const std::string own = "/v1/write/users/" + ann.userId + "/gameData";
  const std::string bearer = "Bearer " + ann.token;
  struct Case {
    const char* attack;
    std::string target;
    std::string body;
    std::string authorization;
    int status;
  };
  // The expected statuses tell the stages apart: 413 for size, 400 for the target, 401 for the
  // authorization. The broken escape carries no authorization and still expects 400. The forged
  // token has 43 characters, as many as the long token accepted in OnlyTokensOfTheIssuedFormPass,
  // so its form alone cannot be the reason for refusing it.
  const Case cases[] = {
      {"a body of 10 MB", own, std::string(10 << 20, '7'), bearer, 413},
      {"a path that climbs", "/v1/write/users/" + ann.userId + "/../x", "{}", bearer, 400},
      {"a climb hidden in an escape", "/v1/read/users/%2E%2E/banned", "{}", bearer, 400},
      {"an escaped slash", "/v1/write/users%2F" + ann.userId + "%2FgameData", "{}", bearer, 400},
      {"an escaped NUL", "/v1/write/users/" + ann.userId + "/game%00Data", "{}", bearer, 400},
      {"a broken escape", "/v1/read/banned%2", "{}", "", 400},
      {"an unknown operation", "/v1/dropEverything", "{}", bearer, 400},
      {"a path on an account operation", "/v1/signOut/users", "{}", bearer, 400},
      {"a malformed token", own, "{}", "Bearer not a token!", 401},
      {"another scheme", own, "{}", "Basic " + ann.token, 401},
      {"a token far too long", own, "{}", "Bearer " + std::string(4096, 'a'), 401},
      {"a forged token of the right form", own, "{}", "Bearer " + std::string(43, 'a'), 401},
  };
  for (const Case& c : cases) EXPECT_EQ(Http().Status(c.target, c.body, c.authorization), c.status) << c.attack;

  RawConnection raw(Http().Port());
  // The length must be given: a string made from the bare literal would end at the NUL, after
  // "POST /v1/read/ban", and the case would not be tested.
  raw.Send(std::string("POST /v1/read/ban\0ned HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}", 62));
  EXPECT_TRUE(raw.ReadToClose().starts_with("HTTP/1.1 400")) << "a NUL in the target";

  // Read from the service directly, not over HTTP. The coins stored in SetUp must still be all
  // there is, so an accepted "{}" for gameData would show here.
  EXPECT_EQ(*backend->service.AdminGet("users/" + ann.userId), R"({"gameData":{"coins":5}})");
}

TEST_P(HttpApiTest, ASlowClientIsDroppedAndOthersAreServedMeanwhile) {
  RawConnection slow(Http().Port());
  slow.Send("POST /v1/status HTTP/1.1\r\nHost: x\r\nContent-Len");  // and then nothing
  // This call has to succeed while the slow connection is still held with half a header. Waiting
  // for the close first would prove nothing about other clients.
  EXPECT_EQ(backend->Call("read", "users/" + ann.userId + "/gameData", "{}", ann.token).error, 0);
  EXPECT_NE(slow.ReadToClose(), "(still open)");
}

TEST_P(HttpApiTest, TheLogHasALineForEachRequestAndNoSecrets) {
  ASSERT_EQ(backend->Call("signIn", "", R"({"email":"ann@example.com","password":"secret1"})").error, 0);
  ASSERT_EQ(backend->Call("write", "users/" + ann.userId + "/gameData", R"({"diary":"my secret diary"})", ann.token)
                .error,
            0);
  // Six requests: four of SetUp, two here. A line is written just after its
  // answer is sent, so the last may come a moment after the answer.
  constexpr std::size_t REQUESTS = 6;
  std::vector<std::string> log = Http().Log();
  // 500 waits of 10 ms give a late line about 5 seconds. The check after the loop is for equality,
  // so a seventh line fails as well.
  for (int wait = 0; wait < 500 && log.size() < REQUESTS; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    log = Http().Log();
  }
  ASSERT_EQ(log.size(), REQUESTS);
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [&](const std::string& line) {
                            return line.find("POST /v1/write/users/" + ann.userId + "/gameData 200") != std::string::npos;
                          }),
            2);
  for (const std::string& line : log) {
    for (const std::string& secret : {std::string("secret1"), ann.token, std::string("my secret diary")})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, HttpApiTest, ::testing::Values(StoreKind::SQLITE, StoreKind::POSTGRES),
                         testing::StoreName);

TEST(HttpApiPathTest, TargetsGiveTheirTreePathOrNone) {
  // An empty path means the root of the tree and is not the same as nullopt, which refuses the
  // target. An escaped space is decoded within its segment, but an escaped slash is refused, as it
  // would otherwise blur where segments end.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"/v1/read/users/u1/gameData", "users/u1/gameData"},
      {"/v1/read/users/uid%201/gameData", "users/uid 1/gameData"},
      {"/v1/read", ""},
      {"/v1/read/", ""},
      {"/v1/read/users/../x", std::nullopt},
      {"/v1/read/users/%2e%2E/x", std::nullopt},
      {"/v1/read/users/./x", std::nullopt},
      {"/v1/read/users%2fx", std::nullopt},
      {"/v1/read/a%00b", std::nullopt},
      {"/v1/read/a%zzb", std::nullopt},
      {"/v1/read/a%4", std::nullopt},
      {"/v1/read/a?b=1", std::nullopt},
      {"/v1/readers/x", std::nullopt},
      {"/v1/write/x", std::nullopt},  // asked as a read
  };
  for (const auto& [target, path] : cases) EXPECT_EQ(TreePathOf(target, "read"), path) << target;
}

TEST(HttpApiPathTest, OnlyTokensOfTheIssuedFormPass) {
  EXPECT_TRUE(WellFormedToken("x2B7r5ZoXVjlIyTCFRWjwsVJ2Rtrvb450zOqz9ny8Zm"));
  EXPECT_TRUE(WellFormedToken("a-b_c"));
  for (const std::string& token : std::vector<std::string>{"", "a b", "a.b", "a\nb", "ü", std::string(129, 'a')})
    EXPECT_FALSE(WellFormedToken(token)) << token;
}

}  // namespace
}  // namespace tidewell::server
