/*
 * Creates accounts, checks passwords, and issues and redeems session and link tokens, keeping its
 * records in the Store. An address is looked up by its EmailKey and a token by its Sha256Hex, so
 * whatever writes or reads a record must derive the same key. Password hashing and checking both
 * wait for a slot shared by the whole process. Times are passed in as seconds, so expiry depends
 * on the caller's clock.
 */
#include "backend/accounts.h"

#include <sodium.h>

#include <algorithm>
#include <semaphore>
#include <thread>

#include "backend/backend_error.h"

namespace tidewell::backend {

namespace {
using platform::OnlineErrorCode;

constexpr std::string_view TOKEN_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view USER_ID_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// The alphabet has 64 characters, 6 bits each, so 43 of them carry 258 bits; 42 would give only
// 252.
constexpr std::size_t TOKEN_LENGTH = 43;  // 256 bits
constexpr std::size_t USER_ID_LENGTH = 28;
constexpr std::size_t MAX_EMAIL_BYTES = 254;
constexpr std::size_t MIN_PASSWORD_CHARACTERS = 6;
constexpr std::size_t MAX_PASSWORD_BYTES = 1024;

// One "@" with text on both sides, a dot in the domain, no spaces or controls.
bool PlausibleEmail(const std::string& email) {
  if (email.empty() || email.size() > MAX_EMAIL_BYTES) return false;
  // With a signed char, UTF-8 bytes from 0x80 up would be negative and count as controls; unsigned
  // lets them through.
  if (std::any_of(email.begin(), email.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) return false;
  const std::size_t at = email.find('@');
  if (at == 0 || at == std::string::npos || email.find('@', at + 1) != std::string::npos) return false;
  const std::string domain = email.substr(at + 1);
  const std::size_t dot = domain.find('.');
  return dot != std::string::npos && dot != 0 && domain.back() != '.';
}

// Each hash takes its memory limit (64 MiB by default) while it runs.
std::counting_semaphore<>& HashingSlots() {
  // hardware_concurrency() may return 0 when the number is unknown; a semaphore starting at 0
  // would block the first hash forever.
  static std::counting_semaphore<> slots(std::max<std::ptrdiff_t>(1, std::thread::hardware_concurrency()));
  return slots;
}

// The destructor gives the slot back even when hashing throws. A copy would release a slot it had
// not acquired, so copying is disabled.
class HashingSlot {
 public:
  HashingSlot() { HashingSlots().acquire(); }
  ~HashingSlot() { HashingSlots().release(); }
  HashingSlot(const HashingSlot&) = delete;
  HashingSlot& operator=(const HashingSlot&) = delete;
};

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is 0xC3 0xA9 and counts
// once.
std::size_t CodePoints(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

// The minimum counts characters and the maximum counts bytes, so six two-byte letters are long
// enough at 12 bytes.
void CheckPasswordStrength(const std::string& password) {
  if (CodePoints(password) < MIN_PASSWORD_CHARACTERS)
    throw BackendError(OnlineErrorCode::WEAK_PASSWORD, "password must be at least 6 characters");
  if (password.size() > MAX_PASSWORD_BYTES) throw BackendError(OnlineErrorCode::WEAK_PASSWORD, "password too long");
}
}  // namespace

// randombytes_uniform favours no character, which a plain remainder could do for 62 of them. The
// alphabet must not be empty.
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

Accounts::Accounts(Store& store, PasswordCost cost) : store_(store), cost_(cost) {
  // libsodium must be started before the random text and hash below. A result of 1 means it was
  // already started, so only a negative one is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  dummyHash_ = HashPassword(RandomText(TOKEN_LENGTH, TOKEN_ALPHABET));
}

// The returned text holds the algorithm, cost and random salt besides the hash. Matches needs
// nothing else, and hashes made at an earlier cost still verify.
std::string Accounts::HashPassword(const std::string& password) const {
  const HashingSlot slot;
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(hash, password.data(), password.size(), cost_.opsLimit, cost_.memLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw BackendError(OnlineErrorCode::UNAVAILABLE, "out of memory while hashing");
  return hash;
}

std::optional<Account> Accounts::ByEmail(const std::string& email) const {
  return store_.AccountByEmailKey(EmailKey(email));
}
std::optional<Account> Accounts::ById(const std::string& userId) const { return store_.AccountById(userId); }

void Accounts::CheckNew(const std::string& email, const std::string& password) const {
  if (!PlausibleEmail(email)) throw BackendError(OnlineErrorCode::INVALID_EMAIL, "not an e-mail address");
  CheckPasswordStrength(password);
  // This gives an early answer before the slow hash; Insert still has the last word when two
  // sign-ups race for one address.
  if (ByEmail(email)) throw BackendError(OnlineErrorCode::EMAIL_ALREADY_IN_USE, "the address already has an account");
}

Account Accounts::Insert(const std::string& email, const std::string& passwordHash, std::int64_t now) {
  Account account{RandomText(USER_ID_LENGTH, USER_ID_ALPHABET), email, false};
  if (!store_.InsertAccount(account, EmailKey(email), passwordHash, now))
    throw BackendError(OnlineErrorCode::EMAIL_ALREADY_IN_USE, "the address already has an account");
  return account;
}

Accounts::StoredCredentials Accounts::StoredHash(const std::string& email) const {
  std::optional<Account> account = ByEmail(email);
  // The dummy hash stands in both for an unknown address and for an account without a stored hash.
  // It was made at this object's cost, so checking it is as slow as checking a real one made at
  // that cost.
  std::string hash = (account ? store_.PasswordHash(account->userId) : std::nullopt).value_or(dummyHash_);
  return {std::move(account), std::move(hash)};
}

bool Accounts::Matches(const std::string& hash, const std::string& password) {
  const HashingSlot slot;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// The expiry is fixed here at 365 days from now; BySession does not extend it.
std::string Accounts::OpenSession(const std::string& userId, std::int64_t now) {
  std::string token = RandomText(TOKEN_LENGTH, TOKEN_ALPHABET);
  store_.InsertSession(Sha256Hex(token), userId, now + SESSION_SECONDS);
  return token;
}

// Also gives none when the session is found but its account is not.
std::optional<Account> Accounts::BySession(const std::string& token, std::int64_t now) const {
  const std::optional<std::string> userId = store_.SessionUser(Sha256Hex(token), now);
  if (!userId) return std::nullopt;
  return ById(*userId);
}

void Accounts::CloseSession(const std::string& token) { store_.DeleteSession(Sha256Hex(token)); }

std::string Accounts::IssueLink(const std::string& userId, LinkPurpose purpose, std::int64_t now) {
  std::string token = RandomText(TOKEN_LENGTH, TOKEN_ALPHABET);
  // A reset link issued at second 1000 expires at 4600: UseLink takes it at 4599 but no longer at
  // 4600.
  const std::int64_t lifetime = purpose == LinkPurpose::VERIFY ? VERIFY_LINK_SECONDS : RESET_LINK_SECONDS;
  store_.InsertLink(Sha256Hex(token), {userId, static_cast<int>(purpose), now + lifetime});
  return token;
}

// Deletes the link whatever it was, so a token works at most once.
std::string Accounts::UseLink(const std::string& token, LinkPurpose purpose, std::int64_t now) {
  const std::string tokenHash = Sha256Hex(token);
  const std::optional<StoredLink> link = store_.Link(tokenHash);
  if (!link || link->purpose != static_cast<int>(purpose) || link->expires <= now)
    throw BackendError(OnlineErrorCode::INVALID_LINK, "the link is not valid or has expired");
  store_.DeleteLink(tokenHash);
  return link->userId;
}

Account Accounts::ApplyVerifyLink(const std::string& token, std::int64_t now) {
  const std::string userId = UseLink(token, LinkPurpose::VERIFY, now);
  store_.SetVerified(userId);
  // value() throws std::bad_optional_access if the account no longer exists.
  return ById(userId).value();
}

Account Accounts::ApplyResetLink(const std::string& token, const std::string& newPassword, std::int64_t now) {
  // Checked before UseLink, so a password that is too weak does not cost the user the link.
  CheckPasswordStrength(newPassword);
  const std::string userId = UseLink(token, LinkPurpose::RESET, now);
  store_.SetPasswordHash(userId, HashPassword(newPassword));
  store_.DeleteSessionsOf(userId);
  // Other reset links still waiting in older e-mails end here too, so none of them can change the
  // new password.
  store_.DeleteLinksOf(userId, static_cast<int>(LinkPurpose::RESET));
  return ById(userId).value();
}

}  // namespace tidewell::backend
