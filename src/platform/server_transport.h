// The online service on a tidewell-server. Its HTTP client, with the TLS
// libraries under it, is a module beside the program (tidewell-http-transport.so),
// opened only by a run whose settings name a server, so that every other run
// starts without loading them. The module exports one function,
// tidewell_open_http_transport; nothing else crosses between the two.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/online_transport.h"

namespace tidewell::platform {

struct HttpTiming {
  std::chrono::milliseconds connect{5000};
  std::chrono::milliseconds answer{20000};  // a sign-in hashes on the server
  int readAttempts = 3;
  std::chrono::milliseconds firstPause{500};  // doubled after each attempt
};

inline constexpr const char* HTTP_TRANSPORT_MODULE = "tidewell-http-transport.so";

// The transport to `server` (as online_http::Refusal takes it) from the module
// at `module`, beside the running program when not given. When the module
// cannot be opened, or fails to start one, that is logged once and every
// request is answered UNAVAILABLE, as an unreachable server would be.
std::unique_ptr<OnlineTransport> OpenServerTransport(const std::string& server, Log& log, HttpTiming timing = {},
                                                     const std::optional<std::filesystem::path>& module = {});

}  // namespace tidewell::platform

// The module's one export: a new transport to `server`, owned by the caller,
// who keeps the module open until it is gone. Throws std::exception when the
// transport cannot start (no thread left, no memory).
extern "C" __attribute__((visibility("default"))) tidewell::platform::OnlineTransport* tidewell_open_http_transport(
    const char* server, const tidewell::platform::HttpTiming& timing);
