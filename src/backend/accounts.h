// Accounts, sessions and the single-use links of the e-mails. Passwords are
// kept as Argon2id hashes; session and link tokens are random (32 bytes from
// the OS), handed out once and kept only as their SHA-256. E-mail addresses
// are unique without regard to ASCII case. Runs inside the caller's
// transaction; not thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/store.h"

namespace tidewell::backend {

struct PasswordCost {
  unsigned long long opsLimit;
  std::size_t memLimit;
};

enum class LinkPurpose { VERIFY, RESET };

class Accounts {
 public:
  static constexpr std::int64_t VERIFY_LINK_SECONDS = 24 * 3600;
  static constexpr std::int64_t RESET_LINK_SECONDS = 3600;
  static constexpr std::int64_t SESSION_SECONDS = 365LL * 24 * 3600;

  Accounts(Store& store, PasswordCost cost);

  // Hashing takes the most time of any call, so the service does it outside
  // its transactions, which hold the store's write lock: a sign-up is checked
  // (CheckNew), hashed (HashPassword) and then created (Insert); a sign-in
  // looks up the stored hash (StoredHash) and checks it (Matches). At most
  // one hash per processor runs at once, which bounds the memory they take.

  // Throws BackendError: INVALID_EMAIL, WEAK_PASSWORD, EMAIL_ALREADY_IN_USE.
  void CheckNew(const std::string& email, const std::string& password) const;
  std::string HashPassword(const std::string& password) const;
  // Throws BackendError(EMAIL_ALREADY_IN_USE) when the address was taken meanwhile.
  Account Insert(const std::string& email, const std::string& passwordHash, std::int64_t now);
  struct StoredCredentials {
    std::optional<Account> account;
    std::string hash;  // a hash of a random password when there is no account, so both take as long
  };
  StoredCredentials StoredHash(const std::string& email) const;
  static bool Matches(const std::string& hash, const std::string& password);
  std::optional<Account> ByEmail(const std::string& email) const;
  std::optional<Account> ById(const std::string& userId) const;

  // A new session token for the account (the caller hands it out; it is not kept).
  std::string OpenSession(const std::string& userId, std::int64_t now);
  // The account of a live session; none for a forged, ended or expired token.
  std::optional<Account> BySession(const std::string& token, std::int64_t now) const;
  void CloseSession(const std::string& token);

  // A new link token for the account; the link lives VERIFY_LINK_SECONDS or RESET_LINK_SECONDS.
  std::string IssueLink(const std::string& userId, LinkPurpose purpose, std::int64_t now);
  // Uses the link up: marks the address verified. Throws BackendError(INVALID_LINK).
  Account ApplyVerifyLink(const std::string& token, std::int64_t now);
  // Uses the link up: sets the password and ends every session of the account.
  // Throws BackendError(INVALID_LINK) or (WEAK_PASSWORD).
  Account ApplyResetLink(const std::string& token, const std::string& newPassword, std::int64_t now);

  static std::string EmailKey(const std::string& email);

 private:
  Store& store_;
  PasswordCost cost_;
  std::string dummyHash_;  // checked against when the address is unknown, so both take as long

  std::string UseLink(const std::string& token, LinkPurpose purpose, std::int64_t now);
};

// Random text from the OS source: `length` characters of `alphabet`.
std::string RandomText(std::size_t length, std::string_view alphabet);
// Lower-case hex SHA-256 of the text.
std::string Sha256Hex(const std::string& text);

}  // namespace tidewell::backend
