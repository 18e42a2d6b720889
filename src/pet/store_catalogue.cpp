/*
 * Keeps the store's catalogue as compact text tables and expands them into one StoreItem row per
 * id. The carrot runs and the room runs each have their own expander, and ExpandStoreCatalogue
 * joins the results in a fixed order. The rows live in one shared vector, built on first access,
 * which lookups search and the level sort reorders in place. Resetting drops that vector, so the
 * next access builds it afresh in catalogue order. The tables are parsed at run time, so a
 * malformed room entry shows up as an exception on expansion and not as a build error.
 */
#include "pet/store_catalogue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <stdexcept>

namespace tidewell {

namespace {

// Being empty is what counts: AppendCarrotItems makes a run with an empty slot draggable and any
// other run a costume.
constexpr std::string_view PLACEABLE = "";  // a carrot item without a costume slot

// Consecutive carrot items that share a costume slot and a price.
struct CarrotRun {
  // Copied into each row's bunnyCostumeCategory, which the store compares to keep one costume
  // visible per slot. A misspelt slot would silently form a slot of its own.
  std::string_view slot;
  // The price of each id, not of the run as a whole: "wizardhat0" and "bulbhat0" cost 20000 each.
  int carrotCost;
  // The order here is the order of the rows. A list spread over several literals is joined without
  // a gap, so each part but the last has to end in a space, as after "septemberSkin"; otherwise
  // two ids would merge into one.
  std::string_view ids;  // separated by spaces
};

// Room items of one room and group ("" for the singles): "level id" entries
// separated by commas, in ascending level.
struct RoomRun {
  // Must be one of the names in ROOMS. AppendRoomItems selects runs by comparing with those, so a
  // run with another name would be left out without an error.
  std::string_view category;
  // Needs to be unique within its room but not across rooms: "tableGroup" stands in both the
  // kitchen and the living room.
  std::string_view group;
  // "12 bed5" gives a row with levelReq 12 and id "bed5". Entries are split at a comma followed by
  // one space, and the level must be followed directly by a space.
  std::string_view entries;
};

// Carrot items up to "sandwich1"; the room items follow them in the list as built.
constexpr std::array CARROT_ITEMS_BEFORE_ROOM_ITEMS{
    CarrotRun{"hat", 20000, "wizardhat0 bulbhat0"},
    CarrotRun{"hat", 10000, "cheesehat0 cowboyhat1 peterhat0 poophat0"},
    CarrotRun{"hat", 7000, "beanie1 doctorhat0"},
    CarrotRun{"lefthand", 6500, "snail0"},
    CarrotRun{"hat", 5000, "pumpkinhat0 pilothat0"},
    CarrotRun{"hat", 4000, "planthat0"},
    CarrotRun{"hat", 3000, "antennahat0"},
    CarrotRun{"capes", 20000, "angelwings darkwings"},
    CarrotRun{"capes", 60000, "goldenwings"},
    CarrotRun{"outfits", 10000, "astronaut"},
    CarrotRun{"hat", 6000, "nursehat"},
    CarrotRun{"hat", 3000, "sunhat1"},
    CarrotRun{"hat", 5000, "cowboyhat"},
    CarrotRun{"hat", 4000, "paperhat"},
    CarrotRun{"hat", 5000, "umbrellahat"},
    CarrotRun{"hat", 4000, "chefhat1"},
    CarrotRun{"hat", 5000, "hardhat"},
    CarrotRun{"hat", 99999, "halo"},
    CarrotRun{"skin", 99999,
              "januarySkin februarySkin marchSkin aprilSkin maySkin juneSkin julySkin augustSkin septemberSkin "
              "octoberSkin novemberSkin decemberSkin"},
    CarrotRun{PLACEABLE, 9999, "perfectattendance"},
    CarrotRun{PLACEABLE, 50, "petrock betafish"},
    CarrotRun{"lefthand", 6000, "teddybear2"},
    CarrotRun{"lefthand", 3000, "turtle1"},
    CarrotRun{"lefthand", 5000, "popcorn1"},
    CarrotRun{"lefthand", 3000, "ducky1"},
    CarrotRun{"eyes", 5000, "eyes1 eyes2 eyes3 eyes4"},
    CarrotRun{"glasses", 4000, "sleepmask0"},
    CarrotRun{"hat", 5000, "nightcap0"},
    CarrotRun{"outfits", 7000, "pjs0"},
    CarrotRun{"glasses", 5000, "eyepatch0"},
    CarrotRun{"mouths", 5000, "mouth8 mouth9"},
    CarrotRun{"mouths", 6000, "mouth10"},
    CarrotRun{"mouths", 3000, "mouth11"},
    CarrotRun{"mouths", 5000, "mouth12"},
    CarrotRun{"mouths", 7000, "mouth13 mouth14"},
    CarrotRun{"cheeks", 3000, "whiskers0"},
    CarrotRun{"cheeks", 5000, "cheek2"},
    CarrotRun{"lefthand", 3000, "wand0"},
    CarrotRun{"lefthand", 12000, "wand3 wand1"},
    CarrotRun{"lefthand", 20000, "wand2"},
    CarrotRun{"outfits", 8000, "blackrobe0"},
    CarrotRun{"hat", 7000, "tophat0"},
    CarrotRun{"lefthand", 6000, "cane0"},
    CarrotRun{"glasses", 10000, "monocle1"},
    CarrotRun{"necklaces", 5000, "scarf1 scarf2 scarf3 scarf4"},
    CarrotRun{"hat", 10000, "santahat1 santahat2"},
    CarrotRun{"necklaces", 3000, "scarf5 scarf6"},
    CarrotRun{"necklaces", 1000, "scarf0"},
    CarrotRun{"hat", 1000, "beret0 beret1 beret2 beret3 bowtie0 bowtie1 buckethat0 buckethat1 buckethat2 buckethat3"},
    CarrotRun{"outfits", 3000, "jacket2 jacket1 jacket3"},
    CarrotRun{"outfits", 1000, "jacket0"},
    CarrotRun{"lefthand", 8000, "bubbletea0"},
    CarrotRun{"lefthand", 4000, "icedcoffee0"},
    CarrotRun{"lefthand", 3000, "pretzel"},
    CarrotRun{"glasses", 4000, "monocle0"},
    CarrotRun{"glasses", 2000, "glasses5"},
    CarrotRun{"lefthand", 2000, "book0"},
    CarrotRun{"lefthand", 5000, "phone0"},
    CarrotRun{"skin", 60000, "cosmicSkin"},
    CarrotRun{"auras", 10000, "aura7"},
    CarrotRun{"skin", 20000, "holographicSkin"},
    CarrotRun{"skin", 10000, "spottedgraySkin spottedbrownSkin"},
    CarrotRun{"skin", 99999, "rosegoldSkin"},
    CarrotRun{"skin", 10000, "ghostSkin rainbowSkin"},
    CarrotRun{"auras", 10000, "aura8 aura9"},
    CarrotRun{"lefthand", 1000, "coffee2 tropicaldrink1 sandwich1"},
};

// The carrot items from "redskin" on, after the room items.
constexpr std::array CARROT_ITEMS_AFTER_ROOM_ITEMS{
    CarrotRun{"skin", 1000, "redskin yellowskin greenskin purpleskin blueskin"},
    CarrotRun{"skin", 2000, "cyanskin"},
    CarrotRun{"skin", 1000, "tanskin beigeskin"},
    CarrotRun{"outfits", 500, "pinktutu"},
    CarrotRun{"necklaces", 500, "pinkboa"},
    CarrotRun{PLACEABLE, 500, "chinchilla0 hamster0 coffee1 tropicaldrink0"},
    CarrotRun{"hat", 3000, "elfhat0"},
    CarrotRun{"outfits", 7000, "elfoutfit0"},
    CarrotRun{"outfits", 2000, "santaoutfit0"},
    CarrotRun{PLACEABLE, 2000, "christmastree0"},
    CarrotRun{PLACEABLE, 1000, "stocking0 minitrees0 wreath0 pumpkins0"},
    CarrotRun{"skin", 20000, "goldskin"},
    CarrotRun{PLACEABLE, 20000, "dog4 cat9"},
    CarrotRun{"auras", 10000, "aura6"},
    CarrotRun{"effects", 10000, "sparkles0"},
    CarrotRun{"auras", 10000, "aura5 aura2 aura4 aura1 aura3 aura0"},
    CarrotRun{"lefthand", 20000, "sparkler0"},
    CarrotRun{"skin", 1000, "offwhiteskin blackskin orangeskin brownskin pinkskin"},
    CarrotRun{"pose", 5000, "pose0"},
    CarrotRun{PLACEABLE, 5000, "dog0 dog1 dog2 dog3 cat0 cat1 cat2 cat3 cat4 cat5 cat6 cat7 cat8"},
    CarrotRun{"hat", 1000, "beanie0"},
    CarrotRun{"hat", 1500, "chefhat0"},
    CarrotRun{"hat", 2000, "crown0 froghat0"},
    CarrotRun{"hat", 1000, "flowerhat0 grayhat0 hairband0 partyhat0"},
    CarrotRun{"hat", 5000, "porkhat0"},
    CarrotRun{"hat", 1000, "prophat0"},
    CarrotRun{"hat", 5000, "santahat0"},
    CarrotRun{"hat", 2000, "sunhat0"},
    CarrotRun{"hat", 1000, "tennishat0"},
    CarrotRun{"hat", 2000, "tiara0"},
    CarrotRun{"glasses", 1000, "glasses0 glasses1 glasses2 glasses3"},
    CarrotRun{"glasses", 2000, "glasses4"},
    CarrotRun{"eyebrows", 1000, "eyebrow1 eyebrow2 eyebrow3 eyebrow4 eyebrow5"},
    CarrotRun{"mustaches", 1000, "mustache1 mustache2"},
    CarrotRun{"cheeks", 500, "cheek1"},
    CarrotRun{"mouths", 500, "mouth1"},
    CarrotRun{"mouths", 1000, "mouth2"},
    CarrotRun{"mouths", 500, "mouth3 mouth4 mouth5"},
    CarrotRun{"mouths", 1000, "mouth6 mouth7"},
    CarrotRun{PLACEABLE, 250, "tissue0"},
    CarrotRun{PLACEABLE, 350, "picnicblanket0"},
    CarrotRun{PLACEABLE, 300, "sandwich0"},
    CarrotRun{PLACEABLE, 1000, "flowers6 flowers7 flowers8 flowers9 flowers10 flowers11 plants3"},
    CarrotRun{PLACEABLE, 1200, "plants4"},
    CarrotRun{PLACEABLE, 1000, "plants5"},
    CarrotRun{PLACEABLE, 1200, "plants6"},
    CarrotRun{PLACEABLE, 1000, "plants7 plants8"},
    CarrotRun{PLACEABLE, 250, "cup0"},
    CarrotRun{PLACEABLE, 500, "poster0 bird0 squirrel0"},
    CarrotRun{PLACEABLE, 300, "teapot0 eggs0"},
    CarrotRun{PLACEABLE, 500, "pizza0 herbs0 art0"},
    CarrotRun{PLACEABLE, 300, "candles0 photobun0"},
    CarrotRun{PLACEABLE, 1000, "art1"},
    CarrotRun{PLACEABLE, 500, "cactus0"},
    CarrotRun{PLACEABLE, 300, "ducky0"},
    CarrotRun{PLACEABLE, 500, "frog0 hedgehog"},
    CarrotRun{PLACEABLE, 300, "pot1 teacup0"},
    CarrotRun{PLACEABLE, 500, "turtle0"},
    CarrotRun{PLACEABLE, 300, "vase0 vase1"},
};

// Rooms may be listed in any order, as AppendRoomItems picks the runs by room. Within a room, the
// order of the group runs carries over to the rows. Levels may repeat between rooms: "bedtheme11"
// and "kitchentable1" both need 70, and the bedroom's comes first even after sorting, because the
// sort is stable.
constexpr std::array ROOM_ITEMS{
    RoomRun{"bedroom", "",
            "2 teddybear0, 4 nightstand0, 8 bench0, 9 lotion0, 10 pics0, 11 slippers0, 13 desk0, 14 alarmclock0, "
            "15 beanbag0, 16 roller0, 17 rug0, 18 lamp0, 19 table0, 20 lamp1, 21 tv0, 23 stringlights0, "
            "24 computer0"},
    RoomRun{"bedroom", "bedGroup", "1 bed0, 12 bed5, 110 bed1, 160 bed6, 175 bed2, 182 bed4, 202 bed3"},
    RoomRun{"bedroom", "curtainGroup", "3 curtain3, 102 curtain0, 135 curtain2, 153 curtain4, 185 curtain1"},
    RoomRun{"bedroom", "drawerGroup", "5 drawer0, 145 drawer3, 176 drawer2, 195 drawer1"},
    RoomRun{"bedroom", "rugGroup", "6 rug10, 115 rug2, 125 rug1, 140 rug12, 148 rug11"},
    RoomRun{"bedroom", "closetGroup", "7 closetclosed0"},
    RoomRun{"bedroom", "leftWindowGroup", "22 nighttime0, 23 nighttime1"},
    RoomRun{"bedroom", "wallAndCarpetGroup",
            "25 bedtheme5, 40 bedtheme10, 70 bedtheme11, 105 bedtheme1, 122 bedtheme4, 132 bedtheme9, "
            "152 bedtheme2, 155 bedtheme8, 165 bedtheme7, 170 bedtheme0, 178 bedtheme6, 190 bedtheme3, "
            "200 bedtheme15, 210 bedtheme12, 220 bedtheme19, 235 bedtheme16, 250 bedtheme14, 255 bedtheme13, "
            "280 bedtheme18, 300 bedtheme17"},
    RoomRun{"garden", "",
            "29 hammock, 31 wateringcan0, 32 wheelbarrel, 33 lamp2, 34 birdfountain0, 36 flamingo0, 37 grill0, "
            "38 pool0, 39 flowers5, 40 flowers2, 41 flowers13, 42 flowers1, 43 flowers4, 44 eggplant, "
            "45 plants0, 46 flowers12, 47 flowers3, 48 plants2, 49 plants1, 50 flowers0, 51 trampoline, "
            "250 fireflies0, 305 stars0"},
    RoomRun{"garden", "benchGroup", "27 bench1, 35 bench3, 130 bench5, 200 bench2, 290 bench6"},
    RoomRun{"garden", "birdhouseGroup", "28 birdhouse0"},
    RoomRun{"garden", "fenceGroup", "30 fence0, 120 fence1, 150 fence2"},
    RoomRun{"garden", "grassAndSkyGroup", "162 gardentheme0, 180 gardentheme1"},
    RoomRun{"garden", "treeGroup", "192 tree0, 230 tree1"},
    RoomRun{"kitchen", "",
            "52 pot0, 53 spicerack0, 55 towel0, 57 dishrack0, 59 toaster0, 62 bowloffruits0, 63 cookware0, "
            "66 coffee0, 67 cake0, 68 storagejars0, 71 bread0, 73 jarofcookies0, 74 cookbooks0, "
            "76 bowlofcitrus0"},
    RoomRun{"kitchen", "wallAndFloorGroup", "54 kitchentheme0, 60 kitchentheme1, 64 kitchentheme2, 69 kitchentheme3"},
    RoomRun{"kitchen", "rugGroup", "56 rug4, 75 rug3"},
    RoomRun{"kitchen", "counterGroup", "58 counter0, 65 counter1, 72 counter2"},
    RoomRun{"kitchen", "tableGroup", "61 kitchentable0, 70 kitchentable1"},
    RoomRun{"livingroom", "", "79 pillow0, 83 lamp3, 88 bookcase0, 89 throw0, 96 fish0, 97 remote0, 99 popcorn0"},
    RoomRun{"livingroom", "sidetableGroup", "77 sidetable0"},
    RoomRun{"livingroom", "couchGroup", "78 couch1, 82 couch2, 87 couch0"},
    RoomRun{"livingroom", "rugGroup", "80 rug6, 86 rug8, 90 rug7, 95 rug9"},
    RoomRun{"livingroom", "themeGroup", "81 lvtheme0, 84 lvtheme1, 92 lvtheme3, 98 lvtheme2"},
    RoomRun{"livingroom", "tableGroup", "85 table1, 94 table2, 172 table3, 205 glasstable0"},
    RoomRun{"livingroom", "tvGroup", "91 tv1"},
    RoomRun{"livingroom", "undertvGroup", "93 tvstand0, 137 tvstand1"},
    RoomRun{"livingroom", "pianoGroup", "100 piano0, 300 piano1"},
};

// The order here is the order of the rooms in the catalogue, and thereby decides which room comes
// first among items of equal level.
constexpr std::array ROOMS{"bedroom", "garden", "kitchen", "livingroom"};

// Splits `text` at `separator`, skipping empty pieces.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  // The pieces are views into `text`, so the text must outlive them; the tables qualify, being
  // string literals. The separator must not be empty: it would be found at 0 and remove nothing,
  // and the loop would not end.
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    const std::size_t end = text.find(separator);
    // For the last piece `end` is npos, and substr then takes the rest of the text.
    const std::string_view piece = text.substr(0, end);
    // Two separators in a row, or one at the start, give an empty piece, which is dropped here.
    // One at the end leaves no text, so the loop stops without adding a piece.
    if (!piece.empty()) pieces.push_back(piece);
    // Needed before the line below: npos is the largest size_t, so adding a separator of length 1
    // wraps round to 0, nothing would be removed, and the last piece would be added for ever.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + separator.size());
  }
  return pieces;
}

