/*
 * Checks the translation table and what the running app does with it. The LanguageTableTest cases
 * read the static table and the list of translated texts directly, pinning keys, row counts and
 * the two rows that are split into entries. The LanguagesTest cases launch the app with a saved
 * language, then compare captions on the canvas with rows of that same table. Because those
 * launches take most expected values from the table, they prove that the right row reaches the
 * right text, not that its wording is correct.
 */
#include "settings/languages.h"

#include <algorithm>
#include <map>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/main.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

using Rows = LanguageTable::Rows;

// The order counts: the first test compares it with the table's own iteration order. The launch
// tests loop over this list too, so a language added to the table must be added here at the same
// position.
const std::vector<std::string> KEYS{"es", "tr", "pt", "de", "nl", "pl", "vi", "zh", "ja", "fil"};

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, rows] : Languages::languages.All()) keys.push_back(key);
  return keys;
}

// Find's result is dereferenced unchecked, so the code must be a key of the table; for other
// codes, such as "en", Find returns nullptr.
const Rows& RowsOf(std::string_view code) { return *Languages::languages.Find(code); }

TEST(LanguageTableTest, TenLanguagesInTheirOrderWithFiftySixRowsEach) {
  EXPECT_EQ(Keys(), KEYS);
  for (const auto& [key, rows] : Languages::languages.All()) {
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(Languages::ROW_COUNT)) << key;
    for (std::size_t row = 0; row < rows.size(); ++row) {
      // Row 53 is exempt from the check, so it may be blank in a language.
      if (row == 53) continue;  // not shown
      EXPECT_FALSE(rows[row].empty()) << key << " row " << row;
    }
    EXPECT_NE(rows[40].find("Tidewell"), std::string::npos) << key << ": the name prompt's example names the app";
  }
  EXPECT_EQ(Languages::languages.Find("en"), nullptr) << "English is the screen's own";
  EXPECT_EQ(Languages::languages.Find("ES"), nullptr) << "codes are compared exactly";
}

// The weekday and part-of-day rows are parsed entry by entry.
TEST(LanguageTableTest, WeekdayAndPartOfDayRowsHaveTheirParsedForm) {
  // Each pair holds the raw weekday row and the raw part-of-day row. Weekdays run from Monday to
  // Sunday, parts of day from past midnight to night. Entries are told apart by position, so equal
  // abbreviations are fine, such as the two "Qu" in "pt". Some rows have a space after the comma;
  // the row is compared with it, and SplitEntries removes it.
  const std::map<std::string, std::pair<std::string, std::string>> expected{
      {"es", {"Lu,Ma,Mi,Ju,Vi,Sá,Do", "Pasada la medianoche,Mañana,Tarde,Tardecita,Noche"}},
      {"tr", {"Pzt,Sal,Çar,Per,Cum,Cmt,Paz", "Gece yarısını geçti,Sabah,Öğleden sonra,Akşam,Gece"}},
      {"pt", {"Se,Te,Qu,Qu,Se,Sá,Do", "Depois da meia-noite,Manhã,Tarde,Tarde,Noite"}},
      {"de", {"Mo,Di,Mi,Do,Fr,Sa,So", "Nach Mitternacht, Morgen, Nachmittag, Abend, Nacht"}},
      {"nl", {"Ma,Di,We,Do,Vr,Za,Zo", "Afgelopen middernacht, ochtend, middag, avond, nacht"}},
      {"pl", {"Pn,Wt,My,Cz,Pt,Sa,Nie", "Po północy, rano, po południu, wieczorem, w nocy"}},
      {"vi", {"Mo,Tu,We,Th,Fr,Sa,Su", "Nửa đêm trước, sáng, chiều, tối, đêm"}},
      {"zh", {"Mo,Tu,We,Th,Fr,Sa,Su", "过去的午夜,早晨,下午,傍晚,夜晚"}},
      {"ja", {"月,火,水,木,金,土,日", "過去の真夜中,朝,午後,夕方,夜"}},
      {"fil", {"Mo,Tu,We,Th,Fr,Sa,Su", "Nakaraang Hatinggabi, Umaga, Hapon, Gabi, Gabi"}},
  };
  for (const auto& [key, rows] : expected) {
    EXPECT_EQ(RowsOf(key)[Languages::WEEKDAYS_ROW], rows.first) << key;
    EXPECT_EQ(RowsOf(key)[Languages::PARTS_OF_DAY_ROW], rows.second) << key;
    EXPECT_EQ(Languages::SplitEntries(rows.first).size(), 7u) << key;
    EXPECT_EQ(Languages::SplitEntries(rows.second).size(), 5u) << key;
  }
}

