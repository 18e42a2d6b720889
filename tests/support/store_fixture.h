// Fresh data for a store of each kind, so one test runs on every store. The
// PostgreSQL store needs a cluster: TIDEWELL_TEST_POSTGRES holds its
// connection URI (scripts/test starts one); without it those runs are skipped.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/store.h"

namespace tidewell::testing {

enum class StoreKind { SQLITE, POSTGRES };

// "Sqlite" or "Postgres", for the names of parameterised tests.
std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info);

// The PostgreSQL URI of the test cluster; empty when none was provided.
std::string TestPostgresUri();

#define SKIP_WITHOUT_STORE(kind)                                                                    \
  if ((kind) == ::tidewell::testing::StoreKind::POSTGRES && ::tidewell::testing::TestPostgresUri().empty()) \
  GTEST_SKIP() << "no PostgreSQL cluster: set TIDEWELL_TEST_POSTGRES to a connection URI (scripts/test does)"

// A SQLite file in `folder`, or a schema of its own in the test cluster,
// dropped with everything in it when the FreshData goes.
class FreshData {
 public:
  FreshData(StoreKind kind, const std::filesystem::path& folder);
  ~FreshData();
  FreshData(const FreshData&) = delete;
  FreshData& operator=(const FreshData&) = delete;

  // What backend::OpenStore takes: the file's path or the URI with the schema.
  const std::string& Database() const { return database_; }
  std::unique_ptr<backend::Store> Open() const { return backend::OpenStore(database_); }

 private:
  std::string schema_;
  std::string database_;
};

}  // namespace tidewell::testing
