/*
 * Answers requests about accounts and the data tree, all kept in one Store. Handle checks the
 * body, counts the attempt of a changing operation in its own transaction and runs Dispatch in a
 * second one; signing up or in goes to SignUpOrIn, which keeps password work outside transactions.
 * Refusals are thrown, roll back the open transaction in InTransaction and become a response in
 * Handle. AdminGet and AdminSet reach the tree without access rules or counting.
 */
#include "backend/service.h"

#include <sodium.h>

#include <chrono>

#include "backend/backend_error.h"

namespace tidewell::backend {

namespace {
using nlohmann::json;
using platform::OnlineErrorCode;

json UserJson(const Account& account) {
  return {{"userId", account.userId}, {"email", account.email}, {"verified", account.verified}};
}

std::string Member(const json& body, const char* name) {
  const auto found = body.find(name);
  if (found == body.end() || !found->is_string())
    throw BackendError(OnlineErrorCode::INVALID_DATA, std::string("missing text member ") + name);
  return found->get<std::string>();
}

json ParseJson(const std::string& text) {
  // With exceptions off, the parser marks bad text as discarded. A json exception would reach the
  // client as UNAVAILABLE instead of INVALID_DATA.
  json value = json::parse(text, nullptr, false);
  if (value.is_discarded()) throw BackendError(OnlineErrorCode::INVALID_DATA, "malformed JSON");
  return value;
}

bool IsWrite(const std::string& operation) { return operation == "write"; }
// Operations that change nothing run in a read transaction, beside writers.
bool ChangesNothing(const std::string& operation) {
  // An operation not named here, even an unknown one, gets a write transaction. Naming one that
  // writes would make it fail in PostgresStore's read-only transaction.
  return operation == "status" || operation == "read" || operation == "user";
}
}  // namespace

PasswordCost ServiceOptions::DefaultPasswordCost() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}
PasswordCost ServiceOptions::FastPasswordCost() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

// Commits when work returns, and rolls back when work or the commit throws. work has to return a
// value, hence the return 0 in callers with nothing to give. Transactions do not nest, so work
// must not call this again.
template <typename Work>
auto Service::InTransaction(bool writes, Work work) {
  store_->Begin(writes);
  try {
    auto result = work();
    store_->Commit();
    return result;
  } catch (...) {
    store_->Rollback();
    throw;
  }
}

// Several members are built from *store_, so the class has to declare store_ before them; the
// parameter store is empty once moved from.
Service::Service(std::unique_ptr<Store> store, Mailer& mailer, ServiceOptions options)
    : options_(std::move(options)),
      mailer_(mailer),
      store_(std::move(store)),
      tree_(*store_),
      accounts_(*store_, options_.passwordCost),
      limiter_(*store_),
      blocklist_(options_.nameBlocklist),
      rules_(*store_, tree_, blocklist_) {
  // Mark and seed share a transaction, so a failed seed undoes the mark and the next start tries
  // again.
  InTransaction(true, [this] {
    // Only the first start seeds the list: an administrator's removal stays.
    if (store_->FirstTime("seeded")) tree_.Set({"banned"}, "");
    return 0;
  });
}

