// Where the service's e-mails go. The embedded service writes each message to
// an outbox folder as a .eml file; a server will hand them to a mail relay.
#pragma once

#include <filesystem>
#include <string>

namespace tidewell::backend {

struct Mail {
  std::string to;
  std::string subject;
  std::string body;  // plain text; holds the link
  std::string link;
};

class Mailer {
 public:
  virtual ~Mailer() = default;
  // Throws std::runtime_error when the message cannot be handed on.
  virtual void Send(const Mail& mail) = 0;
};

// One file per message, private to the user (0600), named so that files
// sort in sending order, also across processes.
class OutboxMailer final : public Mailer {
 public:
  explicit OutboxMailer(std::filesystem::path folder) : folder_(std::move(folder)) {}
  void Send(const Mail& mail) override;

  // The link of an outbox file, read back from its "X-Tidewell-Link" header.
  struct Message {
    std::string to;
    std::string subject;
    std::string link;
  };
  static Message Read(const std::filesystem::path& file);

 private:
  std::filesystem::path folder_;
};

}  // namespace tidewell::backend
