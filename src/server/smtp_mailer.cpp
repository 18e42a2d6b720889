/*
 * Queues mail and sends it by SMTP from one background thread. Send puts a copy in the queue under
 * the mutex and wakes Work, which takes the messages in order and passes them to Deliver with the
 * mutex released. Destroying the mailer waits until the queued messages have been tried.
 */
#include "server/smtp_mailer.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace tidewell::server {

namespace {
// What is left to send: the text is borrowed and must outlive the transfer, and sent counts the
// bytes already given to libcurl.
struct Upload {
  const std::string& text;
  std::size_t sent = 0;
};

// libcurl calls this until it returns 0, the end of the message. A text of 100 bytes and a buffer
// of 64 give 64, then 36, then 0.
std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t count, void* data) {
  auto& upload = *static_cast<Upload*>(data);
  const std::size_t length = std::min(size * count, upload.text.size() - upload.sent);
  std::memcpy(buffer, upload.text.data() + upload.sent, length);
  upload.sent += length;
  return length;
}

// The address inside "Name <address>", or the text itself.
std::string Address(const std::string& from) {
  const std::size_t open = from.find('<');
  // Searching from the "<" ignores an earlier ">". Without a "<" the search starts at npos and
  // finds nothing, so the text is returned whole.
  const std::size_t close = from.find('>', open);
  return open == std::string::npos || close == std::string::npos ? from : from.substr(open + 1, close - open - 1);
}

struct CurlFree {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
}  // namespace

// The thread starts here and uses the mutex, queue and flag at once. That works because sender_ is
// the last member declared: it is built after them, and joined before they are destroyed.
SmtpMailer::SmtpMailer(SmtpConfig config, std::optional<std::string> password, LogLine log)
    : config_(std::move(config)), password_(std::move(password)), log_(std::move(log)), sender_([this] { Work(); }) {}

SmtpMailer::~SmtpMailer() {
  {
    // Set under the mutex, so the change cannot fall between Work's test of the flag and its going
    // to sleep, where the wake-up would be lost.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
}

std::string SmtpMailer::Message(const backend::Mail& mail, const std::string& from) {
  return "To: " + mail.to + "\r\nFrom: " + from + "\r\nSubject: " + mail.subject +
         "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + mail.body + "\r\n";
}

void SmtpMailer::Send(const backend::Mail& mail) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(mail);
  }
  changed_.notify_all();
}

void SmtpMailer::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // An empty queue after the wait means stopping. While mail remains, a stop request does not
    // end the loop, so the queue is drained first.
    if (queue_.empty()) return;
    const backend::Mail mail = std::move(queue_.front());
    queue_.pop_front();
    // Delivery can take up to a minute, and Send would block on the mutex for that long.
    lock.unlock();
    Deliver(mail);
    lock.lock();
  }
}

void SmtpMailer::Deliver(const backend::Mail& mail) const {
  const std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
  if (!curl) {
    log_("mail to " + mail.to + " not sent: libcurl cannot start");
    return;
  }
  // Port 465 speaks TLS from the start; any other upgrades with STARTTLS.
  const std::string scheme = config_.port == 465 ? "smtps://" : "smtp://";
  const std::string url = scheme + config_.host + ":" + std::to_string(config_.port);
  const std::string text = Message(mail, config_.from);
  // libcurl keeps pointers to this and to the recipient list, so both must stay alive until
  // curl_easy_perform returns.
  Upload upload{text};
  const std::unique_ptr<curl_slist, ListFree> recipients(curl_slist_append(nullptr, mail.to.c_str()));
  const std::string sender = "<" + Address(config_.from) + ">";
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  // CURLUSESSL_ALL makes the transfer fail when the relay offers no TLS, instead of going on in
  // plain text.
  if (config_.startTls) curl_easy_setopt(curl.get(), CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  if (!config_.user.empty()) curl_easy_setopt(curl.get(), CURLOPT_USERNAME, config_.user.c_str());
  if (password_) curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, password_->c_str());
  curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, sender.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, &ReadUpload);
  curl_easy_setopt(curl.get(), CURLOPT_READDATA, &upload);
  // Makes libcurl send a message; without it an SMTP transfer issues a different command.
  curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 10L);
  // Bounds the whole transfer, and so how long one message can hold up the queue or the
  // destructor.
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 60L);
  // Keeps libcurl from using signals for its time-outs, which does not suit a program with several
  // threads.
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  const CURLcode result = curl_easy_perform(curl.get());
  if (result != CURLE_OK) log_("mail to " + mail.to + " not sent: " + curl_easy_strerror(result));
}

}  // namespace tidewell::server
