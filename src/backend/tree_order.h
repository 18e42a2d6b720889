// The order of children in an ordered query: by the value of one child,
// absent (or null) first, then false, true, numbers ascending, texts in byte
// order, then objects and arrays; equal values, and all objects, by key in
// byte order.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tidewell::backend {

// The rank of a value's type in that order: 0 absent/null, 1 false, 2 true,
// 3 number, 4 text, 5 object or array.
int OrderRank(const nlohmann::json* value);

// Negative, zero or positive as `a` sorts before, with or after `b`; values
// only, keys are the caller's tie-break.
int CompareOrderValues(const nlohmann::json* a, const nlohmann::json* b);

// The children of an object node as (key, value) pairs ordered by the child
// `orderBy` of each, the last `limitToLast` of them when given (negative: all).
using OrderedChildren = std::vector<std::pair<std::string, nlohmann::json>>;
OrderedChildren OrderByChild(const nlohmann::json& node, const std::string& orderBy, int limitToLast);

}  // namespace tidewell::backend
