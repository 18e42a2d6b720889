#include "backend/accounts.h"

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>

#include "backend/backend_error.h"
#include "backend/statement.h"

namespace tidewell::backend {

namespace {
using platform::OnlineErrorCode;

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS accounts ("
    " user_id TEXT PRIMARY KEY, email TEXT NOT NULL, email_key TEXT NOT NULL UNIQUE,"
    " password_hash TEXT NOT NULL, verified INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sessions ("
    " token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, expires INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS links ("
    " token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, purpose INTEGER NOT NULL, expires INTEGER NOT NULL);";

constexpr std::string_view TOKEN_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view USER_ID_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t TOKEN_LENGTH = 43;  // 256 bits
constexpr std::size_t USER_ID_LENGTH = 28;
constexpr std::size_t MAX_EMAIL_BYTES = 254;
constexpr std::size_t MIN_PASSWORD_CHARACTERS = 6;
constexpr std::size_t MAX_PASSWORD_BYTES = 1024;

// One "@" with text on both sides, a dot in the domain, no spaces or controls.
bool PlausibleEmail(const std::string& email) {
  if (email.empty() || email.size() > MAX_EMAIL_BYTES) return false;
  if (std::any_of(email.begin(), email.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) return false;
  const std::size_t at = email.find('@');
  if (at == 0 || at == std::string::npos || email.find('@', at + 1) != std::string::npos) return false;
  const std::string domain = email.substr(at + 1);
  const std::size_t dot = domain.find('.');
  return dot != std::string::npos && dot != 0 && domain.back() != '.';
}

std::size_t CodePoints(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

void CheckPasswordStrength(const std::string& password) {
  if (CodePoints(password) < MIN_PASSWORD_CHARACTERS)
    throw BackendError(OnlineErrorCode::WEAK_PASSWORD, "password must be at least 6 characters");
  if (password.size() > MAX_PASSWORD_BYTES) throw BackendError(OnlineErrorCode::WEAK_PASSWORD, "password too long");
}
}  // namespace

std::string RandomText(std::size_t length, std::string_view alphabet) {
  std::string text(length, ' ');
  for (char& c : text) c = alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
  return text;
}

std::string Sha256Hex(const std::string& text) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  char hex[crypto_hash_sha256_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

std::string Accounts::EmailKey(const std::string& email) {
  std::string key = email;
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return key;
}

Accounts::Accounts(const platform::SqliteConnection& db, PasswordCost cost) : db_(db), cost_(cost) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  db_.Exec(SCHEMA);
  insertAccount_ = db_.Prepare(
      "INSERT INTO accounts (user_id, email, email_key, password_hash, created) VALUES (?1, ?2, ?3, ?4, ?5)");
  selectByKey_ = db_.Prepare("SELECT user_id, email, verified FROM accounts WHERE email_key = ?1");
  selectById_ = db_.Prepare("SELECT user_id, email, verified FROM accounts WHERE user_id = ?1");
  selectHash_ = db_.Prepare("SELECT password_hash FROM accounts WHERE user_id = ?1");
  setVerified_ = db_.Prepare("UPDATE accounts SET verified = 1 WHERE user_id = ?1");
  setPassword_ = db_.Prepare("UPDATE accounts SET password_hash = ?2 WHERE user_id = ?1");
  insertSession_ = db_.Prepare("INSERT INTO sessions (token_hash, user_id, expires) VALUES (?1, ?2, ?3)");
  selectSession_ = db_.Prepare("SELECT user_id FROM sessions WHERE token_hash = ?1 AND expires > ?2");
  deleteSession_ = db_.Prepare("DELETE FROM sessions WHERE token_hash = ?1");
  deleteSessionsOf_ = db_.Prepare("DELETE FROM sessions WHERE user_id = ?1");
  insertLink_ = db_.Prepare("INSERT INTO links (token_hash, user_id, purpose, expires) VALUES (?1, ?2, ?3, ?4)");
  selectLink_ = db_.Prepare("SELECT user_id, purpose, expires FROM links WHERE token_hash = ?1");
  deleteLink_ = db_.Prepare("DELETE FROM links WHERE token_hash = ?1");
  deleteLinksOf_ = db_.Prepare("DELETE FROM links WHERE user_id = ?1 AND purpose = ?2");
  dummyHash_ = Hash(RandomText(TOKEN_LENGTH, TOKEN_ALPHABET));
}

std::string Accounts::Hash(const std::string& password) const {
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(hash, password.data(), password.size(), cost_.opsLimit, cost_.memLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw BackendError(OnlineErrorCode::UNAVAILABLE, "out of memory while hashing");
  return hash;
}

std::optional<Account> Accounts::Lookup(const platform::SqliteConnection::Statement& statement,
                                        const std::string& value) const {
  Using use(statement);
  use.Bind(1, value);
  const int rc = sqlite3_step(use.get());
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) db_.Fail("accounts read");
  return Account{use.Text(0), use.Text(1), sqlite3_column_int(use.get(), 2) != 0};
}

std::optional<Account> Accounts::ByEmail(const std::string& email) const { return Lookup(selectByKey_, EmailKey(email)); }
std::optional<Account> Accounts::ById(const std::string& userId) const { return Lookup(selectById_, userId); }

Account Accounts::Create(const std::string& email, const std::string& password, std::int64_t now) {
  if (!PlausibleEmail(email)) throw BackendError(OnlineErrorCode::INVALID_EMAIL, "not an e-mail address");
  CheckPasswordStrength(password);
  if (ByEmail(email)) throw BackendError(OnlineErrorCode::EMAIL_ALREADY_IN_USE, "the address already has an account");
  Account account{RandomText(USER_ID_LENGTH, USER_ID_ALPHABET), email, false};
  Using use(insertAccount_);
  use.Bind(1, account.userId);
  use.Bind(2, email);
  use.Bind(3, EmailKey(email));
  use.Bind(4, Hash(password));
  use.Bind(5, now);
  use.Run(db_);
  return account;
}

Account Accounts::CheckPassword(const std::string& email, const std::string& password) const {
  std::string hash = dummyHash_;
  const std::optional<Account> account = ByEmail(email);
  if (account) {
    Using use(selectHash_);
    use.Bind(1, account->userId);
    if (sqlite3_step(use.get()) == SQLITE_ROW) hash = use.Text(0);
  }
  const bool matches = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
  if (!account || !matches) throw BackendError(OnlineErrorCode::WRONG_CREDENTIALS, "wrong address or password");
  return *account;
}

std::string Accounts::OpenSession(const std::string& userId, std::int64_t now) {
  std::string token = RandomText(TOKEN_LENGTH, TOKEN_ALPHABET);
  Using use(insertSession_);
  use.Bind(1, Sha256Hex(token));
  use.Bind(2, userId);
  use.Bind(3, now + SESSION_SECONDS);
  use.Run(db_);
  return token;
}

std::optional<Account> Accounts::BySession(const std::string& token, std::int64_t now) const {
  std::string userId;
  {
    Using use(selectSession_);
    use.Bind(1, Sha256Hex(token));
    use.Bind(2, now);
    if (sqlite3_step(use.get()) != SQLITE_ROW) return std::nullopt;
    userId = use.Text(0);
  }
  return ById(userId);
}

void Accounts::CloseSession(const std::string& token) {
  Using use(deleteSession_);
  use.Bind(1, Sha256Hex(token));
  use.Run(db_);
}

std::string Accounts::IssueLink(const std::string& userId, LinkPurpose purpose, std::int64_t now) {
  std::string token = RandomText(TOKEN_LENGTH, TOKEN_ALPHABET);
  Using use(insertLink_);
  use.Bind(1, Sha256Hex(token));
  use.Bind(2, userId);
  use.Bind(3, static_cast<std::int64_t>(purpose));
  use.Bind(4, now + (purpose == LinkPurpose::VERIFY ? VERIFY_LINK_SECONDS : RESET_LINK_SECONDS));
  use.Run(db_);
  return token;
}

// Deletes the link whatever it was, so a token works at most once.
std::string Accounts::UseLink(const std::string& token, LinkPurpose purpose, std::int64_t now) {
  const std::string tokenHash = Sha256Hex(token);
  std::string userId;
  bool usable = false;
  {
    Using use(selectLink_);
    use.Bind(1, tokenHash);
    if (sqlite3_step(use.get()) == SQLITE_ROW) {
      userId = use.Text(0);
      usable = sqlite3_column_int(use.get(), 1) == static_cast<int>(purpose) &&
               sqlite3_column_int64(use.get(), 2) > now;
    }
  }
  if (!usable) throw BackendError(OnlineErrorCode::INVALID_LINK, "the link is not valid or has expired");
  Using use(deleteLink_);
  use.Bind(1, tokenHash);
  use.Run(db_);
  return userId;
}

Account Accounts::ApplyVerifyLink(const std::string& token, std::int64_t now) {
  const std::string userId = UseLink(token, LinkPurpose::VERIFY, now);
  Using use(setVerified_);
  use.Bind(1, userId);
  use.Run(db_);
  return ById(userId).value();
}

Account Accounts::ApplyResetLink(const std::string& token, const std::string& newPassword, std::int64_t now) {
  CheckPasswordStrength(newPassword);
  const std::string userId = UseLink(token, LinkPurpose::RESET, now);
  {
    Using use(setPassword_);
    use.Bind(1, userId);
    use.Bind(2, Hash(newPassword));
    use.Run(db_);
  }
  {
    Using use(deleteSessionsOf_);
    use.Bind(1, userId);
    use.Run(db_);
  }
  Using use(deleteLinksOf_);
  use.Bind(1, userId);
  use.Bind(2, static_cast<std::int64_t>(LinkPurpose::RESET));
  use.Run(db_);
  return ById(userId).value();
}

}  // namespace tidewell::backend
