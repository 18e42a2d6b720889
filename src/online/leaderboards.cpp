/*
 * Draws the leaderboard panel and sends the user's own entry to the database. Showing the panel
 * either redraws the list cached in the saved game or starts FetchLeaderboardData, which replaces
 * that cache, stamps its date, saves and then draws. Each filled row gets a copy of the live pet,
 * stripped and dressed in the entry's costume. SubmitYourself makes its local checks first, then
 * reads the banned list, writes the entry and, on success, starts a fresh fetch. Both online
 * routines report their progress through message texts on the panel.
 */
#include "online/leaderboards.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/game.h"
#include "online/leaderboard_rules.h"
#include "online/online_calls.h"
#include "pet/costume_slots.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/date_time.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/json_record.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;
using platform::ScreenPath;

namespace {

const ScreenPath LEADERBOARDS{CANVAS, "Leaderboards"};
const ScreenPath MESSAGE_TEXT{LEADERBOARDS, "MessageText"};
const ScreenPath YOUR_RANK_TEXT{LEADERBOARDS, "YourRankText"};
const ScreenPath DARK_BG{LEADERBOARDS, "darkBg"};
const ScreenPath CONTENT{LEADERBOARDS, "Scrollable/Content"};
const ScreenPath ITEM_PREFAB{LEADERBOARDS, "LeaderboardItemPrefab"};
// The row paths are built on the prefab but looked up from its clones, so these names must match
// the prefab's children.
const ScreenPath ROW_RANK{ITEM_PREFAB, "RankText"};
const ScreenPath ROW_NAME{ITEM_PREFAB, "DisplayNameText"};
const ScreenPath ROW_LEVEL{ITEM_PREFAB, "LevelText"};
const ScreenPath ROW_PLACEHOLDER{ITEM_PREFAB, "BunnyPlaceholder"};
const ScreenPath ROW_CROWNS{ITEM_PREFAB, "Crowns"};
const ScreenPath LOCK{LEADERBOARDS, "lock"};
const ScreenPath SUBMIT_FORM{LEADERBOARDS, "SubmitForm"};
const ScreenPath FORM_LEVEL{LEADERBOARDS, "SubmitForm/LevelText"};
const ScreenPath FORM_MESSAGE{LEADERBOARDS, "SubmitForm/MessageText"};
const ScreenPath FORM_NAME{LEADERBOARDS, "SubmitForm/DisplayNameInput"};
const ScreenPath FORM_SUBMIT{LEADERBOARDS, "SubmitForm/SubmitButton"};
const ScreenPath BUNNY{CANVAS, "Bunny"};
const ScreenPath BUNNY_EYES{BUNNY, "Eyes"};
constexpr std::string_view SPEECH_BUBBLE = "SpeechBubble";  // only when the pet speaks

constexpr float ROW_HEIGHT = 315.3f;
constexpr float LIST_WIDTH = 968;
constexpr int PREVIEW_SIBLING_INDEX = 2;
constexpr platform::Vec2 FORM_PREVIEW_POSITION{0, 101.4f};
constexpr float ROW_PET_SCALE = 0.75f;  // the pet's copy fits the height of a row
constexpr double AFTER_ONLINE_STEP = 1;
constexpr double SUCCESS_SHOWN = 5;


// A still copy of the pet as it looks now, standing upright, under `parent`.
GameObject& CopyOfThePet(GameObject& parent) {
  platform::Scene& scene = parent.GetScene();
  GameObject& copy = scene.Instantiate(game::Canvas().Find(BUNNY), parent);
  copy.SetName("BunnyPreview");
  copy.SetSiblingIndex(PREVIEW_SIBLING_INDEX);
  // Dragging, pointer handling and speech belong to the live pet only.
  for (platform::Behaviour* behaviour : copy.Behaviours()) copy.RemoveComponent(*behaviour);
  if (GameObject* bubble = copy.TryFind(SPEECH_BUBBLE)) scene.DestroyImmediate(*bubble);
  copy.Get<platform::RectTransform>().rotation = 0;
  return copy;
}

void DestroyChildren(GameObject& parent) {
  platform::Scene& scene = parent.GetScene();
  for (const auto& child : parent.Children()) scene.Destroy(*child);
}

}  // namespace

