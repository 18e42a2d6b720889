// The server's HTTP API on the loopback for tests: ServeApi on an ephemeral
// port in a thread of its own, with a client that speaks it as the app does.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/http_api.h"

namespace httplib {
class Server;
}

namespace tidewell::testing {

class HttpFront {
 public:
  // Short time-outs, so the slow-client tests stay short.
  static constexpr int READ_TIMEOUT_SECONDS = 1;
  static constexpr std::size_t MAX_BODY_BYTES = (4u << 20) + (64u << 10);

  explicit HttpFront(server::ServicePool::Factory factory);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  int Port() const { return port_; }
  // The request sent as the app's client sends it.
  platform::OnlineResponse Call(const platform::OnlineRequest& request) const;
  // The HTTP status of a POST to the raw target with the body and headers.
  int Status(const std::string& target, const std::string& body, const std::string& authorization = "") const;
  // The log lines written so far.
  std::vector<std::string> Log() const;

 private:
  server::ServicePool pool_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  mutable std::mutex logMutex_;
  std::vector<std::string> log_;
  std::thread listener_;
};

}  // namespace tidewell::testing
