/*
 * Turns HTTP requests into calls on a pooled service and its answers back into JSON. The route
 * checks the operation name, then the path in the raw target, then the bearer token; a request
 * that fails one of these is answered at once and does not reach the pool. ServeApi only
 * configures the server, and Bind then opens its socket. The route keeps a reference to the pool,
 * so the pool must outlive the server.
 */
#include "server/http_api.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <set>

#include "platform/online_http.h"
#include "platform/online_task.h"

namespace tidewell::server {

namespace {
using platform::OnlineErrorCode;
namespace online_http = platform::online_http;

constexpr std::size_t MAX_TOKEN_BYTES = 128;

// The first part of the route must equal one of these names, case included. The set is built on
// first use and only read afterwards, so worker threads share it without a lock.
const std::set<std::string, std::less<>>& Operations() {
  static const std::set<std::string, std::less<>> operations = {
      "status", "signUp", "signIn", "signOut", "user", "sendVerification", "sendReset", "verifyEmail",
      "resetPassword", "read", "write"};
  return operations;
}

// Gives 0 to 15, or -1 for any other character, which TreePathOf takes as a broken escape: 'F'
// gives 15, 'g' gives -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void Refuse(httplib::Response& response, OnlineErrorCode code, const std::string& message) {
  const int error = static_cast<int>(code);
  response.status = online_http::StatusFor(error);
  response.set_content(online_http::ErrorBody(error, message), "application/json");
}

// Control characters shown as escapes, so a logged path is one line.
std::string Printable(const std::string& text) {
  std::string out;
  // Read as unsigned: a UTF-8 byte from 0x80 up could otherwise be negative and count as a control
  // character. Such bytes are logged unchanged, while a line feed becomes \x0a.
  for (const unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}
}  // namespace

// The mutex is held only while a service is taken or put back. In between the service belongs to
// this call alone, so requests run side by side and the pool grows to the largest number of calls
// that overlapped. If the service throws, it is destroyed instead of going back to the idle list.
platform::OnlineResponse ServicePool::Handle(const platform::OnlineRequest& request, const std::string& client) {
  std::unique_ptr<backend::Service> service;
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      service = std::move(idle_.back());
      idle_.pop_back();
    }
  }
  if (!service) {
    try {
      service = factory_();
    } catch (const std::exception& failure) {
      return {static_cast<int>(OnlineErrorCode::UNAVAILABLE), failure.what(), "{}"};
    }
  }
  platform::OnlineResponse response = service->Handle(request, client);
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(service));
  return response;
}

// The length is tested first, so at most 128 characters are scanned. The lambda takes unsigned
// char because isalnum is undefined for negative values.
bool WellFormedToken(const std::string& token) {
  if (token.empty() || token.size() > MAX_TOKEN_BYTES) return false;
  return std::all_of(token.begin(), token.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_';
  });
}

// Three outcomes: nullopt refuses the target, an empty string means no path was given, and
// anything else is the decoded path without its leading slash.
std::optional<std::string> TreePathOf(const std::string& target, const std::string& operation) {
  const std::string prefix = std::string(online_http::PREFIX) + operation;
  if (!target.starts_with(prefix)) return std::nullopt;
  std::string rest = target.substr(prefix.size());
  if (rest.empty()) return std::string();
  // For "read", the target "/v1/reader" leaves "er", which has no leading slash and is refused, so
  // a longer name cannot pass as a shorter one.
  if (rest.front() != '/' || rest.find('?') != std::string::npos) return std::nullopt;
  rest.erase(0, 1);
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      if (rest[i] == '\0') return std::nullopt;
      path += rest[i];
      continue;
    }
    // Both digits must lie inside the text: in "a%2" the percent sign is at 1 and 1 + 2 reaches
    // the size 3, so it is refused.
    if (i + 2 >= rest.size()) return std::nullopt;
    const int high = HexDigit(rest[i + 1]);
    const int low = HexDigit(rest[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const char decoded = static_cast<char>(high * 16 + low);
    // An escaped "/" would join two segments into one; a NUL would cut a key short.
    if (decoded == '/' || decoded == '\0') return std::nullopt;
    path += decoded;
    // Skips the two digits, and the loop's own step passes the percent sign. Text is decoded once:
    // "%2541" becomes "%41" and stays so.
    i += 2;
  }
  // Dot segments are looked for after decoding, since "%2e%2e" is ".." only by then (2 * 16 + 14 =
  // 46, the dot). Whole segments are compared, so a name such as "a..b" passes.
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment == "." || segment == "..") return std::nullopt;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return path;
}

