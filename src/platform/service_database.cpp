/*
 * Sends reads and writes of tree nodes as requests carrying the session token current at the time
 * of the call. Answers arrive through the transport's callback, which posts them to the main
 * thread, where the task completes or fails. For reads, SnapshotFrom first turns the JSON body
 * into a snapshot named after the last part of the path.
 */
#include "platform/service_database.h"

#include <nlohmann/json.hpp>

namespace tidewell::platform {

namespace {
using nlohmann::json;

// "users/ann/score" gives "score"; a path with no slash is returned whole.
std::string LastSegment(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The service answers {"value": ...} for a node, {"children": [[key, value], ...]} for a query.
std::optional<DataSnapshot> SnapshotFrom(const std::string& path, const std::string& body) {
  const json answer = json::parse(body, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) return std::nullopt;
  // "children" is looked for first, so it decides the kind of snapshot even if "value" is there
  // too.
  if (const auto children = answer.find("children"); children != answer.end()) {
    if (!children->is_array()) return std::nullopt;
    std::vector<DataSnapshot> ordered;
    for (const json& child : *children) {
      // One malformed pair makes the whole answer unreadable, rather than giving a list with a
      // child silently left out.
      if (!child.is_array() || child.size() != 2 || !child[0].is_string()) return std::nullopt;
      // Children keep the order of the answer, and values are stored as JSON text, so a string
      // keeps its quotes.
      ordered.emplace_back(child[0].get<std::string>(), child[1].dump());
    }
    return DataSnapshot(LastSegment(path), std::move(ordered));
  }
  const auto value = answer.find("value");
  // A missing "value" still gives a snapshot, one without data; nullopt from this function is kept
  // for unreadable answers.
  return DataSnapshot(LastSegment(path), value == answer.end() ? std::nullopt : std::optional(value->dump()));
}
}  // namespace

OnlineTask<DataSnapshot> ServiceDatabase::Read(const DatabaseQuery& query) {
  OnlineTask<DataSnapshot> task;
  json options = json::object();
  // Options that aren't set are left out, so a plain read sends {}.
  if (query.OrderedBy()) options["orderBy"] = *query.OrderedBy();
  if (query.Limit()) options["limitToLast"] = *query.Limit();
  transport_.Send({"read", query.Path(), options.dump(), auth_.SessionToken()},
                  [this, task, path = query.Path()](OnlineResponse response) {
                    mainThread_.Post([task, path, response = std::move(response)]() mutable {
                      if (response.error != 0) return task.Fail(response.error, response.message);
                      std::optional<DataSnapshot> snapshot = SnapshotFrom(path, response.body);
                      if (!snapshot) return task.Fail(OnlineErrorCode::UNAVAILABLE, "unreadable answer");
                      task.Complete(std::move(*snapshot));
                    });
                  });
  return task;
}

// The parameter json hides the alias of that name here; its text is sent as given, without being
// parsed first.
OnlineTask<Done> ServiceDatabase::Write(const std::string& path, const std::string& json) {
  OnlineTask<Done> task;
  transport_.Send({"write", path, json, auth_.SessionToken()}, [this, task](OnlineResponse response) {
    mainThread_.Post([task, response = std::move(response)]() mutable {
      if (response.error != 0) return task.Fail(response.error, response.message);
      task.Complete(Done{});
    });
  });
  return task;
}

}  // namespace tidewell::platform