// The note under the week question says it can be changed later, in every language.
TEST(LanguageTableTest, WeekQuestionNoteKeepsItsOwnMeaning) {
  for (const auto& [key, rows] : Languages::languages.All()) EXPECT_NE(rows[47], rows[51]) << key;
}

TEST(LanguageTableTest, SplitEntriesTrimsEachEntry) {
  EXPECT_EQ(Languages::SplitEntries(" a , b,c "), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Languages::SplitEntries("one"), (std::vector<std::string>{"one"}));
  // An empty entry is kept, so the entries after it don't move to another weekday or part of day.
  EXPECT_EQ(Languages::SplitEntries("a,,b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(LanguageTableTest, TheStartUpListNamesEveryTextOnceWithItsRow) {
  const auto& texts = Languages::TranslatedTexts();
  EXPECT_EQ(texts.size(), 112u);
  std::vector<std::string> paths;
  for (const TranslatedText& text : texts) {
    paths.push_back(text.path);
    EXPECT_TRUE(text.row >= 0 && text.row < Languages::ROW_COUNT) << text.path;
    // An entry index of zero or more goes with the weekday row and no other; a negative one means
    // the text takes its whole row.
    EXPECT_EQ(text.weekdayEntry >= 0, text.row == Languages::WEEKDAYS_ROW) << text.path;
  }
  // Sorting puts equal paths side by side, so adjacent_find reaches the end only if no path is
  // listed twice.
  std::ranges::sort(paths);
  EXPECT_EQ(std::ranges::adjacent_find(paths), paths.end());
}

// Panels of later work; their texts are written once they are in the screen data. The
// focus timer's label is its own conclude control, with a check mark and no caption.
bool PanelNotBuiltYet(const platform::GameObject& canvas, std::string_view path) {
  if (path.starts_with("Menu/Timer/ConcludeButton")) return true;
  // Looks up just the first path segment, "Settings" for "Settings/MusicToggle/Text". A text
  // missing from a panel that does exist is therefore not skipped and still fails the start-up
  // test.
  return canvas.TryFind(path.substr(0, path.find('/'))) == nullptr;
}

class LanguagesTest : public AppFixture {
 protected:
  // The doubled braces are fmt's escape for literal ones. The language is pasted between quotes as
  // it stands, so it must not contain characters that JSON would need escaped.
  void LaunchIn(std::string_view preferredLanguage) {
    Launch(
        fmt::format(R"({{"announcement":45,"askedBunnyName":true,"finishedTutorial":true,"preferredLanguage":"{}"}})",
                    preferredLanguage));
  }
  platform::GameObject& Canvas() { return Scene().Find("Canvas"); }
  // The shown text, or an input field's placeholder for a ".../Placeholder" path.
  std::string TextOf(std::string_view path) {
    // An object at the path wins. Otherwise the last segment is cut off and the parent is read as
    // an input field, so ".../InputField/Placeholder" reads the placeholder of ".../InputField".
    // Use it on paths that Exists accepts.
    if (const platform::GameObject* object = Canvas().TryFind(path)) return object->Get<platform::Text>().text;
    return Canvas().Find(path.substr(0, path.rfind('/'))).Get<platform::InputField>().placeholder;
  }
  bool Exists(std::string_view path) {
    return Canvas().TryFind(path) ||
           (path.ends_with("/Placeholder") && Canvas().TryFind(path.substr(0, path.rfind('/'))));
  }
  bool Logged(std::string_view text) {
    const auto& entries = app->GetServices().log.Entries();
    return std::ranges::any_of(entries,
                               [text](const std::string& entry) { return entry.find(text) != std::string::npos; });
  }
};

TEST_F(LanguagesTest, StartUpWritesEveryListedTextInEachLanguage) {
  for (const std::string& code : KEYS) {
    LaunchIn(code);
    const Rows& rows = RowsOf(code);
    const auto weekdays = Languages::SplitEntries(rows[Languages::WEEKDAYS_ROW]);
    for (const TranslatedText& target : Languages::TranslatedTexts()) {
      if (PanelNotBuiltYet(Canvas(), target.path)) continue;
      // Stops the test here, because TextOf would go on to look up an object that isn't there.
      ASSERT_TRUE(Exists(target.path)) << target.path;
      const std::string expected = target.weekdayEntry >= 0 ? weekdays[target.weekdayEntry] : rows[target.row];
      EXPECT_EQ(TextOf(target.path), expected) << code << " " << target.path;
    }
  }
}

TEST_F(LanguagesTest, SundayTakesTheLastWeekdayEntryAndMondayTheFirst) {
  LaunchIn("de");
  // The table starts its week on Monday, so SunToSat/i shows entry (i + 6) % 7: 0 gives entry 6
  // "So", 1 gives entry 0 "Mo", 6 gives entry 5 "Sa". MonToSun/i shows entry i directly.
  EXPECT_EQ(TextOf("HabitTracker/SunToSat/0"), "So");
  EXPECT_EQ(TextOf("HabitTracker/SunToSat/1"), "Mo");
  EXPECT_EQ(TextOf("HabitTracker/SunToSat/6"), "Sa");
  EXPECT_EQ(TextOf("HabitTracker/MonToSun/0"), "Mo");
  EXPECT_EQ(TextOf("HabitTracker/MonToSun/6"), "So");
  EXPECT_EQ(TextOf("HabitTracker/NotificationNew/DaysOfWeek/label/Sun"), "So");
  EXPECT_EQ(TextOf("HabitTracker/NotificationEdit/DaysOfWeek/label/Wed"), "Mi");
}

// "en" is what the English button stores: not a key, so nothing is translated.
TEST_F(LanguagesTest, ACodeThatIsNotAKeyLeavesEnglish) {
  for (const char* code : {"en", "xx", "DE"}) {
    LaunchIn(code);
    EXPECT_EQ(TextOf("Settings/MusicToggle/Text"), "Music") << code;
    EXPECT_EQ(TextOf("HabitTracker/SunToSat/0"), "Sun") << code;
    // An unknown code must be an ordinary miss, not an error that is caught and logged.
    EXPECT_FALSE(Logged("language auto detect catched")) << code;
  }
}

TEST_F(LanguagesTest, TheDeviceLanguageCountsOnlyWithoutAChoice) {
  struct Case {
    std::string culture;
    std::string preferred;
    std::string code;   // the language in use
    std::string music;  // the music switch's caption after start-up
  };
  // Both Chinese cultures lead to "zh", and "fil-PH" keeps its three letters, so cutting a culture
  // to two letters would fail. A stored "en" is a choice as well: it keeps a Japanese device in
  // English.
  const std::vector<Case> cases{
      {"fil-PH", "", "fil", "Musika"}, {"zh-TW", "", "zh", "音乐"},   {"en-US", "", "en", "Music"},
      {"es-ES", "de", "de", "Musik"},  {"pt-BR", "", "pt", "Música"}, {"ja-JP", "en", "en", "Music"},
      {"zh-CN", "", "zh", "音乐"},
  };
  for (const Case& c : cases) {
    // Must be set before the launch, since the captions are translated during start-up.
    culture = c.culture;
    LaunchIn(c.preferred);
    EXPECT_EQ(TextOf("Settings/MusicToggle/Text"), c.music) << c.culture << " " << c.preferred;
    EXPECT_EQ(Languages::GetLanguageCulture(), c.code) << c.culture << " " << c.preferred;
  }
}

TEST_F(LanguagesTest, PartOfDayLabelFollowsTheLanguage) {
  const std::vector<std::string> english{"Past Midnight", "Morning", "Afternoon", "Evening", "Night"};
  for (const std::string& code : KEYS) {
    LaunchIn(code);
    const auto parts = Languages::SplitEntries(RowsOf(code)[Languages::PARTS_OF_DAY_ROW]);
    // A reference to the live text, so assigning to it changes what TranslatePartOfDay reads. It
    // is fetched again after each launch.
    auto& label = Canvas().Find("HabitTracker/PartOfTheDay").Get<platform::Text>().text;
    for (std::size_t i = 0; i < english.size(); ++i) {
      // Puts the English name back, since the previous pass left a translation. Name i becomes
      // entry i: in "de", "Afternoon" at 2 becomes "Nachmittag". Two names may share a word, as
      // "Evening" and "Night" both give "Gabi" in "fil".
      label = english[i];
      Languages::TranslatePartOfDay();
      EXPECT_EQ(label, parts[i]) << code << " " << english[i];
      Languages::TranslatePartOfDay();  // already translated: left alone
      EXPECT_EQ(label, parts[i]) << code << " " << english[i];
    }
    // A text that is none of the five names must stay as it is.
    label = "Good day";
    Languages::TranslatePartOfDay();
    EXPECT_EQ(label, "Good day") << code;
  }
}

// The habit tracker translates its label each time it writes it.
TEST_F(LanguagesTest, HabitTrackerShowsTheTranslatedPartOfDay) {
  LaunchIn("vi");
  Canvas().Find("HabitTracker").SetActive(true);
  // The label is read only after a frame has run with the panel shown. "Morning" is entry 1 of the
  // "vi" row, "sáng".
  Frame();
  EXPECT_EQ(TextOf("HabitTracker/PartOfTheDay"), "sáng") << "09:30 is morning";
}

}  // namespace
}  // namespace tidewell::testing
