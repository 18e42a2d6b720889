// Where the service keeps its data: accounts, sessions, link tokens, the rows
// of the JSON tree with the index that orders them, rate-limit events and
// referral credits. The service's rules sit above this seam and never see the
// engine below it; SqliteStore and PostgresStore implement it, and one
// conformance suite holds both to the same behaviour.
//
// Every call runs inside a transaction the caller opened with Begin. The
// rules read a value and write what follows from it, so in a write
// transaction no other writer may change a row between its read (Row) and
// the end of the transaction: SQLite serialises write transactions,
// PostgreSQL locks each row a writer reads. A store object is one
// connection: not thread-safe; a server opens one per worker.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tidewell::backend {

struct Account {
  std::string userId;
  std::string email;  // as given at sign-up, trimmed
  bool verified = false;
};

struct StoredLink {
  std::string userId;
  int purpose = 0;
  std::int64_t expires = 0;
};

// One member of a row's object as the ordered query sees it: the rank of its
// type (tree_order.h) and its number or text.
struct MemberOrder {
  std::string child;
  int rank = 0;
  std::optional<nlohmann::json> number;
  std::optional<std::string> text;
};

struct TreeRow {
  std::string parent;  // "" for a top-level node kept as one row
  std::string key;
  std::string value;  // JSON text
};

class Store {
 public:
  virtual ~Store() = default;

  virtual void Begin(bool writes) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() noexcept = 0;
  // True only the first time it is called for `key` on this data.
  virtual bool FirstTime(const std::string& key) = 0;

  // False when the address key already has an account.
  virtual bool InsertAccount(const Account& account, const std::string& emailKey, const std::string& passwordHash,
                             std::int64_t created) = 0;
  virtual std::optional<Account> AccountByEmailKey(const std::string& emailKey) = 0;
  virtual std::optional<Account> AccountById(const std::string& userId) = 0;
  virtual std::optional<std::string> PasswordHash(const std::string& userId) = 0;
  virtual void SetVerified(const std::string& userId) = 0;
  virtual void SetPasswordHash(const std::string& userId, const std::string& hash) = 0;

  virtual void InsertSession(const std::string& tokenHash, const std::string& userId, std::int64_t expires) = 0;
  // The user of a session that expires after `now`.
  virtual std::optional<std::string> SessionUser(const std::string& tokenHash, std::int64_t now) = 0;
  virtual void DeleteSession(const std::string& tokenHash) = 0;
  virtual void DeleteSessionsOf(const std::string& userId) = 0;

  virtual void InsertLink(const std::string& tokenHash, const StoredLink& link) = 0;
  virtual std::optional<StoredLink> Link(const std::string& tokenHash) = 0;
  virtual void DeleteLink(const std::string& tokenHash) = 0;
  virtual void DeleteLinksOf(const std::string& userId, int purpose) = 0;

  // Forgets the bucket's events at or before `before`, and counts the rest.
  virtual std::int64_t CountEventsAfter(const std::string& bucket, std::int64_t before) = 0;
  virtual void AddEvent(const std::string& bucket, std::int64_t at) = 0;

  // None when the user has not raised the code's count; else whether the
  // user's address has been appended since.
  virtual std::optional<bool> ReferralCredit(const std::string& code, const std::string& userId) = 0;
  virtual void AddReferralCredit(const std::string& code, const std::string& userId) = 0;
  virtual void MarkReferralAppended(const std::string& code, const std::string& userId) = 0;

  virtual std::optional<std::string> Row(const std::string& parent, const std::string& key) = 0;
  // The rows under `parent` as (key, value), in no particular order.
  virtual std::vector<std::pair<std::string, std::string>> Rows(const std::string& parent) = 0;
  virtual std::vector<TreeRow> AllRows() = 0;
  // Inserts or replaces the row and its members' index.
  virtual void PutRow(const std::string& parent, const std::string& key, const std::string& value,
                      const std::vector<MemberOrder>& members) = 0;
  virtual void DeleteRow(const std::string& parent, const std::string& key) = 0;
  virtual void DeleteRows(const std::string& parent) = 0;
  virtual void DeleteAllRows() = 0;
  // Sets `value` (JSON text) at `member` (a list of object keys, at least one)
  // inside the row in place, when the row and the member's parent are
  // objects and the engine can edit JSON text without rewriting it; false
  // when it did not, and the caller rewrites the whole row.
  virtual bool SetInRow(const std::string& parent, const std::string& key, const std::vector<std::string>& member,
                        const std::optional<std::string>& value) = 0;
  // Replaces the index entry of one member of a row; none removes it.
  virtual void IndexMember(const std::string& parent, const std::string& key, const std::string& child,
                           const std::optional<MemberOrder>& order) = 0;
  // The last `limit` rows under `parent` (negative: all), as (key, value):
  // those whose object has the member `child`, in the descending order of
  // its value and then of the key; or, `withMember` false, those without it,
  // by descending key.
  virtual std::vector<std::pair<std::string, std::string>> LastRowsByMember(const std::string& parent,
                                                                           const std::string& child, bool withMember,
                                                                           std::int64_t limit) = 0;
};

// A SQLite file path, or a PostgreSQL connection URI ("postgresql://..." or
// "postgres://..."). Throws std::runtime_error when the store cannot be opened.
std::unique_ptr<Store> OpenStore(const std::string& database);

}  // namespace tidewell::backend