void AppendCarrotItems(std::span<const CarrotRun> runs, std::vector<StoreItem>& rows) {
  for (const CarrotRun& run : runs) {
    for (std::string_view id : Split(run.ids, " ")) {
      // levelReq keeps its default of 0 for these rows, which puts them ahead of the room items,
      // whose levels begin at 1, once the list is sorted.
      StoreItem& item = rows.emplace_back();
      // The two flags are opposites of one test, so a carrot row has exactly one of them set, and
      // the two room flags stay false.
      item.isBunnyCostume = !run.slot.empty();
      item.isDraggable = run.slot.empty();
      // Assigning the view copies the characters, so the row owns its text and does not depend on
      // the table.
      item.id = id;
      item.category = "carrots";
      item.carrotCost = run.carrotCost;
      item.bunnyCostumeCategory = run.slot;
    }
  }
}

void AppendRoomRun(const RoomRun& run, std::vector<StoreItem>& rows) {
  for (std::string_view entry : Split(run.entries, ", ")) {
    // The first space divides level from id, and everything after it becomes the id.
    const std::size_t space = entry.find(' ');
    StoreItem& item = rows.emplace_back();
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + space, item.levelReq);
    // Two checks: that a number was read, and that it fills everything before the space. In "12
    // bed5" parsing stops at offset 2, where the space is, and passes; "1x bed5" would stop at
    // offset 1 and throw. An extra space after a comma also throws, because from_chars does not
    // skip leading blanks.
    if (error != std::errc{} || end != entry.data() + space)
      throw std::logic_error("malformed catalogue entry: " + std::string(entry));
    // The group name decides the kind, not the number of alternatives: "closetclosed0" is alone in
    // "closetGroup" and still counts as a multiple unlockable, so showing it hides the group's
    // default.
    item.isSingleUnlockable = run.group.empty();
    item.isMultipleUnlockable = !run.group.empty();
    item.id = entry.substr(space + 1);
    item.category = run.category;
    item.multipleUnlockableGroup = run.group;
  }
}

