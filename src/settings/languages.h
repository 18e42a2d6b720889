// The interface in ten languages besides English: the table of translated
// texts, applied once per start to a fixed list of text objects, and the
// habit tracker's part-of-day label, translated each time it is rewritten.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tidewell {

// Language codes to their rows, in the order they were added.
class LanguageTable {
 public:
  using Rows = std::vector<std::string>;
  using Entries = std::vector<std::pair<std::string, Rows>>;

  explicit LanguageTable(Entries entries) : entries_(std::move(entries)) {}
  // The rows of `code`, or null when it is not a key (English is none).
  const Rows* Find(std::string_view code) const;
  const Entries& All() const { return entries_; }

 private:
  Entries entries_;
};

// One text object the start-up translates: its path under "Canvas" and the
// row it takes, or, for a weekday label, one entry of the weekday row.
struct TranslatedText {
  std::string path;
  int row;
  int weekdayEntry = -1;  // 0 Monday .. 6 Sunday; -1: the whole row
};

class Languages {
 public:
  static constexpr int ROW_COUNT = 56;
  static constexpr int WEEKDAYS_ROW = 43;      // "Mo,Tu,...": seven entries, Monday first
  static constexpr int PARTS_OF_DAY_ROW = 52;  // past midnight, morning, afternoon, evening, night

  static const LanguageTable languages;
  // The 112 text objects, in the order they are written.
  static const std::vector<TranslatedText>& TranslatedTexts();

  // The chosen language, else the device culture's language ("pt-BR" -> "pt");
  // empty when neither can be read.
  static std::string GetLanguageCulture();
  // Writes the chosen language's rows into every listed text object, shown or not.
  static void LanguageAutoDetect();
  // Replaces the English part-of-day label of the habit tracker with the chosen language's.
  static void TranslatePartOfDay();

  // The entries of a comma-separated row, each trimmed of surrounding spaces.
  static std::vector<std::string> SplitEntries(std::string_view row);
};

}  // namespace tidewell
