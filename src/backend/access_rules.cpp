/*
 * Picks a rule by the path's first segment and length and refuses by throwing, so a normal return
 * means the call is allowed. A path that matches no branch reaches the final Deny. A referral
 * write can come back changed: a new record, a raised count and an appended address are built here
 * for the caller to store. A referral takes two calls in order, first count and then emails, and
 * the credit kept in the store links them.
 */
#include "backend/access_rules.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "backend/backend_error.h"

namespace tidewell::backend {

namespace {
using nlohmann::json;
using platform::OnlineErrorCode;

// The refusal texts below spell out some of these limits, so a changed limit needs its text
// changed too.
constexpr int MIN_LEADERBOARD_LEVEL = 6;
constexpr int MAX_LEADERBOARD_LEVEL = 9999;
constexpr int MAX_LEADERBOARD_QUERY = 100;
constexpr std::size_t MAX_DISPLAY_NAME_BYTES = 100;
constexpr std::size_t MAX_COSTUME_ITEMS = 64;
constexpr std::size_t MAX_COSTUME_TEXT_BYTES = 64;

// As this does not return, Verified can dereference the optional right after its checks, and
// functions with a result can end in Deny.
[[noreturn]] void Deny(const std::string& why) { throw BackendError(OnlineErrorCode::PERMISSION_DENIED, why); }
[[noreturn]] void Malformed(const std::string& why) { throw BackendError(OnlineErrorCode::INVALID_DATA, why); }

bool IsReferralCode(const std::string& code) {
  return code.size() == 6 &&
         std::all_of(code.begin(), code.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// Keeps empty pieces: "a,b" gives two entries, "a," gives "a" and "", and "" gives one empty
// entry. The result therefore has at least one element, which CheckReferralWrite needs for front()
// and back().
std::vector<std::string> SplitAddresses(const std::string& joined) {
  std::vector<std::string> addresses;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = joined.find(',', start);
    addresses.push_back(joined.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return addresses;
    start = comma + 1;
  }
}

bool SameAddress(const std::string& a, const std::string& b) { return Accounts::EmailKey(a) == Accounts::EmailKey(b); }

bool Lists(const std::vector<std::string>& addresses, const std::string& email) {
  return std::any_of(addresses.begin(), addresses.end(), [&](const std::string& a) { return SameAddress(a, email); });
}

// The result refers into the caller's optional and must not outlive it.
const Account& Verified(const std::optional<Account>& caller) {
  if (!caller) Deny("sign in first");
  if (!caller->verified) Deny("verify your e-mail address first");
  return *caller;
}

// The members of a stored costume item and the JSON type each must have.
enum class Kind { BOOLEAN, TEXT, NUMBER };
// CheckLeaderboardEntry refuses an entry with a costume member that is not listed here, so a new
// member must be added to this table first. The reverse is not checked: an item may lack any of
// them, and {} passes.
const std::map<std::string, Kind>& CostumeMembers() {
  static const std::map<std::string, Kind> members = {
      {"isSingleUnlockable", Kind::BOOLEAN}, {"isMultipleUnlockable", Kind::BOOLEAN}, {"isDraggable", Kind::BOOLEAN},
      {"isBunnyCostume", Kind::BOOLEAN},     {"id", Kind::TEXT},                     {"category", Kind::TEXT},
      {"multipleUnlockableGroup", Kind::TEXT}, {"visible", Kind::BOOLEAN},         {"draggableX", Kind::NUMBER},
      {"draggableY", Kind::NUMBER},          {"draggableRoom", Kind::NUMBER},        {"bunnyCostumeCategory", Kind::TEXT},
  };
  return members;
}

bool HasKind(const json& value, Kind kind) {
  switch (kind) {
    case Kind::BOOLEAN: return value.is_boolean();
    case Kind::TEXT: return value.is_string() && value.get_ref<const std::string&>().size() <= MAX_COSTUME_TEXT_BYTES;
    case Kind::NUMBER: return value.is_number();
  }
  return false;
}
}  // namespace

NameBlocklist::NameBlocklist(const std::vector<std::string>& entries) {
  // Without entries the pattern would be "()", which matches every name, so pattern_ stays unset
  // and Blocks returns false.
  if (entries.empty()) return;
  std::string pattern = "(";
  // The length test puts a bar only between entries: "ab" and "c+" give "(ab|c+)". An entry that
  // is not a valid expression makes the constructor throw std::regex_error.
  for (const std::string& entry : entries) pattern += (pattern.size() > 1 ? "|" : "") + entry;
  pattern_.emplace(pattern + ")", std::regex::ECMAScript | std::regex::icase | std::regex::optimize);
}

std::vector<std::string> LoadBlocklist(const std::filesystem::path& file) {
  std::vector<std::string> entries;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // The carriage return goes first, so that a blank line ending in CR LF counts as empty. Kept
    // as an entry, an empty text would match every name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() != '#') entries.push_back(line);
  }
  return entries;
}

bool NameBlocklist::Blocks(const std::string& name) const { return pattern_ && std::regex_search(name, *pattern_); }

void AccessRules::CheckRead(const std::optional<Account>& caller, const TreePath& path,
                            const std::optional<std::string>& orderBy, std::optional<int> limitToLast) const {
  // A bare "users" has one segment and falls through to the final Deny, so the whole branch cannot
  // be read at once.
  if (path.size() >= 2 && path[0] == "users") {
    if (Verified(caller).userId != path[1]) Deny("another user's data");
    return;
  }
  if (path.size() == 1 && path[0] == "leaderboard") {
    // An absent orderBy compares unequal to the text and is refused as well.
    if (orderBy != "level") Deny("the leaderboard is read ordered by level");
    if (!limitToLast || *limitToLast < 1 || *limitToLast > MAX_LEADERBOARD_QUERY)
      Deny("the leaderboard is read 1 to 100 entries at a time");
    return;
  }
  if (path.size() == 1 && path[0] == "banned") return;
  if (path.size() >= 2 && path[0] == "referralcodes") {
    Verified(caller);
    if (!IsReferralCode(path[1])) Deny("not a referral code");
    return;
  }
  Deny("no read access to " + JoinPath(path));
}

std::optional<json> AccessRules::CheckWrite(const std::optional<Account>& caller, const TreePath& path,
                                            const json& value) {
  if (path.size() >= 2 && path[0] == "users") {
    if (Verified(caller).userId != path[1]) Deny("another user's data");
    return std::nullopt;
  }
  if (path.size() == 2 && path[0] == "leaderboard") {
    // Unlike users and referralcodes, a leaderboard entry needs no verified address, only a
    // signed-in caller.
    if (!caller) Deny("sign in first");
    if (caller->userId != path[1]) Deny("another user's leaderboard entry");
    CheckLeaderboardEntry(caller->userId, value);
    return std::nullopt;
  }
  if (path.size() >= 2 && path[0] == "referralcodes") return CheckReferralWrite(Verified(caller), path, value);
  Deny("no write access to " + JoinPath(path));
}

void AccessRules::CheckLeaderboardEntry(const std::string& userId, const json& value) const {
  // Three members, with all three names present, leave no room for an extra one.
  if (!value.is_object() || value.size() != 3 || !value.contains("displayName") || !value.contains("level") ||
      !value.contains("bunnyCostume"))
    Malformed("a leaderboard entry has displayName, level and bunnyCostume");
  const json& name = value["displayName"];
  if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
      name.get_ref<const std::string&>().size() > MAX_DISPLAY_NAME_BYTES)
    Malformed("displayName must be a text of 1 to 100 bytes");
  if (blocklist_.Blocks(name.get<std::string>())) Deny("display name refused");
  const json& level = value["level"];
  // The JSON type counts, not the value: 7 passes and 7.0 is refused.
  if (!level.is_number_integer() || level.get<std::int64_t>() < MIN_LEADERBOARD_LEVEL ||
      level.get<std::int64_t>() > MAX_LEADERBOARD_LEVEL)
    Deny("level out of range for the leaderboard");
  const json& costume = value["bunnyCostume"];
  if (!costume.is_array() || costume.size() > MAX_COSTUME_ITEMS) Malformed("bunnyCostume must be a list of items");
  for (const json& item : costume) {
    if (!item.is_object()) Malformed("a costume item is an object");
    for (const auto& [member, memberValue] : item.items()) {
      const auto kind = CostumeMembers().find(member);
      if (kind == CostumeMembers().end() || !HasKind(memberValue, kind->second))
        Malformed("unexpected costume member " + member);
    }
  }
  const std::optional<json> banned = tree_.Get({"banned"});
  // The list is one text of user ids joined by commas and compared exactly, so a space after a
  // comma would become part of the id. When the node is absent or not a text, nobody is banned.
  if (banned && banned->is_string()) {
    for (const std::string& id : SplitAddresses(banned->get<std::string>()))
      if (id == userId) Deny("banned from the leaderboard");
  }
}

std::optional<json> AccessRules::CheckReferralWrite(const Account& caller, const TreePath& path, const json& value) {
  const std::string& code = path[1];
  if (!IsReferralCode(code)) Deny("not a referral code");
  const std::optional<json> record = tree_.Get({"referralcodes", code});
  if (path.size() == 2) {
    if (record) Deny("the code exists");
    const json expected = {{"count", 0}, {"countBeforeRedeem", 0}, {"emails", caller.email}};
    // The object test must come first, because value() throws on other types. A missing member
    // reads as null, which is unequal to 0 and so refused.
    if (!value.is_object() || value.size() != 3 || value.value("count", json()) != 0 ||
        value.value("countBeforeRedeem", json()) != 0 || !value.value("emails", json()).is_string() ||
        !SameAddress(value["emails"].get<std::string>(), caller.email))
      Deny("a new code starts at 0 with its owner's address");
    // The built record is stored, not the client's: 0.0 passes the comparison with 0 above, but
    // later writes need integer counts. The address also takes the account's spelling.
    return expected;
  }
  if (path.size() != 3 || !record || !record->is_object()) Deny("no such referral record");
  const json stored = *record;
  if (!stored.value("emails", json()).is_string() || !stored.value("count", json()).is_number_integer() ||
      !stored.value("countBeforeRedeem", json()).is_number_integer())
    Deny("damaged referral record");
  const std::vector<std::string> addresses = SplitAddresses(stored["emails"].get<std::string>());
  // Creation puts the owner's address first and the emails branch adds only at the end, so the
  // first entry is the owner's.
  const bool isOwner = SameAddress(addresses.front(), caller.email);
  const std::int64_t count = stored["count"].get<std::int64_t>();
  const std::string& member = path[2];

  if (member == "countBeforeRedeem") {
    if (!isOwner) Deny("only the owner redeems");
    if (!value.is_number_integer()) Malformed("countBeforeRedeem is an integer");
    const std::int64_t redeemed = value.get<std::int64_t>();
    // With 2 stored and a count of 5, the owner may write 2, 3, 4 or 5.
    if (redeemed < stored["countBeforeRedeem"].get<std::int64_t>() || redeemed > count)
      Deny("countBeforeRedeem moves up to count");
    return std::nullopt;
  }

  enum class Credit { NONE, RAISED, APPENDED };
  const std::optional<bool> appended = store_.ReferralCredit(code, caller.userId);
  // No stored credit means NONE, false means the count was raised, and true means the address was
  // appended too.
  const Credit credited = !appended ? Credit::NONE : *appended ? Credit::APPENDED : Credit::RAISED;

  if (member == "count") {
    if (isOwner) Deny("you cannot refer yourself");
    if (credited != Credit::NONE || Lists(addresses, caller.email)) Deny("already counted");
    // The writer read the count and adds one; a raise by someone else in
    // between must not be lost, so it is applied to the stored count.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 1 || value.get<std::int64_t>() > count + 1)
      Deny("the count rises by 1");
    // This credit blocks a second raise by the same user and opens the emails step below.
    store_.AddReferralCredit(code, caller.userId);
    return json(count + 1);
  }
  if (member == "emails") {
    if (credited != Credit::RAISED) Deny("append your address once, after raising the count");
    if (!value.is_string()) Malformed("emails is a text");
    const std::vector<std::string> written = SplitAddresses(value.get<std::string>());
    // The shortest list that passes is the owner's address plus the writer's.
    if (written.size() < 2 || !SameAddress(written.back(), caller.email)) Deny("append only your own address");
    // What the writer read must still be the start of the stored list.
    if (written.size() - 1 > addresses.size() || !std::equal(written.begin(), written.end() - 1, addresses.begin()))
      Deny("the list was changed");
    store_.MarkReferralAppended(code, caller.userId);
    return json(stored["emails"].get<std::string>() + "," + caller.email);
  }
  Deny("no write access to " + JoinPath(path));
}

}  // namespace tidewell::backend
