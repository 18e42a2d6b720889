/*
 * Turns each OnlineRequest into a JSON POST and gives back either the server's answer or a
 * connection failure as an OnlineResponse. The constructor judges the address once; a refused one
 * gets no client, and Answer then returns the stored reason without touching the network.
 * Otherwise Send hands the request to worker_, which runs Answer, and Answer repeats Attempt as
 * far as the operation allows.
 */
#include "platform/http_online_transport.h"

#include <httplib.h>

#include <thread>

#include "platform/online_http.h"
#include "platform/online_task.h"

namespace tidewell::platform {

namespace {
// The host of "scheme://host[:port][/]", without brackets.
std::string HostOf(const std::string& server) {
  std::string rest = server.substr(server.find("://") + 3);
  if (const std::size_t slash = rest.find('/'); slash != std::string::npos) rest.resize(slash);
  if (rest.starts_with('[')) return rest.substr(1, rest.find(']') - 1);
  return rest.substr(0, rest.find(':'));
}

OnlineResponse Unreachable(httplib::Error error) {
  // A read or write error comes after the connection was made, so the server may already have
  // acted on the request.
  const bool timedOut = error == httplib::Error::Read || error == httplib::Error::Write;
  return {static_cast<int>(timedOut ? OnlineErrorCode::TIMED_OUT : OnlineErrorCode::UNAVAILABLE),
          "the server cannot be reached: " + httplib::to_string(error), "{}"};
}
}  // namespace

std::string HttpOnlineTransport::Refusal(const std::string& server) {
  if (server.starts_with("https://")) return HostOf(server).empty() ? "no host in " + server : "";
  if (!server.starts_with("http://")) return "the server address starts with https://: " + server;
  if (online_http::IsLoopbackHost(HostOf(server))) return "";
  return "plain http reaches only this machine; the server address starts with https://: " + server;
}

bool HttpOnlineTransport::Repeatable(const std::string& operation) {
  return operation == "read" || operation == "status" || operation == "user";
}

HttpOnlineTransport::HttpOnlineTransport(const std::string& server, HttpTiming timing)
    : timing_(timing),
      refusal_(Refusal(server)),
      worker_([this](const OnlineRequest& request) { return Answer(request); }) {
  // worker_ already exists here, but it reaches client_ only through a request, and none can be
  // sent before construction ends.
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

// Defined here because the header only declares httplib::Client, and unique_ptr needs the complete
// type to delete it.
HttpOnlineTransport::~HttpOnlineTransport() = default;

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
    // With the default timing a read is tried three times, with pauses of 500 and 1000 ms and none
    // after the last. The pause blocks the worker, so later requests wait and keep their order.
    if (!unreachable || attempt >= attempts) return response;
    std::this_thread::sleep_for(pause);
    pause *= 2;
  }
}

}  // namespace tidewell::platform
