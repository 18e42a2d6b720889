// The HTTP transport module of platform/server_transport.h: the online
// service on a server (tidewell-server), reached over HTTPS, or plain HTTP on
// the loopback only, as platform/online_http.h describes.
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/online_http.h"
#include "platform/online_task.h"
#include "platform/online_transport.h"
#include "platform/request_worker.h"
#include "platform/server_transport.h"

namespace tidewell::platform {

namespace {
OnlineResponse Unreachable(httplib::Error error) {
  const bool timedOut = error == httplib::Error::Read || error == httplib::Error::Write;
  return {static_cast<int>(timedOut ? OnlineErrorCode::TIMED_OUT : OnlineErrorCode::UNAVAILABLE),
          "the server cannot be reached: " + httplib::to_string(error), "{}"};
}

// True for the operations that change nothing, which may be sent again.
bool Repeatable(const std::string& operation) {
  return operation == "read" || operation == "status" || operation == "user";
}

// Requests go one at a time in the order sent, on a worker thread, over one
// kept-alive connection. A read that finds the server unreachable or busy is
// tried again after a growing pause; a write never is, as it may have been
// applied before the answer was lost.
class HttpOnlineTransport final : public OnlineTransport {
 public:
  // An address online_http::Refusal refuses answers every request
  // UNAVAILABLE, saying why.
  HttpOnlineTransport(const std::string& server, const HttpTiming& timing);

  void Send(OnlineRequest request, std::function<void(OnlineResponse)> reply) override;
  void WaitIdle() override;

 private:
  HttpTiming timing_;
  std::string refusal_;
  std::unique_ptr<httplib::Client> client_;  // the worker's alone
  RequestWorker worker_;                     // last: stopped before the client goes

  OnlineResponse Answer(const OnlineRequest& request);
  OnlineResponse Attempt(const OnlineRequest& request);
};

HttpOnlineTransport::HttpOnlineTransport(const std::string& server, const HttpTiming& timing)
    : timing_(timing),
      refusal_(online_http::Refusal(server)),
      worker_([this](const OnlineRequest& request) { return Answer(request); }) {
  if (!refusal_.empty()) return;
  std::string base = server;
  while (base.ends_with('/')) base.pop_back();
  client_ = std::make_unique<httplib::Client>(base);
  client_->set_url_encode(false);  // targets are escaped already
  client_->set_keep_alive(true);
  client_->set_connection_timeout(timing_.connect);
  client_->set_read_timeout(timing_.answer);
  client_->set_write_timeout(timing_.answer);
  client_->enable_server_certificate_verification(true);
}

void HttpOnlineTransport::Send(OnlineRequest request, std::function<void(OnlineResponse)> reply) {
  worker_.Send(std::move(request), std::move(reply));
}

void HttpOnlineTransport::WaitIdle() { worker_.WaitIdle(); }

OnlineResponse HttpOnlineTransport::Attempt(const OnlineRequest& request) {
  httplib::Headers headers;
  if (!request.token.empty()) headers.emplace("Authorization", "Bearer " + request.token);
  const httplib::Result result =
      client_->Post(online_http::Target(request).c_str(), headers, request.body, "application/json");
  if (!result) return Unreachable(result.error());
  return online_http::ResponseFrom(result->status, result->body);
}

OnlineResponse HttpOnlineTransport::Answer(const OnlineRequest& request) {
  if (!refusal_.empty()) return {static_cast<int>(OnlineErrorCode::UNAVAILABLE), refusal_, "{}"};
  const int attempts = Repeatable(request.operation) ? timing_.readAttempts : 1;
  std::chrono::milliseconds pause = timing_.firstPause;
  OnlineResponse response;
  for (int attempt = 1;; ++attempt) {
    response = Attempt(request);
    const bool unreachable = response.error == static_cast<int>(OnlineErrorCode::UNAVAILABLE) ||
                             response.error == static_cast<int>(OnlineErrorCode::TIMED_OUT);
    if (!unreachable || attempt >= attempts) return response;
    std::this_thread::sleep_for(pause);
    pause *= 2;
  }
}

}  // namespace
}  // namespace tidewell::platform

extern "C" tidewell::platform::OnlineTransport* tidewell_open_http_transport(const char* server,
                                                                            const tidewell::platform::HttpTiming& timing) {
  return std::make_unique<tidewell::platform::HttpOnlineTransport>(server, timing).release();
}