// Room by room; within a room the group alternatives stand before the singles,
// so the one tie inside a room (bedroom, level 23) lists "nighttime1" first.
void AppendRoomItems(std::vector<StoreItem>& rows) {
  for (std::string_view room : ROOMS) {
    for (const RoomRun& run : ROOM_ITEMS)
      if (run.category == room && !run.group.empty()) AppendRoomRun(run, rows);
    // "stringlights0", the single at level 23, is added in this second pass and so lands behind
    // "nighttime1".
    for (const RoomRun& run : ROOM_ITEMS)
      if (run.category == room && run.group.empty()) AppendRoomRun(run, rows);
  }
}

}  // namespace

// Builds a new vector on each call and leaves the shared one alone, so the result has catalogue
// order even after the store has been sorted.
std::vector<StoreItem> ExpandStoreCatalogue() {
  std::vector<StoreItem> rows;
  // Room for the full catalogue up front, which avoids moving rows while they are added. It is a
  // capacity and not a limit: with more rows the vector simply grows.
  rows.reserve(385);
  AppendCarrotItems(CARROT_ITEMS_BEFORE_ROOM_ITEMS, rows);
  // The room items stand between the two carrot tables. Sorting by level closes that gap:
  // "redskin" then follows directly after "sandwich1", both at level 0.
  AppendRoomItems(rows);
  AppendCarrotItems(CARROT_ITEMS_AFTER_ROOM_ITEMS, rows);
  return rows;
}

