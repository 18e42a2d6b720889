#include "platform/embedded_online_services.h"

#include <sqlite3.h>

#include <memory>

#include "platform/main_thread_queue.h"

namespace tidewell::platform {

namespace {
ReadinessStatus Probe(const std::filesystem::path& backendFile) {
  std::error_code error;
  std::filesystem::create_directories(backendFile.parent_path(), error);
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(backendFile.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  if (opened != SQLITE_OK) return {false, std::string("backend unreachable: ") + sqlite3_errstr(opened)};
  const int checked = sqlite3_exec(db.get(), "SELECT 1", nullptr, nullptr, nullptr);
  if (checked != SQLITE_OK) return {false, std::string("backend unusable: ") + sqlite3_errmsg(db.get())};
  return {true, "Available"};
}
}  // namespace

EmbeddedOnlineServices::~EmbeddedOnlineServices() = default;

void EmbeddedOnlineServices::WaitForCheck() {
  if (worker_.joinable()) worker_.join();
}

void EmbeddedOnlineServices::CheckReadiness(MainThreadQueue& queue,
                                            std::function<void(const ReadinessStatus&)> done) {
  if (worker_.joinable()) worker_.join();
  pending_ = true;
  worker_ = std::jthread([this, &queue, done = std::move(done)] {
    ReadinessStatus status = Probe(backendFile_);
    queue.Post([this, status, done] {
      pending_ = false;
      done(status);
    });
  });
}

}  // namespace tidewell::platform
