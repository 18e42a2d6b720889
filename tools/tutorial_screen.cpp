// The first-run tutorial: its own copies of the menu, the focus timer's
// picker, the habit tracker, the clicker and the bedroom, the darkening
// layers and the pointing hands. Every tap that moves it on calls Tutorial.Next.
#include <string>
#include <string_view>

#include "panels.h"
#include "settings/tutorial.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

// Carries no argument, so a tap does not tell the tutorial which button was pressed. Order is kept
// by which buttons are active and interactable at each step.
constexpr std::string_view NEXT = "Tutorial.Next";

// Writes the active flag in both cases; callers pass false for pictures that must wait, such as
// the poof.
Json Picture(std::string_view name, const Json& rect, std::string_view sprite, bool shown = true) {
  Json picture = Object(name);
  picture["active"] = shown;
  picture["rect"] = rect;
  picture["image"] = Json{{"sprite", sprite}};
  return picture;
}

Json Dark(std::string_view name, bool shown) {
  Json dark = Object(name);
  dark["active"] = shown;
  dark["rect"] = Stretch();
  dark["image"] = Shape(palette::DIM);
  return dark;
}

// A hand pointing at what to tap, with a short hint beside it; `rotation`
// turns the finger from pointing up.
Json Hand(std::string_view name, float x, float y, float rotation, std::string_view hint, bool shown) {
  // The hint is a child of the hand, so hiding the hand hides both. An empty hint adds no plate,
  // but "children" is still an array.
  Json hand = Object(name);
  hand["active"] = shown;
  hand["rect"] = Rect(x, y, 150, 150);
  hand["rect"]["rotation"] = rotation;
  hand["image"] = Json{{"sprite", "menu/pointer"}};
  hand["children"] = Json::array();
  if (!hint.empty()) {
    Json plate = Object("Hint");
    plate["rect"] = Rect(0, -150, 460, 110);
    // Undoes the hand's own turn so the text stays level: a hand at 90 gets a plate at -90. Each
    // hand in this tutorial passes 0, so both values are zero here.
    plate["rect"]["rotation"] = -rotation;
    plate["image"] = Json{{"color", palette::PANEL}, {"radius", 24}, {"edge", 4}, {"edgeColor", palette::CARD_EDGE}};
    plate["children"] = Json::array({Label("Text", Rect(0, 0, 430, 100), hint, {.size = 32, .bold = true})});
    hand["children"].push_back(std::move(plate));
  }
  return hand;
}

Json Counter(std::string_view name, float x, std::string_view icon, std::string_view value) {
  Json counter = Object(name);
  counter["rect"] = Rect(x, 20, 190, 80);
  counter["children"] = Json::array({Picture("icon", Rect(-55, 0, 56, 56), icon),
                                     Label("text", Rect(30, 0, 110, 80), value, {.size = 40, .bold = true})});
  return counter;
}

