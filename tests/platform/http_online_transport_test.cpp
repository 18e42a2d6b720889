/*
 * Checks an HTTP transport over loopback connections: how often it sends a request, which error it
 * reports and which addresses it accepts. A local server answers each POST with 503 and counts it,
 * so the count reveals the retries. Send reports through a callback, which SendAndWait turns into
 * a blocking call by way of a promise.
 */
#include "platform/http_online_transport.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/online_task.h"

namespace tidewell::platform {
namespace {

constexpr int Code(OnlineErrorCode code) { return static_cast<int>(code); }

// A server that is always too busy, counting the requests it turns away.
class BusyServer {
 public:
  BusyServer() {
    server_.Post(".*", [this](const httplib::Request&, httplib::Response& response) {
      ++hits;
      response.status = 503;
      response.set_content(R"({"error":1,"message":"busy"})", "application/json");
    });
    // The system picks a free port here, before the thread starts, so Address() is usable as soon
    // as the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // stop() makes the listening call return, without which join() would wait forever. The join must
  // come before the members go, as the thread uses server_.
  ~BusyServer() {
    server_.stop();
    thread_.join();
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::atomic<int> hits = 0;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Waiting on the future keeps the captured promise alive until the callback has run. A transport
// that did not answer would hang the test here.
OnlineResponse SendAndWait(OnlineTransport& transport, OnlineRequest request) {
  std::promise<OnlineResponse> answer;
  transport.Send(std::move(request), [&answer](OnlineResponse response) { answer.set_value(std::move(response)); });
  return answer.get_future().get();
}

// The 3 is the number of tries a read gets, as the hit count below confirms.
const HttpTiming QUICK{std::chrono::milliseconds(500), std::chrono::milliseconds(2000), 3, std::chrono::milliseconds(1)};

TEST(HttpOnlineTransportTest, ReadsAreTriedAgainAndWritesOnce) {
  BusyServer server;
  HttpOnlineTransport transport(server.Address(), QUICK);
  const OnlineResponse read = SendAndWait(transport, {"read", "banned", "{}", ""});
  EXPECT_EQ(read.error, Code(OnlineErrorCode::UNAVAILABLE));
  EXPECT_EQ(server.hits, 3);
  // A write whose answer was lost may already have taken effect, so repeating it could apply it
  // twice.
  for (const char* operation : {"write", "signIn", "signUp", "sendReset"}) {
    server.hits = 0;
    EXPECT_EQ(SendAndWait(transport, {operation, "users/u/x", "1", ""}).error, Code(OnlineErrorCode::UNAVAILABLE));
    EXPECT_EQ(server.hits, 1) << operation;
  }
}

TEST(HttpOnlineTransportTest, AServerThatIsNotThereIsUnreachable) {
  HttpOnlineTransport transport("http://127.0.0.1:1", QUICK);  // a port nothing listens on
  const OnlineResponse response = SendAndWait(transport, {"status", "", "{}", ""});
  EXPECT_EQ(response.error, Code(OnlineErrorCode::UNAVAILABLE));
  // The code is the same as for a busy server; the message tells the two apart.
  EXPECT_NE(response.message.find("cannot be reached"), std::string::npos);
}

TEST(HttpOnlineTransportTest, PlainHttpReachesOnlyThisMachine) {
  // Refusal gives an empty string for a usable address. Loopback has to match as a whole host:
  // 127.0.0.1.example.com merely begins like one.
  const std::pair<const char*, bool> cases[] = {
      {"https://tidewell.example.com", true}, {"https://tidewell.example.com:8443/", true},
      {"http://127.0.0.1:8080", true},         {"http://localhost:8080", true},
      {"http://[::1]:8080", true},             {"http://tidewell.example.com", false},
      {"http://127.0.0.1.example.com", false}, {"http://127.evil.example", false},
      {"ftp://tidewell.example.com", false},
      {"tidewell.example.com", false},         {"https://", false},
  };
  for (const auto& [address, usable] : cases) EXPECT_EQ(HttpOnlineTransport::Refusal(address).empty(), usable) << address;
  // A refused address does not make the constructor throw; the refusal arrives as the answer to a
  // request.
  HttpOnlineTransport refused("http://tidewell.example.com", QUICK);
  EXPECT_NE(SendAndWait(refused, {"status", "", "{}", ""}).message.find("https://"), std::string::npos);
}

}  // namespace
}  // namespace tidewell::platform