void ServeApi(httplib::Server& server, ServicePool& pool, const ApiLimits& limits, LogLine log) {
  server.set_payload_max_length(limits.maxBodyBytes);
  server.set_read_timeout(limits.readTimeoutSeconds, 0);
  server.set_write_timeout(limits.writeTimeoutSeconds, 0);
  server.set_keep_alive_timeout(limits.readTimeoutSeconds);
  server.set_keep_alive_max_count(1000);
  // Copied because the lambda runs when the server starts listening, after ServeApi has returned;
  // the caller's limits may be a temporary, as they are in Run. The server takes ownership of the
  // thread pool it returns.
  const int threads = limits.threads;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };

  server.set_logger([log](const httplib::Request& request, const httplib::Response& response) {
    // The path only: no query, no headers (the token), no body.
    log(request.remote_addr + " " + request.method + " " + Printable(request.path) + " " +
        std::to_string(response.status) + " " + std::to_string(request.body.size()) + "B in, " +
        std::to_string(response.body.size()) + "B out");
  });
  // The client gets a fixed text; what the exception says is not passed on.
  server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
    Refuse(response, OnlineErrorCode::UNAVAILABLE, "the server failed");
  });
  // httplib calls this for error statuses, including those the route has set itself. A body
  // already written by Refuse is therefore left as it is.
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    const int status = response.status;
    const OnlineErrorCode code = status == 413 || status == 400 || status == 404 || status == 405 || status == 414
                                     ? OnlineErrorCode::INVALID_DATA
                                     : OnlineErrorCode::UNAVAILABLE;
    Refuse(response, code, "HTTP " + std::to_string(status));
    // Refuse derives a status from the service's error code, so the HTTP status is put back: a 413
    // stays 413 with an INVALID_DATA body.
    response.status = status;
  });

  server.Post(R"(/v1/([A-Za-z]+)(/.*)?)", [&pool](const httplib::Request& request, httplib::Response& response) {
    const std::string operation = request.matches[1];
    if (!Operations().contains(operation)) return Refuse(response, OnlineErrorCode::INVALID_DATA, "unknown operation");
    const bool onTree = operation == "read" || operation == "write";
    // Checked on the target as sent: httplib's decoded path has lost the escapes.
    const std::optional<std::string> path = TreePathOf(request.target, operation);
    // Only read and write take a path: "/v1/status/x" is refused, while "/v1/status/" decodes to
    // an empty path and passes.
    if (!path || (!onTree && !path->empty()))
      return Refuse(response, OnlineErrorCode::INVALID_DATA, "malformed path");
    std::string token;
    // Without the header the token stays empty and the service decides what that allows. A header
    // that is present but malformed is refused here.
    if (request.has_header("Authorization")) {
      const std::string authorization = request.get_header_value("Authorization");
      if (!authorization.starts_with("Bearer ") || !WellFormedToken(token = authorization.substr(7)))
        return Refuse(response, OnlineErrorCode::NOT_SIGNED_IN, "malformed session token");
    }
    const platform::OnlineResponse answer =
        pool.Handle({operation, *path, request.body, std::move(token)}, request.remote_addr);
    if (answer.error == 0) {
      response.set_content(answer.body, "application/json");
    } else {
      response.status = online_http::StatusFor(answer.error);
      response.set_content(online_http::ErrorBody(answer.error, answer.message), "application/json");
    }
  });
}

}  // namespace tidewell::server

namespace tidewell::server {

int Bind(httplib::Server& server, const std::string& host, int port) {
  // Shared because the server keeps the callback after Bind returns. It stays -1 until a socket is
  // created.
  auto bound = std::make_shared<int>(-1);
  // Replaces httplib's default options, which can include SO_REUSEPORT and so let a second process
  // bind the same port. SO_REUSEADDR lets a restarted server bind while old connections are still
  // closing.
  server.set_socket_options([bound](int socket) {
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    *bound = socket;
  });
  const int got = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
  // The library listens with a queue of 5; listening again lengthens it.
  if (got > 0 && (*bound < 0 || ::listen(*bound, SOMAXCONN) != 0)) return -1;
  return got;
}

}  // namespace tidewell::server
