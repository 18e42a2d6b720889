// Mail through an SMTP relay (libcurl), sent from a thread of its own, so a
// slow relay never holds up a request or the store's write lock. A message
// that cannot be handed on is logged (recipient and reason, never the link)
// and dropped: the user can ask for another.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "backend/mailer.h"
#include "server/server_config.h"

namespace tidewell::server {

class SmtpMailer final : public backend::Mailer {
 public:
  using LogLine = std::function<void(const std::string&)>;
  SmtpMailer(SmtpConfig config, std::optional<std::string> password, LogLine log);
  // Sends what is queued, then stops.
  ~SmtpMailer() override;

  void Send(const backend::Mail& mail) override;

  // The message as sent: headers, a blank line, the body; lines end in CRLF.
  static std::string Message(const backend::Mail& mail, const std::string& from);

 private:
  SmtpConfig config_;
  std::optional<std::string> password_;
  LogLine log_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<backend::Mail> queue_;
  bool stopping_ = false;
  std::jthread sender_;

  void Work();
  void Deliver(const backend::Mail& mail) const;
};

}  // namespace tidewell::server
