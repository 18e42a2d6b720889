#include "backend/tree_store.h"

#include <sqlite3.h>

#include <cmath>

#include "backend/backend_error.h"
#include "backend/statement.h"

namespace tidewell::backend {

namespace {
using nlohmann::json;

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS tree_nodes ("
    " parent TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (parent, key)) WITHOUT ROWID;"
    // One row per member of a row's object: its rank in the order of types and its value.
    "CREATE TABLE IF NOT EXISTS tree_order ("
    " parent TEXT NOT NULL, key TEXT NOT NULL, child TEXT NOT NULL, rank INTEGER NOT NULL, number, text TEXT,"
    " PRIMARY KEY (parent, key, child)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS tree_order_by_value ON tree_order (parent, child, rank, number, text, key);";

void CheckFinite(const json& value) {
  if (value.is_number_float() && !std::isfinite(value.get<double>()))
    throw BackendError(platform::OnlineErrorCode::INVALID_DATA, "numbers must be finite");
  if (value.is_structured())
    for (const json& child : value) CheckFinite(child);
}

std::optional<std::size_t> ArrayIndex(const json& node, const std::string& segment) {
  if (!node.is_array() || segment.size() > 9 || segment.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const std::size_t index = std::stoul(segment);
  if (index >= node.size()) return std::nullopt;
  return index;
}

const json* Descend(const json& node, const TreePath& path, std::size_t from) {
  const json* current = &node;
  for (std::size_t i = from; i < path.size(); ++i) {
    if (current->is_object()) {
      const auto found = current->find(path[i]);
      if (found == current->end()) return nullptr;
      current = &*found;
    } else if (const auto index = ArrayIndex(*current, path[i])) {
      current = &(*current)[*index];
    } else {
      return nullptr;
    }
  }
  return current;
}

// Sets the value below `node`; null removes it, and a container left empty by
// a removal stays as an empty container.
void SetIn(json& node, const TreePath& path, std::size_t from, const json& value) {
  if (from == path.size()) {
    node = value;
    return;
  }
  if (const auto index = ArrayIndex(node, path[from])) {
    if (value.is_null() && from + 1 == path.size()) {
      node.erase(*index);
    } else {
      SetIn(node[*index], path, from + 1, value);
    }
    return;
  }
  if (!node.is_object()) {
    if (value.is_null()) return;  // nothing there to remove
    node = json::object();
  }
  json& child = node[path[from]];
  SetIn(child, path, from + 1, value);
  if (child.is_null()) node.erase(path[from]);
}
}  // namespace

TreeStore::TreeStore(const platform::SqliteConnection& db) : db_(db) {
  db_.Exec(SCHEMA);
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
  // and written out again here; numbers and texts keep their exact form.
  setInRow_ = db_.Prepare(
      "UPDATE tree_nodes SET value = json_set(value, ?3, json(?4)) WHERE parent = ?1 AND key = ?2"
      " AND json_type(value) = 'object' AND json_type(value, ?5) IS 'object'");
  removeInRow_ = db_.Prepare(
      "UPDATE tree_nodes SET value = json_remove(value, ?3) WHERE parent = ?1 AND key = ?2"
      " AND json_type(value) = 'object' AND json_type(value, ?5) IS 'object'");
  deleteMemberOrder_ = db_.Prepare("DELETE FROM tree_order WHERE parent = ?1 AND key = ?2 AND child = ?3");
  deleteOrder_ = db_.Prepare("DELETE FROM tree_order WHERE parent = ?1 AND key = ?2");
  deleteChildrenOrder_ = db_.Prepare("DELETE FROM tree_order WHERE parent = ?1");
  deleteAllOrder_ = db_.Prepare("DELETE FROM tree_order");
  insertOrder_ = db_.Prepare(
      "INSERT INTO tree_order (parent, key, child, rank, number, text) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  selectByValue_ = db_.Prepare(
      "SELECT o.key, n.value FROM tree_order o JOIN tree_nodes n ON n.parent = o.parent AND n.key = o.key"
      " WHERE o.parent = ?1 AND o.child = ?2"
      " ORDER BY o.rank DESC, o.number DESC, o.text DESC, o.key DESC LIMIT ?3");
  selectWithoutValue_ = db_.Prepare(
      "SELECT key, value FROM tree_nodes n WHERE parent = ?1 AND NOT EXISTS"
      " (SELECT 1 FROM tree_order o WHERE o.parent = ?1 AND o.key = n.key AND o.child = ?2)"
      " ORDER BY key DESC LIMIT ?3");
}

std::optional<json> TreeStore::Row(const std::string& parent, const std::string& key) const {
  Using use(selectRow_);
  use.Bind(1, parent);
  use.Bind(2, key);
  const int rc = sqlite3_step(use.get());
  if (rc == SQLITE_ROW) return json::parse(use.Text(0));
  if (rc != SQLITE_DONE) db_.Fail("tree read");
  return std::nullopt;
}

std::optional<json> TreeStore::Get(const TreePath& path) const {
  if (path.empty()) {
    json root = json::object();
    Using use(selectAll_);
    int rc;
    while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
      const std::string parent = use.Text(0);
      json value = json::parse(use.Text(2));
      if (parent.empty()) {
        root[use.Text(1)] = std::move(value);
      } else {
        root[parent][use.Text(1)] = std::move(value);
      }
    }
    if (rc != SQLITE_DONE) db_.Fail("tree read");
    if (root.empty()) return std::nullopt;
    return root;
  }
  if (std::optional<json> topLevel = Row("", path[0])) {
    const json* found = Descend(*topLevel, path, 1);
    return found ? std::optional<json>(*found) : std::nullopt;
  }
  if (path.size() == 1) {
    json node = json::object();
    Using use(selectChildren_);
    use.Bind(1, path[0]);
    int rc;
    while ((rc = sqlite3_step(use.get())) == SQLITE_ROW)
      node[use.Text(0)] = json::parse(use.Text(1));
    if (rc != SQLITE_DONE) db_.Fail("tree read");
    if (node.empty()) return std::nullopt;
    return node;
  }
  const std::optional<json> row = Row(path[0], path[1]);
  if (!row) return std::nullopt;
  const json* found = Descend(*row, path, 2);
  return found ? std::optional<json>(*found) : std::nullopt;
}

OrderedChildren TreeStore::GetOrdered(const TreePath& path, const std::string& orderBy, int limitToLast) const {
  if (path.size() != 1 || Row("", path[0])) {
    const std::optional<json> node = Get(path);
    return node ? OrderByChild(*node, orderBy, limitToLast) : OrderedChildren{};
  }
  // From the last child backwards: those with the value, then those without.
  OrderedChildren children;
  const auto collect = [&](const platform::SqliteConnection::Statement& statement, int limit) {
    Using use(statement);
    use.Bind(1, path[0]);
    use.Bind(2, orderBy);
    use.Bind(3, std::int64_t{limit});
    int rc;
    while ((rc = sqlite3_step(use.get())) == SQLITE_ROW)
      children.emplace_back(use.Text(0), json::parse(use.Text(1)));
    if (rc != SQLITE_DONE) db_.Fail("tree query");
  };
  collect(selectByValue_, limitToLast);
  const int left = limitToLast < 0 ? -1 : limitToLast - static_cast<int>(children.size());
  if (left != 0) collect(selectWithoutValue_, left);
  std::reverse(children.begin(), children.end());
  return children;
}

void TreeStore::PutRow(const std::string& parent, const std::string& key, const json& value) {
  {
    Using use(upsertRow_);
    use.Bind(1, parent);
    use.Bind(2, key);
    use.Bind(3, value.dump());
    if (sqlite3_step(use.get()) != SQLITE_DONE) db_.Fail("tree write");
  }
  if (parent.empty()) return;
  {
    Using use(deleteOrder_);
    use.Bind(1, parent);
    use.Bind(2, key);
    if (sqlite3_step(use.get()) != SQLITE_DONE) db_.Fail("tree write");
  }
  if (!value.is_object()) return;
  for (const auto& [child, member] : value.items()) IndexMember(parent, key, child, member);
}

void TreeStore::IndexMember(const std::string& parent, const std::string& key, const std::string& child,
                            const json& member) {
  Using use(insertOrder_);
  use.Bind(1, parent);
  use.Bind(2, key);
  use.Bind(3, child);
  use.Bind(4, std::int64_t{OrderRank(&member)});
  if (member.is_number_integer() && (!member.is_number_unsigned() || member.get<std::uint64_t>() <= INT64_MAX)) {
    use.Bind(5, member.get<std::int64_t>());
  } else if (member.is_number()) {
    sqlite3_bind_double(use.get(), 5, member.get<double>());
  } else if (member.is_string()) {
    use.Bind(6, member.get<std::string>());
  }
  if (sqlite3_step(use.get()) != SQLITE_DONE) db_.Fail("tree write");
}

// Sets a value below a stored row in place when the row and the value's
// parent are objects; false when the general path must do it.
bool TreeStore::SetInsideRow(const TreePath& path, const json& value, const std::string* text) {
  std::string member = "$";
  std::string parentMember;
  for (std::size_t i = 2; i < path.size(); ++i) {
    parentMember = member;
    member += ".\"" + path[i] + "\"";
  }
  {
    Using use(value.is_null() ? removeInRow_ : setInRow_);
    use.Bind(1, path[0]);
    use.Bind(2, path[1]);
    use.Bind(3, member);
    if (!value.is_null()) use.Bind(4, text ? *text : value.dump());
    use.Bind(5, parentMember);
    use.Run(db_);
    if (sqlite3_changes(db_.Handle()) == 0) return false;
  }
  // Only the row's own member at path[2] is indexed.
  Using use(deleteMemberOrder_);
  use.Bind(1, path[0]);
  use.Bind(2, path[1]);
  use.Bind(3, path[2]);
  use.Run(db_);
  if (path.size() == 3 && !value.is_null()) IndexMember(path[0], path[1], path[2], value);
  if (path.size() > 3) IndexMember(path[0], path[1], path[2], json::object());
  return true;
}

void TreeStore::RemoveRow(const std::string& parent, const std::string& key) {
  for (const auto* statement : {&deleteRow_, &deleteOrder_}) {
    Using use(*statement);
    use.Bind(1, parent);
    use.Bind(2, key);
    if (sqlite3_step(use.get()) != SQLITE_DONE) db_.Fail("tree write");
  }
}

void TreeStore::RemoveTopLevel(const std::string& key) {
  RemoveRow("", key);
  for (const auto* statement : {&deleteChildren_, &deleteChildrenOrder_}) {
    Using use(*statement);
    use.Bind(1, key);
    if (sqlite3_step(use.get()) != SQLITE_DONE) db_.Fail("tree write");
  }
}

// A non-empty object becomes one row per member; anything else one row.
void TreeStore::SetTopLevel(const std::string& key, const json& value) {
  if (value.is_object() && !value.empty()) {
    for (const auto& [child, member] : value.items()) PutRow(key, child, member);
  } else {
    PutRow("", key, value);
  }
}

void TreeStore::Set(const TreePath& path, const json& value, const std::string* text) {
  CheckFinite(value);
  if (path.empty()) {
    if (!value.is_null() && !value.is_object())
      throw BackendError(platform::OnlineErrorCode::INVALID_DATA, "the root holds an object");
    for (const auto* statement : {&deleteAll_, &deleteAllOrder_}) {
      Using use(*statement);
      if (sqlite3_step(use.get()) != SQLITE_DONE) db_.Fail("tree write");
    }
    if (value.is_object())
      for (const auto& [key, member] : value.items()) SetTopLevel(key, member);
    return;
  }
  if (path.size() == 1 || Row("", path[0])) {
    json node = path.size() == 1 ? json() : Get({path[0]}).value_or(json::object());
    SetIn(node, path, 1, value);
    RemoveTopLevel(path[0]);
    if (!node.is_null()) SetTopLevel(path[0], node);
    return;
  }
  if (path.size() >= 3 && SetInsideRow(path, value, text)) return;
  json row = Row(path[0], path[1]).value_or(json());
  SetIn(row, path, 2, value);
  if (row.is_null()) {
    RemoveRow(path[0], path[1]);
  } else {
    PutRow(path[0], path[1], row);
  }
}

}  // namespace tidewell::backend
