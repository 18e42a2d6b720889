/*
 * Draws a daily reward, books it into the saved state and decides whether the day's count still
 * runs. DrawDailyLuck only rolls; ApplyDailyLuckDraw changes the state and may also change the
 * draw it is given. The random source and the current time are passed in, so the same inputs give
 * the same results.
 */
#include "core/daily_luck.h"

#include <algorithm>

#include "core/saturating.h"
#include "platform/random.h"

namespace tidewell {

namespace {
// Integer draws here are inclusive of both bounds.
int Between(platform::Random& random, int low, int high) { return random.Range(low, high + 1); }
// The upper bound of Range is exclusive: 40 chances draw 0 to 39, and only 0 wins.
bool OneIn(platform::Random& random, int chances) { return random.Range(0, chances) == 0; }
constexpr float EXTRA_TRY_AT = 0.85f;
}  // namespace

DailyLuckDraw DrawDailyLuck(platform::Random& random) {
  DailyLuckDraw draw;
  draw.coins = Between(random, 50, 70);
  draw.carrots = Between(random, 50, 70);
  const float extraTry = random.Value01();
  if (OneIn(random, 40)) draw.coins = Between(random, 50, 500);
  if (OneIn(random, 40)) draw.carrots = Between(random, 50, 500);
  // Rolled after the 1 in 40 chance, so a jackpot replaces a lucky amount rather than adding to
  // it.
  if (OneIn(random, 2000)) draw.coins = Between(random, 50, 5000);
  if (OneIn(random, 2000)) draw.carrots = Between(random, 50, 10000);
  if (OneIn(random, 2000))
    draw.prize = "rareSkin";
  else if (extraTry >= EXTRA_TRY_AT)
    draw.prize = "extraTry";
  return draw;
}

bool ApplyDailyLuckDraw(State& state, DailyLuckDraw& draw) {
  ++state.dailyLuckRewardAdsWatched;
  // An extra try takes back the count just added: 2 goes to 3 and returns to 2. The test keeps the
  // count from dropping below zero.
  if (draw.prize == "extraTry" && state.dailyLuckRewardAdsWatched > 0) --state.dailyLuckRewardAdsWatched;
  bool skinNew = true;
  if (draw.prize == "rareSkin") {
    skinNew = std::ranges::none_of(state.ownedItems, [](const OwnedItem& item) { return item.id == RARE_SKIN_ID; });
    if (skinNew) {
      OwnedItem skin;
      skin.isBunnyCostume = true;
      skin.id = RARE_SKIN_ID;
      skin.category = "carrots";
      skin.bunnyCostumeCategory = "skin";
      state.ownedItems.push_back(std::move(skin));
    } else {
      // Clearing the prize in the caller's draw keeps a duplicate skin from being shown as won;
      // energy, carrots and health are still paid below.
      draw.prize.clear();
    }
  }
  state.coins = SaturatingAdd(state.coins, draw.coins);
  state.carrots = SaturatingAdd(state.carrots, draw.carrots);
  // Capped after adding: 99 plus 2 gives 100.
  state.health = std::min(SaturatingAdd(state.health, DAILY_LUCK_HEALTH), MAX_HEALTH);
  return skinNew;
}

DailyLuckWindow CheckDailyLuckWindow(std::string& savedStamp, const platform::DateTime& now) {
  DailyLuckWindow window = DailyLuckWindow::NEW_DAY;
  if (savedStamp == "0") {
    window = DailyLuckWindow::FIRST_TIME;
  } else {
    const auto ticks = platform::ParseTicks(savedStamp);
    const auto saved = ticks ? platform::DateTime::FromTicks(*ticks) : std::nullopt;
    if (!saved || *saved > now) {
      window = DailyLuckWindow::UNREADABLE;
    } else if (saved->Midnight() == now.Midnight()) {
      // Returns before the stamp is rewritten, so it keeps the time at which the window began.
      // Whole days are compared, not 24 hours: 23:50 followed by 00:10 is a new day.
      return DailyLuckWindow::SAME_DAY;
    }
  }
  savedStamp = platform::TickStamp(now);
  return window;
}

std::string TriesLeftText(int watched, int limit) { return std::to_string(std::max(0, limit - watched)) + " left"; }

}  // namespace tidewell
