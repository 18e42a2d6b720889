// The JSON tree database, reached by paths ("users/abc/gameData"). One
// instance per run, used on the main thread only; every read and write is
// checked by the service's rules for the signed-in user of Auth, and a
// refused call fails with PERMISSION_DENIED.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/online_task.h"

namespace tidewell::platform {

class OnlineDatabase;

// What a read found at one node. Children are in query order: ascending by the
// ordering child's value (absent first, then false, true, numbers, texts,
// objects), equal values ascending by key; for a plain read, by key.
class DataSnapshot {
 public:
  // A node read whole: its children follow from the value, in key order
  // (byte order; array elements by index).
  DataSnapshot(std::string key, std::optional<std::string> rawJson)
      : key_(std::move(key)), rawJson_(std::move(rawJson)) {}
  // The answer of an ordered query: the children in the order given.
  DataSnapshot(std::string key, std::vector<DataSnapshot> orderedChildren);

  // The last segment of the path ("" for the root).
  const std::string& Key() const { return key_; }
  // True when the node holds a value.
  bool Exists() const { return rawJson_.has_value(); }
  // The node's value as compact JSON, none when it holds nothing.
  const std::optional<std::string>& GetRawJsonValue() const { return rawJson_; }
  // The value as text: a JSON string unquoted, a number or boolean as written,
  // none when absent or when it is an object or array.
  std::optional<std::string> ValueText() const;
  // The value as a 64-bit integer, none unless it is an integral number.
  std::optional<std::int64_t> ValueInteger() const;
  const std::vector<DataSnapshot>& Children() const;

 private:
  std::string key_;
  std::optional<std::string> rawJson_;
  mutable std::optional<std::vector<DataSnapshot>> children_;  // made on first use
};

// A query: the node at a path, optionally ordered by a child's value and
// limited to the last n children in that order.
class DatabaseQuery {
 public:
  DatabaseQuery(OnlineDatabase& database, std::string path) : database_(&database), path_(std::move(path)) {}

  DatabaseQuery OrderByChild(std::string child) const;
  DatabaseQuery LimitToLast(int count) const;
  // Reads the node once.
  OnlineTask<DataSnapshot> GetValueAsync() const;

  const std::string& Path() const { return path_; }
  const std::optional<std::string>& OrderedBy() const { return orderByChild_; }
  const std::optional<int>& Limit() const { return limitToLast_; }

 protected:
  OnlineDatabase* database_;
  std::string path_;
  std::optional<std::string> orderByChild_;
  std::optional<int> limitToLast_;
};

// A reference to one node; writes replace the node's whole value.
class DatabaseReference : public DatabaseQuery {
 public:
  using DatabaseQuery::DatabaseQuery;

  DatabaseReference Child(const std::string& path) const;
  // Stores the node as the given JSON text, exactly as written (64-bit
  // integers, empty arrays and objects, texts); null removes the node. Fails
  // with INVALID_DATA when the text does not parse.
  OnlineTask<Done> SetRawJsonValueAsync(const std::string& json) const;
  OnlineTask<Done> SetValueAsync(std::int64_t value) const;
  OnlineTask<Done> SetValueAsync(const std::string& text) const;
  OnlineTask<Done> SetValueAsync(const char* text) const { return SetValueAsync(std::string(text)); }
};

class OnlineDatabase {
 public:
  virtual ~OnlineDatabase() = default;

  // The reference at a path of segments joined by "/"; "" is the root.
  DatabaseReference GetReference(const std::string& path) { return DatabaseReference(*this, path); }

  // The calls the references make; `json` is the new value as compact JSON.
  virtual OnlineTask<DataSnapshot> Read(const DatabaseQuery& query) = 0;
  virtual OnlineTask<Done> Write(const std::string& path, const std::string& json) = 0;
};

}  // namespace tidewell::platform
