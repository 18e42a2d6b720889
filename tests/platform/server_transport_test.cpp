/*
 * Sends requests through the server transport and checks the answer when the server is busy,
 * absent or refused, or when the module behind the transport cannot be loaded. Each of these
 * failures comes back as an ordinary response with the code UNAVAILABLE, and the message tells
 * them apart. The transport answers through a callback, which a helper turns into a blocking call.
 * The busy server runs on a thread of its own and counts requests, which shows how often one was
 * repeated.
 */
#include "platform/server_transport.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/online_http.h"
#include "platform/online_task.h"
#include "support/memory_log.h"

namespace tidewell::platform {
namespace {

// Responses carry their error as a plain int, so the enum value has to be cast before the two are
// compared.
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
    // The port is bound before the thread starts, so Address() is complete as soon as the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~BusyServer() {
    // Stopping the server ends the listening call and so the thread. The join must follow, since
    // destroying a thread that is still joinable ends the program.
    server_.stop();
    thread_.join();
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Atomic because the server's threads count while the test thread reads and resets it.
  std::atomic<int> hits = 0;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// The callback refers to the local promise, which lives on because get() waits for the answer. A
// transport that never called back would block the test for good, and a second call would throw.
OnlineResponse SendAndWait(OnlineTransport& transport, OnlineRequest request) {
  std::promise<OnlineResponse> answer;
  transport.Send(std::move(request), [&answer](OnlineResponse response) { answer.set_value(std::move(response)); });
  return answer.get_future().get();
}

// The 3 is the number of tries a read gets, which the retry test counts as three hits.
const HttpTiming QUICK{std::chrono::milliseconds(500), std::chrono::milliseconds(2000), 3, std::chrono::milliseconds(1)};

// The transport of the module this build made, as the app opens it.
std::unique_ptr<OnlineTransport> Open(const std::string& server, MemoryLog& log) {
  return OpenServerTransport(server, log, QUICK, TIDEWELL_HTTP_TRANSPORT_MODULE);
}

TEST(ServerTransportTest, ReadsAreTriedAgainAndWritesOnce) {
  BusyServer server;
  MemoryLog log;
  const auto transport = Open(server.Address(), log);
  const OnlineResponse read = SendAndWait(*transport, {"read", "banned", "{}", ""});
  EXPECT_EQ(read.error, Code(OnlineErrorCode::UNAVAILABLE));
  EXPECT_EQ(server.hits, 3);
  // These operations could take effect twice if they were sent again, so one refusal has to be
  // final and the count stays at 1.
  for (const char* operation : {"write", "signIn", "signUp", "sendReset"}) {
    server.hits = 0;
    EXPECT_EQ(SendAndWait(*transport, {operation, "users/u/x", "1", ""}).error, Code(OnlineErrorCode::UNAVAILABLE));
    EXPECT_EQ(server.hits, 1) << operation;
  }
  // A busy server is reported in the response alone and adds nothing to the log.
  EXPECT_TRUE(log.Entries().empty());
}

TEST(ServerTransportTest, AServerThatIsNotThereIsUnreachable) {
  MemoryLog log;
  const auto transport = Open("http://127.0.0.1:1", log);  // a port nothing listens on
  const OnlineResponse response = SendAndWait(*transport, {"status", "", "{}", ""});
  EXPECT_EQ(response.error, Code(OnlineErrorCode::UNAVAILABLE));
  EXPECT_NE(response.message.find("cannot be reached"), std::string::npos);
}

// A missing or foreign module leaves the app as if the server were unreachable, and says why once.
TEST(ServerTransportTest, WithoutItsModuleTheServerIsUnreachable) {
  // The first module does not exist. The second is a real library that loads but lacks the
  // function the transport asks for.
  const std::pair<std::string, std::string> cases[] = {
      {"/nonexistent/tidewell-http-transport.so", "cannot load /nonexistent/tidewell-http-transport.so"},
      {"libm.so.6", "libm.so.6 has no tidewell_open_http_transport"},
  };
  for (const auto& [module, why] : cases) {
    MemoryLog log;
    const auto transport = OpenServerTransport("http://127.0.0.1:1", log, QUICK, module);
    // The reason is logged on opening, before any request. It is an ASSERT because the next line
    // reads the first entry, which must exist. The count after the loop shows that requests do not
    // log it again.
    ASSERT_EQ(log.Entries().size(), 1u) << module;
    EXPECT_TRUE(log.Contains(why)) << log.Entries().front();
    for (const char* operation : {"status", "write"}) {
      const OnlineResponse response = SendAndWait(*transport, {operation, "users/u/x", "1", ""});
      EXPECT_EQ(response.error, Code(OnlineErrorCode::UNAVAILABLE)) << module;
      EXPECT_NE(response.message.find("the server cannot be reached: "), std::string::npos) << response.message;
      EXPECT_NE(response.message.find(why), std::string::npos) << response.message;
    }
    EXPECT_EQ(log.Entries().size(), 1u) << module;
  }
}

TEST(ServerTransportTest, PlainHttpReachesOnlyThisMachine) {
  const std::pair<const char*, bool> cases[] = {
      {"https://tidewell.example.com", true}, {"https://tidewell.example.com:8443/", true},
      {"http://127.0.0.1:8080", true},         {"http://localhost:8080", true},
      {"http://[::1]:8080", true},             {"http://tidewell.example.com", false},
      {"http://127.0.0.1.example.com", false}, {"http://127.evil.example", false},
      {"ftp://tidewell.example.com", false},
      {"tidewell.example.com", false},         {"https://", false},
  };
  for (const auto& [address, usable] : cases) EXPECT_EQ(online_http::Refusal(address).empty(), usable) << address;
  MemoryLog log;
  // A refused address still yields a transport, so the caller learns the reason from the response
  // to its request.
  const auto refused = Open("http://tidewell.example.com", log);
  const OnlineResponse response = SendAndWait(*refused, {"status", "", "{}", ""});
  EXPECT_EQ(response.error, Code(OnlineErrorCode::UNAVAILABLE));
  EXPECT_NE(response.message.find("https://"), std::string::npos);
}

}  // namespace
}  // namespace tidewell::platform
