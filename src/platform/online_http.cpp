/*
 * Translates requests into HTTP targets and answers into statuses and bodies, reads responses
 * back, and decides which server addresses the app may use. Several error codes share one status,
 * so the exact code travels in the body: ErrorBody writes it and ResponseFrom reads it, using the
 * status only to tell success from failure.
 */
#include "platform/online_http.h"

#include <nlohmann/json.hpp>

#include "platform/online_task.h"

namespace tidewell::platform::online_http {

namespace {
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

std::string Encoded(std::string_view path) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  // Works on bytes, so a space becomes %20 and a two-byte UTF-8 letter becomes two escapes. The
  // unsigned type keeps c >> 4 within 0 to 15; a negative char would index outside HEX. Slashes
  // stay, as they separate segments.
  for (const unsigned char c : path) {
    if (Unreserved(c) || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

// The host of "scheme://host[:port][/]", without brackets.
std::string HostOf(const std::string& server) {
  // Needs "://" in the text; Refusal calls this only after it has matched a scheme.
  std::string rest = server.substr(server.find("://") + 3);
  if (const std::size_t slash = rest.find('/'); slash != std::string::npos) rest.resize(slash);
  if (rest.starts_with('[')) return rest.substr(1, rest.find(']') - 1);
  return rest.substr(0, rest.find(':'));
}
}  // namespace

bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "::1") return true;
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (const char c : host) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return dots == 3 && !host.ends_with('.') && host.find("..") == std::string_view::npos;
}

std::string Refusal(const std::string& server) {
  if (server.starts_with("https://")) return HostOf(server).empty() ? "no host in " + server : "";
  if (!server.starts_with("http://")) return "the server address starts with https://: " + server;
  if (IsLoopbackHost(HostOf(server))) return "";
  return "plain http reaches only this machine; the server address starts with https://: " + server;
}

std::string Target(const OnlineRequest& request) {
  std::string target(PREFIX);
  target += request.operation;
  // Only these two operations carry a path: "read" with "users/a b" gives "/v1/read/users/a%20b".
  if (request.operation == "read" || request.operation == "write") target += "/" + Encoded(request.path);
  return target;
}

int StatusFor(int error) {
  switch (static_cast<OnlineErrorCode>(error)) {
    case OnlineErrorCode::INVALID_EMAIL:
    case OnlineErrorCode::WEAK_PASSWORD:
    case OnlineErrorCode::INVALID_LINK:
    case OnlineErrorCode::INVALID_DATA: return 400;
    case OnlineErrorCode::WRONG_CREDENTIALS:
    case OnlineErrorCode::NOT_SIGNED_IN: return 401;
    case OnlineErrorCode::PERMISSION_DENIED: return 403;
    case OnlineErrorCode::EMAIL_ALREADY_IN_USE: return 409;
    case OnlineErrorCode::TOO_MANY_REQUESTS: return 429;
    case OnlineErrorCode::TIMED_OUT: return 504;
    case OnlineErrorCode::UNAVAILABLE: return 503;
  }
  // Reached by 0 and by codes outside the enum, which become 500.
  return error == 0 ? 200 : 500;
}

std::string ErrorBody(int error, const std::string& message) {
  // Bytes that are not valid UTF-8 are replaced; the default handling would throw while the error
  // is being reported.
  return nlohmann::json{{"error", error}, {"message", message}}.dump(-1, ' ', false,
                                                                     nlohmann::json::error_handler_t::replace);
}

OnlineResponse ResponseFrom(int status, const std::string& body) {
  if (status == 200) return {0, "", body};
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  // A code of 0 is not accepted here, since it would turn a failed status into a success. An HTML
  // page under 502 does not parse as an object and ends as UNAVAILABLE below.
  if (answer.is_object() && answer.contains("error") && answer["error"].is_number_integer() && answer["error"] != 0) {
    const std::string message = answer.value("message", nlohmann::json()).is_string() ? answer["message"].get<std::string>() : "";
    return {answer["error"].get<int>(), message, "{}"};
  }
  return {static_cast<int>(OnlineErrorCode::UNAVAILABLE), "the server answered HTTP " + std::to_string(status), "{}"};
}

}  // namespace tidewell::platform::online_http
