// The online service on a server (tidewell-server), reached over HTTPS, or
// plain HTTP on the loopback only, as platform/online_http.h describes.
// Requests go one at a time in the order sent, on a worker thread, over one
// kept-alive connection. A read that finds the server unreachable or busy is
// tried again after a growing pause; a write never is, as it may have been
// applied before the answer was lost.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/online_transport.h"
#include "platform/request_worker.h"

namespace httplib {
class Client;
}

namespace tidewell::platform {

struct HttpTiming {
  std::chrono::milliseconds connect{5000};
  std::chrono::milliseconds answer{20000};  // a sign-in hashes on the server
  int readAttempts = 3;
  std::chrono::milliseconds firstPause{500};  // doubled after each attempt
};

class HttpOnlineTransport final : public OnlineTransport {
 public:
  // `server`: "https://host[:port]", or "http://127.0.0.1:port" (loopback
  // only). Another address answers every request UNAVAILABLE, saying why.
  explicit HttpOnlineTransport(const std::string& server, HttpTiming timing = {});
  ~HttpOnlineTransport() override;

  void Send(OnlineRequest request, std::function<void(OnlineResponse)> reply) override;
  void WaitIdle() override;

  // Why the address cannot be used; empty when it can.
  static std::string Refusal(const std::string& server);
  // True for the operations that change nothing, which may be sent again.
  static bool Repeatable(const std::string& operation);

 private:
  HttpTiming timing_;
  std::string refusal_;
  std::unique_ptr<httplib::Client> client_;  // the worker's alone
  RequestWorker worker_;                     // last: stopped before the client goes

  OnlineResponse Answer(const OnlineRequest& request);
  OnlineResponse Attempt(const OnlineRequest& request);
};

}  // namespace tidewell::platform
