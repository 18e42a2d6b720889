// The store in a PostgreSQL database, for a server that many app
// installations reach (and for several server instances on one database).
// Every statement is prepared once per connection and run with parameters;
// the schema is created or migrated at the first connection, under a lock, so
// instances starting together do not race. Writers lock the rows they read
// and write (transaction-scoped advisory locks, LockRow), so writers of
// different rows run at once, and reads run beside them on a snapshot. A
// dropped connection is opened again at the next transaction.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/store.h"

struct pg_conn;
struct pg_result;

namespace tidewell::backend {

class PostgresStore final : public Store {
 public:
  // `uri`: "postgresql://user@host/db", or a unix socket as
  // "postgresql:///db?host=/run/folder". Throws std::runtime_error (without
  // the URI, which may hold a password) when the database cannot be reached.
  explicit PostgresStore(std::string uri);
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  void Begin(bool writes) override;
  void Commit() override;
  void Rollback() noexcept override;
  bool FirstTime(const std::string& key) override;

  bool InsertAccount(const Account& account, const std::string& emailKey, const std::string& passwordHash,
                     std::int64_t created) override;
  std::optional<Account> AccountByEmailKey(const std::string& emailKey) override;
  std::optional<Account> AccountById(const std::string& userId) override;
  std::optional<std::string> PasswordHash(const std::string& userId) override;
  void SetVerified(const std::string& userId) override;
  void SetPasswordHash(const std::string& userId, const std::string& hash) override;

  void InsertSession(const std::string& tokenHash, const std::string& userId, std::int64_t expires) override;
  std::optional<std::string> SessionUser(const std::string& tokenHash, std::int64_t now) override;
  void DeleteSession(const std::string& tokenHash) override;
  void DeleteSessionsOf(const std::string& userId) override;

  void InsertLink(const std::string& tokenHash, const StoredLink& link) override;
  std::optional<StoredLink> Link(const std::string& tokenHash) override;
  void DeleteLink(const std::string& tokenHash) override;
  void DeleteLinksOf(const std::string& userId, int purpose) override;

  std::int64_t CountEventsAfter(const std::string& bucket, std::int64_t before) override;
  void AddEvent(const std::string& bucket, std::int64_t at) override;

  std::optional<bool> ReferralCredit(const std::string& code, const std::string& userId) override;
  void AddReferralCredit(const std::string& code, const std::string& userId) override;
  void MarkReferralAppended(const std::string& code, const std::string& userId) override;

  std::optional<std::string> Row(const std::string& parent, const std::string& key) override;
  std::vector<std::pair<std::string, std::string>> Rows(const std::string& parent) override;
  std::vector<TreeRow> AllRows() override;
  void PutRow(const std::string& parent, const std::string& key, const std::string& value,
              const std::vector<MemberOrder>& members) override;
  void DeleteRow(const std::string& parent, const std::string& key) override;
  void DeleteRows(const std::string& parent) override;
  void DeleteAllRows() override;
  // PostgreSQL's JSON edits rewrite the text (key order, number forms), so
  // rows are always rewritten whole by the caller: false.
  bool SetInRow(const std::string& parent, const std::string& key, const std::vector<std::string>& member,
                const std::optional<std::string>& value) override;
  void IndexMember(const std::string& parent, const std::string& key, const std::string& child,
                   const std::optional<MemberOrder>& order) override;
  std::vector<std::pair<std::string, std::string>> LastRowsByMember(const std::string& parent, const std::string& child,
                                                                   bool withMember, std::int64_t limit) override;

  // A parameter of a prepared statement: text, bytes (sent as they are, for
  // texts that may hold a NUL) or SQL null.
  struct Param {
    Param(std::string text) : value(std::move(text)) {}  // NOLINT: statements read as SQL
    Param(const char* text) : value(text) {}              // NOLINT
    Param(std::int64_t number) : value(std::to_string(number)) {}  // NOLINT
    static Param Bytes(std::string bytes) {
      Param param(std::move(bytes));
      param.binary = true;
      return param;
    }
    static Param Null() {
      Param param("");
      param.null = true;
      return param;
    }
    std::string value;
    bool binary = false;
    bool null = false;
  };

 private:
  struct ResultClear {
    void operator()(pg_result* result) const;
  };
  using Result = std::unique_ptr<pg_result, ResultClear>;
  struct ConnectionClose {
    void operator()(pg_conn* connection) const;
  };

  std::string uri_;
  std::unique_ptr<pg_conn, ConnectionClose> connection_;
  bool writing_ = false;  // inside a write transaction

  void Connect();
  void LockRow(const std::string& parent, const std::string& key, bool alone);
  void Migrate();
  Result Run(std::string_view statement, const std::vector<Param>& params = {});
  Result RunText(const char* sql);
  std::optional<std::string> OneText(std::string_view statement, const std::vector<Param>& params);
  std::optional<Account> Lookup(std::string_view statement, const std::string& value);
  std::vector<std::pair<std::string, std::string>> KeyValues(std::string_view statement,
                                                             const std::vector<Param>& params);
  [[noreturn]] void Fail(std::string_view what) const;
};

}  // namespace tidewell::backend
