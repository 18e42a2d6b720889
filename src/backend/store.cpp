/*
 * Chooses the engine by a case-sensitive prefix match, so text without a lower-case PostgreSQL
 * scheme goes to SQLite as a path.
 */
#include "backend/store.h"

#include "backend/postgres_store.h"
#include "backend/sqlite_store.h"

namespace tidewell::backend {

std::unique_ptr<Store> OpenStore(const std::string& database) {
  if (database.starts_with("postgresql://") || database.starts_with("postgres://"))
    return std::make_unique<PostgresStore>(database);
  return std::make_unique<SqliteStore>(database);
}

}  // namespace tidewell::backend
