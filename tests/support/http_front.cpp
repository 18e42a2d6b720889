/*
 * Runs a real HTTP server over a service pool on its own thread and posts to it with a new client
 * for each call. The constructor sets up the API, binds and only then starts listening, so the
 * port is known before the thread exists. The destructor stops the server and waits for that
 * thread.
 */
#include "support/http_front.h"

#include <httplib.h>

#include "platform/online_http.h"
#include "platform/online_task.h"

namespace tidewell::testing {

HttpFront::HttpFront(server::ServicePool::Factory factory)
    : pool_(std::move(factory)), server_(std::make_unique<httplib::Server>()) {
  server::ServeApi(*server_, pool_, {MAX_BODY_BYTES, READ_TIMEOUT_SECONDS, READ_TIMEOUT_SECONDS, 8},
                   [this](const std::string& line) {
                     // Lines may come from the server's threads while a test reads them through
                     // Log.
                     std::lock_guard lock(logMutex_);
                     log_.push_back(line);
                   });
  port_ = server::Bind(*server_, "127.0.0.1", 0);
  // Thrown before the thread starts: the destructor does not run for a half-built object, and a
  // joinable thread would end the program.
  if (port_ <= 0) throw std::runtime_error("cannot listen on the loopback");
  listener_ = std::thread([this] { server_->listen_after_bind(); });
}

HttpFront::~HttpFront() {
  server_->stop();
  // The thread uses server_ through this, so it must end before the members are destroyed.
  listener_.join();
}

platform::OnlineResponse HttpFront::Call(const platform::OnlineRequest& request) const {
  httplib::Client client("127.0.0.1", port_);
  client.set_url_encode(false);  // targets go as they are written
  httplib::Headers headers;
  if (!request.token.empty()) headers.emplace("Authorization", "Bearer " + request.token);
  const httplib::Result result =
      client.Post(platform::online_http::Target(request).c_str(), headers, request.body, "application/json");
  // A transport failure has no HTTP status, so it is turned into an error response instead.
  if (!result) return {static_cast<int>(platform::OnlineErrorCode::UNAVAILABLE), "no answer", "{}"};
  return platform::online_http::ResponseFrom(result->status, result->body);
}

int HttpFront::Status(const std::string& target, const std::string& body, const std::string& authorization) const {
  httplib::Client client("127.0.0.1", port_);
  client.set_url_encode(false);  // targets go as they are written
  httplib::Headers headers;
  // Sent exactly as given, while Call adds the "Bearer " prefix, so a test can try other header
  // forms.
  if (!authorization.empty()) headers.emplace("Authorization", authorization);
  const httplib::Result result = client.Post(target.c_str(), headers, body, "application/json");
  // -1 means that no HTTP answer came at all.
  return result ? result->status : -1;
}

std::vector<std::string> HttpFront::Log() const {
  std::lock_guard lock(logMutex_);
  return log_;
}

}  // namespace tidewell::testing
