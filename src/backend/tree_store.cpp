/*
 * Maps a JSON tree onto flat rows and back. A top-level node has one of two shapes, a single row
 * under the empty parent or one row per member, not both at once. Set keeps to that by clearing
 * both shapes before it writes a node anew, and readers ask for the single row first. An edit
 * below a row is tried in place in the store; failing that, the row is parsed, changed by SetIn
 * and written back whole.
 */
#include "backend/tree_store.h"

#include <cmath>

#include "backend/backend_error.h"

namespace tidewell::backend {

namespace {
using nlohmann::json;

// Searches the whole value, since the JSON library writes a NaN or infinity as null and the number
// would be lost without an error.
void CheckFinite(const json& value) {
  if (value.is_number_float() && !std::isfinite(value.get<double>()))
    throw BackendError(platform::OnlineErrorCode::INVALID_DATA, "numbers must be finite");
  if (value.is_structured())
    for (const json& child : value) CheckFinite(child);
}

// None when the node is no array, the text is not all digits or the element does not exist. Nine
// digits give at most 999999999, so stoul cannot overflow. Leading zeros pass: "007" is element 7.
// The segment must not be empty, which ParsePath ensures, because stoul throws on empty text.
std::optional<std::size_t> ArrayIndex(const json& node, const std::string& segment) {
  if (!node.is_array() || segment.size() > 9 || segment.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const std::size_t index = std::stoul(segment);
  if (index >= node.size()) return std::nullopt;
  return index;
}

// Follows the path from segment `from` on, by key or element number. The result points into `node`
// and is valid only as long as that value, so Get copies it before returning.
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
      // Erasing moves the later elements down by one, so their numbers change.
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
  // Creates a null member when the key is missing. If the recursion leaves it null, as when "a/b"
  // is removed and there is no "a", the erase below takes it out again.
  json& child = node[path[from]];
  SetIn(child, path, from + 1, value);
  if (child.is_null()) node.erase(path[from]);
}

MemberOrder OrderOf(const std::string& child, const json& member) {
  MemberOrder order{child, OrderRank(&member), std::nullopt, std::nullopt};
  if (member.is_number()) order.number = member;
  if (member.is_string()) order.text = member.get<std::string>();
  return order;
}
}  // namespace

std::optional<json> TreeStore::Row(const std::string& parent, const std::string& key) const {
  const std::optional<std::string> text = store_.Row(parent, key);
  if (!text) return std::nullopt;
  return json::parse(*text);
}

std::optional<json> TreeStore::Get(const TreePath& path) const {
  if (path.empty()) {
    json root = json::object();
    for (TreeRow& row : store_.AllRows()) {
      json value = json::parse(row.value);
      if (row.parent.empty()) {
        root[row.key] = std::move(value);
      } else {
        root[row.parent][row.key] = std::move(value);
      }
    }
    if (root.empty()) return std::nullopt;
    return root;
  }
  if (std::optional<json> topLevel = Row("", path[0])) {
    const json* found = Descend(*topLevel, path, 1);
    return found ? std::optional<json>(*found) : std::nullopt;
  }
  if (path.size() == 1) {
    json node = json::object();
    for (auto& [key, value] : store_.Rows(path[0])) node[key] = json::parse(value);
    if (node.empty()) return std::nullopt;
    return node;
  }
  const std::optional<json> row = Row(path[0], path[1]);
  if (!row) return std::nullopt;
  const json* found = Descend(*row, path, 2);
  return found ? std::optional<json>(*found) : std::nullopt;
}

OrderedChildren TreeStore::GetOrdered(const TreePath& path, const std::string& orderBy, int limitToLast) const {
  // The store's index covers only the members of rows one level below a top-level node. Other
  // paths, and nodes kept as a single row, are read whole and sorted in memory.
  if (path.size() != 1 || Row("", path[0])) {
    const std::optional<json> node = Get(path);
    return node ? OrderByChild(*node, orderBy, limitToLast) : OrderedChildren{};
  }
  // From the last child backwards: those with the value, then those without.
  OrderedChildren children;
  for (auto& [key, value] : store_.LastRowsByMember(path[0], orderBy, true, limitToLast))
    children.emplace_back(std::move(key), json::parse(value));
  // With a limit of 10 and 7 rows that have the member, 3 are left for those without it; -1 asks
  // for all of them.
  const int left = limitToLast < 0 ? -1 : limitToLast - static_cast<int>(children.size());
  if (left != 0) {
    for (auto& [key, value] : store_.LastRowsByMember(path[0], orderBy, false, left))
      children.emplace_back(std::move(key), json::parse(value));
  }
  // The rows came in descending order, those without the member last; reversed, they match the
  // ascending order of OrderByChild.
  std::reverse(children.begin(), children.end());
  return children;
}

void TreeStore::PutRow(const std::string& parent, const std::string& key, const json& value) {
  std::vector<MemberOrder> members;
  // A top-level single row gets no index entries, as GetOrdered sorts such a node in memory.
  if (!parent.empty() && value.is_object())
    for (const auto& [child, member] : value.items()) members.push_back(OrderOf(child, member));
  store_.PutRow(parent, key, value.dump(), members);
}

// Sets a value below a stored row in place when the store can; false when
// the general path must do it.
bool TreeStore::SetInsideRow(const TreePath& path, const json& value, const std::string* text) {
  // Needs a path of at least three segments: two name the row, the rest the member inside it.
  const std::vector<std::string> member(path.begin() + 2, path.end());
  std::optional<std::string> stored;
  if (!value.is_null()) stored = text ? *text : value.dump();
  if (!store_.SetInRow(path[0], path[1], member, stored)) return false;
  // Only the row's own member at path[2] is indexed.
  std::optional<MemberOrder> order;
  if (path.size() == 3 && !value.is_null()) order = OrderOf(path[2], value);
  // The edit lies deeper than the indexed member, which therefore holds a container before and
  // after it; an empty object stands for it, since containers share one rank and are indexed
  // without content.
  if (path.size() > 3) order = OrderOf(path[2], json::object());
  store_.IndexMember(path[0], path[1], path[2], order);
  return true;
}

void TreeStore::RemoveTopLevel(const std::string& key) {
  store_.DeleteRow("", key);
  store_.DeleteRows(key);
}

// A non-empty object becomes one row per member; anything else one row.
void TreeStore::SetTopLevel(const std::string& key, const json& value) {
  // An empty object needs a row of its own, because with no member rows the node would vanish.
  // When a member is set in it later, Set reads it back and stores it anew as member rows.
  if (value.is_object() && !value.empty()) {
    for (const auto& [child, member] : value.items()) PutRow(key, child, member);
  } else {
    PutRow("", key, value);
  }
}

void TreeStore::Set(const TreePath& path, const json& value, const std::string* text) {
  CheckFinite(value);
  if (path.empty()) {
    // Checked before anything is deleted; null is allowed and empties the tree.
    if (!value.is_null() && !value.is_object())
      throw BackendError(platform::OnlineErrorCode::INVALID_DATA, "the root holds an object");
    store_.DeleteAllRows();
    if (value.is_object())
      for (const auto& [key, member] : value.items()) SetTopLevel(key, member);
    return;
  }
  if (path.size() == 1 || Row("", path[0])) {
    // The node must be read before RemoveTopLevel deletes its rows. At one segment the old value
    // is replaced entirely, so it is not read.
    json node = path.size() == 1 ? json() : Get({path[0]}).value_or(json::object());
    SetIn(node, path, 1, value);
    RemoveTopLevel(path[0]);
    if (!node.is_null()) SetTopLevel(path[0], node);
    return;
  }
  if (path.size() >= 3 && SetInsideRow(path, value, text)) return;
  // A missing row starts as null: setting "name" in it makes an object with that one member, while
  // a removal leaves it null and ends in DeleteRow.
  json row = Row(path[0], path[1]).value_or(json());
  SetIn(row, path, 2, value);
  if (row.is_null()) {
    store_.DeleteRow(path[0], path[1]);
  } else {
    PutRow(path[0], path[1], row);
  }
}

}  // namespace tidewell::backend
