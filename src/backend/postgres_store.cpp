/*
 * Keeps accounts, sessions, mailed links, rate events, referral credits and a tree of texts in
 * PostgreSQL through one libpq connection. Begin opens a read or write transaction and sets
 * writing_, which decides whether row reads take locks; Commit or Rollback clears it, and the
 * server frees the locks. In between, the data methods hand a statement name and parameters to
 * Run, and small helpers turn the text results into C++ values. Connect migrates the schema before
 * it prepares STATEMENTS, since preparing needs the tables. A failed statement throws, and the
 * transaction must then be rolled back.
 */
#include "backend/postgres_store.h"

#include <libpq-fe.h>

#include <stdexcept>

#include "backend/backend_error.h"

namespace tidewell::backend {

namespace {

// Any fixed numbers: the keys of the advisory locks.
constexpr std::int64_t MIGRATION_LOCK = 0x7469646577656c6c;  // "tidewell"

// Each migration moves the schema one version on; a new one is appended, none is ever changed.
constexpr const char* MIGRATIONS[] = {
    "CREATE TABLE service_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE accounts ("
    " user_id TEXT PRIMARY KEY, email TEXT NOT NULL, email_key TEXT NOT NULL UNIQUE,"
    " password_hash TEXT NOT NULL, verified BOOLEAN NOT NULL DEFAULT FALSE, created BIGINT NOT NULL);"
    "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, expires BIGINT NOT NULL);"
    "CREATE INDEX sessions_by_user ON sessions (user_id);"
    "CREATE TABLE links ("
    " token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, purpose INTEGER NOT NULL, expires BIGINT NOT NULL);"
    "CREATE INDEX links_by_user ON links (user_id, purpose);"
    "CREATE TABLE rate_events (bucket TEXT NOT NULL, at BIGINT NOT NULL);"
    "CREATE INDEX rate_events_by_bucket ON rate_events (bucket, at);"
    "CREATE TABLE referral_credits ("
    " code TEXT NOT NULL, user_id TEXT NOT NULL, appended BOOLEAN NOT NULL DEFAULT FALSE,"
    " PRIMARY KEY (code, user_id));"
    // Keys sort by bytes, as the ordered query's tie-break; texts that may
    // hold a NUL (member names, text values) are bytes.
    "CREATE TABLE tree_nodes ("
    " parent TEXT COLLATE \"C\" NOT NULL, key TEXT COLLATE \"C\" NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY (parent, key));"
    "CREATE TABLE tree_order ("
    " parent TEXT COLLATE \"C\" NOT NULL, key TEXT COLLATE \"C\" NOT NULL, child BYTEA NOT NULL,"
    " rank INTEGER NOT NULL, number NUMERIC, text BYTEA, PRIMARY KEY (parent, key, child));"
    "CREATE INDEX tree_order_by_value ON tree_order (parent, child, rank, number, text, key);",
};

// Both strings go to libpq as C strings. A name misspelt in a call to Run shows up only when that
// call is executed.
struct Prepared {
  const char* name;
  const char* sql;
};

// Callers read results by column position, so a changed column order in a SELECT has to be
// followed in the method that reads it. Lock names are hashed to 64 bits; two names with the same
// hash would share one lock.
const Prepared STATEMENTS[] = {
    // Locks held to the end of the transaction, keyed by what is locked.
    {"lock", "SELECT pg_advisory_xact_lock(hashtextextended($1, 0))"},
    {"lockShared", "SELECT pg_advisory_xact_lock_shared(hashtextextended($1, 0))"},
    {"firstTime", "INSERT INTO service_meta (key, value) VALUES ($1, '1') ON CONFLICT DO NOTHING"},
    {"insertAccount",
     "INSERT INTO accounts (user_id, email, email_key, password_hash, created) VALUES ($1, $2, $3, $4, $5)"
     " ON CONFLICT DO NOTHING"},
    {"selectByKey", "SELECT user_id, email, verified FROM accounts WHERE email_key = $1"},
    {"selectById", "SELECT user_id, email, verified FROM accounts WHERE user_id = $1"},
    {"selectHash", "SELECT password_hash FROM accounts WHERE user_id = $1"},
    {"setVerified", "UPDATE accounts SET verified = TRUE WHERE user_id = $1"},
    {"setPassword", "UPDATE accounts SET password_hash = $2 WHERE user_id = $1"},
    {"insertSession", "INSERT INTO sessions (token_hash, user_id, expires) VALUES ($1, $2, $3)"},
    {"selectSession", "SELECT user_id FROM sessions WHERE token_hash = $1 AND expires > $2"},
    {"deleteSession", "DELETE FROM sessions WHERE token_hash = $1"},
    {"deleteSessionsOf", "DELETE FROM sessions WHERE user_id = $1"},
    {"insertLink", "INSERT INTO links (token_hash, user_id, purpose, expires) VALUES ($1, $2, $3, $4)"},
    {"selectLink", "SELECT user_id, purpose, expires FROM links WHERE token_hash = $1"},
    {"selectLinkForUpdate", "SELECT user_id, purpose, expires FROM links WHERE token_hash = $1 FOR UPDATE"},
    {"deleteLink", "DELETE FROM links WHERE token_hash = $1"},
    {"deleteLinksOf", "DELETE FROM links WHERE user_id = $1 AND purpose = $2"},
    {"pruneEvents", "DELETE FROM rate_events WHERE bucket = $1 AND at <= $2"},
    {"countEvents", "SELECT COUNT(*) FROM rate_events WHERE bucket = $1"},
    {"insertEvent", "INSERT INTO rate_events (bucket, at) VALUES ($1, $2)"},
    {"selectCredit", "SELECT appended FROM referral_credits WHERE code = $1 AND user_id = $2"},
    {"insertCredit", "INSERT INTO referral_credits (code, user_id) VALUES ($1, $2)"},
    {"markAppended", "UPDATE referral_credits SET appended = TRUE WHERE code = $1 AND user_id = $2"},
    {"selectRow", "SELECT value FROM tree_nodes WHERE parent = $1 AND key = $2"},
    {"selectChildren", "SELECT key, value FROM tree_nodes WHERE parent = $1"},
    {"selectAll", "SELECT parent, key, value FROM tree_nodes"},
    {"upsertRow",
     "INSERT INTO tree_nodes (parent, key, value) VALUES ($1, $2, $3)"
     " ON CONFLICT (parent, key) DO UPDATE SET value = excluded.value"},
    {"deleteRow", "DELETE FROM tree_nodes WHERE parent = $1 AND key = $2"},
    {"deleteChildren", "DELETE FROM tree_nodes WHERE parent = $1"},
    {"deleteAll", "DELETE FROM tree_nodes"},
    {"deleteMemberOrder", "DELETE FROM tree_order WHERE parent = $1 AND key = $2 AND child = $3"},
    {"deleteOrder", "DELETE FROM tree_order WHERE parent = $1 AND key = $2"},
    {"deleteChildrenOrder", "DELETE FROM tree_order WHERE parent = $1"},
    {"deleteAllOrder", "DELETE FROM tree_order"},
    {"insertOrder",
     "INSERT INTO tree_order (parent, key, child, rank, number, text) VALUES ($1, $2, $3, $4, $5::numeric, $6)"},
    {"selectByValue",
     "SELECT o.key, n.value FROM tree_order o JOIN tree_nodes n ON n.parent = o.parent AND n.key = o.key"
     " WHERE o.parent = $1 AND o.child = $2"
     " ORDER BY o.rank DESC, o.number DESC, o.text DESC, o.key DESC LIMIT $3"},
    {"selectWithoutValue",
     "SELECT key, value FROM tree_nodes n WHERE parent = $1 AND NOT EXISTS"
     " (SELECT 1 FROM tree_order o WHERE o.parent = $1 AND o.key = n.key AND o.child = $2)"
     " ORDER BY key DESC LIMIT $3"},
};

// Takes the length from libpq. SQL null would come back as an empty string, but the columns read
// this way are declared NOT NULL.
std::string Text(pg_result* result, int row, int column) {
  return std::string(PQgetvalue(result, row, column), static_cast<std::size_t>(PQgetlength(result, row, column)));
}

// Run asks for results in text format, where PostgreSQL writes a boolean as t or f.
bool Boolean(pg_result* result, int row, int column) { return PQgetvalue(result, row, column)[0] == 't'; }

std::int64_t Integer(pg_result* result, int row, int column) { return std::stoll(PQgetvalue(result, row, column)); }

// The number of rows a command touched, which libpq gives as text. An insert stopped by ON
// CONFLICT DO NOTHING reports 0; a command without a row count gives an empty string, read as 0.
std::int64_t Changed(pg_result* result) {
  const char* tuples = PQcmdTuples(result);
  return tuples[0] ? std::stoll(tuples) : 0;
}

// A limit of PostgreSQL's: none for all rows.
PostgresStore::Param Limit(std::int64_t limit) {
  // -1 becomes LIMIT NULL, which PostgreSQL treats as no limit, while 0 is passed on and gives no
  // rows.
  return limit < 0 ? PostgresStore::Param::Null() : PostgresStore::Param(limit);
}
}  // namespace

// Defined here because the header only forward-declares the libpq types.
void PostgresStore::ResultClear::operator()(pg_result* result) const { PQclear(result); }
void PostgresStore::ConnectionClose::operator()(pg_conn* connection) const { PQfinish(connection); }

// Connects at once, so an unreachable database or a failed migration surfaces as an exception from
// the constructor. The URI is kept for reconnecting in Begin.
PostgresStore::PostgresStore(std::string uri) : uri_(std::move(uri)) { Connect(); }

PostgresStore::~PostgresStore() = default;

// Throws with the connection's latest error text, so it must run before another libpq call
// replaces that text. A null connection means that PQconnectdb could not allocate one. libpq ends
// its messages with a newline, which the loop strips.
void PostgresStore::Fail(std::string_view what) const {
  std::string message = connection_ ? PQerrorMessage(connection_.get()) : "out of memory";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  throw std::runtime_error("online service: " + std::string(what) + " failed on PostgreSQL: " + message);
}

// Runs at construction and again from Begin after a loss. Prepared statements and settings belong
// to a server session, so each new connection has to set them up again.
void PostgresStore::Connect() {
  connection_.reset(PQconnectdb(uri_.c_str()));
  if (!connection_ || PQstatus(connection_.get()) != CONNECTION_OK) Fail("connecting");
  // Silences notices, such as the one CREATE TABLE IF NOT EXISTS gives for an existing table;
  // libpq prints them to stderr by default.
  RunText("SET client_min_messages = warning");
  Migrate();
  for (const Prepared& statement : STATEMENTS) {
    // Zero parameter types and a null array leave it to the server to infer each type.
    const Result result(PQprepare(connection_.get(), statement.name, statement.sql, 0, nullptr));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) Fail(std::string("preparing ") + statement.name);
  }
}

