/*
 * Answers requests with a Service in the same process. Send only queues a request; the worker
 * thread runs Answer, which opens the service when first needed and passes the request on.
 * AdminGet and AdminSet bypass the worker and build a short-lived Service for one call.
 */
#include "backend/embedded_transport.h"

#include "backend/sqlite_store.h"
#include "platform/online_task.h"

namespace tidewell::backend {

namespace {
// Admin commands send no mail and hash no passwords.
class NoMail final : public Mailer {
 public:
  void Send(const Mail&) override {}
};

ServiceOptions AdminOptions() {
  ServiceOptions options;
  options.passwordCost = ServiceOptions::FastPasswordCost();
  return options;
}
}  // namespace

// The worker's function captures this, so the object must stay at its address while the worker
// runs.
EmbeddedTransport::EmbeddedTransport(std::filesystem::path backendFile, std::filesystem::path outbox,
                                     std::string client, ServiceOptions options)
    : backendFile_(std::move(backendFile)),
      mailer_(std::move(outbox)),
      client_(std::move(client)),
      options_(std::move(options)),
      worker_([this](const platform::OnlineRequest& request) { return Answer(request); }) {}

void EmbeddedTransport::Send(platform::OnlineRequest request, std::function<void(platform::OnlineResponse)> reply) {
  worker_.Send(std::move(request), std::move(reply));
}

void EmbeddedTransport::WaitIdle() { worker_.WaitIdle(); }

platform::OnlineResponse EmbeddedTransport::Answer(const platform::OnlineRequest& request) {
  // A recorded failure is final: later requests get the same reason without another try, until a
  // new transport is made.
  if (!service_ && openFailure_.empty()) {
    try {
      std::filesystem::create_directories(backendFile_.parent_path());
      // The service is given mailer_ itself, which is declared before service_ and so is destroyed
      // after it.
      service_ = std::make_unique<Service>(std::make_unique<SqliteStore>(backendFile_), mailer_, options_);
    } catch (const std::exception& failure) {
      openFailure_ = failure.what();
    }
  }
  if (!service_) return {static_cast<int>(platform::OnlineErrorCode::UNAVAILABLE), openFailure_, "{}"};
  return service_->Handle(request, client_);
}

std::optional<std::string> EmbeddedTransport::AdminGet(const std::filesystem::path& backendFile,
                                                       const std::string& path) {
  // Declared first so that it outlives the temporary Service, which is destroyed at the end of the
  // next statement.
  NoMail mailer;
  return Service(std::make_unique<SqliteStore>(backendFile), mailer, AdminOptions()).AdminGet(path);
}

void EmbeddedTransport::AdminSet(const std::filesystem::path& backendFile, const std::string& path,
                                 const std::string& json) {
  NoMail mailer;
  Service(std::make_unique<SqliteStore>(backendFile), mailer, AdminOptions()).AdminSet(path, json);
}

}  // namespace tidewell::backend
