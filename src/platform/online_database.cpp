/*
 * Turns stored JSON text into typed values and child snapshots, and passes the calls of queries
 * and references to Read and Write of the OnlineDatabase they point at. A snapshot keeps its value
 * as text and parses it again for each typed read; only the child list is kept after first use.
 */
#include "platform/online_database.h"

#include <nlohmann/json.hpp>

namespace tidewell::platform {

namespace {
// Absent and malformed text both end as none, as parsing runs without exceptions. The text "null"
// does yield a value, so callers test for it themselves.
std::optional<nlohmann::json> Parsed(const std::optional<std::string>& rawJson) {
  if (!rawJson) return std::nullopt;
  nlohmann::json value = nlohmann::json::parse(*rawJson, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}
}  // namespace

DataSnapshot::DataSnapshot(std::string key, std::vector<DataSnapshot> orderedChildren) : key_(std::move(key)) {
  // With no children rawJson_ stays unset, so an empty query answer reports Exists() as false.
  if (!orderedChildren.empty()) {
    nlohmann::json value = nlohmann::json::object();
    for (const DataSnapshot& child : orderedChildren)
      value[child.Key()] = nlohmann::json::parse(child.GetRawJsonValue().value_or("null"));
    rawJson_ = value.dump();
  }
  // The JSON object above sorts by key, so the query's order survives only here. Setting the list
  // also keeps Children() from rebuilding it from the text.
  children_ = std::move(orderedChildren);
}

const std::vector<DataSnapshot>& DataSnapshot::Children() const {
  if (children_) return *children_;
  // Set before parsing, so a node without children keeps an empty list and later calls return at
  // once.
  children_.emplace();
  const std::optional<nlohmann::json> value = Parsed(rawJson_);
  if (value && value->is_object()) {
    for (const auto& [key, child] : value->items()) children_->emplace_back(key, child.dump());
  } else if (value && value->is_array()) {
    for (std::size_t i = 0; i < value->size(); ++i) children_->emplace_back(std::to_string(i), (*value)[i].dump());
  }
  return *children_;
}

std::optional<std::string> DataSnapshot::ValueText() const {
  const std::optional<nlohmann::json> value = Parsed(rawJson_);
  if (!value || value->is_structured() || value->is_null()) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  return value->dump();
}

std::optional<std::int64_t> DataSnapshot::ValueInteger() const {
  const std::optional<nlohmann::json> value = Parsed(rawJson_);
  if (!value) return std::nullopt;
  // 3 is accepted, but 3.0 parses as floating point and gives none.
  if (value->is_number_integer()) return value->get<std::int64_t>();
  return std::nullopt;
}

DatabaseQuery DatabaseQuery::OrderByChild(std::string child) const {
  DatabaseQuery query = *this;
  query.orderByChild_ = std::move(child);
  return query;
}

DatabaseQuery DatabaseQuery::LimitToLast(int count) const {
  DatabaseQuery query = *this;
  query.limitToLast_ = count;
  return query;
}

OnlineTask<DataSnapshot> DatabaseQuery::GetValueAsync() const { return database_->Read(*this); }

DatabaseReference DatabaseReference::Child(const std::string& path) const {
  // The root adds no slash: "" with "users" gives "users", then "abc" gives "users/abc".
  return DatabaseReference(*database_, path_.empty() ? path : path_ + "/" + path);
}

OnlineTask<Done> DatabaseReference::SetRawJsonValueAsync(const std::string& json) const {
  return database_->Write(path_, json);
}

OnlineTask<Done> DatabaseReference::SetValueAsync(std::int64_t value) const {
  return database_->Write(path_, nlohmann::json(value).dump());
}

OnlineTask<Done> DatabaseReference::SetValueAsync(const std::string& text) const {
  // Dumping adds the quotes and escapes, so the text 12 is stored as "12" and stays a text.
  return database_->Write(path_, nlohmann::json(text).dump());
}

}  // namespace tidewell::platform
