// The online service behind HTTP: the routes of platform/online_http.h on a
// cpp-httplib server, each request answered by a Service of a pool (one per
// worker thread at most, each with its own store connection). Before any
// service work the request is checked: its target (no "..", no encoded "/"
// or NUL), its size, its session token's form. Per-client limits count the
// remote address. One line per request goes to the log, without tokens,
// passwords or bodies.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/service.h"

namespace httplib {
class Server;
}

namespace tidewell::server {

class ServicePool {
 public:
  using Factory = std::function<std::unique_ptr<backend::Service>()>;
  explicit ServicePool(Factory factory) : factory_(std::move(factory)) {}

  // Answers on an idle service, opening a new one when none is idle
  // (UNAVAILABLE when it cannot be opened).
  platform::OnlineResponse Handle(const platform::OnlineRequest& request, const std::string& client);

 private:
  Factory factory_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<backend::Service>> idle_;
};

struct ApiLimits {
  std::size_t maxBodyBytes;
  int readTimeoutSeconds;
  int writeTimeoutSeconds;
  int threads;
};

using LogLine = std::function<void(const std::string&)>;

// Sets the routes, limits and request log on the server.
void ServeApi(httplib::Server& server, ServicePool& pool, const ApiLimits& limits, LogLine log);

// Binds the server to the address (port 0: any free port) with a queue of
// waiting connections as long as the system allows, so that many clients
// connecting at once are all accepted; no other process may share the port.
// The port bound, or -1.
int Bind(httplib::Server& server, const std::string& host, int port);

// The database path of a read or write target ("/v1/read/users/u%201" ->
// "users/u 1"); none for a target that climbs, hides a "/" or a NUL in an
// escape, or is not escaped properly.
std::optional<std::string> TreePathOf(const std::string& target, const std::string& operation);

// True for a token of the form the service hands out.
bool WellFormedToken(const std::string& token);

}  // namespace tidewell::server
