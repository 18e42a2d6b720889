/*
 * Puts the interface into the chosen language by writing table rows into text objects found by
 * their path. GetLanguageCulture picks the language code, LanguageTable::Find turns it into rows,
 * and a code without rows leaves the English texts of the screens alone. LanguageAutoDetect then
 * walks the fixed target list, in which weekday labels take one entry of a comma-separated row and
 * the other targets a whole row. TranslatePartOfDay works differently: it recognises the English
 * label by its text and swaps it for the entry at the same position. Failures on single objects
 * are logged and do not stop the rest.
 */
#include "settings/languages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <tuple>

#include "core/game.h"
#include "platform/controls.h"
#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;

namespace {

// These are the names of label objects in the screen data, used to build paths, so they are not
// translated.
constexpr std::array<std::string_view, 7> SUNDAY_FIRST_LABELS{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// The order has to match the entries of PARTS_OF_DAY_ROW, because the position found here is used
// as the index there.
constexpr std::array<std::string_view, 5> ENGLISH_PARTS_OF_DAY{"Past Midnight", "Morning", "Afternoon", "Evening",
                                                               "Night"};
constexpr int SUNDAY_ENTRY = 6;

// Sunday takes the last entry of the Monday-first row.
int SundayFirstEntry(int column) { return column == 0 ? SUNDAY_ENTRY : column - 1; }

// Adds the seven labels below one parent, named "Sun" to "Sat" or "0" to "6" after their column.
// The table's weekday row starts on Monday, so a Sunday-first parent shifts the entry:
// "HabitTracker/SunToSat/0" takes entry 6 and "/1" takes entry 0, while "HabitTracker/MonToSun/0"
// takes entry 0.
void AddWeekdays(std::vector<TranslatedText>& texts, const std::string& parent, bool labelsAreNames, bool sundayFirst) {
  for (int column = 0; column < 7; ++column) {
    const std::string label = labelsAreNames ? std::string(SUNDAY_FIRST_LABELS[column]) : std::to_string(column);
    texts.push_back({parent + "/" + label, Languages::WEEKDAYS_ROW, sundayFirst ? SundayFirstEntry(column) : column});
  }
}

// The numbers are positions in a language's rows, so a row inserted in the middle of the table
// would shift every number after it. One row may serve several objects.
std::vector<TranslatedText> BuildTranslatedTexts() {
  std::vector<TranslatedText> texts;
  // An empty parent puts the object's path directly under the canvas. The weekday entry keeps its
  // default of -1, so the whole row is written.
  auto add = [&texts](std::string parent, std::string_view object, int row) {
    texts.push_back({(parent.empty() ? "" : parent + "/") + std::string(object), row});
  };
  add("Stats/HabitStats", "habitname", 0);
  add("Stats/HabitStats", "monthgoalpercentage", 1);
  add("Stats/HabitStats", "monthlycompletions", 2);
  add("Stats/HabitStats", "lifetimecompletions", 3);
  add("Stats/MoodCalendar", "MoodCalendarTip", 49);
  using Pair = std::pair<const char*, const char*>;
  // Both purchases have the same dialog pair with the same object names, so they share rows 4 to
  // 7.
  for (const auto& [transaction, showHide] : {Pair{"Store/BunnyCostumeTransaction", "Store/BunnyCostumeShowHide"},
                                              Pair{"Store/DraggableTransaction", "Store/DraggableShowHide"}}) {
    add(transaction, "AreYouSureText", 4);
    add(transaction, "BuyButton/Text", 5);
    add(showHide, "Show/Text", 6);
    add(showHide, "Hide/Text", 7);
  }
  add("Store/UnlockableShowHide", "ShowButton/Text", 6);
  add("Store/UnlockableShowHide", "HideButton/Text", 7);
  add("", "Notes/Note/InputField/Placeholder", 8);
  // The add and details forms share their fields; titles and buttons differ.
  for (const auto& [form, titleRow, buttonRow] :
       {std::tuple{"HabitTracker/AddHabit", 9, 14}, std::tuple{"HabitTracker/ExistingHabitDetails", 15, 16}}) {
    add(form, "Title", titleRow);
    add(form, "InputFieldHabitName/Placeholder", 10);
    add(form, "InputFieldGoal/Placeholder", 11);
    add(form, "InputFieldHabitDescription/Placeholder", 12);
    add(form, "Priority", 13);
    add(form, "Button/Text", buttonRow);
  }
  add("HabitTracker/ExistingHabitDetails", "Delete", 17);
  add("HabitTracker/ConfirmDeleteHabit", "Title", 18);
  add("HabitTracker/ConfirmDeleteHabit", "Desc", 19);
  // Row 14 is also the button text of the add form, both reminder forms and the naming dialog, so
  // a new wording has to suit all of them.
  add("HabitTracker/ConfirmDeleteHabit", "Button/Text", 14);
  for (const char* reminder : {"HabitTracker/NotificationNew", "HabitTracker/NotificationEdit"}) {
    add(reminder, "Title", 20);
    add(reminder, "CustomMsgInputField/Placeholder", 21);
    add(reminder, "TimeSelection/24HrLabel", 22);
    add(reminder, "Confirm/Text", 14);
    AddWeekdays(texts, std::string(reminder) + "/DaysOfWeek/label", true, true);
  }
  add("HabitTracker/ConfirmHabitCompleted", "Button/Text", 38);
  add("HabitTracker/ConfirmHabitCompleted", "Button/TextCannotUndo", 51);
  add("SetHabitTimer", "StartButton/Text", 54);
  add("Menu/Timer", "ConcludeButton/Text", 55);
  add("Settings", "SpecialCode/InputField/Placeholder", 23);
  add("Settings", "ChallengeModeToggle/Text", 24);
  add("Settings", "VacationToggle/Text", 25);
  add("Settings", "BunnyNameToggle/InputField/Placeholder", 26);
  add("Settings", "MusicToggle/Text", 27);
  add("Settings", "SFXToggle/Text", 28);
  add("Settings", "DragToggle/Text", 29);
  add("Settings", "TutorialButton/Text", 30);
  add("Settings", "CreditsButton/Text", 31);
  add("Settings", "RateUsButton/Text", 32);
  add("Settings", "ResetBunnyPosition/Text", 33);
  add("Settings", "WebsiteTutorialLink", 34);
  add("Settings", "ChallengeModeHelp/Desc", 35);
  add("Settings", "VacationModeHelp/Desc", 36);
  add("Settings", "WeekPreferenceToggle/Text", 48);
  add("ItemUnlocked", "Text", 37);
  add("NameYourBunny", "Title", 39);
  add("NameYourBunny", "InputField/Placeholder", 40);
  add("NameYourBunny", "Button/Text", 14);
  add("NameYourBunny", "Footnote", 41);
  add("NoCoinsReminder", "Text", 42);
  // The tracker and the mood calendar each have a Sunday-first and a Monday-first row of labels,
  // and both are filled whatever the week preference is.
  AddWeekdays(texts, "HabitTracker/SunToSat", false, true);
  AddWeekdays(texts, "HabitTracker/MonToSun", false, false);
  add("HabitTracker/AskWeekPreference", "Title", 44);
  add("HabitTracker/AskWeekPreference", "Sunday/Text", 45);
  add("HabitTracker/AskWeekPreference", "Monday/Text", 46);
  add("HabitTracker/AskWeekPreference", "Warning", 47);
  add("DailyRewards", "Countdown", 50);
  AddWeekdays(texts, "Stats/MoodCalendar/SunToSat", false, true);
  AddWeekdays(texts, "Stats/MoodCalendar/MonToSun", false, false);
  return texts;
}

// Strips spaces and tabs only, and returns a view into the text it was given, so that text must
// outlive the result. A blank text gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The runtime keeps an input field's placeholder on the field itself; a path
// ending in "Placeholder" names it when the field has no child of that name.
void WriteText(const GameObject& canvas, std::string_view path, std::string text) {
  constexpr std::string_view PLACEHOLDER = "/Placeholder";
  if (path.ends_with(PLACEHOLDER) && !canvas.TryFind(path)) {
    // Cutting off the suffix leaves the field's own path:
    // "Settings/SpecialCode/InputField/Placeholder" is written to the placeholder of
    // "Settings/SpecialCode/InputField".
    canvas.Find(path.substr(0, path.size() - PLACEHOLDER.size())).Get<platform::InputField>().placeholder =
        std::move(text);
    return;
  }
  canvas.Find(path).Get<platform::Text>().text = std::move(text);
}

}  // namespace

// The code must equal the key exactly, case included. The pointer refers into the table and stays
// valid as long as the table does.
const LanguageTable::Rows* LanguageTable::Find(std::string_view code) const {
  const auto entry = std::ranges::find(entries_, code, &Entries::value_type::first);
  return entry == entries_.end() ? nullptr : &entry->second;
}

const std::vector<TranslatedText>& Languages::TranslatedTexts() {
  // The list is built on the first call and shared by later ones.
  static const std::vector<TranslatedText> texts = BuildTranslatedTexts();
  return texts;
}

// The result has one entry more than the row has commas: "Mo, Tu" gives "Mo" and "Tu", "a,,b" has
// an empty entry in the middle, and an empty row gives a single empty entry. Callers therefore
// check the count and not whether the list is empty.
std::vector<std::string> Languages::SplitEntries(std::string_view row) {
  std::vector<std::string> entries;
  for (std::size_t start = 0;;) {
    const std::size_t comma = row.find(',', start);
    // After the last comma the count is npos, which makes substr take everything to the end of the
    // row.
    entries.emplace_back(Trimmed(row.substr(start, comma == std::string_view::npos ? comma : comma - start)));
    if (comma == std::string_view::npos) return entries;
    start = comma + 1;
  }
}

std::string Languages::GetLanguageCulture() {
  try {
    // A saved choice is returned as stored; the lower-casing and cutting below apply to the
    // device's culture name only.
    if (!game::SavedGame().preferredLanguage.empty()) return game::SavedGame().preferredLanguage;
    std::string name = game::Services().culture.Name();
    // The character is taken as unsigned because tolower is undefined for negative values.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A name without a hyphen, such as "de", gives npos and is kept whole.
    return name.substr(0, name.find('-'));
  } catch (const std::exception&) {
    game::Services().log.Write("GetLanguageCulture() catch error, returning empty string");
    return {};
  }
}

// Every object is written on its own, so that an object missing from the
// screen data leaves only itself in English.
void Languages::LanguageAutoDetect() {
  const LanguageTable::Rows* rows = languages.Find(GetLanguageCulture());
  if (!rows) return;
  // The row is split once for the 42 weekday labels of the list. It is read before the loop and
  // its try block, so a language's entry needs at least 44 rows.
  const std::vector<std::string> weekdays = SplitEntries(rows->at(WEEKDAYS_ROW));
  const GameObject& canvas = game::Canvas();
  for (const TranslatedText& target : TranslatedTexts()) {
    try {
      // The count is tested before the unchecked index below. A short weekday row therefore costs
      // only the weekday labels, each with its own log line, and the other texts are still
      // written.
      if (target.weekdayEntry >= 0 && weekdays.size() < 7)
        throw std::runtime_error("the weekday row has " + std::to_string(weekdays.size()) + " entries, not 7");
      WriteText(canvas, target.path, target.weekdayEntry >= 0 ? weekdays[target.weekdayEntry] : rows->at(target.row));
    } catch (const std::exception& failure) {
      game::Services().log.Write(std::string("language auto detect catched: ") + failure.what());
    }
  }
}

// Meant to be called after the label has been rewritten in English: "Evening" is at position 3 and
// becomes the fourth entry of the row. A label that is not one of the English words, such as one
// already translated, is left as it is.
void Languages::TranslatePartOfDay() {
  try {
    const LanguageTable::Rows* rows = languages.Find(GetLanguageCulture());
    if (!rows) return;
    const std::vector<std::string> parts = SplitEntries(rows->at(PARTS_OF_DAY_ROW));
    std::string& label = game::Canvas().Find("HabitTracker/PartOfTheDay").Get<platform::Text>().text;
    const auto english = std::ranges::find(ENGLISH_PARTS_OF_DAY, label);
    // A row with too few entries makes at() throw, which ends in the log with the label unchanged.
    if (english != ENGLISH_PARTS_OF_DAY.end()) label = parts.at(english - ENGLISH_PARTS_OF_DAY.begin());
  } catch (const std::exception& failure) {
    game::Services().log.Write(std::string("TranslatePartOfDay() catched: ") + failure.what());
  }
}

}  // namespace tidewell