void Leaderboards::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<Leaderboards>("Leaderboards");
  registry.Register("Leaderboards.ToggleSubmitForm", &Leaderboards::ToggleSubmitForm);
  registry.Register("Leaderboards.SubmitButton", &Leaderboards::SubmitButton);
}

// The template sits beside the scroll area, not under its content, so clearing the rows leaves
// this pointer valid.
void Leaderboards::Awake() { leaderboardItemPrefab_ = &Object().Find(ITEM_PREFAB); }

void Leaderboards::OnEnable() { FetchLeaderboard(); }

// Hiding the panel ends a step where it waits; the backdrop and the overlay are put back.
void Leaderboards::OnDisable() {
  SetBackdropInteractable(true);
  Object().Find(LOCK).SetActive(false);
}

void Leaderboards::SetBackdropInteractable(bool interactable) {
  Object().Find(DARK_BG).Get<platform::Button>().interactable = interactable;
}

void Leaderboards::SetMessage(std::string_view text) {
  Object().Find(MESSAGE_TEXT).Get<platform::Text>().text = std::string(text);
}

void Leaderboards::SetFormMessage(std::string_view text) {
  Object().Find(FORM_MESSAGE).Get<platform::Text>().text = std::string(text);
}

// --- The list -------------------------------------------------------------------------------

// A fetch date that does not read counts as never, so the list is read again.
void Leaderboards::FetchLeaderboard() {
  const platform::DateTime now = game::Services().clock.Now();
  const auto ticks = platform::ParseTicks(game::SavedGame().leaderboardLastFetchedDateTime);
  const auto fetched = ticks ? platform::DateTime::FromTicks(*ticks) : std::nullopt;
  // Compares calendar days, not elapsed time: a list fetched at 23:50 is fetched again at 00:10,
  // while one from 00:10 serves until midnight.
  if (fetched && fetched->Midnight() == now.Midnight()) {
    GenerateLeaderboardList();
    return;
  }
  StartRoutine(FetchLeaderboardData());
}

platform::Routine Leaderboards::FetchLeaderboardData() {
  SetBackdropInteractable(false);
  // The old rows go before the request, so a failed load leaves the list area empty while the
  // saved list stays as it was.
  DestroyChildren(Object().Find(CONTENT));
  const auto user = online::CurrentUser();
  // The order is ascending by level, so the last entries are the highest: 100 of them for a
  // signed-in user, 10 otherwise.
  auto task = online::Database()
                  .GetReference("leaderboard")
                  .OrderByChild("level")
                  .LimitToLast(user ? TOTAL_LEADERBOARD_ITEMS : UNSIGNED_LEADERBOARD_ITEMS)
                  .GetValueAsync();
  SetMessage("Loading...");
  co_await online::Completion(task, GetScene());
  co_await platform::Wait(AFTER_ONLINE_STEP);
  // The fetch date is left as it was, so when the day's first load fails, the next showing of the
  // panel asks again.
  if (task.IsFaulted()) {
    SetMessage(online::FailureText("Failed to load", task));
    SetBackdropInteractable(true);
    co_return;
  }
  std::vector<LeaderboardChild> children;
  for (const platform::DataSnapshot& child : task.Result().Children())
    children.push_back({child.Key(), child.GetRawJsonValue().value_or("")});
  const LeaderboardList list = BuildLeaderboardList(children, user ? user->userId : std::string());
  if (list.skipped > 0)
    game::Services().log.Write(fmt::format("Leaderboard catched: {} entries are not leaderboard entries", list.skipped));
  State& state = game::SavedGame();
  // List, rank and date are stored and saved before the next wait. If the panel is hidden during
  // that wait, its next showing that day draws this list from the cache.
  state.leaderboardList = list.items;
  state.yourLeaderboardRank = list.yourRank;
  SetMessage("Generating leaderboard...");
  state.leaderboardLastFetchedDateTime = platform::DayKey(game::Services().clock.Now());
  game::Save("Saving new leaderboard data and fetched datetime");
  co_await platform::Wait(AFTER_ONLINE_STEP);
  SetMessage("");
  GenerateLeaderboardList();
  SetBackdropInteractable(true);
}

