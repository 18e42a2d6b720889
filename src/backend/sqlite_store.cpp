/*
 * Keeps accounts, sessions, links, rate events, referral credits and the JSON tree in SQLite
 * tables, through statements the constructor prepares once and the methods reuse on one
 * connection. A caller brackets its work with Begin and then Commit or Rollback; the methods
 * between them open no transaction of their own. A tree row is JSON text under a parent and a key,
 * and tree_order holds sortable copies of its members. PutRow and the row deletes change both
 * tables together, but SetInRow edits only the text, so the order entry has to be brought up to
 * date through IndexMember.
 */
#include "backend/sqlite_store.h"

#include <map>

#include "platform/sqlite_statement.h"

namespace tidewell::backend {

namespace {
using platform::StatementUse;

// Writers of this process have already queued on the mutex when they reach BEGIN IMMEDIATE, so
// there this wait is for locks held by other processes.
constexpr std::chrono::milliseconds BUSY_TIMEOUT{10000};

// Runs at every open, so each statement must tolerate an existing table; a column added here does
// not reach files that already have the table. The UNIQUE email_key is what lets InsertAccount
// detect a taken address. rate_events has no key, so two events in the same second both count.
// tree_order.number has no declared type, so integers and doubles are stored as they are bound.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS service_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS accounts ("
    " user_id TEXT PRIMARY KEY, email TEXT NOT NULL, email_key TEXT NOT NULL UNIQUE,"
    " password_hash TEXT NOT NULL, verified INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sessions ("
    " token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, expires INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS links ("
    " token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, purpose INTEGER NOT NULL, expires INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS rate_events (bucket TEXT NOT NULL, at INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS rate_events_by_bucket ON rate_events (bucket, at);"
    // Who has raised a code's count, and whether the address has been appended since.
    "CREATE TABLE IF NOT EXISTS referral_credits ("
    " code TEXT NOT NULL, user_id TEXT NOT NULL, appended INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY (code, user_id)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS tree_nodes ("
    " parent TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (parent, key)) WITHOUT ROWID;"
    // One row per member of a row's object: its rank in the order of types and its value.
    "CREATE TABLE IF NOT EXISTS tree_order ("
    " parent TEXT NOT NULL, key TEXT NOT NULL, child TEXT NOT NULL, rank INTEGER NOT NULL, number, text TEXT,"
    " PRIMARY KEY (parent, key, child)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS tree_order_by_value ON tree_order (parent, child, rank, number, text, key);";

// SQLite's JSON path of a member: $."a"."b". Path segments hold no quotes.
std::string JsonPath(const std::vector<std::string>& member, std::size_t count) {
  // `count` lets a caller stop at an enclosing object: for {"a", "b"}, 1 gives $."a" and 0 gives
  // $, the whole row. The quotes keep a dot or bracket in a name from being read as path syntax.
  std::string path = "$";
  for (std::size_t i = 0; i < count; ++i) path += ".\"" + member[i] + "\"";
  return path;
}

// The statement must select the key first and the value second. Rows are kept in the order SQLite
// yields them, which LastRowsByMember depends on.
std::vector<std::pair<std::string, std::string>> KeyValues(const StatementUse& use,
                                                           const platform::SqliteConnection& db) {
  std::vector<std::pair<std::string, std::string>> rows;
  while (use.Row(db, "tree read")) rows.emplace_back(use.Text(0), use.Text(1));
  return rows;
}
// Gives stores of the same file in this process one mutex. The registry holds it weakly, so it
// goes away with the last store using it and a later store makes a new one.
std::shared_ptr<std::mutex> WriterTurnOf(const std::filesystem::path& file) {
  static std::mutex registryMutex;
  static std::map<std::filesystem::path, std::weak_ptr<std::mutex>> registry;
  const std::scoped_lock lock(registryMutex);
  // Canonical paths make different spellings of one file, such as a relative and an absolute path,
  // meet at the same entry.
  std::weak_ptr<std::mutex>& entry = registry[std::filesystem::weakly_canonical(file)];
  std::shared_ptr<std::mutex> turn = entry.lock();
  // The assignment runs from the right: `turn` owns the new mutex before the weak entry refers to
  // it. Assigned to the entry alone, it would be destroyed at once.
  if (!turn) entry = turn = std::make_shared<std::mutex>();
  return turn;
}
}  // namespace

// Errors the connection reports through this callback surface as std::runtime_error. The
// statements are declared after db_, so they are destroyed before the connection they belong to.
SqliteStore::SqliteStore(std::filesystem::path file)
    : db_(file, "online service",
          [](const std::string& message, const std::string&) { throw std::runtime_error(message); }, BUSY_TIMEOUT),
      writerTurn_(WriterTurnOf(file)) {
  // Must come before the Prepare calls, since SQLite compiles a statement against tables that
  // already exist.
  db_.Exec(SCHEMA);
  // Takes the write lock at the start, so a transaction that reads first and writes later need not
  // upgrade its lock midway, where SQLite may refuse it.
  begin_ = db_.Prepare("BEGIN IMMEDIATE");
  beginRead_ = db_.Prepare("BEGIN");
  commit_ = db_.Prepare("COMMIT");
  rollback_ = db_.Prepare("ROLLBACK");
  firstTime_ = db_.Prepare("INSERT OR IGNORE INTO service_meta (key, value) VALUES (?1, '1')");

  insertAccount_ = db_.Prepare(
      "INSERT OR IGNORE INTO accounts (user_id, email, email_key, password_hash, created) VALUES (?1, ?2, ?3, ?4, ?5)");
  selectByKey_ = db_.Prepare("SELECT user_id, email, verified FROM accounts WHERE email_key = ?1");
  selectById_ = db_.Prepare("SELECT user_id, email, verified FROM accounts WHERE user_id = ?1");
  selectHash_ = db_.Prepare("SELECT password_hash FROM accounts WHERE user_id = ?1");
  setVerified_ = db_.Prepare("UPDATE accounts SET verified = 1 WHERE user_id = ?1");
  setPassword_ = db_.Prepare("UPDATE accounts SET password_hash = ?2 WHERE user_id = ?1");

  insertSession_ = db_.Prepare("INSERT INTO sessions (token_hash, user_id, expires) VALUES (?1, ?2, ?3)");
  // A session ends at its expiry second: with expires 1000 it is found at 999 but not at 1000.
  selectSession_ = db_.Prepare("SELECT user_id FROM sessions WHERE token_hash = ?1 AND expires > ?2");
  deleteSession_ = db_.Prepare("DELETE FROM sessions WHERE token_hash = ?1");
  deleteSessionsOf_ = db_.Prepare("DELETE FROM sessions WHERE user_id = ?1");

  insertLink_ = db_.Prepare("INSERT INTO links (token_hash, user_id, purpose, expires) VALUES (?1, ?2, ?3, ?4)");
  selectLink_ = db_.Prepare("SELECT user_id, purpose, expires FROM links WHERE token_hash = ?1");
  deleteLink_ = db_.Prepare("DELETE FROM links WHERE token_hash = ?1");
  deleteLinksOf_ = db_.Prepare("DELETE FROM links WHERE user_id = ?1 AND purpose = ?2");

  pruneEvents_ = db_.Prepare("DELETE FROM rate_events WHERE bucket = ?1 AND at <= ?2");
  countEvents_ = db_.Prepare("SELECT COUNT(*) FROM rate_events WHERE bucket = ?1");
  insertEvent_ = db_.Prepare("INSERT INTO rate_events (bucket, at) VALUES (?1, ?2)");

  selectCredit_ = db_.Prepare("SELECT appended FROM referral_credits WHERE code = ?1 AND user_id = ?2");
  insertCredit_ = db_.Prepare("INSERT INTO referral_credits (code, user_id) VALUES (?1, ?2)");
  markAppended_ = db_.Prepare("UPDATE referral_credits SET appended = 1 WHERE code = ?1 AND user_id = ?2");

  selectRow_ = db_.Prepare("SELECT value FROM tree_nodes WHERE parent = ?1 AND key = ?2");
  selectChildren_ = db_.Prepare("SELECT key, value FROM tree_nodes WHERE parent = ?1");
  selectAll_ = db_.Prepare("SELECT parent, key, value FROM tree_nodes");
  upsertRow_ = db_.Prepare(
      "INSERT INTO tree_nodes (parent, key, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT (parent, key) DO UPDATE SET value = excluded.value");
  deleteRow_ = db_.Prepare("DELETE FROM tree_nodes WHERE parent = ?1 AND key = ?2");
  deleteChildren_ = db_.Prepare("DELETE FROM tree_nodes WHERE parent = ?1");
  deleteAll_ = db_.Prepare("DELETE FROM tree_nodes");
  // Deep writes edit the stored text in place, so a large row is not parsed
  // and written out again; numbers and texts keep their exact form.
  setInRow_ = db_.Prepare(
      "UPDATE tree_nodes SET value = json_set(value, ?3, json(?4)) WHERE parent = ?1 AND key = ?2"
      " AND json_type(value) = 'object' AND json_type(value, ?5) IS 'object'");
  // The parameter numbers match setInRow_, with ?4 unused, so SetInRow can bind both alike. The
  // last condition demands that the object holding the member already exists: for the row {"a":1}
  // and the member a, b, $."a" is an integer and nothing changes. Removing an absent member from
  // an existing object still counts as a changed row.
  removeInRow_ = db_.Prepare(
      "UPDATE tree_nodes SET value = json_remove(value, ?3) WHERE parent = ?1 AND key = ?2"
      " AND json_type(value) = 'object' AND json_type(value, ?5) IS 'object'");
  deleteMemberOrder_ = db_.Prepare("DELETE FROM tree_order WHERE parent = ?1 AND key = ?2 AND child = ?3");
  deleteOrder_ = db_.Prepare("DELETE FROM tree_order WHERE parent = ?1 AND key = ?2");
  deleteChildrenOrder_ = db_.Prepare("DELETE FROM tree_order WHERE parent = ?1");
  deleteAllOrder_ = db_.Prepare("DELETE FROM tree_order");
  insertOrder_ = db_.Prepare(
      "INSERT INTO tree_order (parent, key, child, rank, number, text) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  // Rank comes first, so numbers and texts are compared only within one rank, and the key settles
  // ties. The columns follow tree_order_by_value, which SQLite can walk backwards instead of
  // sorting.
  selectByValue_ = db_.Prepare(
      "SELECT o.key, n.value FROM tree_order o JOIN tree_nodes n ON n.parent = o.parent AND n.key = o.key"
      " WHERE o.parent = ?1 AND o.child = ?2"
      " ORDER BY o.rank DESC, o.number DESC, o.text DESC, o.key DESC LIMIT ?3");
  // Finds the rows with no order entry for the member, which the join above cannot return; with no
  // value to compare, they go by key alone.
  selectWithoutValue_ = db_.Prepare(
      "SELECT key, value FROM tree_nodes n WHERE parent = ?1 AND NOT EXISTS"
      " (SELECT 1 FROM tree_order o WHERE o.parent = ?1 AND o.key = n.key AND o.child = ?2)"
      " ORDER BY key DESC LIMIT ?3");
}

// Binds the texts to ?1, ?2 and so on in list order, so callers must list them as the SQL numbers
// them. Statements with integer parameters bind their own.
void SqliteStore::Run(const Statement& statement, std::initializer_list<std::string> texts) {
  StatementUse use(statement);
  int index = 1;
  for (const std::string& text : texts) use.Bind(index++, text);
  use.Run(db_);
}

void SqliteStore::Begin(bool writes) {
  if (!writes) {
    StatementUse(beginRead_).Run(db_, "begin");
    return;
  }
  // The turn is taken before the file's lock, so no thread holds the file while waiting for the
  // mutex. It stays in a local until BEGIN succeeds: if that throws, the turn is released and
  // writing_ remains empty. A second writing Begin before Commit or Rollback would wait on this
  // store's own lock.
  std::unique_lock turn(*writerTurn_);
  StatementUse(begin_).Run(db_, "begin");
  writing_ = std::move(turn);
}

void SqliteStore::Commit() {
  // If COMMIT throws, the turn is still held, and Rollback must follow to release it. Unlocking
  // comes last so that the next writer finds the transaction finished.
  StatementUse(commit_).Run(db_, "commit");
  if (writing_.owns_lock()) writing_.unlock();
}

void SqliteStore::Rollback() noexcept {
  // Autocommit is on when no transaction is open, because BEGIN failed or SQLite already rolled
  // back after an error; ROLLBACK would then be an error itself. The step's result is ignored, as
  // this function may not throw.
  if (!sqlite3_get_autocommit(db_.Handle())) sqlite3_step(StatementUse(rollback_).get());
  if (writing_.owns_lock()) writing_.unlock();
}

bool SqliteStore::FirstTime(const std::string& key) {
  // The first insert of a key changes one row and later ones are ignored, changing none. The claim
  // belongs to the transaction: after a rollback the key counts as new again.
  Run(firstTime_, {key});
  return sqlite3_changes(db_.Handle()) > 0;
}

bool SqliteStore::InsertAccount(const Account& account, const std::string& emailKey,
                                const std::string& passwordHash, std::int64_t created) {
  // A false result means the user id or the email key was already taken, and nothing was written.
  // A new account starts unverified through the column's default.
  StatementUse use(insertAccount_);
  use.Bind(1, account.userId);
  use.Bind(2, account.email);
  use.Bind(3, emailKey);
  use.Bind(4, passwordHash);
  use.Bind(5, created);
  use.Run(db_, "accounts write");
  return sqlite3_changes(db_.Handle()) > 0;
}

// Serves statements with one text parameter that select user_id, email and verified in this order.
// Both search a unique column, so one row is enough.
std::optional<Account> SqliteStore::Lookup(const Statement& statement, const std::string& value) {
  StatementUse use(statement);
  use.Bind(1, value);
  if (!use.Row(db_, "accounts read")) return std::nullopt;
  return Account{use.Text(0), use.Text(1), use.Integer(2) != 0};
}

std::optional<Account> SqliteStore::AccountByEmailKey(const std::string& emailKey) {
  return Lookup(selectByKey_, emailKey);
}
std::optional<Account> SqliteStore::AccountById(const std::string& userId) { return Lookup(selectById_, userId); }

std::optional<std::string> SqliteStore::PasswordHash(const std::string& userId) {
  StatementUse use(selectHash_);
  use.Bind(1, userId);
  if (!use.Row(db_, "accounts read")) return std::nullopt;
  return use.Text(0);
}

void SqliteStore::SetVerified(const std::string& userId) { Run(setVerified_, {userId}); }
// Replaces only the hash; existing sessions stay valid until DeleteSessionsOf is called.
void SqliteStore::SetPasswordHash(const std::string& userId, const std::string& hash) {
  Run(setPassword_, {userId, hash});
}

void SqliteStore::InsertSession(const std::string& tokenHash, const std::string& userId, std::int64_t expires) {
  StatementUse use(insertSession_);
  use.Bind(1, tokenHash);
  use.Bind(2, userId);
  use.Bind(3, expires);
  use.Run(db_, "sessions write");
}

// An unknown token and an expired one give the same empty result.
std::optional<std::string> SqliteStore::SessionUser(const std::string& tokenHash, std::int64_t now) {
  StatementUse use(selectSession_);
  use.Bind(1, tokenHash);
  use.Bind(2, now);
  if (!use.Row(db_, "sessions read")) return std::nullopt;
  return use.Text(0);
}

void SqliteStore::DeleteSession(const std::string& tokenHash) { Run(deleteSession_, {tokenHash}); }
void SqliteStore::DeleteSessionsOf(const std::string& userId) { Run(deleteSessionsOf_, {userId}); }

void SqliteStore::InsertLink(const std::string& tokenHash, const StoredLink& link) {
  StatementUse use(insertLink_);
  use.Bind(1, tokenHash);
  use.Bind(2, link.userId);
  use.Bind(3, std::int64_t{link.purpose});
  use.Bind(4, link.expires);
  use.Run(db_, "links write");
}

// Unlike SessionUser, this returns expired links too, so the caller must compare `expires` itself.
// Reading does not use the link up; DeleteLink does.
std::optional<StoredLink> SqliteStore::Link(const std::string& tokenHash) {
  StatementUse use(selectLink_);
  use.Bind(1, tokenHash);
  if (!use.Row(db_, "links read")) return std::nullopt;
  return StoredLink{use.Text(0), static_cast<int>(use.Integer(1)), use.Integer(2)};
}

void SqliteStore::DeleteLink(const std::string& tokenHash) { Run(deleteLink_, {tokenHash}); }
void SqliteStore::DeleteLinksOf(const std::string& userId, int purpose) {
  StatementUse use(deleteLinksOf_);
  use.Bind(1, userId);
  use.Bind(2, std::int64_t{purpose});
  use.Run(db_, "links write");
}

// Deletes the bucket's events up to and including `before`, then counts the rest: with events at
// 100, 160 and 170 and `before` 110, it drops the first and returns 2. Because it deletes, it
// belongs in a transaction begun for writing.
std::int64_t SqliteStore::CountEventsAfter(const std::string& bucket, std::int64_t before) {
  {
    StatementUse use(pruneEvents_);
    use.Bind(1, bucket);
    use.Bind(2, before);
    use.Run(db_, "rate limit");
  }
  StatementUse use(countEvents_);
  use.Bind(1, bucket);
  return use.Row(db_, "rate limit") ? use.Integer(0) : 0;
}

void SqliteStore::AddEvent(const std::string& bucket, std::int64_t at) {
  StatementUse use(insertEvent_);
  use.Bind(1, bucket);
  use.Bind(2, at);
  use.Run(db_, "rate limit");
}

// Has three answers: empty when the user has not been credited for the code, false when credited
// but not yet appended, true once appended.
std::optional<bool> SqliteStore::ReferralCredit(const std::string& code, const std::string& userId) {
  StatementUse use(selectCredit_);
  use.Bind(1, code);
  use.Bind(2, userId);
  if (!use.Row(db_, "referral credits")) return std::nullopt;
  return use.Integer(0) != 0;
}

// A plain INSERT: a repeated code and user break the primary key and fail, so ReferralCredit
// should be asked first.
void SqliteStore::AddReferralCredit(const std::string& code, const std::string& userId) {
  Run(insertCredit_, {code, userId});
}
void SqliteStore::MarkReferralAppended(const std::string& code, const std::string& userId) {
  Run(markAppended_, {code, userId});
}

std::optional<std::string> SqliteStore::Row(const std::string& parent, const std::string& key) {
  StatementUse use(selectRow_);
  use.Bind(1, parent);
  use.Bind(2, key);
  if (!use.Row(db_, "tree read")) return std::nullopt;
  return use.Text(0);
}

// The query states no order, so callers must not rely on one.
std::vector<std::pair<std::string, std::string>> SqliteStore::Rows(const std::string& parent) {
  StatementUse use(selectChildren_);
  use.Bind(1, parent);
  return KeyValues(use, db_);
}

std::vector<TreeRow> SqliteStore::AllRows() {
  StatementUse use(selectAll_);
  std::vector<TreeRow> rows;
  while (use.Row(db_, "tree read")) rows.push_back({use.Text(0), use.Text(1), use.Text(2)});
  return rows;
}

void SqliteStore::PutRow(const std::string& parent, const std::string& key, const std::string& value,
                         const std::vector<MemberOrder>& members) {
  {
    StatementUse use(upsertRow_);
    use.Bind(1, parent);
    use.Bind(2, key);
    use.BindUnowned(3, value);
    use.Run(db_, "tree write");
  }
  // Clears the old entries first, or members missing from the new value would still be found by
  // LastRowsByMember.
  Run(deleteOrder_, {parent, key});
  for (const MemberOrder& member : members) IndexMember(parent, key, member.child, member);
}

// No foreign key ties the two tables, so the order entries have to be deleted explicitly.
void SqliteStore::DeleteRow(const std::string& parent, const std::string& key) {
  Run(deleteRow_, {parent, key});
  Run(deleteOrder_, {parent, key});
}

// Matches the parent text exactly; rows stored under any other parent stay.
void SqliteStore::DeleteRows(const std::string& parent) {
  Run(deleteChildren_, {parent});
  Run(deleteChildrenOrder_, {parent});
}

void SqliteStore::DeleteAllRows() {
  Run(deleteAll_, {});
  Run(deleteAllOrder_, {});
}

bool SqliteStore::SetInRow(const std::string& parent, const std::string& key, const std::vector<std::string>& member,
                           const std::optional<std::string>& value) {
  // An empty `value` means removal. `member` must hold at least one name, since the enclosing path
  // below is built from size() - 1 of them.
  StatementUse use(value ? setInRow_ : removeInRow_);
  use.Bind(1, parent);
  use.Bind(2, key);
  use.Bind(3, JsonPath(member, member.size()));
  if (value) use.BindUnowned(4, *value);
  // The path of the object that must already exist: $."a" for the member a, b, and $, the row
  // itself, for a single name.
  use.Bind(5, JsonPath(member, member.size() - 1));
  use.Run(db_, "tree write");
  // False means there is no such row, or the member's place is not inside an object; the stored
  // text is then unchanged.
  return sqlite3_changes(db_.Handle()) > 0;
}

void SqliteStore::IndexMember(const std::string& parent, const std::string& key, const std::string& child,
                              const std::optional<MemberOrder>& order) {
  // Deleting first makes this a replacement and keeps the insert below from breaking the primary
  // key. With no order given, the member simply leaves the index.
  Run(deleteMemberOrder_, {parent, key, child});
  if (!order) return;
  StatementUse use(insertOrder_);
  use.Bind(1, parent);
  use.Bind(2, key);
  use.Bind(3, child);
  use.Bind(4, std::int64_t{order->rank});
  if (const auto& number = order->number) {
    // Integers beyond 64 signed bits compare as doubles, as SQLite keeps them.
    if (number->is_number_integer() && (!number->is_number_unsigned() || number->get<std::uint64_t>() <= INT64_MAX)) {
      // is_number_integer also holds for unsigned values, hence the range test:
      // 9223372036854775807 is bound exactly here, while 9223372036854775808 goes to the double
      // branch, as does 1.5.
      use.Bind(5, number->get<std::int64_t>());
    } else {
      use.Bind(5, number->get<double>());
    }
  }
  if (order->text) use.Bind(6, *order->text);
  use.Run(db_, "tree write");
}

std::vector<std::pair<std::string, std::string>> SqliteStore::LastRowsByMember(const std::string& parent,
                                                                              const std::string& child,
                                                                              bool withMember, std::int64_t limit) {
  // Both queries return the last row first: values 5, 9 and 7 with a limit of 2 give 9, then 7.
  // Rows with and without the member come from separate calls, so a caller wanting both has to
  // combine them.
  StatementUse use(withMember ? selectByValue_ : selectWithoutValue_);
  use.Bind(1, parent);
  use.Bind(2, child);
  use.Bind(3, limit);
  return KeyValues(use, db_);
}

}  // namespace tidewell::backend