std::string Store::lastCategoryShown;
// Null until storeInventory is first called, and again after ResetStatics.
std::unique_ptr<std::vector<StoreItem>> Store::inventory_;

// Plain copies of catalogue ids, which nothing here checks against the tables. Renaming an item
// means changing it in these lists too.
const std::vector<std::string> Store::specialCodeStoreItems{"petrock", "betafish"};
// The twelve month skins, "rosegoldSkin", "perfectattendance" and "halo". The list is written out
// on its own, so a skin added to monthSkins or ultraRareSkins does not enter it by itself.
const std::vector<std::string> Store::cannotBeBoughtStoreItems{
    "januarySkin", "februarySkin", "marchSkin",    "aprilSkin",    "maySkin",
    "juneSkin",    "julySkin",     "augustSkin",   "septemberSkin", "octoberSkin",
    "novemberSkin", "decemberSkin", "rosegoldSkin", "perfectattendance", "halo"};
// Calendar order, so index 0 is January and index 11 December; keep it when editing.
const std::vector<std::string> Store::monthSkins{"januarySkin", "februarySkin", "marchSkin",    "aprilSkin",
                                                 "maySkin",     "juneSkin",     "julySkin",     "augustSkin",
                                                 "septemberSkin", "octoberSkin", "novemberSkin", "decemberSkin"};
