// The JSON tree kept in rows of a Store. Each child of a top-level node ("users/abc",
// "leaderboard/abc") is one row holding its subtree as JSON; a top-level node
// that is not an object ("banned") is a row of its own. The members of every
// row are indexed by value, so an ordered query over one top-level node reads
// only the rows it returns. Values round-trip exactly: 64-bit integers, empty
// arrays and objects, texts. Callers run each call inside a transaction of
// the store (see Service); nothing here is thread-safe.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/tree_order.h"
#include "backend/tree_path.h"
#include "backend/store.h"

namespace tidewell::backend {

class TreeStore {
 public:
  explicit TreeStore(Store& store) : store_(store) {}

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
  Store& store_;

  std::optional<nlohmann::json> Row(const std::string& parent, const std::string& key) const;
  void PutRow(const std::string& parent, const std::string& key, const nlohmann::json& value);
  void RemoveTopLevel(const std::string& key);
  void SetTopLevel(const std::string& key, const nlohmann::json& value);
  bool SetInsideRow(const TreePath& path, const nlohmann::json& value, const std::string* text);
};

}  // namespace tidewell::backend
