/*
 * Writes each mail as a file of its own in the outbox folder and reads the headers back from such
 * a file. Send puts the link in a header as well, so Read can return it without searching the
 * body.
 */
#include "backend/mailer.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace tidewell::backend {

namespace {
// A missing header and an empty value both give "", so Read leaves the field as it was in either
// case.
std::string Header(const std::string& line, const std::string& name) {
  return line.starts_with(name + ": ") ? line.substr(name.size() + 2) : std::string();
}
}  // namespace

void OutboxMailer::Send(const Mail& mail) {
  std::filesystem::create_directories(folder_);
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  const auto now = std::chrono::system_clock::now();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  char name[64];
  // Padding the microseconds to 20 digits makes name order follow time order; the random part
  // separates mails of the same microsecond.
  std::snprintf(name, sizeof name, "%020lld-%08x.eml", static_cast<long long>(micros), randombytes_random());
  const std::filesystem::path file = folder_ / name;
  // O_EXCL makes an existing name an error instead of overwriting that mail, and 0600 keeps the
  // file to its owner.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("outbox: cannot write " + file.string() + ": " + std::strerror(errno));
  const std::string text = "To: " + mail.to + "\r\nFrom: Tidewell <no-reply@tidewell.invalid>\r\nSubject: " +
                           mail.subject + "\r\nX-Tidewell-Link: " + mail.link +
                           "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + mail.body + "\r\n";
  // A short write counts as a failure too.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  if (!written) throw std::runtime_error("outbox: cannot write " + file.string());
}

OutboxMailer::Message OutboxMailer::Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  Message message;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Without this stop, a body line starting with "To: " would replace the header's value.
    if (line.empty()) break;  // end of the headers
    if (std::string value = Header(line, "To"); !value.empty()) message.to = value;
    if (std::string value = Header(line, "Subject"); !value.empty()) message.subject = value;
    if (std::string value = Header(line, "X-Tidewell-Link"); !value.empty()) message.link = value;
  }
  return message;
}

}  // namespace tidewell::backend
