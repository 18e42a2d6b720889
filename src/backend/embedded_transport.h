// The online service inside the app: requests are answered one at a time on
// a worker thread (platform/request_worker.h) by a Service on the machine's
// shared backend file. The service is opened on the worker at the first request; when it
// cannot be opened every request is answered UNAVAILABLE with the reason.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "backend/mailer.h"
#include "backend/service.h"
#include "platform/online_transport.h"
#include "platform/request_worker.h"

namespace tidewell::backend {

class EmbeddedTransport final : public platform::OnlineTransport {
 public:
  // `client` names this app for the per-client limits (the profile).
  EmbeddedTransport(std::filesystem::path backendFile, std::filesystem::path outbox, std::string client,
                    ServiceOptions options);

  void Send(platform::OnlineRequest request, std::function<void(platform::OnlineResponse)> reply) override;
  void WaitIdle() override;

  // The administrator's access, on the caller's thread with a connection of its own.
  static std::optional<std::string> AdminGet(const std::filesystem::path& backendFile, const std::string& path);
  static void AdminSet(const std::filesystem::path& backendFile, const std::string& path, const std::string& json);

 private:
  std::filesystem::path backendFile_;
  OutboxMailer mailer_;
  std::string client_;
  ServiceOptions options_;
  std::unique_ptr<Service> service_;  // the worker's alone
  std::string openFailure_;
  platform::RequestWorker worker_;  // last: stopped before the service goes

  platform::OnlineResponse Answer(const platform::OnlineRequest& request);
};

}  // namespace tidewell::backend