// Rows hang from the content's top edge; positions are centre offsets.
void Leaderboards::GenerateLeaderboardList() {
  const State& state = game::SavedGame();
  Object().Find(YOUR_RANK_TEXT).Get<platform::Text>().text =
      state.yourLeaderboardRank == -1 ? std::string("Leaderboard")
                                      : fmt::format("You are rank #{}", state.yourLeaderboardRank);
  GameObject& content = Object().Find(CONTENT);
  // The content is sized for all 100 rows even when fewer entries were loaded. The height is 100 *
  // 315.3 = 31530, so the top edge lies 15765 above the centre. Row 0 is centred half a row lower,
  // at 15607.35, and row 1 a full row below that, at 15292.05.
  const float height = TOTAL_LEADERBOARD_ITEMS * ROW_HEIGHT;
  content.Get<platform::RectTransform>().size = {LIST_WIDTH, height};
  if (auto* view = content.Parent() ? content.Parent()->GetComponent<platform::ScrollView>() : nullptr)
    view->SetVerticalNormalizedPosition(1);
  DestroyChildren(content);
  platform::Scene& scene = GetScene();
  const float top = height / 2 - ROW_HEIGHT / 2;
  for (int i = 0; i < TOTAL_LEADERBOARD_ITEMS; ++i) {
    GameObject& row = scene.Instantiate(*leaderboardItemPrefab_, content);
    row.SetActive(true);
    row.SetName(std::to_string(i));
    row.Get<platform::RectTransform>().localPosition = {0, top - ROW_HEIGHT * static_cast<float>(i)};
    row.Find(ROW_RANK).Get<platform::Text>().text = fmt::format("#{}", i + 1);
    // The first three rows each switch on the crown named after their index, so rank #1 shows
    // crown "0".
    if (i < 3) row.Find(ROW_CROWNS).Find(std::to_string(i)).SetActive(true);
    auto& name = row.Find(ROW_NAME).Get<platform::Text>();
    auto& level = row.Find(ROW_LEVEL).Get<platform::Text>();
    // The loop runs to 100 whatever was loaded: with 10 entries, rows 10 to 99 show "?" and keep
    // their placeholder.
    if (static_cast<std::size_t>(i) < state.leaderboardList.size()) {
      const LeaderboardItem& entry = state.leaderboardList[static_cast<std::size_t>(i)];
      name.text = entry.displayName.empty() ? "?" : entry.displayName;
      level.text = fmt::format("lvl {}", entry.level);
      row.Find(ROW_PLACEHOLDER).SetActive(false);
      UpdatePrefabBunnyCostume(row, entry.bunnyCostume);
    } else {
      name.text = "?";
      level.text = "lvl ?";
    }
  }
}

// The copy starts in the user's own clothes, so its costume layers must be bared before the
// entry's items go on. The placeholder is already switched off by the caller but still supplies
// the position.
void Leaderboards::UpdatePrefabBunnyCostume(GameObject& row, const std::vector<OwnedItem>& costume) {
  GameObject& copy = CopyOfThePet(row);
  auto& rect = copy.Get<platform::RectTransform>();
  rect.localPosition = row.Find(ROW_PLACEHOLDER).Get<platform::RectTransform>().localPosition;
  rect.scale = {ROW_PET_SCALE, ROW_PET_SCALE};
  BareCostumeLayers(copy);
  for (const OwnedItem& item : costume) {
    if (!WornOnLeaderboard(item)) continue;
    // The try sits inside the loop, so an item that throws costs only itself and the rest of the
    // costume is still put on.
    try {
      WearCostume(copy, item.bunnyCostumeCategory, item.id);
    } catch (const platform::SceneError&) {
      game::Services().log.Write(
          "UpdatePrefabBunnyCostume catched, item probably doesn't exist for this user, needs to update to latest "
          "version");
    }
  }
}

// --- Submission -----------------------------------------------------------------------------

void Leaderboards::ToggleSubmitForm() {
  // Closing returns early; opening refreshes the level, the message and the preview. The submit
  // button is not touched, so once switched off it stays off when the form opens again.
  GameObject& form = Object().Find(SUBMIT_FORM);
  form.SetActive(!form.ActiveSelf());
  if (!form.ActiveSelf()) return;
  Object().Find(FORM_LEVEL).Get<platform::Text>().text = fmt::format("Lvl {}", game::SavedGame().level);
  SetFormMessage("");
  BunnyCostumePreview();
}

