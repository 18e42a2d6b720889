/*
 * Gives backend tests a working service with accounts on demand. Each request goes through Call,
 * which hands it either to the service in this process or to an HTTP front, and SignUp and Read
 * are built on it. Mail is collected in the mailer, from which SignUp takes the token that
 * verifies a new account. Helpers throw when a step fails, so a broken setup stops the test at
 * once.
 */
#include "support/backend_fixture.h"

#include <stdexcept>

namespace tidewell::testing {

// Searches from the newest mail back and passes over mails without a token. The token is
// everything after "token=", six characters long, so it must come last in the link.
std::string RecordingMailer::LastLinkToken(const std::string& to) const {
  for (auto mail = sent.rbegin(); mail != sent.rend(); ++mail) {
    if (mail->to != to) continue;
    const std::size_t token = mail->link.find("token=");
    if (token != std::string::npos) return mail->link.substr(token + 6);
  }
  throw std::runtime_error("no link mailed to " + to);
}

namespace {
backend::ServiceOptions Options(backend::RateLimits limits, std::vector<std::string> blocklist, std::int64_t* now) {
  backend::ServiceOptions options;
  options.passwordCost = backend::ServiceOptions::FastPasswordCost();
  options.limits = limits;
  options.nameBlocklist = std::move(blocklist);
  // Reads the time through the pointer at each call, so a test that changes `now` moves the clock
  // of services already built. The pointed-to value must outlive them.
  options.now = [now] { return *now; };
  return options;
}
}  // namespace

// Members are built in the order of their declaration: the directory before the data in it, and
// the clock, mailer and options before the service. The HTTP front builds its service on the same
// data, mailer and options, so accounts made over HTTP are also visible to the direct `service`.
BackendFixture::BackendFixture(StoreKind kind, backend::RateLimits limits, std::vector<std::string> blocklist,
                               Route route)
    : data(kind, dir.Path()), options(Options(limits, std::move(blocklist), &now)), service(data.Open(), mailer, options) {
  if (route == Route::HTTP)
    http = std::make_unique<HttpFront>([this] { return std::make_unique<backend::Service>(data.Open(), mailer, options); });
}

platform::OnlineResponse BackendFixture::Call(const std::string& operation, const std::string& path,
                                              const std::string& body, const std::string& token,
                                              const std::string& client) {
  const platform::OnlineRequest request{operation, path, body, token};
  // The client name matters only on the direct route; the HTTP front is not given it.
  return http ? http->Call(request) : service.Handle(request, client);
}

SignedIn BackendFixture::SignUp(const std::string& email, bool verified, const std::string& password) {
  const nlohmann::json credentials = {{"email", email}, {"password", password}};
  const platform::OnlineResponse created = Call("signUp", "", credentials.dump());
  if (created.error != 0) throw std::runtime_error("sign-up failed: " + created.message);
  const nlohmann::json answer = nlohmann::json::parse(created.body);
  SignedIn user{answer["token"], answer["user"]["userId"], email};
  if (verified) {
    // The answer is not checked here: if no mail was sent, LastLinkToken throws below.
    Call("sendVerification", "", "{}", user.token);
    const nlohmann::json link = {{"link", mailer.LastLinkToken(email)}};
    if (Call("verifyEmail", "", link.dump()).error != 0) throw std::runtime_error("verification failed");
  }
  return user;
}

nlohmann::json BackendFixture::Read(const std::string& path, const std::string& token, const nlohmann::json& options) {
  // The default argument is a JSON null, which is sent as an empty object.
  const platform::OnlineResponse response = Call("read", path, options.is_null() ? "{}" : options.dump(), token);
  if (response.error != 0) throw std::runtime_error("read failed: " + response.message);
  return nlohmann::json::parse(response.body);
}

}  // namespace tidewell::testing
