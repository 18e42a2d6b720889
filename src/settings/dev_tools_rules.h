// The developer panel's rules on plain values: what each saved-game button
// changes and saves, and how a saved game travels as text (export, import).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/state.h"

namespace tidewell {

// What a saved-game button does once the game is changed and saved.
enum class AfterDevChange {
  SHOW,              // the counters are rewritten
  SHOW_BEFORE_SAVE,  // the counters are rewritten, then the game is saved
  NOTHING,
  QUIT,  // the app ends, so the next start begins from the changed game
};

struct SavedGameButton {
  std::string_view handler;      // its handler's name after "DevTools."
  void (*change)(State& state);  // never takes the level below 0 or health past 100
  std::string_view saveMessage;  // the label of the save's log line, empty for none
  AfterDevChange afterwards;
};

// The saved-game buttons, in the panel's order.
extern const std::array<SavedGameButton, 16> SAVED_GAME_BUTTONS;

// The text put on the clipboard for a stored saved game: standard Base64 of
// its UTF-8 text.
std::string ExportText(std::string_view storedState);

// An import as read from the panel's field: the saved game's text, to be
// stored as it is, or why the field holds none (then `text` is empty).
struct ImportedGame {
  std::string text;
  std::string problem;
  bool Ok() const { return problem.empty(); }
};
// Accepts only strict Base64 of UTF-8 text that reads as a whole saved game,
// every member of the right kind.
ImportedGame ReadImport(std::string_view field);

}  // namespace tidewell
