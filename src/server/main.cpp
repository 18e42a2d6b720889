// tidewell-server: the online service for many app installations. See the
// README's section "Running the server".
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <mutex>
#include <thread>

#include "backend/access_rules.h"
#include "backend/mailer.h"
#include "backend/service.h"
#include "backend/store.h"
#include "server/http_api.h"
#include "server/server_config.h"
#include "server/smtp_mailer.h"

namespace tidewell::server {
namespace {

// One line to standard error, stamped with UTC time, whole even from many threads.
void Log(const std::string& line) {
  // One mutex for all callers: request workers, the mail thread and the stopper log through here.
  static std::mutex mutex;
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
  std::lock_guard lock(mutex);
  std::cerr << stamp << " " << line << "\n" << std::flush;
}

// An empty SMTP host selects the outbox folder. With a host, the password is read here, so an
// unreadable password file fails the start and not the first mail.
std::unique_ptr<backend::Mailer> MakeMailer(const ServerConfig& config) {
  if (config.smtp.host.empty()) return std::make_unique<backend::OutboxMailer>(config.outbox);
  return std::make_unique<SmtpMailer>(config.smtp, SmtpPassword(config.smtp), Log);
}

std::unique_ptr<httplib::Server> MakeServer(const ServerConfig& config) {
  if (!config.Tls()) return std::make_unique<httplib::Server>();
  auto server = std::make_unique<httplib::SSLServer>(config.certFile.c_str(), config.keyFile.c_str());
  // The SSLServer constructor does not throw on a bad certificate or key; is_valid is where it
  // shows.
  if (!server->is_valid()) throw std::runtime_error("cannot use the certificate " + config.certFile.string());
  return server;
}

int Run(const ServerConfig& config) {
  // SIGTERM (systemd's stop) and SIGINT stop the server after the requests in hand.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Must come before any thread is started, and the SMTP mailer starts one. New threads inherit
  // the mask, so the signals wait for sigwait in the stopper; a thread with them unblocked would
  // let the default action end the process.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed would otherwise end the process; now the write
  // just fails.
  signal(SIGPIPE, SIG_IGN);

  // Declared before the pool and the server, so it is destroyed after them. An SMTP mailer then
  // still sends the mail queued by the last requests.
  const std::unique_ptr<backend::Mailer> mailer = MakeMailer(config);
  backend::ServiceOptions options;
  options.linkBase = config.linkBase;
  options.limits = config.limits;
  if (!config.blocklist.empty()) options.nameBlocklist = backend::LoadBlocklist(config.blocklist);
  const std::string database = config.database;
  // The factory captures by reference and runs whenever a request finds no idle service, so the
  // database name, mailer and options must live as long as the pool.
  ServicePool pool([&] { return std::make_unique<backend::Service>(backend::OpenStore(database), *mailer, options); });
  // Opened once before listening: a wrong database fails the start, not the first request.
  if (const platform::OnlineResponse status = pool.Handle({"status", "", "{}", ""}, "start"); status.error != 0)
    throw std::runtime_error(status.message);

  const std::unique_ptr<httplib::Server> server = MakeServer(config);
  ServeApi(*server, pool, {config.maxBodyBytes, config.readTimeoutSeconds, config.writeTimeoutSeconds, config.threads},
           Log);
  const int port = Bind(*server, config.host, config.port);
  if (port <= 0) throw std::runtime_error("cannot listen on " + config.host + ":" + std::to_string(config.port));
  // Waits for a blocked signal in an ordinary thread, where logging and stopping the server are
  // allowed; a signal handler could do neither.
  std::jthread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    Log("stopping");
    server->stop();
  });
  Log(std::string("listening on ") + (config.Tls() ? "https://" : "http://") + config.host + ":" +
      std::to_string(port) + ", mail " + (config.smtp.host.empty() ? "to " + config.outbox.string() : "by SMTP"));
  // Blocks until stop() is called or the server fails.
  server->listen_after_bind();
  // The stopper is joined when Run returns, and without a signal it would wait in sigwait for
  // good. After a normal stop the extra signal simply stays blocked.
  kill(getpid(), SIGTERM);  // wakes the stopper when the server ended on its own
  return 0;
}

}  // namespace
}  // namespace tidewell::server

// Exit status 2 means wrong settings and also prints the usage; 1 means any other failure.
// std::invalid_argument is caught first because the std::exception handler would match it too.
int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::cout << tidewell::server::Usage();
    return 0;
  }
  try {
    return tidewell::server::Run(tidewell::server::ParseConfig(arguments));
  } catch (const std::invalid_argument& wrong) {
    std::cerr << "tidewell-server: " << wrong.what() << "\n" << tidewell::server::Usage();
    return 2;
  } catch (const std::exception& failure) {
    std::cerr << "tidewell-server: " << failure.what() << "\n";
    return 1;
  }
}