Json Menu() {
  Json health = Object("Health");
  health["rect"] = Rect(225, 20, 200, 60);
  // The fill's width and the "80%" caption are separate fixed values, so changing one does not
  // move the other.
  Json fill = Object("fill");
  fill["rect"] = Rect(0, 0, 147.4f, 48.346f);
  fill["image"] = Shape("E0525A", 20);
  health["children"] = Json::array({Picture("health", Rect(0, 0, 216, 63), "menu/health_frame"), std::move(fill),
                                    Label("text", Rect(0, 0, 200, 60), "80%", {.size = 34, .bold = true})});
  Json level = Object("Level");
  level["rect"] = Rect(-30, 20, 170, 80);
  level["children"] = Json::array({Label("text", Rect(0, 0, 170, 80), "Lvl 0", {.size = 40, .bold = true})});

  Json container = Object("Container");
  container["rect"] = Rect(-110, -190, 280, 240);
  container["image"] = Json{{"color", palette::PANEL}, {"radius", 24}, {"edge", 4}, {"edgeColor", palette::CARD_EDGE}};
  // Plain labels without buttons: this copy of the menu list is only for show and cannot lead out
  // of the tutorial.
  container["children"] = Json::array({Label("Habits", Rect(0, 70, 260, 70), "Habits", {.size = 32}),
                                       Label("Focus", Rect(0, 0, 260, 70), "Focus timer", {.size = 32}),
                                       Label("Store", Rect(0, -70, 260, 70), "Store", {.size = 32})});
  Json hamburger = Picture("Hamburger", Rect(450, 0, 130, 130), "menu/hamburger");
  hamburger["children"] = Json::array({std::move(container)});

  // Tapped once the countdown has run, it moves the tutorial on to the tracker.
  Json timer = Object("Timer");
  // Hidden at first, together with "hand4", which is its child and so needs no switching of its
  // own.
  timer["active"] = false;
  timer["rect"] = Rect(0, -140, 260, 90);
  timer["image"] = Shape(palette::BUTTON_SOFT, 30);
  timer["button"] = Json{{"onClick", Json::array({NEXT})}};
  timer["children"] = Json::array({Label("TimerText", Rect(0, 0, 260, 90), "20:00", {.size = 44, .bold = true}),
                                   Hand("hand4", 0, -170, 0, "Tap the timer when it is done", true)});

  // The children are placed relative to this bar, so a counter at y 20 ends up at 890 on the
  // screen. CoinsSpent and "hand6" are lined up with that position from outside the menu.
  Json menu = Picture("Menu", Rect(0, 870, 1080, 180), "menu/bar");
  menu["children"] =
      Json::array({Counter("Coins", -430, "menu/energy", "10"), Counter("Carrots", -225, "menu/carrot", "150"),
                   std::move(level), std::move(health), std::move(hamburger), std::move(timer)});
  return menu;
}

Json Bedroom() {
  Json items = Object("ITEMSTOCLEAN");
  items["rect"] = Stretch();
  // Lies at the same spot as "PoofAnimation" in Clicking, (-60, -420), so the puff covers the
  // sock. Move the two together.
  items["children"] = Json::array({Picture("12", Rect(-60, -420, 200, 140), "cleaning/dirt_sock")});
  Json bedroom = Object("Bedroom");
  bedroom["rect"] = Stretch();
  bedroom["children"] = Json::array({Picture("art", Rect(0, -310, 1080, 1300), "rooms/bedroom"),
                                     Picture("Bunny", Rect(220, -560, 300, 360), "bunny/body"), std::move(items)});
  return bedroom;
}

Json Clicking() {
  Json fill = Object("fill");
  // Width 0 is the empty bar that goes with "0/50". The 50 also appears as text in the tracker's
  // reward and in CoinsSpent, and nothing links the three, so they have to be changed together.
  fill["rect"] = Rect(0, 0, 0, 30.94543f);
  fill["image"] = Shape(palette::GOOD, 15);
  Json bar = Object("ClickBar");
  bar["rect"] = Rect(0, 75, 215, 42);
  bar["image"] = Shape("FFFFFF", 20);
  bar["children"] = Json::array(
      {std::move(fill), Label("clickerText", Rect(0, 0, 215, 42), "0/50", {.size = 26, .bold = true})});
  Json button = Object("ClickerButton");
  button["rect"] = Rect(0, -20, 120, 120);
  button["image"] = Shape(palette::BUTTON, 60);
  // Each tap on the clicker calls the same binding as the one-tap steps, so counting the clicks is
  // left to the tutorial.
  button["button"] = Json{{"onClick", Json::array({NEXT})}};
  button["children"] = Json::array({Picture("icon", Rect(0, 0, 96, 96), "cleaning/bin")});
  Json clicker = Object("Clicker");
  clicker["rect"] = Rect(-60, -240, 260, 200);
  clicker["children"] = Json::array({std::move(bar), std::move(button)});
  Json clicking = Object("Clicking");
  clicking["rect"] = Stretch();
  clicking["children"] =
      Json::array({std::move(clicker), Picture("PoofAnimation", Rect(-60, -420, 260, 260), "cleaning/poof", false)});
  return clicking;
}

