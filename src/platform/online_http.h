// How the online service's requests travel over HTTP, shared by the server
// and the app's client: every request is a POST to /v1/<operation>, or to
// /v1/read/<path> and /v1/write/<path> for the tree, with the JSON body, the
// session token as "Authorization: Bearer <token>", and the answer's body
// under 200, or {"error":<code>,"message":...} under a status that fits the
// code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/online_transport.h"

namespace tidewell::platform::online_http {

inline constexpr std::string_view PREFIX = "/v1/";

// The request target of a request: each path segment percent-encoded.
std::string Target(const OnlineRequest& request);
// The HTTP status of an answer's error code (0: 200).
int StatusFor(int error);
// The answer to an HTTP response: its body under 200, else the error it
// carries (UNAVAILABLE when it carries none, as a proxy's page would).
OnlineResponse ResponseFrom(int status, const std::string& body);
// True for "localhost", "::1" and the addresses 127.x.x.x: hosts that plain
// HTTP may reach, as nothing leaves the machine.
bool IsLoopbackHost(std::string_view host);
// Why the app may not use the server address `server`; empty when it may:
// "https://host[:port]", or "http://" to a loopback host only.
std::string Refusal(const std::string& server);
// The body of an error answer.
std::string ErrorBody(int error, const std::string& message);

}  // namespace tidewell::platform::online_http