std::int64_t Service::Now() const {
  if (options_.now) return options_.now();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A refusal keeps its own code and message; another std::exception, such as a failed database
// statement, becomes UNAVAILABLE.
platform::OnlineResponse Service::Handle(const platform::OnlineRequest& request, const std::string& client) {
  try {
    // Measured on the raw text before it is parsed; a body of exactly maxWriteBytes passes.
    if (IsWrite(request.operation) && request.body.size() > options_.maxWriteBytes)
      throw BackendError(OnlineErrorCode::INVALID_DATA, "value too large");
    const json body = ParseJson(request.body.empty() ? "{}" : request.body);
    // A write may store any kind of JSON value, while the other operations look up members by
    // name.
    if (!IsWrite(request.operation) && !body.is_object())
      throw BackendError(OnlineErrorCode::INVALID_DATA, "the request body is an object");
    // Returns before the transactions below, because SignUpOrIn runs its own.
    if (request.operation == "signUp" || request.operation == "signIn")
      return {0, "", SignUpOrIn(request, body, client).dump()};
    const bool changes = !ChangesNothing(request.operation);
    // The attempt is counted in a transaction of its own, committed before
    // the request is answered, so a refused attempt counts too and a
    // client's count is not held while its request is worked on.
    if (changes) {
      InTransaction(true, [&] {
        CountAttempts(request, body, client);
        return 0;
      });
    }
    // If this fails, its own changes are rolled back, but the count above stays.
    const json answer = InTransaction(changes, [&] { return Dispatch(request, body, client); });
    return {0, "", answer.dump()};
  } catch (const BackendError& refusal) {
    return {static_cast<int>(refusal.Code()), refusal.what(), "{}"};
  } catch (const std::exception& failure) {
    return {static_cast<int>(OnlineErrorCode::UNAVAILABLE), failure.what(), "{}"};
  }
}

// Both counts of an operation share the caller's transaction: when the account's limit is full,
// the exception also takes back the event just added for the client.
void Service::CountAttempts(const platform::OnlineRequest& request, const json& body, const std::string& client) {
  const RateLimits& limits = options_.limits;
  const std::int64_t now = Now();
  const std::string& operation = request.operation;
  if (operation == "signUp") {
    limiter_.Count("signUp/client/" + client, limits.signUpPerClient, now);
  } else if (operation == "signIn") {
    limiter_.Count("signIn/client/" + client, limits.signInPerClient, now);
    // The bucket comes from the address in the body, so an address without an account is counted
    // as well.
    limiter_.Count("signIn/account/" + Accounts::EmailKey(Member(body, "email")), limits.signInPerAccount, now);
  } else if (operation == "sendReset") {
    limiter_.Count("reset/client/" + client, limits.resetPerClient, now);
    limiter_.Count("reset/account/" + Accounts::EmailKey(Member(body, "email")), limits.resetPerAccount, now);
  } else if (operation == "sendVerification") {
    // Without a valid session nothing is counted here, and Dispatch then refuses the request.
    if (const auto account = accounts_.BySession(request.token, now))
      limiter_.Count("verification/account/" + account->userId, limits.verificationMailPerAccount, now);
  } else if (operation == "write") {
    limiter_.Count("write/client/" + client, limits.writesPerClient, now);
    if (const auto account = accounts_.BySession(request.token, now))
      limiter_.Count("write/account/" + account->userId, limits.writesPerAccount, now);
  }
}

// The attempt is counted first, on its own; the password is hashed or
// checked between two transactions, so other requests go on meanwhile.
json Service::SignUpOrIn(const platform::OnlineRequest& request, const json& body, const std::string& client) {
  // Read before counting, so a body without these members is refused uncounted.
  const std::string email = Member(body, "email");
  const std::string password = Member(body, "password");
  const bool signUp = request.operation == "signUp";
  InTransaction(true, [&] {
    CountAttempts(request, body, client);
    return 0;
  });
  std::optional<Account> account;
  std::string hash;
  if (signUp) {
    // Refuses an unfit sign-up before the costly hashing. This transaction ends before Insert
    // runs, so another request may change the accounts in between.
    InTransaction(false, [&] {
      accounts_.CheckNew(email, password);
      return 0;
    });
    hash = accounts_.HashPassword(password);
  } else {
    Accounts::StoredCredentials stored = InTransaction(false, [&] { return accounts_.StoredHash(email); });
    // The password is compared before the account is looked at, and both failures give one
    // message, so the answer does not tell whether the address is known.
    const bool matches = Accounts::Matches(stored.hash, password);
    if (!stored.account || !matches) throw BackendError(OnlineErrorCode::WRONG_CREDENTIALS, "wrong address or password");
    account = std::move(stored.account);
  }
  return InTransaction(true, [&]() -> json {
    // Password work takes time, so the clock is read again for the new session. By now account is
    // set on both paths.
    const std::int64_t now = Now();
    if (signUp) account = accounts_.Insert(email, hash, now);
    return {{"token", accounts_.OpenSession(account->userId, now)}, {"user", UserJson(*account)}};
  });
}

// Runs inside Dispatch's write transaction, so when Send throws, the stored link is rolled back
// too.
void Service::MailLink(const Account& account, LinkPurpose purpose) {
  const std::string token = accounts_.IssueLink(account.userId, purpose, Now());
  const bool verify = purpose == LinkPurpose::VERIFY;
  // linkBase is used as it stands and has to bring its own closing separator.
  const std::string link = options_.linkBase + (verify ? "verify" : "reset") + "?token=" + token;
  Mail mail{account.email, verify ? "Verify your email for Tidewell" : "Reset your password for Tidewell", "", link};
  // The 24 hours and 1 hour are fixed text, to be kept in step with the lifetimes the links are
  // issued with.
  mail.body = verify ? "Hello,\r\n\r\nFollow this link to verify your email address:\r\n\r\n" + link +
                           "\r\n\r\nThe link works once, within 24 hours. If you didn't ask to verify this address, "
                           "you can ignore this email.\r\n\r\nThanks,\r\nYour Tidewell team"
                     : "Hello,\r\n\r\nFollow this link to set a new password for your Tidewell account:\r\n\r\n" +
                           link +
                           "\r\n\r\nThe link works once, within 1 hour. If you didn't ask to reset your password, "
                           "you can ignore this email.\r\n\r\nThanks,\r\nYour Tidewell team";
  mailer_.Send(mail);
}

json Service::Dispatch(const platform::OnlineRequest& request, const json& body, const std::string&) {
  const std::int64_t now = Now();
  std::optional<Account> caller;
  // No token means an anonymous caller, which some operations accept. A token without a live
  // session is refused whatever the operation, even for status.
  if (!request.token.empty()) {
    caller = accounts_.BySession(request.token, now);
    if (!caller) throw BackendError(OnlineErrorCode::NOT_SIGNED_IN, "the session has ended; sign in again");
  }
  const std::string& operation = request.operation;
  if (operation == "status") return json::object();
  if (operation == "signOut") {
    if (caller) accounts_.CloseSession(request.token);
    return json::object();
  }
  if (operation == "user" || operation == "sendVerification") {
    if (!caller) throw BackendError(OnlineErrorCode::NOT_SIGNED_IN, "sign in first");
    if (operation == "user") return {{"user", UserJson(*caller)}};
    MailLink(*caller, LinkPurpose::VERIFY);
    return json::object();
  }
  if (operation == "sendReset") {
    // An unknown address gets the same empty answer as a known one.
    if (const std::optional<Account> account = accounts_.ByEmail(Member(body, "email")))
      MailLink(*account, LinkPurpose::RESET);
    return json::object();
  }
  if (operation == "verifyEmail") return {{"user", UserJson(accounts_.ApplyVerifyLink(Member(body, "link"), now))}};
  if (operation == "resetPassword") {
    accounts_.ApplyResetLink(Member(body, "link"), Member(body, "password"), now);
    return json::object();
  }
  // An unknown operation passes through here too, so a malformed path is refused before the
  // operation's name is.
  const TreePath path = ParsePath(request.path);
  if (operation == "read") {
    std::optional<std::string> orderBy;
    std::optional<int> limit;
    if (body.contains("orderBy")) orderBy = Member(body, "orderBy");
    if (body.contains("limitToLast")) {
      if (!body["limitToLast"].is_number_integer())
        throw BackendError(OnlineErrorCode::INVALID_DATA, "limitToLast is an integer");
      // Clamped before narrowing to int: -5 becomes -1, the value for no limit, and 5000000000
      // becomes 2147483647 instead of a different number.
      limit = static_cast<int>(std::clamp<std::int64_t>(body["limitToLast"].get<std::int64_t>(), -1, INT32_MAX));
    }
    rules_.CheckRead(caller, path, orderBy, limit);
    if (!orderBy) {
      const std::optional<json> value = tree_.Get(path);
      // An absent node gives an object without a value member, not an error.
      return value ? json{{"value", *value}} : json::object();
    }
    json children = json::array();
    // Pairs in an array keep their order, whereas a json object would sort them by key.
    for (auto& [key, value] : tree_.GetOrdered(path, *orderBy, limit.value_or(-1)))
      children.push_back(json::array({key, std::move(value)}));
    return {{"children", std::move(children)}};
  }
  if (operation == "write") {
    // The rules may hand back another value to store. The request's own text goes along only with
    // the unchanged body, since it would not match a replacement.
    const std::optional<json> instead = rules_.CheckWrite(caller, path, body);
    if (instead) {
      tree_.Set(path, *instead);
    } else {
      tree_.Set(path, body, &request.body);
    }
    return json::object();
  }
  throw BackendError(OnlineErrorCode::INVALID_DATA, "unknown operation " + operation);
}

// Handle is not involved, so a refused path or a store failure reaches the caller as an exception.
std::optional<std::string> Service::AdminGet(const std::string& path) {
  const TreePath parsed = ParsePath(path);
  return InTransaction(false, [&]() -> std::optional<std::string> {
    const std::optional<json> value = tree_.Get(parsed);
    return value ? std::optional(value->dump()) : std::nullopt;
  });
}

// Path and text are parsed first, so bad input opens no transaction. The size limit that Handle
// puts on writes does not apply here.
void Service::AdminSet(const std::string& path, const std::string& text) {
  const TreePath parsed = ParsePath(path);
  const json value = ParseJson(text);
  InTransaction(true, [&] {
    tree_.Set(parsed, value);
    return 0;
  });
}

}  // namespace tidewell::backend
