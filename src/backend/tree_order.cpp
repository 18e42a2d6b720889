/*
 * Sorts a node's children in memory by the value of one named child. The type's rank decides
 * first; only two numbers or two texts are then compared by content, so other values of equal rank
 * tie. OrderByChild settles ties by key, which gives one definite order.
 */
#include "backend/tree_order.h"

#include <algorithm>
#include <compare>

namespace tidewell::backend {

int OrderRank(const nlohmann::json* value) {
  if (!value || value->is_null()) return 0;
  if (value->is_boolean()) return value->get<bool>() ? 2 : 1;
  if (value->is_number()) return 3;
  if (value->is_string()) return 4;
  return 5;
}

namespace {
int Sign(std::partial_ordering order) {
  if (order == std::partial_ordering::less) return -1;
  if (order == std::partial_ordering::greater) return 1;
  return 0;
}

// Integers compare exactly, also beyond the 53 bits a double holds.
int CompareNumbers(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_number_integer() && b.is_number_integer()) {
    // A mixed pair needs the signs first: cast to unsigned, -1 would equal 18446744073709551615,
    // while here it sorts before it.
    if (a.is_number_unsigned() || b.is_number_unsigned()) {
      const bool aNegative = a.is_number_unsigned() ? false : a.get<std::int64_t>() < 0;
      const bool bNegative = b.is_number_unsigned() ? false : b.get<std::int64_t>() < 0;
      if (aNegative != bNegative) return aNegative ? -1 : 1;
      if (aNegative) return Sign(a.get<std::int64_t>() <=> b.get<std::int64_t>());
      // Neither is negative here, so both fit an unsigned 64-bit integer.
      return Sign(a.get<std::uint64_t>() <=> b.get<std::uint64_t>());
    }
    return Sign(a.get<std::int64_t>() <=> b.get<std::int64_t>());
  }
  return Sign(a.get<double>() <=> b.get<double>());
}
}  // namespace

int CompareOrderValues(const nlohmann::json* a, const nlohmann::json* b) {
  const int rankA = OrderRank(a);
  const int rankB = OrderRank(b);
  if (rankA != rankB) return rankA < rankB ? -1 : 1;
  if (rankA == 3) return CompareNumbers(*a, *b);
  if (rankA == 4) {
    const int order = a->get_ref<const std::string&>().compare(b->get_ref<const std::string&>());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }
  return 0;
}

OrderedChildren OrderByChild(const nlohmann::json& node, const std::string& orderBy, int limitToLast) {
  OrderedChildren children;
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) children.emplace_back(key, value);
  } else if (node.is_array()) {
    // Elements get their position as a text key, so on equal values "10" comes before "2".
    for (std::size_t i = 0; i < node.size(); ++i) children.emplace_back(std::to_string(i), node[i]);
  }
  const auto childValue = [&orderBy](const nlohmann::json& value) -> const nlohmann::json* {
    if (!value.is_object()) return nullptr;
    const auto found = value.find(orderBy);
    return found == value.end() ? nullptr : &*found;
  };
  std::stable_sort(children.begin(), children.end(), [&](const auto& a, const auto& b) {
    const int order = CompareOrderValues(childValue(a.second), childValue(b.second));
    return order != 0 ? order < 0 : a.first < b.first;
  });
  // Drops from the front, where the lowest values are: with 5 children and a limit of 2 the first
  // 3 go, and a limit of 0 leaves none.
  if (limitToLast >= 0 && children.size() > static_cast<std::size_t>(limitToLast))
    children.erase(children.begin(), children.end() - limitToLast);
  return children;
}

}  // namespace tidewell::backend
