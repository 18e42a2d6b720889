// The JSON tree kept in SQLite. Each child of a top-level node ("users/abc",
// "leaderboard/abc") is one row holding its subtree as JSON; a top-level node
// that is not an object ("banned") is a row of its own. The members of every
// row are indexed by value, so an ordered query over one top-level node reads
// only the rows it returns. Values round-trip exactly: 64-bit integers, empty
// arrays and objects, texts. Callers run each call inside a transaction of
// the connection (see Service); nothing here is thread-safe.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/tree_order.h"
#include "backend/tree_path.h"
#include "platform/sqlite_connection.h"

namespace tidewell::backend {

class TreeStore {
 public:
  explicit TreeStore(const platform::SqliteConnection& db);

  // The node's value, none when it holds nothing.
  std::optional<nlohmann::json> Get(const TreePath& path) const;
  // The node's children ordered by the child `orderBy`, the last
  // `limitToLast` of them (negative: all).
  OrderedChildren GetOrdered(const TreePath& path, const std::string& orderBy, int limitToLast) const;
  // Replaces the node's value; null removes it. `text`, when the caller has
  // it, is the value as JSON text, stored as it stands where that saves work.
  // Throws BackendError (INVALID_DATA) for numbers that are not finite.
  void Set(const TreePath& path, const nlohmann::json& value, const std::string* text = nullptr);

 private:
  const platform::SqliteConnection& db_;
  platform::SqliteConnection::Statement selectRow_, selectChildren_, selectAll_, upsertRow_, deleteRow_,
      deleteChildren_, deleteAll_, setInRow_, removeInRow_, deleteMemberOrder_, deleteOrder_, deleteChildrenOrder_, deleteAllOrder_, insertOrder_, selectByValue_,
      selectWithoutValue_;

  std::optional<nlohmann::json> Row(const std::string& parent, const std::string& key) const;
  void PutRow(const std::string& parent, const std::string& key, const nlohmann::json& value);
  void RemoveRow(const std::string& parent, const std::string& key);
  void RemoveTopLevel(const std::string& key);
  void SetTopLevel(const std::string& key, const nlohmann::json& value);
  bool SetInsideRow(const TreePath& path, const nlohmann::json& value, const std::string* text);
  void IndexMember(const std::string& parent, const std::string& key, const std::string& child,
                   const nlohmann::json& member);
};

}  // namespace tidewell::backend