// Brings the schema from its stored version to the length of MIGRATIONS in one transaction;
// PostgreSQL rolls back table definitions too, so a failure leaves the earlier schema whole. With
// one migration, a new database reads version 0, runs MIGRATIONS[0] and stores 1; the next start
// reads 1 and changes nothing.
void PostgresStore::Migrate() {
  RunText("BEGIN");
  try {
    // Taken before schema_version is created or read: an instance that waited here sees the
    // version the first one committed and does not run the same migrations again.
    RunText(("SELECT pg_advisory_xact_lock(" + std::to_string(MIGRATION_LOCK) + ")").c_str());
    RunText("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    Result current(RunText("SELECT version FROM schema_version"));
    const std::int64_t version = PQntuples(current.get()) > 0 ? Integer(current.get(), 0, 0) : 0;
    const std::int64_t latest = std::size(MIGRATIONS);
    if (version > latest) throw std::runtime_error("online service: the database's schema is newer than this server");
    // A migration holds several statements in one string. PQexec accepts that, whereas a prepared
    // statement can hold just one.
    for (std::int64_t next = version; next < latest; ++next) RunText(MIGRATIONS[next]);
    if (version < latest) {
      // The table holds a single row, so the old version goes before the new one is written.
      RunText("DELETE FROM schema_version");
      RunText(("INSERT INTO schema_version (version) VALUES (" + std::to_string(latest) + ")").c_str());
    }
    RunText("COMMIT");
  } catch (...) {
    Rollback();
    throw;
  }
}

// For SQL without parameters. A null result from libpq reads as a fatal error status, so that case
// fails here as well.
PostgresStore::Result PostgresStore::RunText(const char* sql) {
  Result result(PQexec(connection_.get(), sql));
  const ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail("a statement");
  return result;
}

// Executes a statement that Connect has prepared. The three arrays run parallel to params and
// point into its strings, so params must stay unchanged until the call returns. An empty result is
// a success; callers check for it.
PostgresStore::Result PostgresStore::Run(std::string_view statement, const std::vector<Param>& params) {
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;
  for (const Param& param : params) {
    // A text parameter ends at a NUL; such texts are refused rather than cut short.
    if (!param.binary && param.value.find('\0') != std::string::npos)
      throw BackendError(platform::OnlineErrorCode::INVALID_DATA, "a key may not hold a NUL character");
    // A null pointer is how libpq takes SQL null, which differs from an empty string.
    values.push_back(param.null ? nullptr : param.value.c_str());
    // libpq uses the lengths for binary parameters and ignores them for text ones.
    lengths.push_back(static_cast<int>(param.value.size()));
    formats.push_back(param.binary ? 1 : 0);
  }
  // A string_view need not end in a NUL, which libpq expects of the name.
  const std::string name(statement);
  Result result(PQexecPrepared(connection_.get(), name.c_str(), static_cast<int>(params.size()), values.data(),
                               lengths.data(), formats.data(), 0));
  const ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(statement);
  return result;
}

// Reads the first column of the first row. No row gives nullopt, which callers can tell from a row
// holding an empty text.
std::optional<std::string> PostgresStore::OneText(std::string_view statement, const std::vector<Param>& params) {
  const Result result = Run(statement, params);
  if (PQntuples(result.get()) == 0) return std::nullopt;
  return Text(result.get(), 0, 0);
}

void PostgresStore::Begin(bool writes) {
  // A connection lost between requests (a restarted database) is opened again.
  if (PQstatus(connection_.get()) != CONNECTION_OK) Connect();
  // REPEATABLE READ gives all statements of a read transaction the same snapshot, so several reads
  // agree while writers commit. READ ONLY makes the server refuse changes to the tables.
  RunText(writes ? "BEGIN" : "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
  writing_ = writes;
}

// A writer locks each row before it reads it, so the rules' read and the
// write that follows see no other writer in between, and writers of other
// rows go on at once. A top-level node is locked shared by those that write
// below it and alone by those that replace it. Each statement of a READ
// COMMITTED transaction sees what was committed before it, so a row read
// after its lock is current.
void PostgresStore::LockRow(const std::string& parent, const std::string& key, bool alone) {
  // Read transactions rely on their snapshot and take no lock.
  if (!writing_) return;
  // Parent "" and key "users" give the name "tree:/users", locked shared unless alone is set.
  // Parent "users" and key "a" give "tree:users/a", locked exclusively in either case.
  Run(parent.empty() && !alone ? "lockShared" : "lock", {"tree:" + parent + "/" + key});
}

void PostgresStore::Commit() {
  // Cleared first, so the flag is down even when COMMIT throws.
  writing_ = false;
  RunText("COMMIT");
}

// Can follow any failure, also one of COMMIT: when no transaction is open it sends nothing. The
// outcome of ROLLBACK is ignored, because callers run this while another exception is on its way.
// PQclear accepts the null result PQexec may give.
void PostgresStore::Rollback() noexcept {
  writing_ = false;
  if (PQtransactionStatus(connection_.get()) == PQTRANS_IDLE) return;
  PQclear(PQexec(connection_.get(), "ROLLBACK"));
}

// True for the first caller with this key; the primary key turns later inserts into no-ops. The
// mark belongs to the transaction, so after a rollback a later call can be first again.
bool PostgresStore::FirstTime(const std::string& key) { return Changed(Run("firstTime", {key}).get()) > 0; }

// False when the user id or the email key is taken: ON CONFLICT names no column and so covers
// both, without aborting the transaction. The verified column gets its default FALSE, whatever
// account.verified says.
bool PostgresStore::InsertAccount(const Account& account, const std::string& emailKey, const std::string& passwordHash,
                                  std::int64_t created) {
  return Changed(Run("insertAccount", {account.userId, account.email, emailKey, passwordHash, created}).get()) > 0;
}

// Serves both account lookups, whose statements must select user_id, email and verified in this
// order.
std::optional<Account> PostgresStore::Lookup(std::string_view statement, const std::string& value) {
  const Result result = Run(statement, {value});
  if (PQntuples(result.get()) == 0) return std::nullopt;
  return Account{Text(result.get(), 0, 0), Text(result.get(), 0, 1), Boolean(result.get(), 0, 2)};
}

std::optional<Account> PostgresStore::AccountByEmailKey(const std::string& emailKey) {
  return Lookup("selectByKey", emailKey);
}
std::optional<Account> PostgresStore::AccountById(const std::string& userId) { return Lookup("selectById", userId); }
std::optional<std::string> PostgresStore::PasswordHash(const std::string& userId) {
  return OneText("selectHash", {userId});
}
// An unknown id changes no row and raises no error.
void PostgresStore::SetVerified(const std::string& userId) { Run("setVerified", {userId}); }
void PostgresStore::SetPasswordHash(const std::string& userId, const std::string& hash) {
  Run("setPassword", {userId, hash});
}

void PostgresStore::InsertSession(const std::string& tokenHash, const std::string& userId, std::int64_t expires) {
  Run("insertSession", {tokenHash, userId, expires});
}
// A session ends at its expiry second: with expires 1000 it is found at now 999 but not at 1000.
// The expired row stays in the table until it is deleted.
std::optional<std::string> PostgresStore::SessionUser(const std::string& tokenHash, std::int64_t now) {
  return OneText("selectSession", {tokenHash, now});
}
void PostgresStore::DeleteSession(const std::string& tokenHash) { Run("deleteSession", {tokenHash}); }
void PostgresStore::DeleteSessionsOf(const std::string& userId) { Run("deleteSessionsOf", {userId}); }

void PostgresStore::InsertLink(const std::string& tokenHash, const StoredLink& link) {
  Run("insertLink", {tokenHash, link.userId, std::int64_t{link.purpose}, link.expires});
}
// An expired link is returned too, with its expiry for the caller to judge. A second write
// transaction asking for the same link waits for the first, and finds no row if that one deleted
// it. Read transactions use the plain select, because PostgreSQL refuses FOR UPDATE in a read-only
// one.
std::optional<StoredLink> PostgresStore::Link(const std::string& tokenHash) {
  // Locked, so a link used twice at once works only once.
  const Result result = Run(writing_ ? "selectLinkForUpdate" : "selectLink", {tokenHash});
  if (PQntuples(result.get()) == 0) return std::nullopt;
  return StoredLink{Text(result.get(), 0, 0), static_cast<int>(Integer(result.get(), 0, 1)),
                    Integer(result.get(), 0, 2)};
}
void PostgresStore::DeleteLink(const std::string& tokenHash) { Run("deleteLink", {tokenHash}); }
void PostgresStore::DeleteLinksOf(const std::string& userId, int purpose) {
  Run("deleteLinksOf", {userId, std::int64_t{purpose}});
}

// Deletes the events up to and including before, then counts what is left: with before 400, an
// event at 400 goes and one at 401 counts. It needs a write transaction, whose end frees the lock,
// so an AddEvent in the same transaction is covered too.
std::int64_t PostgresStore::CountEventsAfter(const std::string& bucket, std::int64_t before) {
  Run("lock", {"rate:" + bucket});  // counted and added by one writer at a time
  Run("pruneEvents", {bucket, before});
  // COUNT(*) gives one row even for an empty bucket, so row 0 exists.
  return Integer(Run("countEvents", {bucket}).get(), 0, 0);
}
void PostgresStore::AddEvent(const std::string& bucket, std::int64_t at) { Run("insertEvent", {bucket, at}); }

// Three answers: nullopt for no credit, false for a credit not yet marked as appended, true for
// one that is.
std::optional<bool> PostgresStore::ReferralCredit(const std::string& code, const std::string& userId) {
  const Result result = Run("selectCredit", {code, userId});
  if (PQntuples(result.get()) == 0) return std::nullopt;
  return Boolean(result.get(), 0, 0);
}
// A second credit for the same code and user breaks the primary key and throws, so callers have to
// ask ReferralCredit first.
void PostgresStore::AddReferralCredit(const std::string& code, const std::string& userId) {
  Run("insertCredit", {code, userId});
}
void PostgresStore::MarkReferralAppended(const std::string& code, const std::string& userId) {
  Run("markAppended", {code, userId});
}

std::optional<std::string> PostgresStore::Row(const std::string& parent, const std::string& key) {
  LockRow(parent, key, false);
  return OneText("selectRow", {parent, key});
}

// Expects statements that select a key and a value, and keeps the order in which the server
// returns the rows.
std::vector<std::pair<std::string, std::string>> PostgresStore::KeyValues(std::string_view statement,
                                                                          const std::vector<Param>& params) {
  const Result result = Run(statement, params);
  std::vector<std::pair<std::string, std::string>> rows;
  for (int row = 0; row < PQntuples(result.get()); ++row)
    rows.emplace_back(Text(result.get(), row, 0), Text(result.get(), row, 1));
  return rows;
}

// Takes no row locks, and without an ORDER BY the order of the rows is unspecified.
std::vector<std::pair<std::string, std::string>> PostgresStore::Rows(const std::string& parent) {
  return KeyValues("selectChildren", {parent});
}

std::vector<TreeRow> PostgresStore::AllRows() {
  const Result result = Run("selectAll");
  std::vector<TreeRow> rows;
  for (int row = 0; row < PQntuples(result.get()); ++row)
    rows.push_back({Text(result.get(), row, 0), Text(result.get(), row, 1), Text(result.get(), row, 2)});
  return rows;
}

// Replaces the row and its index entries. The old entries go first, because a member the new value
// lacks would otherwise keep its place in tree_order. If members names a child twice, the last one
// stays, as IndexMember deletes before it inserts.
void PostgresStore::PutRow(const std::string& parent, const std::string& key, const std::string& value,
                           const std::vector<MemberOrder>& members) {
  LockRow(parent, key, true);
  Run("upsertRow", {parent, key, value});
  Run("deleteOrder", {parent, key});
  for (const MemberOrder& member : members) IndexMember(parent, key, member.child, member);
}

// tree_order has no foreign key to tree_nodes, so the index entries must be deleted here as well.
void PostgresStore::DeleteRow(const std::string& parent, const std::string& key) {
  LockRow(parent, key, true);
  Run("deleteRow", {parent, key});
  Run("deleteOrder", {parent, key});
}

void PostgresStore::DeleteRows(const std::string& parent) {
  // The parent is itself a key under "", so this is the top-level node's lock, and it waits for
  // writers that hold it shared.
  LockRow("", parent, true);
  Run("deleteChildren", {parent});
  Run("deleteChildrenOrder", {parent});
}

void PostgresStore::DeleteAllRows() {
  Run("lock", {"tree:everything"});
  Run("deleteAll");
  Run("deleteAllOrder");
}

bool PostgresStore::SetInRow(const std::string&, const std::string&, const std::vector<std::string>&,
                             const std::optional<std::string>&) {
  return false;
}

// Replaces the index entry of one member. Without an order the entry is just removed, and
// LastRowsByMember then lists the row among those without the member.
void PostgresStore::IndexMember(const std::string& parent, const std::string& key, const std::string& child,
                                const std::optional<MemberOrder>& order) {
  Run("deleteMemberOrder", {parent, key, Param::Bytes(child)});
  if (!order) return;
  // A JSON number's text is a NUMERIC literal, exact for every integer and double.
  Run("insertOrder", {parent, key, Param::Bytes(child), std::int64_t{order->rank},
                      order->number ? Param(order->number->dump()) : Param::Null(),
                      order->text ? Param::Bytes(*order->text) : Param::Null()});
}

// Both statements sort in descending order, so a limit keeps the last rows and the result starts
// with the highest. Equal values are settled by key, "b" before "a"; rows without the member are
// sorted by key alone.
std::vector<std::pair<std::string, std::string>> PostgresStore::LastRowsByMember(const std::string& parent,
                                                                                const std::string& child,
                                                                                bool withMember, std::int64_t limit) {
  return KeyValues(withMember ? "selectByValue" : "selectWithoutValue", {parent, Param::Bytes(child), Limit(limit)});
}

}  // namespace tidewell::backend
