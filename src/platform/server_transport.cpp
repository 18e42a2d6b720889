#include "platform/server_transport.h"

#include <exception>
#include <utility>

#include "platform/online_task.h"
#include "platform/request_worker.h"
#include "platform/shared_module.h"

namespace tidewell::platform {

namespace {

// A transport from the module, which stays open until the transport is gone:
// its code and its worker thread live there.
class ModuleTransport final : public OnlineTransport {
 public:
  ModuleTransport(SharedModule module, const std::string& server, const HttpTiming& timing)
      : module_(std::move(module)),
        transport_(module_.Find<decltype(tidewell_open_http_transport)>("tidewell_open_http_transport")(
            server.c_str(), timing)) {}

  void Send(OnlineRequest request, std::function<void(OnlineResponse)> reply) override {
    transport_->Send(std::move(request), std::move(reply));
  }
  void WaitIdle() override { transport_->WaitIdle(); }

 private:
  SharedModule module_;
  std::unique_ptr<OnlineTransport> transport_;  // after the module: gone before it closes
};

// Answers every request as a server that cannot be reached, in turn on a
// worker thread as the module's transport does.
class UnreachableTransport final : public OnlineTransport {
 public:
  explicit UnreachableTransport(std::string why)
      : worker_([message = "the server cannot be reached: " + std::move(why)](const OnlineRequest&) {
          return OnlineResponse{static_cast<int>(OnlineErrorCode::UNAVAILABLE), message, "{}"};
        }) {}

  void Send(OnlineRequest request, std::function<void(OnlineResponse)> reply) override {
    worker_.Send(std::move(request), std::move(reply));
  }
  void WaitIdle() override { worker_.WaitIdle(); }

 private:
  RequestWorker worker_;
};

}  // namespace

std::unique_ptr<OnlineTransport> OpenServerTransport(const std::string& server, Log& log, HttpTiming timing,
                                                     const std::optional<std::filesystem::path>& module) {
  try {
    const std::filesystem::path file = module ? *module : BesideRunningProgram(HTTP_TRANSPORT_MODULE);
    return std::make_unique<ModuleTransport>(SharedModule(file.string()), server, timing);
  } catch (const std::exception& failure) {
    log.Write(std::string("The online server cannot be reached, no HTTP transport: ") + failure.what());
    return std::make_unique<UnreachableTransport>(failure.what());
  }
}

}  // namespace tidewell::platform
