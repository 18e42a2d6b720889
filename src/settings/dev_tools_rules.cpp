/*
 * Defines what the developer panel's saved-game buttons do to a State, and turns a stored game
 * into text and back. The table rows are plain data with a function each, so the panel code needs
 * only a row number to apply a change, save it and follow it up. ReadImport tests the text in
 * steps from Base64 to the full State and reports the first step that fails, and it stores nothing
 * itself.
 */
#include "settings/dev_tools_rules.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/saturating.h"
#include "platform/json_record.h"
#include "platform/text_encoding.h"

namespace tidewell {

namespace {

constexpr int FEW = 10;
constexpr int PLENTY = 20000;
constexpr int LEVEL_STEP = 5;
constexpr int LEVEL_SKIP = 98;
constexpr int HEALTH_STEP = 3;
constexpr int FULL_HEALTH = 100;
constexpr int DO_OVER_HEALTH = 60;
constexpr int DO_OVER_BAR = 14;

// The sum saturates and is then held at 0: level 12 less 5 gives 7, and level 3 less 5 gives 0
// instead of -2.
int LevelsDown(int level, int levels) { return std::max(0, SaturatingAdd(level, -levels)); }

}  // namespace

// The lambdas capture nothing, which lets them convert to the plain function pointer of the row. A
// row's position is the template argument of its handler, so the name and the change move together
// when rows are reordered.
const std::array<SavedGameButton, 16> SAVED_GAME_BUTTONS{{
    {"FreeCoins", [](State& s) { s.coins = SaturatingAdd(s.coins, FEW); }, "Saving Free Energy", AfterDevChange::SHOW},
    {"FreeCarrots", [](State& s) { s.carrots = SaturatingAdd(s.carrots, FEW); }, "Saving Free Carrots",
     AfterDevChange::SHOW},
    {"InfiniteCurrency",
     [](State& s) {
       s.coins = SaturatingAdd(s.coins, PLENTY);
       s.carrots = SaturatingAdd(s.carrots, PLENTY);
     },
     "Saving Infinite Currency", AfterDevChange::SHOW},
    {"ResetCurrency", [](State& s) { s.coins = s.carrots = 0; }, "Reset Currency", AfterDevChange::SHOW},
    {"ResetCoins", [](State& s) { s.coins = 0; }, "", AfterDevChange::SHOW},
    {"FreeLevels", [](State& s) { s.level = SaturatingAdd(s.level, LEVEL_STEP); }, "Saving Free Levels",
     AfterDevChange::SHOW},
    // A negative level would break the clicker's bar.
    {"DeductLevels", [](State& s) { s.level = LevelsDown(s.level, LEVEL_STEP); }, "Saving Deducted Levels",
     AfterDevChange::SHOW},
    {"DeductLvls", [](State& s) { s.level = LevelsDown(s.level, 1); }, "", AfterDevChange::SHOW_BEFORE_SAVE},
    {"SkipToLevel98", [](State& s) { s.level = SaturatingAdd(s.level, LEVEL_SKIP); }, "Skip To Level 98",
     AfterDevChange::SHOW},
    {"ResetLvls", [](State& s) { s.level = s.cleaningRoom = 0; }, "Reset Levels", AfterDevChange::SHOW},
    {"ResetHealth", [](State& s) { s.health = 0; }, "Reset Health", AfterDevChange::SHOW},
    // Health above 100 would overfill the health bar.
    {"IncreaseHealth", [](State& s) { s.health = std::min(FULL_HEALTH, SaturatingAdd(s.health, HEALTH_STEP)); },
     "Increase Health", AfterDevChange::SHOW},
    {"ResetAdLimit",
     [](State& s) {
       s.dailyLuckRewardAdsWatched = 0;
       s.followedInstagram = false;
     },
     "Saving Reset Ad Limit", AfterDevChange::NOTHING},
    {"ClearChecklist",
     [](State& s) {
       // Only the completion dates go; the habits themselves stay in the list.
       for (HabitItem& habit : s.habitList) habit.completeHistory.clear();
       s.dailyLuckRewardAdsWatched = 0;
     },
     "", AfterDevChange::QUIT},
    {"DoOver",
     [](State& s) {
       // Carrots, owned items and habits are not part of this reset and keep their values.
       s.coins = s.level = s.clickerBarCounter = s.cleaningRoom = s.currentRoom = 0;
       s.health = DO_OVER_HEALTH;
       s.clickerBarMax = DO_OVER_BAR;
     },
     "", AfterDevChange::QUIT},
    {"ResetDisplayedItems", [](State& s) { s.ownedItems.clear(); }, "", AfterDevChange::QUIT},
}};

// The stored text is encoded byte for byte without being parsed, so an export reproduces exactly
// what was saved.
std::string ExportText(std::string_view storedState) { return platform::EncodeBase64(storedState); }

// Each refusal returns an empty text with a problem, and success returns the text with an empty
// problem, which is what Ok tests.
ImportedGame ReadImport(std::string_view field) {
  if (field.empty()) return {{}, "Paste an exported saved game into the field first."};
  std::optional<std::string> text = platform::DecodeBase64(field);
  if (!text) return {{}, "Not imported: this is not an exported saved game (not Base64 text)."};
  if (!platform::IsValidUtf8(*text)) return {{}, "Not imported: the decoded text is not UTF-8."};
  // The last argument turns exceptions off: malformed JSON comes back as a discarded value, which
  // the next line tests.
  const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
  // A bare number or an array is valid JSON too, but a saved game has to be an object.
  if (document.is_discarded() || !document.is_object()) return {{}, "Not imported: this is not a whole saved game."};
  try {
    // The State that is read is dropped; the call is made for the JsonError it throws when a value
    // does not fit.
    platform::ReadJson<State>(*text);
  } catch (const platform::JsonError& fault) {
    return {{}, std::string("Not imported: a value of the saved game does not fit (") + fault.what() + ")."};
  }
  // The decoded text is handed on as it came, not written anew from the State.
  return {std::move(*text), {}};
}

}  // namespace tidewell
