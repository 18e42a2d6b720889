/*
 * Decides from stored stamps whether a daily text is due, and words the habit report. ReadMoment
 * gives none for zero and for unreadable text alike, which DailyQuoteDue takes as due and
 * LastReportDay as no earlier report. HabitReportText counts completions, ranks the habits and
 * speaks of the top two and the last.
 */
#include "pet/speech_rules.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "core/records.h"
#include "platform/log.h"

namespace tidewell {

namespace {

// A stored day or stamp; "0" is never.
std::optional<platform::DateTime> ReadMoment(std::string_view text) {
  const auto ticks = platform::ParseTicks(text);
  // A failed parse is an empty optional, which does not equal 0, and is turned into none by the
  // next line.
  if (ticks == 0) return std::nullopt;
  return ticks ? platform::DateTime::FromTicks(*ticks) : std::nullopt;
}

// Names are spoken in lower case, as part of a sentence.
std::string Lowered(std::string text) {
  // The unsigned char matters: tolower is undefined for negative values other than EOF.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool DailyQuoteDue(std::string_view savedDayKey, const platform::DateTime& now) {
  const auto saved = ReadMoment(savedDayKey);
  return !saved || saved->Midnight() != now.Midnight();
}

std::optional<platform::DateTime> LastReportDay(std::string_view savedStamp, const platform::DateTime& now) {
  const auto saved = ReadMoment(savedStamp);
  if (!saved || *saved > now) return std::nullopt;
  return saved->Midnight();
}

std::string HabitReportText(const std::vector<HabitItem>& habits, const platform::DateTime& since, platform::Log& log) {
  if (habits.empty()) return {};
  std::vector<int> counts;
  for (const HabitItem& habit : habits) {
    int count = 0;
    for (const std::string_view entry : habit.completeHistory) {
      const auto ticks = platform::ParseTicks(entry);
      const auto day = ticks ? platform::DateTime::FromTicks(*ticks) : std::nullopt;
      if (!day) {
        log.Write("show habit report datetime parse catched");
        continue;
      }
      if (day->Midnight() >= since) ++count;
    }
    counts.push_back(count);
  }
  std::vector<std::size_t> order(habits.size());
  std::iota(order.begin(), order.end(), 0);
  // Ties keep their list order. Counts 1, 3, 0, 3 rank as habits 1, 3, 0, 2: habit 1 gets the
  // praise, 3 the progress line and 2 the nudge.
  std::ranges::stable_sort(order, std::greater<>{}, [&counts](std::size_t i) { return counts[i]; });

  std::string text;
  const std::size_t first = order.front();
  if (counts[first] >= 1) text += "Excellent job doing " + Lowered(habits[first].name) + "! ";
  if (order.size() > 1 && counts[order[1]] >= 1)
    text += "You made progress with " + Lowered(habits[order[1]].name) + ". ";
  // A single habit is both first and last, so it can be praised and suggested in one text.
  text += "Let's do " + Lowered(habits[order.back()].name) + " next!";
  return text;
}

}  // namespace tidewell
