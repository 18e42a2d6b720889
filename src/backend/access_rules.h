// Who may read and write which path, checked by the service on every call.
//
//   users/{uid}/...          read and write: the signed-in, verified user {uid}
//   leaderboard              read by anyone, only ordered by "level" with a limit of 1 to 100
//   leaderboard/{uid}        written by the signed-in user {uid}: a leaderboard entry (displayName
//                            that passes the blocklist, level 6 to 9999, bunnyCostume: at most 64
//                            items) while {uid} is not on the banned list
//   banned                   read by anyone, written by no client
//   referralcodes/{code}/... read by a signed-in, verified user; {code} is [A-Z0-9]{6}
//     {code}                 created, only when absent, by a verified user as
//                            {"count":0,"countBeforeRedeem":0,"emails":<own address>}: its owner
//     {code}/count           raised by 1 by a verified user who is not the owner, has not raised
//                            it before and is not in emails; applied as an increment, so two
//                            raises from the same old value both count
//     {code}/emails          appended with the writer's own address, once, after that raise;
//                            applied as an append to what is stored
//     {code}/countBeforeRedeem  set by the owner, never lowered, never above count
//   anything else            refused
#pragma once

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/accounts.h"
#include "backend/tree_path.h"
#include "backend/tree_store.h"

namespace tidewell::backend {

// Display names refused for the leaderboard: any name that contains an entry
// (a regular-expression fragment), in any letter case.
class NameBlocklist {
 public:
  explicit NameBlocklist(const std::vector<std::string>& entries);
  bool Blocks(const std::string& name) const;

 private:
  std::optional<std::regex> pattern_;
};

// The entries of a blocklist file: one per line; empty lines and lines that
// start with "#" are skipped. A missing file gives no entries.
std::vector<std::string> LoadBlocklist(const std::filesystem::path& file);

class AccessRules {
 public:
  AccessRules(Store& store, TreeStore& tree, const NameBlocklist& blocklist)
      : store_(store), tree_(tree), blocklist_(blocklist) {}

  // Throws BackendError(PERMISSION_DENIED) when the caller may not read so.
  void CheckRead(const std::optional<Account>& caller, const TreePath& path, const std::optional<std::string>& orderBy,
                 std::optional<int> limitToLast) const;
  // Throws BackendError(PERMISSION_DENIED or INVALID_DATA) when the caller
  // may not write the value; else returns what to store instead of it, if
  // anything: counts and address lists are applied to the stored value.
  std::optional<nlohmann::json> CheckWrite(const std::optional<Account>& caller, const TreePath& path,
                                           const nlohmann::json& value);

 private:
  Store& store_;
  TreeStore& tree_;
  const NameBlocklist& blocklist_;

  void CheckLeaderboardEntry(const std::string& userId, const nlohmann::json& value) const;
  std::optional<nlohmann::json> CheckReferralWrite(const Account& caller, const TreePath& path, const nlohmann::json& value);
};

}  // namespace tidewell::backend
