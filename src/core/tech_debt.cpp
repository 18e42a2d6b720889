#include "core/tech_debt.h"

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/date_time.h"
#include "platform/json_record.h"

namespace tidewell {
namespace {

using platform::Culture;
using platform::DateTime;
using platform::Log;

using DateForm = std::string (*)(const DateTime&);

// "Never", in both day keys and tick stamps. A char rather than "0": g++ 12
// warns falsely (-Wrestrict) on assigning that literal in optimised builds.
constexpr char ZERO_TICKS = '0';

bool IsTicks(std::string_view text) { return platform::ParseTicks(text).has_value(); }

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Older versions stored the device culture's own date text; some cultures
// write "a.m." and "p.m.", which the parser takes only as "AM" and "PM".
DateTime ParseOldText(std::string_view text, const Culture& culture) {
  std::string normalised(text);
  ReplaceAll(normalised, "a.m.", "AM");
  ReplaceAll(normalised, "p.m.", "PM");
  const auto parsed = culture.ParseDateTime(normalised);
  if (!parsed) throw std::runtime_error("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
  return *parsed;
}

// Converts old date texts, each to its day key or tick stamp. A text that
// cannot be read is left as it was, for a later start to try again; the
// failures of one migration make one log line, however many entries failed.
class OldTextConversion {
 public:
  OldTextConversion(DateForm form, std::string_view failurePrefix, const Culture& culture, Log& log)
      : form_(form), failurePrefix_(failurePrefix), culture_(culture), log_(log) {}
  OldTextConversion(const OldTextConversion&) = delete;
  OldTextConversion& operator=(const OldTextConversion&) = delete;
  ~OldTextConversion() {
    if (failures_ == 0) return;
    std::string line = failurePrefix_ + firstFailure_;
    if (failures_ == 2) line += " (1 more left as it was)";
    if (failures_ > 2) line += " (" + std::to_string(failures_ - 1) + " more left as they were)";
    log_.Write(line);
  }

  template <class Text>
  void Convert(Text& text) {
    try {
      text = form_(ParseOldText(text, culture_));
    } catch (const std::exception& error) {
      if (failures_++ == 0) firstFailure_ = error.what();
    }
  }

 private:
  DateForm form_;
  std::string failurePrefix_;
  const Culture& culture_;
  Log& log_;
  int failures_ = 0;
  std::string firstFailure_;
};

void MigrateCompleteHistories(State& state, const Culture& culture, Log& log) {
  const auto startsWithOldText = [](const HabitItem& habit) {
    return !habit.completeHistory.empty() && !IsTicks(habit.completeHistory.front());
  };
  if (std::none_of(state.habitList.begin(), state.habitList.end(), startsWithOldText)) return;
  log.Write("TECH DEBT: completeHistory tech debt detected");
  OldTextConversion conversion(platform::DayKey, "Complete history tech debt failed: ", culture, log);
  for (HabitItem& habit : state.habitList) {
    for (platform::CompactText& entry : habit.completeHistory) {
      if (!IsTicks(entry)) conversion.Convert(entry);
    }
  }
}

void MigrateNoteDates(State& state, const Culture& culture, Log& log) {
  for (NoteItem& note : state.notes) {
    if (note.date.empty()) {
      log.Write("TECH DEBT: NoteItem Date empty string detected, setting to 0");
      note.date = ZERO_TICKS;
    }
  }
  const auto hasOldDate = [](const NoteItem& note) { return !IsTicks(note.date); };
  if (std::none_of(state.notes.begin(), state.notes.end(), hasOldDate)) return;
  log.Write("TECH DEBT: NoteItem Date tech debt detected");
  OldTextConversion conversion(platform::DayKey, "NoteItem tech debt failed: ", culture, log);
  for (NoteItem& note : state.notes) {
    if (hasOldDate(note)) conversion.Convert(note.date);
  }
}

// Single tick-stamp members that older versions wrote as date texts, in the
// order they are migrated.
constexpr std::array STAMP_MEMBERS = {
    platform::Field("dailyLuckRewardSavedDateTime", &State::dailyLuckRewardSavedDateTime),
    platform::Field("healthSavedDateTime", &State::healthSavedDateTime),
    platform::Field("habitReportSavedDateTime", &State::habitReportSavedDateTime),
    platform::Field("dailyMotivationQuotesSavedDateTime", &State::dailyMotivationQuotesSavedDateTime),
    platform::Field("dailyCheckinDateTime", &State::dailyCheckinDateTime),
};

void MigrateStampMembers(State& state, const Culture& culture, Log& log) {
  for (const auto& field : STAMP_MEMBERS) {
    std::string& text = state.*field.member;
    const std::string name(field.name);
    if (text.empty()) {
      log.Write("TECH DEBT: " + name + " detected to be empty string, setting to 0 ticks string");
      text = ZERO_TICKS;
    } else if (!IsTicks(text)) {
      log.Write("TECH DEBT: " + name + " detected to not be in ticks format, must be the old date format...fixing...");
      // The time of day is kept, also for the quotes' member, which is read as a day.
      OldTextConversion(platform::TickStamp, name + " tech debt failed: ", culture, log).Convert(text);
    }
  }
}

void MigrateScheduledReminders(State& state, Log& log) {
  for (HabitItem& habit : state.habitList) {
    for (ScheduledNotification& scheduled : habit.notification.scheduledNotifications) {
      if (scheduled.scheduledDateTime.empty()) {
        log.Write("TECH DEBT: scheduleddatetime detected to be empty string, setting to 0 ticks string");
        scheduled.scheduledDateTime = ZERO_TICKS;
      }
    }
  }
}

}  // namespace

void RunTechDebt(State& state, const Culture& culture, Log& log) {
  MigrateCompleteHistories(state, culture, log);
  MigrateNoteDates(state, culture, log);
  MigrateStampMembers(state, culture, log);
  MigrateScheduledReminders(state, log);
}

}  // namespace tidewell
