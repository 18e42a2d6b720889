/*
 * Fixes the JSON form of State in both directions. FRESH_STATE_JSON is the reference for names,
 * order and defaults, and LivedInState the record far from them; both go through ReadJson and
 * WriteJson. Without a handler, reading throws JsonError with the path of the value that does not
 * fit; with one, such values are told and skipped, and JsonError is left for texts that are not a
 * JSON object. The later tests compare string writing with the JSON library byte for byte, as
 * saved texts must not change.
 */
#include "core/state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json_record.h"
#include "support/heavy_record.h"

namespace tidewell {
namespace {

using platform::JsonError;
using platform::ReadJson;
using platform::WriteJson;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A fresh record as it must be saved: every member, in order, at its default.
constexpr std::string_view FRESH_STATE_JSON =
    R"({"coins":0,"level":0,"carrots":0,"finishedTutorial":false,"announcement":0,"clickerBarCounter":0,)"
    R"("clickerBarMax":50,"currentRoom":0,"cleaningRoom":0,"askedWeekPreference":false,"weekPreference":0,)"
    R"("dailyLuckRewardSavedDateTime":"0","dailyLuckRewardAdsWatched":0,"musicToggle":true,"sfxToggle":true,)"
    R"("redeemedCodes":[],"bunnyName":"","bunnyNameToggle":true,"askedBunnyName":false,)"
    R"("bunnyPositionBedroomX":150,"bunnyPositionBedroomY":-588.5,)"
    R"("bunnyPositionGardenX":157.85,"bunnyPositionGardenY":-736.64,)"
    R"("bunnyPositionKitchenX":150,"bunnyPositionKitchenY":-588.5,)"
    R"("bunnyPositionLivingRoomX":150,"bunnyPositionLivingRoomY":-588.5,)"
    R"("health":80,"healthSavedDateTime":"0","challengeMode":false,"challengeModeHealthDecayPerDay":15,)"
    R"("vacationMode":false,"lowHealthNotificationIds":[],)"
    R"("habitList":[{"name":"Tap me to edit/delete!","desc":"","goalPerWeek":3,"priority":"low",)"
    R"("completeHistory":[],"notification":{"isEnabled":false,"daysOfWeek":[],"time":"20:00",)"
    R"("is24HrFormat":false,"message":"","scheduledNotifications":[]}}],)"
    R"("ownedItems":[],"notes":[],"notesAlignment":"middle","dragToggle":true,"followedInstagram":false,)"
    R"("followedTwitter":false,"followedFacebook":false,"followedYoutube":false,"notesView":"notes",)"
    R"("todoList":[{"name":"Tap me to edit/delete!","completed":false}],)"
    R"("dailyMotivationQuotesSavedDateTime":"0","bunnySpeechQueue":[],"habitReportSavedDateTime":"0",)"
    R"("moodHistory":[],"statsView":"habits","dailyCheckinNotifications":[],"dailyCheckinDateTime":"0",)"
    R"("dailyCheckinReminderToggle":false,"is24HrFormatDailyCheckin":false,"dailyMotivationQuotesToggle":true,)"
    R"("dailyMoodPromptToggle":true,"preferredLanguage":"","dailyCheckinCurrentStreak":0,)"
    R"("dailyCheckinBestStreak":0,"dailyCheckinCheckinDateTime":"0","openHabitTrackerStartupToggle":false,)"
    R"("isSubmittedReferralCode":false,"leaderboardList":[],"leaderboardLastFetchedDateTime":"0",)"
    R"("yourLeaderboardRank":-1,"inactiveNotificationIds":[],"lastActiveDateTime":"0",)"
    R"("inactiveBonusEligible":false,"moodTipAcknowledged":false})";

// Compares floats by their bits, because == calls 0.0 and -0.0 equal and would miss a lost sign.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Every kind of member away from its default, nested lists included.
State LivedInState() {
  State state;
  state.coins = 1234;
  state.level = 17;
  state.carrots = 3;
  state.finishedTutorial = true;
  state.currentRoom = 2;
  state.dailyLuckRewardSavedDateTime = "638392788000000000";
  // The tab has to be escaped inside a list element too, not just in a plain string member.
  state.redeemedCodes = {"SPRING", "tab\there"};
  state.bunnyName = "Pip \"the\" Brave \\ 🐇 Ünïcode";
  state.bunnyPositionGardenX = 12.25f;
  state.bunnyPositionKitchenY = -0.1f;
  state.musicToggle = false;

  HabitItem habit;
  habit.name = "Read";
  habit.desc = "line one\nline two";
  habit.goalPerWeek = 7;
  habit.priority = "high";
  habit.completeHistory = {"638390880000000000", "638391744000000000"};
  habit.notification.isEnabled = true;
  habit.notification.daysOfWeek = {"mon", "fri"};
  habit.notification.time = "07:30:00";
  habit.notification.scheduledNotifications = {{"638391744000000000", "41"}, {"0", ""}};
  // Appended after the default habit, so the list holds one untouched element and one filled at
  // each level of nesting.
  state.habitList.push_back(habit);

  OwnedItem hat;
  hat.isBunnyCostume = true;
  hat.id = "hat_red";
  hat.visible = true;
  // A tiny value and the lowest finite float bring exponents of both signs into the round trip.
  hat.draggableX = 1e-30f;
  hat.draggableY = -3.4028235e38f;
  hat.draggableRoom = 3;
  hat.bunnyCostumeCategory = "hat";
  state.ownedItems = {hat, OwnedItem{}};
  state.notes = {{"638390880000000000", "Felt good"}};
  state.todoList.push_back({"Water plants", true});
  // The largest int64 has no exact double, so this date survives only if it is handled as an
  // integer all the way.
  state.moodHistory = {{"love", 638390880000000000, "sunny"}, {"sick", std::numeric_limits<std::int64_t>::max(), ""}};
  state.leaderboardList = {{"Ana", 40, {hat}}};
  state.yourLeaderboardRank = 1;
  state.inactiveNotificationIds = {"9", "10"};
  return state;
}

TEST(StateJson, EmptyObjectGivesEveryDefaultInOrder) {
  const State state = ReadJson<State>("{}");

  // A member added or removed means changing this count and FRESH_STATE_JSON together.
  EXPECT_EQ(std::tuple_size_v<decltype(State::FIELDS)>, 68u);
  // One comparison covers names, order, defaults and the spelling of numbers; the checks below
  // give a clearer message for single members.
  EXPECT_EQ(WriteJson(state), FRESH_STATE_JSON);
  EXPECT_EQ(state, State{});
  ASSERT_EQ(state.habitList.size(), 1u);
  EXPECT_EQ(state.habitList[0].name, "Tap me to edit/delete!");
  EXPECT_EQ(state.habitList[0].goalPerWeek, 3);
  EXPECT_EQ(state.habitList[0].priority, "low");
  ASSERT_EQ(state.todoList.size(), 1u);
  EXPECT_EQ(state.todoList[0].name, "Tap me to edit/delete!");
  EXPECT_EQ(state.health, 80);
  EXPECT_EQ(state.clickerBarMax, 50);
  EXPECT_EQ(state.challengeModeHealthDecayPerDay, 15);
  EXPECT_EQ(state.yourLeaderboardRank, -1);
}

TEST(StateJson, PresentListReplacesTheDefaultListWhileMissingKeepsIt) {
  // An empty list is a value of its own: a user who deleted all habits must not get the default
  // habit back.
  EXPECT_TRUE(ReadJson<State>(R"({"habitList":[]})").habitList.empty());
  EXPECT_EQ(ReadJson<State>(R"({"coins":5})").habitList, State{}.habitList);

  // Elements start from their own defaults, not from the record's default habit.
  const State state = ReadJson<State>(R"({"habitList":[{"name":"Run"}],"todoList":[{"completed":true}]})");
  ASSERT_EQ(state.habitList.size(), 1u);
  EXPECT_EQ(state.habitList[0].name, "Run");
  // 0 and "" are the defaults of a lone HabitItem; the habit in a fresh record has 3 and "low".
  // Mixing them up would give a stored habit values it never had.
  EXPECT_EQ(state.habitList[0].goalPerWeek, 0);
  EXPECT_EQ(state.habitList[0].priority, "");
  EXPECT_EQ(state.habitList[0].notification.time, "20:00");
  ASSERT_EQ(state.todoList.size(), 1u);
  EXPECT_EQ(state.todoList[0].name, "");
  EXPECT_TRUE(state.todoList[0].completed);
}

TEST(StateJson, UnknownMembersAreIgnoredAndDroppedAtTheNextWrite) {
  // Unknown members stand at the top level, inside a list element and as a nested object. 1e300
  // fits no float, yet it does no harm, as no member takes it.
  const State state = ReadJson<State>(
      R"({"coins":3,"petColour":{"deep":[1,2.5,null]},"habitList":[{"name":"Run","streakV2":9}],"zz":1e300})");

  EXPECT_EQ(state.coins, 3);
  ASSERT_EQ(state.habitList.size(), 1u);
  EXPECT_EQ(state.habitList[0].name, "Run");
  const std::string written = WriteJson(state);
  EXPECT_THAT(written, ::testing::Not(HasSubstr("petColour")));
  EXPECT_THAT(written, ::testing::Not(HasSubstr("streakV2")));
  EXPECT_THAT(written, ::testing::Not(HasSubstr("zz")));
}

TEST(StateJson, RoundTripGivesAnEqualRecordAndTheSameText) {
  // Equal records alone would not show a change in spelling or order, so the text is written a
  // second time and compared as well.
  for (const State& original : {State{}, LivedInState()}) {
    const std::string text = WriteJson(original);
    const State read = ReadJson<State>(text);
    EXPECT_EQ(read, original);
    EXPECT_EQ(WriteJson(read), text);
  }

  const State fresh = ReadJson<State>(WriteJson(State{}));
  // Neither number has an exact binary form, so the bits show whether the text led back to the
  // very same float.
  EXPECT_EQ(Bits(fresh.bunnyPositionGardenX), Bits(157.85f));
  EXPECT_EQ(Bits(fresh.bunnyPositionGardenY), Bits(-736.64f));
}

TEST(StateJson, MoodDateKeepsEveryDigit) {
  // The largest int64 lies between doubles and would round up to 2^63, which is out of range; the
  // limits thus catch a detour through floating point.
  for (const std::int64_t date : {std::int64_t{638390880000000000}, std::numeric_limits<std::int64_t>::max(),
                                  std::numeric_limits<std::int64_t>::min()}) {
    State state;
    state.moodHistory = {{"good", date, ""}};
    const std::string text = WriteJson(state);
    // The name in front and the comma behind enclose the number, so a cut, longer or exponent form
    // does not match.
    EXPECT_THAT(text, HasSubstr("\"date\":" + std::to_string(date) + ","));
    EXPECT_EQ(ReadJson<State>(text).moodHistory.at(0).date, date);
  }
}

// The same JSON with the members of every object in reverse order.
nlohmann::ordered_json Reversed(const nlohmann::ordered_json& value) {
  // The order of a list is data and stays; just the objects inside it are turned round. For
  // example {"a":1,"b":[{"c":2,"d":3}]} becomes {"b":[{"d":3,"c":2}],"a":1}.
  if (value.is_array()) {
    nlohmann::ordered_json elements = nlohmann::ordered_json::array();
    for (const auto& element : value) elements.push_back(Reversed(element));
    return elements;
  }
  // Numbers, strings, booleans and null have nothing to reverse and end the recursion.
  if (!value.is_object()) return value;
  std::vector<std::pair<std::string, nlohmann::ordered_json>> members;
  for (const auto& [key, member] : value.items()) members.emplace_back(key, Reversed(member));
  // ordered_json keeps the order of insertion, so adding the members from last to first is what
  // reverses them. Plain nlohmann::json would sort the keys and undo it.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (auto member = members.rbegin(); member != members.rend(); ++member) object[member->first] = member->second;
  return object;
}

TEST(StateJson, MembersAreWrittenInDeclarationOrderWhateverTheInputOrder) {
  const std::string reversed = Reversed(nlohmann::ordered_json::parse(FRESH_STATE_JSON)).dump();
  // These two make sure the input really is reversed, at the top and inside a nested object;
  // otherwise the comparison below could pass without testing anything.
  ASSERT_THAT(reversed, ::testing::StartsWith(R"({"moodTipAcknowledged":false,)"));
  ASSERT_THAT(reversed, HasSubstr(R"([{"notification":{"scheduledNotifications":[],)"));

  EXPECT_EQ(WriteJson(ReadJson<State>(reversed)), FRESH_STATE_JSON);
}

TEST(StateJson, FloatsAreWrittenShortestAndReadBackBitForBit) {
  // 7.038531e-26 lies so near a midpoint of two floats that reading its text
  // through a double alone lands on the neighbouring float.
  const float values[] = {157.85f,
                          -736.64f,
                          0.1f,
                          7.038531e-26f,
                          -7.038531e-26f,
                          -0.0f,
                          16777216.0f,
                          1e20f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min()};
  // Each value makes the trip through the same member. The bits are compared so that -0.0 must
  // come back with its sign.
  for (const float value : values) {
    State state;
    state.bunnyPositionBedroomX = value;
    const State read = ReadJson<State>(WriteJson(state));
    EXPECT_EQ(Bits(read.bunnyPositionBedroomX), Bits(value)) << value;
  }

  State state;
  state.bunnyPositionBedroomX = 0.1f;
  // The shortest text that gives the same float is wanted: 0.1, not 0.10000000149011612, which is
  // what the float becomes when widened to a double. The comma proves that the number ends there.
  EXPECT_THAT(WriteJson(state), HasSubstr(R"("bunnyPositionBedroomX":0.1,)"));
}

TEST(StateJson, NumbersAtTheEdgesOfTheirRangesAreAccepted) {
  // Integers are welcome in float members. 16777217 is 2^24 + 1, halfway between the floats
  // 16777216 and 16777218, and goes to the even one, 16777216.
  const State state = ReadJson<State>(
      R"({"coins":2147483647,"announcement":-2147483648,"bunnyPositionGardenX":3,"bunnyPositionGardenY":16777217,)"
      R"("bunnyPositionKitchenX":3.4028235e38,"bunnyPositionKitchenY":1e-50,)"
      R"("moodHistory":[{"date":-9223372036854775808},{"date":9223372036854775807}]})");

  EXPECT_EQ(state.coins, 2147483647);
  EXPECT_EQ(state.announcement, -2147483648);
  EXPECT_EQ(state.bunnyPositionGardenX, 3.0f);
  EXPECT_EQ(state.bunnyPositionGardenY, 16777216.0f);  // the nearest float
  EXPECT_EQ(state.bunnyPositionKitchenX, std::numeric_limits<float>::max());
  // 1e-50 is smaller than half the smallest float above zero, so it rounds to 0. Too small is not
  // an error, while too large is one, as the rejected texts below show.
  EXPECT_EQ(state.bunnyPositionKitchenY, 0.0f);
  EXPECT_EQ(state.moodHistory.at(0).date, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(state.moodHistory.at(1).date, std::numeric_limits<std::int64_t>::max());
}

// One row of the table below; the message is matched as a part of the error text, so a row may
// give just its start.
struct BadText {
  std::string text;
  std::string message;  // what the error must say
};

class StateJsonRejects : public ::testing::TestWithParam<BadText> {};

TEST_P(StateJsonRejects, WithTheMemberPath) {
  // A try block and not EXPECT_THROW, because the message is checked as well. An exception of
  // another type is not caught here and fails the test.
  try {
    const State state = ReadJson<State>(GetParam().text);
    ADD_FAILURE() << "read without error: " << WriteJson(state);
  } catch (const JsonError& error) {
    EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
  }
}

// The rows run from texts that are not JSON, through a wrong top level, to single members with
// their paths, where list positions count from 0. Some limits to keep: 2.0 is no integer though
// its value is whole; 2147483648 is one past int32; 1e400 spoils the whole text even in an unknown
// member, since no double holds it, while 1e300 there is ignored.
INSTANTIATE_TEST_SUITE_P(
    MalformedOrWrongType, StateJsonRejects,
    ::testing::Values(
        BadText{"", "not JSON"}, BadText{R"({"coins":1)", "not JSON"}, BadText{"{'coins':1}", "not JSON"},
        BadText{"{\"bunnyName\":\"\xff\"}", "not JSON"}, BadText{R"({"petSize":1e400})", "not JSON"},
        BadText{"[1,2]", "top level: expected an object, got array"},
        BadText{"null", "top level: expected an object, got null"},
        BadText{R"({"coins":"5"})", "coins: expected an integer, got string"},
        BadText{R"({"coins":1.5})", "coins: expected an integer, got number"},
        BadText{R"({"coins":2.0})", "coins: expected an integer, got number"},
        BadText{R"({"coins":null})", "coins: expected an integer, got null"},
        BadText{R"({"coins":2147483648})", "coins: integer out of range for int32"},
        BadText{R"({"coins":-2147483649})", "coins: integer out of range for int32"},
        BadText{R"({"moodHistory":[{"date":9223372036854775808}]})",
                "moodHistory/0/date: integer out of range for int64"},
        BadText{R"({"moodHistory":[{"date":-123456789012345678901234}]})",
                "moodHistory/0/date: integer out of range for int64"},
        BadText{R"({"bunnyPositionGardenX":3.5e38})", "bunnyPositionGardenX: number out of range for a 32-bit float"},
        BadText{R"({"bunnyPositionGardenX":-1e300})", "bunnyPositionGardenX: number out of range for a 32-bit float"},
        BadText{R"({"bunnyPositionGardenX":"157.85"})", "bunnyPositionGardenX: expected a number, got string"},
        BadText{R"({"musicToggle":1})", "musicToggle: expected true or false, got number"},
        BadText{R"({"bunnyName":7})", "bunnyName: expected a string, got number"},
        BadText{R"({"redeemedCodes":"SPRING"})", "redeemedCodes: expected an array, got string"},
        BadText{R"({"redeemedCodes":["SPRING",3]})", "redeemedCodes/1: expected a string, got number"},
        BadText{R"({"habitList":[{"completeHistory":["638390880000000000",false]}]})",
                "habitList/0/completeHistory/1: expected a string, got boolean"},
        BadText{R"({"habitList":[{"goalPerWeek":"3"}]})", "habitList/0/goalPerWeek: expected an integer"},
        BadText{R"({"habitList":[{},{"notification":[]}]})", "habitList/1/notification: expected an object, got array"},
        BadText{R"({"habitList":[7]})", "habitList/0: expected an object, got number"},
        BadText{R"({"habitList":[{"notification":{"scheduledNotifications":[{"identifier":41}]}}]})",
                "habitList/0/notification/scheduledNotifications/0/identifier: expected a string"},
        BadText{R"({"leaderboardList":[{"bunnyCostume":[{},{"draggableX":true}]}]})",
                "leaderboardList/0/bunnyCostume/1/draggableX: expected a number, got boolean"},
        BadText{R"({"level":-1})", "level: -1 is below 0"},
        BadText{R"({"currentRoom":4})", "currentRoom: 4 is outside 0 to 3"},
        BadText{R"({"notesView":"calendar"})", R"(notesView: "calendar" is not one of its values)"},
        BadText{R"({"habitList":[{"goalPerWeek":8}]})", "habitList/0/goalPerWeek: 8 is outside 0 to 7"}));

// With a skip handler every member is read on its own: a value that does not
// fit keeps its member's default (a list element is left out) and is told,
// and everything around it is still read.
struct DamagedText {
  std::string text;
  std::vector<std::string> skipped;  // the paths told, in the record's order
  State expected;
};

// Lets a table row build its expected record in place. Taking a plain function pointer is enough,
// as lambdas without captures convert to it.
State With(void (*change)(State&)) {
  State state;
  change(state);
  return state;
}

class StateJsonSkips : public ::testing::TestWithParam<DamagedText> {};

TEST_P(StateJsonSkips, OnlyTheDamagedValues) {
  std::vector<std::string> skipped;
  // Names are copied into strings, as a string_view owns no characters and `skipped` is read after
  // the handler has returned.
  const State state = ReadJson<State>(GetParam().text, [&](std::string_view member, std::string_view problem) {
    // Here a problem only has to be given; its wording is checked through the errors of
    // StateJsonRejects.
    EXPECT_FALSE(problem.empty()) << member;
    skipped.emplace_back(member);
  });
  // Comparing the vectors checks the order too: the paths follow the record's members, not the
  // text.
  EXPECT_EQ(skipped, GetParam().skipped);
  EXPECT_EQ(state, GetParam().expected) << WriteJson(state);
}

// Each row puts a good value beside a bad one, to show that the damage does not spread. Paths give
// the position in the text, not in the result: ["A",3,null,"B"] reports 1 and 2 and leaves a list
// of two. In the row with `ownedItems` before `currentRoom`, `currentRoom` is still told first,
// because it comes first in the record.
INSTANTIATE_TEST_SUITE_P(
    WrongTypeNullOutOfRangeBadElement, StateJsonSkips,
    ::testing::Values(
        DamagedText{R"({"health":80.0,"coins":5})", {"health"}, With([](State& s) { s.coins = 5; })},
        DamagedText{R"({"bunnyName":null,"level":4})", {"bunnyName"}, With([](State& s) { s.level = 4; })},
        DamagedText{R"({"musicToggle":"off","sfxToggle":false})", {"musicToggle"},
                    With([](State& s) { s.sfxToggle = false; })},
        DamagedText{R"({"bunnyPositionGardenX":"1","bunnyPositionGardenY":2.5})", {"bunnyPositionGardenX"},
                    With([](State& s) { s.bunnyPositionGardenY = 2.5f; })},
        DamagedText{R"({"coins":2147483648,"carrots":7})", {"coins"}, With([](State& s) { s.carrots = 7; })},
        DamagedText{R"({"redeemedCodes":"SPRING","bunnyName":"Pip"})", {"redeemedCodes"},
                    With([](State& s) { s.bunnyName = "Pip"; })},
        DamagedText{R"({"redeemedCodes":["A",3,null,"B"]})", {"redeemedCodes/1", "redeemedCodes/2"},
                    With([](State& s) { s.redeemedCodes = {"A", "B"}; })},
        DamagedText{R"({"habitList":[{"name":"Run","goalPerWeek":"3","priority":"high"},7,{"name":"Read"}]})",
                    {"habitList/0/goalPerWeek", "habitList/1"},
                    With([](State& s) {
                      // The 7 is left out, so "Read", third in the text, becomes the second habit.
                      // The first habit stays and loses just its goal, which falls back to 0.
                      s.habitList = {HabitItem{}, HabitItem{}};
                      s.habitList[0].name = "Run";
                      s.habitList[0].priority = "high";
                      s.habitList[1].name = "Read";
                    })},
        DamagedText{R"({"habitList":[{"completeHistory":["638390880000000000",7,"12/21/2023 12:00:00 AM",)"
                    R"("an old text too long to be held in place",null]}]})",
                    {"habitList/0/completeHistory/1", "habitList/0/completeHistory/4"},
                    With([](State& s) {
                      // Of five elements the 7 and the null go, and the three strings close up in
                      // their old order. A date in another form is still a string and is kept.
                      s.habitList = {HabitItem{}};
                      s.habitList[0].completeHistory = {"638390880000000000", "12/21/2023 12:00:00 AM",
                                                        "an old text too long to be held in place"};
                    })},
        DamagedText{R"({"habitList":[{"name":"Run","notification":[],"desc":"daily"}]})",
                    {"habitList/0/notification"},
                    With([](State& s) {
                      // An array where an object belongs resets the whole notification, yet
                      // `desc`, which follows it, is still read.
                      s.habitList = {HabitItem{}};
                      s.habitList[0].name = "Run";
                      s.habitList[0].desc = "daily";
                    })},
        DamagedText{R"({"moodHistory":[{"mood":"love","date":9223372036854775808}]})", {"moodHistory/0/date"},
                    With([](State& s) { s.moodHistory = {MoodItem{"love", 0, ""}}; })},
        DamagedText{R"({"ownedItems":[{"id":"cat0","draggableRoom":7,"visible":true}],"currentRoom":-1})",
                    {"currentRoom", "ownedItems/0/draggableRoom"},
                    With([](State& s) {
                      // A room out of range costs the item its room, not its place in the list.
                      s.ownedItems = {OwnedItem{}};
                      s.ownedItems[0].id = "cat0";
                      s.ownedItems[0].visible = true;
                    })},
        DamagedText{R"({"statsView":"weeks","notesAlignment":"left","weekPreference":2,"level":-3})",
                    {"level", "weekPreference", "statsView"},
                    With([](State& s) { s.notesAlignment = "left"; })},
        // JSON allows integers of any width: one beyond 64 bits is out of its
        // member's range, a float member takes it, an unknown member or a text
        // holding its digits is not disturbed by it.
        DamagedText{R"({"coins":123456789012345678901234,"level":4})", {"coins"},
                    With([](State& s) { s.level = 4; })},
        DamagedText{R"({"bunnyName":"123456789012345678901234","petSize":-99999999999999999999999,)"
                    R"("bunnyPositionGardenX":123456789012345678901234})",
                    {},
                    With([](State& s) {
                      // The same digits appear as text, as an unknown member with a sign and other
                      // digits beside it, and as a float, so a reader that treats wide integers
                      // specially must not touch the string.
                      s.bunnyName = "123456789012345678901234";
                      s.bunnyPositionGardenX = 1.2345679e23f;
                    })},
        // A member named twice reads as the later one.
        DamagedText{R"({"coins":"5","coins":6})", {}, With([](State& s) { s.coins = 6; })},
        DamagedText{R"({"coins":6,"coins":"5"})", {"coins"}, State{}},
        // A byte order mark before the text is skipped.
        DamagedText{"\xEF\xBB\xBF{\"coins\":4}", {}, With([](State& s) { s.coins = 4; })}));

TEST(StateJson, OnlyATextThatIsNotAJsonObjectIsRejectedWhenSkipping) {
  const auto ignore = [](std::string_view, std::string_view) {};
  // A handler covers damaged members, not a text without members to read. Such a text still
  // throws, which is how a caller tells a total loss from a partial one.
  for (const std::string_view text : {"", "{\"coins\":1", "[]", "null", "7"}) {
    EXPECT_THROW(ReadJson<State>(text, ignore), JsonError) << text;
  }
}

TEST(StateJson, NonFiniteFloatIsWrittenAsItsDefaultAndReported) {
  State state;
  state.bunnyPositionGardenX = std::numeric_limits<float>::quiet_NaN();
  // Two default items of which just the second is damaged, so the reported path has to carry the
  // index 1.
  state.ownedItems.resize(2);
  state.ownedItems[1].draggableY = -std::numeric_limits<float>::infinity();
  std::vector<std::string> reported;

  const std::string text = WriteJson(state, [&](std::string_view member) { reported.emplace_back(member); });

  // ElementsAre allows no further report, so finite members must stay silent.
  EXPECT_THAT(reported, ElementsAre("bunnyPositionGardenX", "ownedItems/1/draggableY"));
  const State read = ReadJson<State>(text);
  // The replacement is the member's own default, 157.85 here and 0 in the list element, and not a
  // common zero.
  EXPECT_EQ(read.bunnyPositionGardenX, 157.85f);
  EXPECT_EQ(read.ownedItems.at(1).draggableY, 0.0f);
  EXPECT_EQ(WriteJson(state), text);  // without a handler: the same text, no report
}

TEST(StateJson, StringsAreEscapedAndInvalidUtf8IsReplaced) {
  struct Case {
    // Differs from `readBack` just where the stored bytes are not valid UTF-8.
    std::string stored;
    std::string readBack;
  };
  // The text with a zero byte needs its length, 10, or it would end after "nul". The last case has
  // two bytes of a three-byte character, and they become one replacement character, not two.
  const Case cases[] = {
      {"plain", "plain"},
      {"quote \" backslash \\ slash /", "quote \" backslash \\ slash /"},
      {"line\nbreak\ttab\x01\x7f", "line\nbreak\ttab\x01\x7f"},
      {std::string("nul\0inside", 10), std::string("nul\0inside", 10)},
      {"Ünïcode 兔子 🐇", "Ünïcode 兔子 🐇"},
      {"bad \xff byte", "bad \xEF\xBF\xBD byte"},
      {"cut \xE5\x85", "cut \xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    State state;
    state.bunnyName = c.stored;
    const std::string text = WriteJson(state);
    // The library's own parser has to accept the text as well, so an error shared by our writer
    // and reader cannot hide.
    EXPECT_TRUE(nlohmann::json::accept(text)) << text;
    EXPECT_EQ(ReadJson<State>(text).bunnyName, c.readBack);
  }
}

// Texts are tested sixteen bytes at a time, shorter ones as two words or byte
// by byte: a byte that needs care is found wherever it stands, in a block, in
// the overlapping tail or in a short text, and the bytes just inside the
// plain range are written as they are.
TEST(StateJson, AByteThatNeedsCareIsFoundAtAnyPlaceInTheText) {
  // The lengths lie on and beside 8, 16 and 32, where the way of testing the bytes changes, and
  // the inner loop moves the special byte through each position.
  for (const std::size_t length : {1, 7, 8, 9, 15, 16, 17, 31, 32, 33}) {
    for (const char special : {'"', '\\', '\n', '\x01', '\x1f', '\x7f', '\x80', '\xff'}) {
      for (std::size_t at = 0; at < length; ++at) {
        // char may be signed, in which case 0xff would print as -1; the mask gives 255.
        SCOPED_TRACE(::testing::Message() << "byte " << (static_cast<int>(special) & 0xff) << " at " << at << " of "
                                          << length);
        State state;
        state.bunnyName = std::string(length, 'a');
        state.bunnyName[at] = special;
        const std::string text = WriteJson(state);
        ASSERT_TRUE(nlohmann::json::accept(text)) << text;
        // Without the cast a signed char such as '\x80' is negative and would never reach 0x80.
        const bool invalidUtf8 = static_cast<unsigned char>(special) >= 0x80;
        // A single high byte between ASCII letters is never valid UTF-8, so it turns into the
        // three bytes of U+FFFD. With length 9 and `at` 4, four letters stand before it and 9 - 1
        // - 4 = 4 after it.
        const std::string expected = invalidUtf8
                                         ? std::string(at, 'a') + "\xEF\xBF\xBD" + std::string(length - 1 - at, 'a')
                                         : state.bunnyName;
        EXPECT_EQ(ReadJson<State>(text).bunnyName, expected);
      }
    }
  }
  State state;
  // Space and '~' are the ends of printable ASCII, and '!' comes right before the quote. The text
  // is longer than sixteen bytes, so a block and a tail both see them.
  state.bunnyName = " ~ ~ ~ ~ ~ ~ ~ ~ ~!";
  // The search includes the enclosing quotes, so an escape anywhere in the text would make it
  // fail.
  EXPECT_NE(WriteJson(state).find("\" ~ ~ ~ ~ ~ ~ ~ ~ ~!\""), std::string::npos);
}

// Saved texts are compared byte for byte: every string is written exactly as
// the JSON library writes it, escapes and replaced UTF-8 included.
TEST(StateJson, StringsAreWrittenByteForByteAsTheJsonLibraryWritesThem) {
  // Covers invalid sequences of several kinds, and mixes them with escapes, since a text that
  // needs both must still match the library.
  std::vector<std::string> texts = {
      "",
      "Ünïcode 兔子 🐇 and U+FFFD \xEF\xBF\xBD itself",
      "a long note that goes on for a while\nthen a second line\tand \"quotes\" \\ and \x7f",
      "cut \xE5\x85",
      "overlong \xC0\xAF slash",
      "surrogate \xED\xA0\x80 half",
      "beyond U+10FFFF \xF4\x90\x80\x80",
      "lone continuation \x80\x80 bytes",
      "valid first, then escapes: 兔\n\x01\x1f\b\f\r",
      "invalid and escaped \xff\n\"",
  };
  for (int byte = 0; byte < 256; ++byte) {
    texts.push_back(std::string(1, static_cast<char>(byte)));
    // The prefix is 15 bytes long, so the byte under test is the last of the first sixteen, and a
    // lead byte there finds no continuation after it.
    texts.push_back("sixteen bytes a" + std::string(1, static_cast<char>(byte)) + "and after");
  }
  for (const std::string& text : texts) {
    // Here the library escapes everything outside ASCII, so a failure stays readable even for
    // broken bytes. The expected text further down is made without that.
    SCOPED_TRACE(nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
    State state;
    state.bunnyName = text;
    // A default record already has one habit, so index 0 exists. Writing the text twice also
    // covers strings inside a list and the comma between them.
    state.habitList[0].completeHistory = {text, text};
    // The replace handler is required: by default the library throws on invalid UTF-8.
    const std::string written = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    EXPECT_THAT(WriteJson(state), HasSubstr("\"bunnyName\":" + written + ","));
    EXPECT_THAT(WriteJson(state), HasSubstr("\"completeHistory\":[" + written + "," + written + "]"));
  }
}

// A text written into a string that held another, longer or shorter, or none.
TEST(StateJson, WritingOverAnOldTextGivesTheSameTextAsWritingAfresh) {
  const std::string lived = WriteJson(LivedInState());
  // The old texts are empty, shorter than the new one, equal to it in one pairing, and far longer.
  // Leftover characters behind the new end, or appending in place of overwriting, would show up.
  for (const std::string& before :
       {std::string(), std::string("{}"), std::string(255, 'x'), lived, lived + std::string(70'000, 'y')}) {
    for (const State& state : {State{}, LivedInState(), testing::HeavyRecord(1)}) {
      // A fresh copy for each record, so each write meets the old text and not the result of the
      // write before.
      std::string out = before;
      WriteJson(state, out);
      EXPECT_EQ(out, WriteJson(state)) << "over " << before.size() << " bytes";
      // Reading back checks the record itself, which the comparison of two written texts cannot do
      // if both are wrong in the same way.
      EXPECT_EQ(ReadJson<State>(out), state) << "over " << before.size() << " bytes";
    }
  }
}

}  // namespace
}  // namespace tidewell