void Leaderboards::BunnyCostumePreview() {
  GameObject& form = Object().Find(SUBMIT_FORM);
  // The name is the one CopyOfThePet gives. Without this removal each opening of the form would
  // add another copy.
  if (GameObject* previous = form.TryFind("BunnyPreview")) GetScene().DestroyImmediate(*previous);
  GameObject& copy = CopyOfThePet(form);
  copy.Get<platform::RectTransform>().localPosition = FORM_PREVIEW_POSITION;
  GameObject& eyes = copy.Find(BUNNY_EYES);
  // The copy has whatever eyes the pet showed at this moment. All looks are hidden, then the
  // visible owned "eyes" item is shown, or "normal" when there is none.
  for (const auto& look : eyes.Children()) look->SetActive(false);
  const auto& owned = game::SavedGame().ownedItems;
  const auto worn = std::ranges::find_if(
      owned, [](const OwnedItem& item) { return item.bunnyCostumeCategory == "eyes" && item.visible; });
  const std::string look = worn == owned.end() ? std::string("normal") : worn->id;
  if (GameObject* shown = eyes.TryFind(look)) shown->SetActive(true);
}

// A level fault also switches the submit button off; too few costume items leave it on, so the
// user can dress the pet and try again.
bool Leaderboards::MinimumStandard() {
  const auto fault = MinimumStandardFault(game::SavedGame());
  if (!fault) return true;
  SetFormMessage(fault->message);
  if (fault->disablesSubmit) Object().Find(FORM_SUBMIT).Get<platform::Button>().interactable = false;
  return false;
}

void Leaderboards::SubmitButton() { StartRoutine(SubmitYourself()); }

platform::Routine Leaderboards::SubmitYourself() {
  // Copied once, so the name that passes the checks is the name submitted, even if the field
  // changes during the waits.
  const std::string name = Object().Find(FORM_NAME).Get<platform::InputField>().Text();
  if (name.empty()) {
    SetFormMessage("Display name cannot be empty");
    co_return;
  }
  if (IsProfanity(name)) {
    SetFormMessage("Display name contains profanity");
    co_return;
  }
  const auto user = online::CurrentUser();
  if (!user) {
    SetFormMessage("You must be logged in to submit");
    co_return;
  }
  if (!MinimumStandard()) co_return;
  // The overlay goes on only after the local checks, so their early returns have nothing to undo.
  // Each later branch runs on to the last line, which takes it off.
  GameObject& lock = Object().Find(LOCK);
  lock.SetActive(true);
  SetFormMessage("Checking...");
  platform::OnlineDatabase& database = online::Database();
  auto banned = database.GetReference("banned").GetValueAsync();
  co_await online::Completion(banned, GetScene());
  co_await platform::Wait(AFTER_ONLINE_STEP);
  // The result is read only when the task did not fail. A failed read and a missing list both stop
  // the submission.
  const auto bannedList = banned.IsFaulted() ? std::nullopt : banned.Result().ValueText();
  if (banned.IsFaulted()) {
    SetFormMessage(online::FailureText("Failed to fetch banned list", banned));
  } else if (!bannedList) {
    SetFormMessage("Banned list is missing/empty");
  } else if (IsBanned(*bannedList, user->userId)) {
    SetFormMessage("You are on the banned list, WOW");
    Object().Find(FORM_SUBMIT).Get<platform::Button>().interactable = false;
  } else {
    const std::string entry = platform::WriteJson(SubmissionEntry(name, game::SavedGame()));
    // The user id is the key, so a user has one place to write to, and BuildLeaderboardList finds
    // the user's rank by the same key.
    auto write = database.GetReference("leaderboard/" + user->userId).SetRawJsonValueAsync(entry);
    SetFormMessage("Submitting...");
    co_await online::Completion(write, GetScene());
    co_await platform::Wait(AFTER_ONLINE_STEP);
    if (write.IsFaulted()) {
      SetFormMessage(online::FailureText("Failed to submit", write));
    } else {
      SetFormMessage("Congrats! You are in the Top 100!\nRefreshing leaderboard...");
      Object().Find(FORM_SUBMIT).Get<platform::Button>().interactable = false;
      co_await platform::Wait(SUCCESS_SHOWN);
      // Closed, not flipped: the user may have closed the form meanwhile.
      Object().Find(SUBMIT_FORM).SetActive(false);
      // Calls the fetch directly, since FetchLeaderboard would reuse a list already read today and
      // the new entry would not show.
      StartRoutine(FetchLeaderboardData());
    }
  }
  lock.SetActive(false);
}

}  // namespace tidewell
