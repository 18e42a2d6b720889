// The store in one SQLite file: the embedded service's, shared by every
// profile of a machine, and a small single-machine server's. A write
// transaction is BEGIN IMMEDIATE, so writers of every process queue on the
// file's lock. Writers of one process first take turns on a mutex of the
// file: SQLite's busy wait is no queue, and under many writers some would
// wait past its limit and fail.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>

#include "backend/store.h"
#include "platform/sqlite_connection.h"

namespace tidewell::backend {

class SqliteStore final : public Store {
 public:
  // Opens (or creates, 0600) the file and its tables.
  explicit SqliteStore(std::filesystem::path file);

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
  bool SetInRow(const std::string& parent, const std::string& key, const std::vector<std::string>& member,
                const std::optional<std::string>& value) override;
  void IndexMember(const std::string& parent, const std::string& key, const std::string& child,
                   const std::optional<MemberOrder>& order) override;
  std::vector<std::pair<std::string, std::string>> LastRowsByMember(const std::string& parent, const std::string& child,
                                                                   bool withMember, std::int64_t limit) override;

 private:
  using Statement = platform::SqliteConnection::Statement;
  platform::SqliteConnection db_;
  std::shared_ptr<std::mutex> writerTurn_;  // shared by this process's stores of the file
  std::unique_lock<std::mutex> writing_;    // held from a write's Begin to its Commit or Rollback
  Statement begin_, beginRead_, commit_, rollback_, firstTime_;
  Statement insertAccount_, selectByKey_, selectById_, selectHash_, setVerified_, setPassword_;
  Statement insertSession_, selectSession_, deleteSession_, deleteSessionsOf_;
  Statement insertLink_, selectLink_, deleteLink_, deleteLinksOf_;
  Statement pruneEvents_, countEvents_, insertEvent_;
  Statement selectCredit_, insertCredit_, markAppended_;
  Statement selectRow_, selectChildren_, selectAll_, upsertRow_, deleteRow_, deleteChildren_, deleteAll_, setInRow_,
      removeInRow_, deleteMemberOrder_, deleteOrder_, deleteChildrenOrder_, deleteAllOrder_, insertOrder_,
      selectByValue_, selectWithoutValue_;

  std::optional<Account> Lookup(const Statement& statement, const std::string& value);
  void Run(const Statement& statement, std::initializer_list<std::string> texts);
};

}  // namespace tidewell::backend