Json HabitRow(std::string_view name, const Json& rect, std::string_view habit, std::string_view color,
              const Json& onClick = nullptr) {
  // The label takes its size from the row, so `rect` must hold "w" and "h": reading a missing key
  // from a const Json is undefined.
  Json row = Object(name);
  row["rect"] = rect;
  row["image"] = Shape(color, 24);
  // Without an onClick the default is a null Json and the row gets no button at all. That is how
  // "Example2" and "Example3" stay untappable, leaving "Example1" as the one habit to pick.
  if (!onClick.is_null()) row["button"] = Json{{"onClick", onClick}};
  row["children"] = Json::array({Label("Text", Rect(0, 0, rect["w"], rect["h"]), habit, {.size = 38})});
  return row;
}

Json SetHabitTimer() {
  Json content = Object("Content");
  content["rect"] = Rect(0, 0, 640, 420);
  // Sits exactly where "Example1" does, in another colour and with a tick, and starts hidden.
  // Picking the habit means showing this row and hiding the other. It has no button, so it cannot
  // move the tutorial on again.
  Json selected = HabitRow("SelectedExample1", Rect(0, 140, 620, 110), "Read 10 pages  \u2713", palette::GOOD);
  selected["active"] = false;
  content["children"] = Json::array({HabitRow("Example1", Rect(0, 140, 620, 110), "Read 10 pages", palette::LINK,
                                              Json::array({NEXT})),
                                     std::move(selected),
                                     HabitRow("Example2", Rect(0, 10, 620, 110), "Stretch", palette::LINK),
                                     HabitRow("Example3", Rect(0, -120, 620, 110), "Drink water", palette::LINK)});
  // A plain container with no "scrollView" entry, unlike the store's grid. The three rows fit
  // without scrolling, from y 195 to -175 in a list 440 high.
  Json scrollable = Object("Scrollable");
  scrollable["rect"] = Stretch();
  scrollable["children"] = Json::array({std::move(content)});
  Json list = Object("HabitList");
  list["rect"] = Rect(0, 10, 660, 440);
  list["children"] = Json::array({std::move(scrollable)});

  Json start = Button("StartButton", Rect(0, -330, 420, 110), "Start", Json::array({NEXT}), {.captionSize = 40});
  // "StartButton" and "Example1" share one binding, so an early tap on Start would count as
  // picking the habit. It stays disabled until that step is done.
  start["button"]["interactable"] = false;
  Json picker = Object("SetHabitTimer");
  picker["active"] = false;
  picker["rect"] = Rect(0, 100, 800, 900);
  // "hand2" points at the first habit and appears with the picker; "hand3", under Start, waits
  // hidden for the next step.
  picker["children"] = Json::array(
      {Card(Rect(0, 0, 800, 900)), Label("Title", Rect(0, 360, 720, 100), "Pick a habit to focus on", {.size = 54, .bold = true}),
       std::move(list), std::move(start), Hand("hand2", 250, 60, 0, "", true),
       Hand("hand3", 150, -440, 0, "", false)});
  return picker;
}

