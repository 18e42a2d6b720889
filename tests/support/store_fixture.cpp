/*
 * Gives a test empty storage: a file path for SQLite, or a randomly named schema created on the
 * cluster and dropped again by the destructor.
 */
#include "support/store_fixture.h"

#include <libpq-fe.h>
#include <sodium.h>

#include <cstdlib>
#include <stdexcept>

namespace tidewell::testing {

namespace {
// Runs one statement on a connection of its own.
void RunOnCluster(const std::string& sql) {
  PGconn* connection = PQconnectdb(TestPostgresUri().c_str());
  PGresult* result = PQexec(connection, ("SET client_min_messages = warning; " + sql).c_str());
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
  // Copied before PQfinish frees the connection that owns the text.
  const std::string error = PQerrorMessage(connection);
  PQclear(result);
  PQfinish(connection);
  if (!ok) throw std::runtime_error("test cluster: " + sql + ": " + error);
}
}  // namespace

std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::SQLITE ? "Sqlite" : "Postgres";
}

std::string TestPostgresUri() {
  const char* uri = std::getenv("TIDEWELL_TEST_POSTGRES");
  return uri ? uri : "";
}

FreshData::FreshData(StoreKind kind, const std::filesystem::path& folder) {
  if (kind == StoreKind::SQLITE) {
    database_ = (folder / "backend.sqlite").string();
    return;
  }
  unsigned char bytes[8];
  randombytes_buf(bytes, sizeof bytes);
  // Eight bytes become 16 hex digits plus the terminator, 17 characters.
  char suffix[2 * sizeof bytes + 1];
  sodium_bin2hex(suffix, sizeof suffix, bytes, sizeof bytes);
  schema_ = std::string("test_") + suffix;
  RunOnCluster("CREATE SCHEMA " + schema_);
  const std::string uri = TestPostgresUri();
  // %3D is an encoded "=", so the server receives -csearch_path=test_..., and unqualified table
  // names resolve to this schema.
  database_ = uri + (uri.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema_;
}

FreshData::~FreshData() {
  // Empty for SQLite, where the cluster holds nothing to drop.
  if (schema_.empty()) return;
  try {
    RunOnCluster("DROP SCHEMA " + schema_ + " CASCADE");
  } catch (const std::exception& failure) {
    // An exception must not leave a destructor, so it becomes a test failure.
    ADD_FAILURE() << failure.what();
  }
}

}  // namespace tidewell::testing