const std::vector<std::string> Store::ultraRareSkins{"rosegoldSkin"};
const std::vector<std::string> Store::carrotItemsSubCategories{
    "carrotItemsAll",  "carrotItemsSkinsOutfits", "carrotItemsAurasEffects", "carrotItemsFace", "carrotItemsHands",
    "carrotItemsHatsNeck", "carrotItemsPets",     "carrotItemsMisc",         "carrotItemsOwned"};

std::vector<StoreItem>& Store::storeInventory() {
  // The vector is complete before it is stored, so if expansion throws, inventory_ stays null and
  // the next call tries again. Callers get the shared vector itself, and a change made through the
  // reference is seen by the other users.
  if (!inventory_) inventory_ = std::make_unique<std::vector<StoreItem>>(ExpandStoreCatalogue());
  return *inventory_;
}

void Store::SortInventoryByLevel() {
  // Compares levelReq alone; stability keeps equal rows in their present order, so sorting again
  // changes nothing. Rows move within the vector, so a pointer from FindItem taken earlier may
  // afterwards point at a different item.
  std::ranges::stable_sort(storeInventory(), {}, &StoreItem::levelReq);
}

// A linear search for an exact, case-sensitive match, independent of whether the list has been
// sorted. The first call may build the catalogue. The pointer stays good until the list is sorted
// or reset.
const StoreItem* Store::FindItem(std::string_view id) {
  const auto& rows = storeInventory();
  const auto it = std::ranges::find(rows, id, &StoreItem::id);
  return it == rows.end() ? nullptr : &*it;
}

void Store::ResetStatics() {
  lastCategoryShown.clear();
  // Frees the rows along with any sorting done to them, so pointers and references into the
  // catalogue must be dropped before this. The constant id lists are not affected.
  inventory_.reset();
}

}  // namespace tidewell