Json HabitTracker() {
  Json dots = Object("Week");
  dots["rect"] = Rect(0, -60, 640, 90);
  dots["children"] = Json::array();
  for (int day = 0; day < 7; ++day) {
    Json dot = Object("day" + std::to_string(day));
    // Seven dots 70 wide and 90 apart: day 0 at -270, day 3 at 0, day 6 at 270. Day 6 is the green
    // one, and "hand5" shares its x of 270, so changing the spacing means moving that hand too.
    dot["rect"] = Rect(-270.0f + static_cast<float>(day) * 90.0f, 0, 70, 70);
    dot["image"] = Shape(day == 6 ? palette::GOOD : palette::BUTTON_SOFT, 35);
    dots["children"].push_back(std::move(dot));
  }
  Json tracker = Object("HabitTracker");
  tracker["active"] = false;
  tracker["rect"] = Rect(0, 100, 800, 700);
  // "hand6" reaches outside the card on purpose: with the tracker at y 100 it lands at (-430,
  // 740), just under the menu's energy counter at (-430, 890).
  tracker["children"] = Json::array(
      {Card(Rect(0, 0, 800, 700)), Label("Title", Rect(0, 260, 720, 100), "Habit tracker", {.size = 54, .bold = true}),
       Label("Habit", Rect(0, 60, 640, 80), "Read 10 pages", {.size = 40, .bold = true}), std::move(dots),
       Label("Reward", Rect(0, -250, 700, 120), "Done for today: +50 energy, +20 carrots, full health!", {.size = 36}),
       Hand("hand5", 270, -150, 0, "", true), Hand("hand6", -430, 640, 0, "", true)});
  return tracker;
}

Json TutorialFinished() {
  // No onBackgroundTap is given, unlike the store's popups, so OK is the only way on that is bound
  // here.
  Json box = Popup("TutorialFinished", {.width = 900, .height = 1000},
                   Json::array({Label("Text", Rect(0, 90, 800, 700), Tutorial::TUT_BASE_MSG, {.size = 38}),
                                Button("OkButton", Rect(0, -380, 420, 110), "OK", Json::array({NEXT}),
                                       {.captionSize = 40})}));
  return box;
}

// The tutorial covers the real screen, so only its own copies are seen.
Json Backdrop() {
  Json backdrop = Object("Backdrop");
  backdrop["rect"] = Stretch();
  backdrop["image"] = Json{{"sprite", "background"}, {"color", "FFFFFF"}};
  return backdrop;
}

// The energy the fake clicker spends, shown below the counter it came from.
Json CoinsSpent() {
  Json spent = Object("CoinsSpentAnimation");
  spent["active"] = false;
  // Shares its x of -430 with the "Coins" counter and lies 140 below it.
  spent["rect"] = Rect(-430, 750, 220, 80);
  spent["children"] =
      Json::array({Label("text", Rect(0, 0, 220, 80), "-50", {.size = 44, .bold = true, .color = "E0525A"})});
  return spent;
}

Json TutorialOverlay() {
  Json tutorial = Object("Tutorial");
  // The whole overlay starts hidden, so the flags set on its children only matter once the root is
  // shown.
  tutorial["active"] = false;
  tutorial["rect"] = Stretch();
  tutorial["behaviours"] = Json::array({"Tutorial"});
  Json timerButton = Button("HabitTimerButton", Rect(0, 200, 520, 130), "Focus timer", Json::array({NEXT}),
                            {.captionSize = 44});
  // A child of the button, so the welcome text goes away with it. Its y of 230 is relative to the
  // button and comes to 430 on the screen.
  timerButton["children"].push_back(
      Label("Welcome", Rect(0, 230, 900, 240),
            "Welcome to Tidewell!\n\nLet's see how your habits keep your bunny happy.", {.size = 44, .bold = true,
                                                                                         .color = palette::PANEL}));
  // The order is the layering, from back to front. The backdrop comes first so it hides the real
  // screen but not the copies. "dark1" dims the room, clicker and menu and leaves the timer button
  // and "hand1" bright; "dark2" covers those as well, below the picker and the tracker. A node
  // moved across a dark layer changes whether it is dimmed.
  tutorial["children"] = Json::array({Backdrop(), Bedroom(), Clicking(), CoinsSpent(),
                                      Menu(), Dark("dark1", true), std::move(timerButton),
                                      Hand("hand1", 120, 60, 0, "Tap to start a focus timer", true),
                                      Dark("dark2", false), SetHabitTimer(), HabitTracker(),
                                      Hand("hand7", -60, -400, 0, "Spend energy to clean!", false), TutorialFinished()});
  return tutorial;
}

}  // namespace

GeneratedFiles TutorialScreen() { return {{"tutorial.json", TutorialOverlay()}}; }

}  // namespace tidewell::panels
