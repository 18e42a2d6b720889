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

EmbeddedTransport::EmbeddedTransport(std::filesystem::path backendFile, std::filesystem::path outbox,
                                     std::string client, ServiceOptions options)
    : backendFile_(std::move(backendFile)),
      mailer_(std::move(outbox)),
      client_(std::move(client)),
      options_(std::move(options)),
      worker_([this] { Work(); }) {}

EmbeddedTransport::~EmbeddedTransport() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  changed_.notify_all();
}

void EmbeddedTransport::Send(platform::OnlineRequest request, std::function<void(platform::OnlineResponse)> reply) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(Job{std::move(request), std::move(reply)});
  }
  changed_.notify_all();
}

void EmbeddedTransport::WaitIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

platform::OnlineResponse EmbeddedTransport::Answer(const platform::OnlineRequest& request) {
  if (!service_ && openFailure_.empty()) {
    try {
      std::filesystem::create_directories(backendFile_.parent_path());
      service_ = std::make_unique<Service>(std::make_unique<SqliteStore>(backendFile_), mailer_, options_);
    } catch (const std::exception& failure) {
      openFailure_ = failure.what();
    }
  }
  if (!service_) return {static_cast<int>(platform::OnlineErrorCode::UNAVAILABLE), openFailure_, "{}"};
  return service_->Handle(request, client_);
}

void EmbeddedTransport::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    platform::OnlineResponse response = Answer(job.request);
    job.reply(std::move(response));
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

std::optional<std::string> EmbeddedTransport::AdminGet(const std::filesystem::path& backendFile,
                                                       const std::string& path) {
  NoMail mailer;
  return Service(std::make_unique<SqliteStore>(backendFile), mailer, AdminOptions()).AdminGet(path);
}

void EmbeddedTransport::AdminSet(const std::filesystem::path& backendFile, const std::string& path,
                                 const std::string& json) {
  NoMail mailer;
  Service(std::make_unique<SqliteStore>(backendFile), mailer, AdminOptions()).AdminSet(path, json);
}

}  // namespace tidewell::backend
