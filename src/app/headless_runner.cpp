/*
 * Runs the app from a text script, one command per line, and goes on after a line that fails. Run
 * launches the app and hands each line to Execute, which looks its words up in nested command
 * tables and calls the row's handler. A handler reports a failure by throwing; Run writes the
 * message and counts it for the exit code. app_ is null once the app has quit, so only rows with
 * allowedAfterQuit set may be handled without it. Relaunch closes the app, writes the queued
 * preference edits and launches again on the same or another data folder.
 */
#include "app/headless_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/profile_folder.h"
#include "backend/embedded_transport.h"
#include "backend/mailer.h"
#include "core/main.h"
#include "core/state_store.h"
#include "platform/canvas_position.h"
#include "platform/controls.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/preferences.h"
#include "platform/profile_files.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/profile_preferences.h"

namespace tidewell {

using platform::GameObject;

namespace {
// Frames that start-up may take before the runner gives up on it.
constexpr int STARTUP_FRAME_LIMIT = 60 * 30;
// In seconds. At this length the start-up limit above, 1800 frames, is 30 seconds on the app's
// clock.
constexpr double DEFAULT_FRAME = 1.0 / 60;
// The longest `frames` DT or `wait`: no real frame lasts a day, and longer
// ones would only run days of the game's repeating timers in one go.
constexpr double ONE_DAY = 24 * 60 * 60;
// Largest difference per coordinate that ExpectVector accepts, so that float rounding does not
// fail a script. PixelsNear has an integer constant of the same name, which hides this one there.
constexpr float TOLERANCE = 0.01f;

// Ends the current command from any depth. Run catches it line by line; thrown during the first
// Launch, it ends the whole run instead.
struct CommandFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Splits at runs of any white space, so repeated blanks give no empty words and empty text gives
// an empty vector.
std::vector<std::string> Tokens(std::string_view text) {
  std::vector<std::string> tokens;
  std::istringstream in{std::string(text)};
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

// "\n" in a script value stands for a line break.
std::string Unescape(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash before anything but 'n', or at the very end, is copied as it stands. There is no
    // escape for the backslash itself, so a value cannot contain a literal backslash followed by
    // 'n'.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      result += '\n';
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

// Keeps a value on one line of output. Unescape gives the original back unless that already held a
// backslash followed by 'n'.
std::string Escape(std::string_view text) {
  std::string result;
  for (char c : text) result += c == '\n' ? std::string("\\n") : std::string(1, c);
  return result;
}

// The carriage return is among the trimmed characters so that scripts with Windows line endings
// read the same. Text of blanks alone becomes empty.
std::string Trim(std::string_view text) {
  const auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(" \t\r");
  return std::string(text.substr(begin, end - begin + 1));
}

// Accepts the text only if from_chars uses all of it: "12x", " 12", "+3" and empty text fail, and
// so does a value outside the range of Number. The locale has no influence. For a floating type
// "inf" and "nan" do pass, which is why ParseDuration and ClockCommand test for a finite value.
template <class Number>
Number ParseNumber(const std::string& text, std::string_view what) {
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size())
    throw CommandFailure(fmt::format("{} '{}' is not a number", what, text));
  return value;
}

// Seconds of play: a finite number from 0 to a day.
double ParseDuration(const std::string& text, std::string_view what) {
  const double seconds = ParseNumber<double>(text, what);
  // Has to come before the range checks: comparisons with NaN are false, so NaN would pass both of
  // them.
  if (!std::isfinite(seconds))
    throw CommandFailure(fmt::format("{} '{}' is not a finite number of seconds", what, text));
  if (seconds < 0) throw CommandFailure(fmt::format("{} {} is negative", what, text));
  if (seconds > ONE_DAY) throw CommandFailure(fmt::format("{} {} s is longer than a day ({} s)", what, text, ONE_DAY));
  return seconds;
}

// "print text PATH" -> {"print", "text PATH"}
std::pair<std::string, std::string> SplitFirstWord(std::string_view text) {
  // Only a space ends the word, not a tab. Text without one is all word: "pause" gives {"pause",
  // ""}.
  const auto space = text.find(' ');
  if (space == std::string_view::npos) return {std::string(text), std::string()};
  return {std::string(text.substr(0, space)), Trim(text.substr(space + 1))};
}

// Other spellings, such as "True" or "1", fail the command instead of counting as false.
bool ParseBool(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  throw CommandFailure(fmt::format("expected true or false, got '{}'", text));
}

// The pixels of a drawn screen in a canvas rectangle (centre, size) that are near `color`.
struct PixelMatch {
  // While this is 0, `first` has not been set and is no position.
  int count = 0;
  platform::Vec2 first;  // canvas position of the first one found
};
// Counts the matching pixels row by row from the top, so `first` is the leftmost one of the
// topmost row that has any.
PixelMatch PixelsNear(const platform::desktop::Picture& picture, platform::Vec2 centre, platform::Vec2 size,
                      platform::Color color) {
  // Anti-aliased edges and blending stay this close to the colour they are drawn in.
  constexpr int TOLERANCE = 16;
  // Each channel is compared on its own and opacity is left out. A wanted red of 0x80 accepts 0x70
  // to 0x90, both ends included.
  auto near = [&](platform::Color c) {
    return std::abs(c.r - color.r) <= TOLERANCE && std::abs(c.g - color.g) <= TOLERANCE &&
           std::abs(c.b - color.b) <= TOLERANCE;
  };
  const auto view = platform::desktop::FitCanvas(picture.width, picture.height);
  // Canvas y grows upwards and picture rows go downwards, so the top edge is the centre plus half
  // the height.
  const platform::Vec2 topLeft = CanvasToWindow(view, {centre.x - size.x / 2, centre.y + size.y / 2});
  const platform::Vec2 bottomRight = CanvasToWindow(view, {centre.x + size.x / 2, centre.y - size.y / 2});
  PixelMatch match;
  // Clipped to the picture: a rectangle partly outside is searched where it overlaps, and one
  // wholly outside matches nothing. The right and bottom edges are exclusive.
  for (int y = std::max(0, static_cast<int>(topLeft.y)); y < std::min(picture.height, static_cast<int>(bottomRight.y));
       ++y)
    for (int x = std::max(0, static_cast<int>(topLeft.x)); x < std::min(picture.width, static_cast<int>(bottomRight.x));
         ++x)
      if (near(picture.At(x, y)) && match.count++ == 0)
        match.first = WindowToCanvas(view, {static_cast<float>(x), static_cast<float>(y)});
  return match;
}

// Splits off the last `count` words: "Canvas/A B 0 520" -> {"Canvas/A B", {"0", "520"}}.
std::pair<std::string, std::vector<std::string>> SplitTrailingWords(std::string_view text, std::size_t count) {
  std::vector<std::string> words(count);
  std::size_t end = text.size();
  // Works from the right, so the text in front may hold spaces. The test compares i before
  // decrementing it, so the body sees count - 1 down to 0 and the unsigned value never wraps in
  // there.
  for (std::size_t i = count; i-- > 0;) {
    while (end > 0 && text[end - 1] == ' ') --end;
    // Searches back from the word's last character. In "Canvas/A B 0 520" `end` is 16 and the
    // space is at 12, so "520" is cut from 13 and `end` becomes 13. The next round skips the
    // blank, finds the space at 10 and cuts "0" at 11, which leaves "Canvas/A B".
    const std::size_t space = text.rfind(' ', end == 0 ? 0 : end - 1);
    const std::size_t begin = space == std::string_view::npos ? 0 : space + 1;
    // Once the text is used up `end` is 0 and `begin` cannot be below it. The callers count words
    // with Tokens first, but Tokens also splits at tabs, so words parted by tabs alone still end
    // up here.
    if (begin >= end) throw CommandFailure("too few words");
    words[i] = std::string(text.substr(begin, end - begin));
    end = begin;
  }
  return {Trim(text.substr(0, end)), words};
}

// Splits "PATH = VALUE" at the first " = "; "PATH =" at the end of a line
// expects the empty text.
std::pair<std::string, std::string> SplitAssignment(const std::string& text) {
  // A value may hold further " = ", a path may not: "A = B = C" gives {"A", "B = C"}. The value is
  // not trimmed, so additional blanks after the separator belong to it.
  const auto at = text.find(" = ");
  if (at != std::string::npos) return {Trim(text.substr(0, at)), text.substr(at + 3)};
  // Run has trimmed the line, so "PATH = " arrives without its last blank.
  if (text.ends_with(" =")) return {Trim(text.substr(0, text.size() - 2)), std::string()};
  throw CommandFailure("expected 'PATH = VALUE'");
}

// Six significant digits without trailing zeros: 520.0f gives "520" and 0.1f gives "0.1".
std::string FormatFloat(float value) { return fmt::format("{:g}", value); }
}  // namespace

// For "print text A B" Run fills in the command "print" and the rest "text A B"; the handler gets
// a copy with "text" and "A B". `number` and `text` are the same in both.
struct HeadlessRunner::Line {
  int number = 0;
  std::string text;     // the whole command line
  std::string command;  // its first word (within a group: the word after the group's)
  std::string rest;     // everything after that word, trimmed
};

// A row is either a runnable command or a group, one constructor for each. Execute and
// ForEachCommand tell them apart by whether `group` is empty, so a group's table needs at least
// one row; otherwise its null handler would be called. The views and the span own nothing and rely
// on string literals and static tables that outlive them.
struct HeadlessRunner::Command {
  Command(std::string_view name, std::string_view usage, bool allowedAfterQuit, Handler handler)
      : name(name), usage(usage), allowedAfterQuit(allowedAfterQuit), handler(handler) {}
  Command(std::string_view name, std::span<const Command> group) : name(name), group(group) {}

  std::string_view name;
  std::string_view usage;         // what follows the name, as --help prints it and a misuse reports it
  bool allowedAfterQuit = false;  // reads or edits only what is stored: works once the app has quit
  Handler handler = nullptr;
  std::span<const Command> group;  // a group's rows, picked by the next word
};

// --- The commands -----------------------------------------------------------------------
// A new command is a row here and its handler; one that reads a service is a
// row of `print` or `expect`, and a service's own commands (`ads next ...`,
// `backend set ...`) are a group of their own.

std::span<const HeadlessRunner::Command> HeadlessRunner::Commands() {
  using R = HeadlessRunner;
  // Static because spans of it are handed out. Building it calls the group functions, so their
  // tables exist before this one refers to them. Names within one table have to differ, as Execute
  // takes the first match.
  static const Command commands[] = {
      {"frames", "N [DT]", false, &R::Frames},
      {"wait", "SECONDS", false, &R::WaitCommand},
      {"clock", "+SECONDS|YYYY-MM-DDTHH:MM:SS", false, &R::ClockCommand},
      {"tap", "PATH", false, &R::Tap},
      {"down", "PATH", false, &R::Down},
      {"up", "PATH", false, &R::Up},
      {"drag", "PATH X Y", false, &R::DragCommand},
      {"type", "PATH TEXT", false, &R::Type},
      {"paste", "PATH", false, &R::Paste},
      {"slide", "PATH VALUE", false, &R::Slide},
      {"key", "back", false, &R::Key},
      {"invoke", "Component.Handler [ARG] [on PATH]", false, &R::Invoke},
      {"pause", "", false, &R::PauseCommand},
      {"resume", "", false, &R::ResumeCommand},
      {"restart", "", true, &R::Restart},
      {"set", SetCommands()},
      {"print", PrintCommands()},
      {"expect", ExpectCommands()},
      {"echo", "TEXT", true, &R::Echo},
      {"screenshot", "FILE.png", false, &R::Screenshot},
      {"ads", AdsCommands()},
      {"profile", "[NAME]", true, &R::Profile},
      {"open", OpenCommands()},
      {"backend", BackendCommands()},
  };
  return commands;
}

std::span<const HeadlessRunner::Command> HeadlessRunner::OpenCommands() {
  static const Command commands[] = {
      {"link", "URL|mail", false, &HeadlessRunner::OpenLink},
  };
  return commands;
}

// The embedded online service as its administrator sees it, past the access rules.
std::span<const HeadlessRunner::Command> HeadlessRunner::BackendCommands() {
  static const Command commands[] = {
      {"set", "PATH JSON", true, &HeadlessRunner::BackendSet},
      {"get", "PATH", true, &HeadlessRunner::BackendGet},
  };
  return commands;
}

// How the outside world answers the app's ad requests.
std::span<const HeadlessRunner::Command> HeadlessRunner::AdsCommands() {
  static const Command commands[] = {
      {"next", "loaded|failed|slow", false, &HeadlessRunner::AdsNext},
  };
  return commands;
}

// Edits here do not reach the running app; they wait for the next relaunch.
std::span<const HeadlessRunner::Command> HeadlessRunner::SetCommands() {
  static const Command commands[] = {
      {"pref", "KEY VALUE", true, &HeadlessRunner::SetPref},
  };
  return commands;
}

// PrintObject serves several rows and passes the row's name on to ValueOf, so a new name for it
// needs a branch there. A row marked true must have a handler that copes with a null app_, as
// StoredPreference does.
std::span<const HeadlessRunner::Command> HeadlessRunner::PrintCommands() {
  using R = HeadlessRunner;
  static const Command commands[] = {
      {"text", "PATH", false, &R::PrintObject},
      {"active", "PATH", false, &R::PrintObject},
      {"visible", "PATH", false, &R::PrintObject},
      {"interactable", "PATH", false, &R::PrintObject},
      {"rect", "PATH", false, &R::PrintObject},
      {"scale", "PATH", false, &R::PrintObject},
      {"color", "PATH", false, &R::PrintObject},
      {"sounds", "", false, &R::PrintSounds},
      {"state", "", true, &R::PrintState},
      {"pref", "KEY", true, &R::PrintPref},
      {"log", "", false, &R::PrintLog},
      {"analytics", "", false, &R::PrintAnalytics},
      {"notifications", "", false, &R::PrintNotifications},
      {"mail", "", true, &R::PrintMail},
      {"clipboard", "", false, &R::PrintClipboard},
      {"links", "", false, &R::PrintLinks},
      {"shared", "", false, &R::PrintShared},
  };
  return commands;
}

// No row here is allowed after the quit, so these handlers use app_ unchecked. ExpectFlag and
// ExpectVector serve several rows each and go by line.command.
std::span<const HeadlessRunner::Command> HeadlessRunner::ExpectCommands() {
  using R = HeadlessRunner;
  static const Command commands[] = {
      {"text", "PATH = VALUE", false, &R::ExpectText},
      {"active", "PATH true|false", false, &R::ExpectFlag},
      {"visible", "PATH true|false", false, &R::ExpectFlag},
      {"interactable", "PATH true|false", false, &R::ExpectFlag},
      {"state", "POINTER = JSON", false, &R::ExpectState},
      {"pref", "KEY = VALUE|missing", false, &R::ExpectPref},
      {"log", "TEXT", false, &R::ExpectLog},
      {"size", "PATH = W H", false, &R::ExpectVector},
      {"position", "PATH = X Y", false, &R::ExpectVector},
      {"color", "PATH = RRGGBB|RRGGBBAA", false, &R::ExpectColor},
      {"pixels", "X Y W H with|without RRGGBB", false, &R::ExpectPixels},
      {"played", "PATH", false, &R::ExpectPlayed},
      {"notifications", "N", false, &R::ExpectNotifications},
      {"clipboard", "= VALUE", false, &R::ExpectClipboard},
  };
  return commands;
}

namespace {
// Calls `visit(name, row)` for every runnable row, a group's rows named after it ("print state").
template <class Row, class Visit>
void ForEachCommand(std::span<const Row> table, Visit visit, const std::string& prefix = {}) {
  // A group itself is not visited, only its rows. The prefix grows by one word and a blank per
  // level, so groups may be nested to any depth.
  for (const Row& row : table) {
    const std::string name = prefix + std::string(row.name);
    if (row.group.empty())
      visit(name, row);
    else
      ForEachCommand(row.group, visit, name + ' ');
  }
}
}  // namespace

// The full name is passed in because a row knows only its own word, not the group in front of it.
std::string HeadlessRunner::Usage(const std::string& name, const Command& row) {
  return row.usage.empty() ? name : name + ' ' + std::string(row.usage);
}

// Walks the same tables that Execute searches, so a new row shows up in the help by itself.
void HeadlessRunner::WriteHelp(std::ostream& out) {
  out << "Commands, one per line ('#' starts a comment); * marks those that work once the app has quit:\n";
  ForEachCommand(Commands(), [&out](const std::string& name, const Command& row) {
    out << (row.allowedAfterQuit ? "* " : "  ") << Usage(name, row) << '\n';
  });
}

// Joins the names for use in a sentence: two give "a and b", three give "a, b and c". The first
// name is tested for before the last, so a single name gets no "and".
std::string HeadlessRunner::AfterQuitCommands() {
  std::vector<std::string> names;
  ForEachCommand(Commands(), [&names](const std::string& name, const Command& row) {
    if (row.allowedAfterQuit) names.push_back(name);
  });
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i)
    joined += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return joined;
}

// Starts nothing yet; Run does the launch. The other members read options_, since the parameter
// has been moved from, so options_ has to be declared ahead of them in the class. firstDataDir_
// keeps the folder given at the start, which Relaunch overwrites in options_.
HeadlessRunner::HeadlessRunner(RunnerOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)),
      out_(out),
      err_(err),
      clock_(options_.now),
      screenCapture_(drawing_, options_.assetDir / "images"),
      firstDataDir_(options_.dataDir) {}

HeadlessRunner::~HeadlessRunner() = default;

// --- Runs -------------------------------------------------------------------------------

void HeadlessRunner::Launch() {
  // These are reset for each launch, while clock_, clipboard_, links_ and the record of printed
  // mail carry over. A relaunched app therefore goes on at the time the script has reached.
  device_.Reset();
  audio_.Reset();
  adLoader_.Reset();
  paused_ = false;
  // Lets `print log` begin with the oldest entry the new app's log still holds.
  printedLogEntries_ = 0;
  // make_unique builds the new app before the assignment would destroy an old one. Relaunch calls
  // EndRun first, so two apps never share the data folder and the objects passed here.
  app_ = std::make_unique<App>(FrontEnd{clock_, device_, audio_, nullptr, nullptr, &clipboard_, &links_, nullptr,
                                        &adLoader_, nullptr, nullptr, &screenCapture_},
                               RunOptions{options_.dataDir, options_.assetDir, options_.culture, options_.seed});
  RunStartupFrames();
}

// The app shows its error screen and nothing else: the run has failed to start.
void HeadlessRunner::FailIfTheSaveCannotBeLoaded() {
  if (!app_ || !app_->LoadProblem()) return;
  // Copied out before EndRun destroys the app, because the message still needs it.
  const SaveProblem problem = *app_->LoadProblem();
  // Leaves app_ null, so after a failed relaunch the script is down to the commands that work
  // after a quit, among them `restart` and `profile`.
  EndRun();
  Fail(fmt::format("the saved game cannot be loaded: {} ({})", problem.reason, problem.file.string()));
}

void HeadlessRunner::RunStartupFrames() {
  FailIfTheSaveCannotBeLoaded();
  // Ends when start-up has finished, when a frame made the app quit and app_ became null, or at
  // the frame limit; of these only the limit is an error. The save is checked before the first
  // frame and again after each one.
  for (int frame = 0; frame < STARTUP_FRAME_LIMIT && app_ && !app_->StartupFinished(); ++frame) {
    RunFrames(1, DEFAULT_FRAME);
    FailIfTheSaveCannotBeLoaded();
  }
  if (!app_) return;
  if (!app_->StartupFinished()) throw CommandFailure("the main screen's start-up did not finish");
  // One more frame takes in what start-up began elsewhere (the online check).
  app_->WaitForBackgroundWork();
  RunFrames(1, DEFAULT_FRAME);
}

// Does nothing if there is no app, so it may be called again after a quit. From here on a null
// app_ is the sign that the app has quit, and references into its scene are void.
void HeadlessRunner::EndRun() {
  if (app_) app_->Close();
  app_.reset();
}

// One turn moves the clock, then the ad loader, waits for background work and runs the app's frame
// last, so that frame sees the new time and all answers. app_ is tested on each turn because a
// frame can end the run. A count of 0 does nothing.
void HeadlessRunner::RunFrames(int count, double deltaTime) {
  for (int i = 0; i < count && app_; ++i) {
    clock_.Advance(deltaTime);
    if (paused_) continue;  // in the background no frame runs; only the clock goes on
    adLoader_.Advance();
    // Online answers arrive at the frame after their request, whatever the machine's speed.
    app_->WaitForBackgroundWork();
    app_->RunFrame(deltaTime);
    // A wish to go to the background is granted after the frame that made it. The remaining turns
    // of the loop then only move the clock, until `resume`.
    if (device_.TakeBackgroundRequest()) {
      app_->Pause(true);
      paused_ = true;
    }
    // Comes last in the turn because it destroys the app.
    if (device_.QuitRequested()) EndRun();
  }
}

// Returns 0 if every command passed and 1 if one failed or the app could not be launched. A failed
// line does not stop the script, so one run can report several failures.
int HeadlessRunner::Run(std::istream& script) {
  try {
    Launch();
  } catch (const std::exception& failure) {
    err_ << "launch: " << failure.what() << '\n';
    return 1;
  }
  Line line;
  for (std::string text; std::getline(script, text);) {
    // Counted before blank lines and comments are skipped, so the number agrees with the script
    // file.
    ++line.number;
    const std::string trimmed = Trim(text);
    // A '#' starts a comment only at the front of the trimmed line; later on it is part of the
    // command's text.
    if (trimmed.empty() || trimmed.front() == '#') continue;
    line.text = trimmed;
    std::tie(line.command, line.rest) = SplitFirstWord(trimmed);
    try {
      Execute(Commands(), line);
      // A quit ends the run at once, not only at the next frame.
      if (app_ && device_.QuitRequested()) EndRun();
    } catch (const std::exception& failure) {
      // Library exceptions count as well as CommandFailure, for instance the JSON library's for a
      // malformed pointer.
      ++failures_;
      err_ << "line " << line.number << ": " << line.text << ": " << failure.what() << '\n';
    }
  }
  // Closes an app that is still running at the end of the script. Preference edits still queued
  // are dropped, as only Relaunch writes them.
  EndRun();
  return failures_ == 0 ? 0 : 1;
}

// Runs the row or goes one level down. For "print pref K" the first call finds the group "print";
// the second gets the command "pref", the rest "K" and the group "print", and sets usage_ to
// "print pref KEY".
void HeadlessRunner::Execute(std::span<const Command> table, const Line& line, const std::string& group) {
  const auto row = std::ranges::find(table, line.command, &Command::name);
  if (row == table.end()) {
    if (group.empty()) Fail("unknown command");
    // Within a group the message lists the usages of all its rows. A group's name with no word
    // after it ends up here too, since no row has an empty name.
    std::string usages;
    for (const Command& command : table)
      usages += (usages.empty() ? "" : ", ") + Usage(group + ' ' + std::string(command.name), command);
    Fail("expected one of: " + usages);
  }
  const std::string name = group.empty() ? line.command : group + ' ' + line.command;
  if (!row->group.empty()) {
    Line inGroup = line;
    std::tie(inGroup.command, inGroup.rest) = SplitFirstWord(line.rest);
    Execute(row->group, inGroup, name);
    return;
  }
  // Once the app has quit, only outside edits and reads of storage make sense.
  if (!app_ && !row->allowedAfterQuit) Fail("the app has quit; only " + AfterQuitCommands() + " work now");
  // Set just before the call, so that FailUsage can name the full command without being given the
  // row.
  usage_ = Usage(name, *row);
  (this->*(row->handler))(line);
}

// Always throws. Callers depend on that: many use a pointer right after the check that calls this.
void HeadlessRunner::Fail(const std::string& message) const { throw CommandFailure(message); }

void HeadlessRunner::FailUsage() const { Fail("usage: " + usage_); }

// --- Time -------------------------------------------------------------------------------

void HeadlessRunner::Frames(const Line& line) {
  const auto tokens = Tokens(line.rest);
  if (tokens.empty() || tokens.size() > 2) FailUsage();
  const int count = ParseNumber<int>(tokens[0], "frame count");
  // "frames 30" takes half a second of the app's time, "frames 30 0.1" three seconds.
  const double deltaTime = tokens.size() == 2 ? ParseDuration(tokens[1], "frame length") : DEFAULT_FRAME;
  if (count < 0) Fail("frame count " + tokens[0] + " is negative");
  // ParseDuration lets 0 through, because `wait 0` is allowed and runs no frame.
  if (deltaTime == 0) Fail("frame length 0: a frame takes some time");
  RunFrames(count, deltaTime);
}

void HeadlessRunner::WaitCommand(const Line& line) {
  const double seconds = ParseDuration(line.rest, "wait");
  // Rounds up to whole frames: 0.11 s is 6.6 frames and runs 7. The small subtraction keeps a
  // quotient that rounding put just above a whole number from costing one more, so 0.1 s stays at
  // 6. With a day as the limit the count is at most 5,184,000, which fits an int.
  RunFrames(static_cast<int>(std::ceil(seconds / DEFAULT_FRAME - 1e-9)), DEFAULT_FRAME);
}

void HeadlessRunner::ClockCommand(const Line& line) {
  if (!line.rest.empty() && line.rest.front() == '+') {
    // The sign is cut off because from_chars accepts no leading '+'.
    const double seconds = ParseNumber<double>(line.rest.substr(1), "seconds");
    if (!std::isfinite(seconds)) Fail("seconds '" + line.rest.substr(1) + "' is not a finite number");
    // The limit of a day does not apply here: the jump is a single step and runs no frames. The
    // app gets to see the new time when it next looks at the clock.
    clock_.Advance(seconds);
    return;
  }
  auto when = platform::DateTime::ParseIso(line.rest);
  if (!when) FailUsage();
  clock_.Set(*when);
}

// --- Input ------------------------------------------------------------------------------

platform::Scene& HeadlessRunner::Scene() { return app_->CurrentScene(); }

// Returns a reference into the current scene. Look the object up again after RunFrames, which may
// have destroyed the app.
GameObject& HeadlessRunner::Object(const std::string& path) {
  if (path.empty()) Fail("a PATH is needed");
  return Scene().Find(path);
}

// Refuses what a player could not operate, and the message names the first obstacle: inactive, not
// a control, or not interactable. Down, Up and DragCommand start from Object instead, so that they
// also work on objects that are not controls.
GameObject& HeadlessRunner::ActiveControl(const std::string& path) {
  GameObject& object = Object(path);
  if (!object.ActiveInHierarchy()) Fail(path + " is not active");
  auto* control = object.GetComponent<platform::Selectable>();
  if (!control) Fail(path + " is not a control");
  if (!control->interactable || !control->Enabled()) Fail(path + " is not interactable");
  return object;
}

void HeadlessRunner::Tap(const Line& line) {
  GameObject& control = ActiveControl(line.rest);
  // Input fields and sliders pass ActiveControl too; they are worked with `type`, `paste` and
  // `slide`.
  if (!control.GetComponent<platform::Button>() && !control.GetComponent<platform::Toggle>())
    Fail(line.rest + " is not a button or toggle");
  const platform::PointerEvent at{platform::CanvasPosition(control), {}};
  Scene().PointerDown(control, at);
  Scene().PointerUp(&control, at);
}

// The pointer stays down after this command, so frames can run during the press until `up`
// releases it.
void HeadlessRunner::Down(const Line& line) {
  GameObject& object = Object(line.rest);
  if (!object.ActiveInHierarchy()) Fail(line.rest + " is not active");
  Scene().PointerDown(object, {platform::CanvasPosition(object), {}});
  if (Scene().Pressed() == nullptr) Fail(line.rest + " does not receive pointer events");
}

// The object may be another than the one pressed, for a release elsewhere, and it need not be
// active.
void HeadlessRunner::Up(const Line& line) {
  GameObject& object = Object(line.rest);
  if (Scene().Pressed() == nullptr) Fail("no pointer is down");
  Scene().PointerUp(&object, {platform::CanvasPosition(object), {}});
}

void HeadlessRunner::DragCommand(const Line& line) {
  if (Tokens(line.rest).size() < 3) FailUsage();
  const auto [path, coordinates] = SplitTrailingWords(line.rest, 2);
  const float x = ParseNumber<float>(coordinates[0], "X");
  const float y = ParseNumber<float>(coordinates[1], "Y");
  GameObject& object = Object(path);
  if (!object.ActiveInHierarchy()) Fail(path + " is not active");
  // Read anew for each command, so in a held drag the movement counts from where the object is
  // now, not from the pointer's last place. An object at 0 100 dragged to 0 520 gets the movement
  // 0 420.
  const platform::Vec2 from = platform::CanvasPosition(object);
  const platform::Vec2 to{x, y};
  if (GameObject* held = Scene().Pressed(); held && held == Scene().PointerReceiver(object)) {
    // Held since `down PATH`: the pointer moves and stays down until `up PATH`.
    Scene().Drag({to, to - from});
    return;
  }
  Scene().PointerDown(object, {from, {}});
  if (Scene().Pressed() == nullptr) Fail(path + " does not receive pointer events");
  // Nothing held this object beforehand, so the command makes the whole gesture itself: press,
  // move and release at the target.
  Scene().Drag({to, to - from});
  Scene().PointerUp(&object, {to, {}});
}

void HeadlessRunner::Type(const Line& line) {
  // The path ends at the first space because the text may have any number of words, so a path with
  // spaces cannot be given here. Without a space the whole rest is the path and the text is empty.
  const auto space = line.rest.find(' ');
  const std::string path = line.rest.substr(0, space);
  const std::string text = space == std::string::npos ? std::string() : Unescape(line.rest.substr(space + 1));
  auto* field = ActiveControl(path).GetComponent<platform::InputField>();
  if (!field) Fail(path + " is not an input field");
  field->TypeReplacing(text);
}

// As Ctrl+V in a field the user has just clicked: the clipboard's text goes in at the caret, at the end.
void HeadlessRunner::Paste(const Line& line) {
  if (line.rest.empty()) FailUsage();
  auto* field = ActiveControl(line.rest).GetComponent<platform::InputField>();
  if (!field) Fail(line.rest + " is not an input field");
  field->BeginEdit();
  field->TypeText(clipboard_.Text());
  field->EndEdit();
}

void HeadlessRunner::Slide(const Line& line) {
  if (Tokens(line.rest).size() < 2) FailUsage();
  // The value is the last word, so the path may hold spaces: "Canvas/My Slider 0.5" sets Canvas/My
  // Slider to 0.5.
  const auto [path, value] = SplitTrailingWords(line.rest, 1);
  auto* slider = ActiveControl(path).GetComponent<platform::Slider>();
  if (!slider) Fail(path + " is not a slider");
  slider->SetValue(ParseNumber<float>(value[0], "value"));
}

void HeadlessRunner::Key(const Line& line) {
  if (line.rest != "back") FailUsage();
  app_->GetEngine().PressBackKey();
  // Runs a frame so that the next script line can see what the key did. The app may quit in it, so
  // app_ must not be used afterwards.
  RunFrames(1, DEFAULT_FRAME);
}

// Calls a handler as a control bound to it would. `on PATH` names that control; otherwise the
// scene is searched for one, and its binding supplies the target path and, if the script gave
// none, the argument.
void HeadlessRunner::Invoke(const Line& line) {
  auto tokens = Tokens(line.rest);
  if (tokens.empty()) FailUsage();
  platform::HandlerBinding binding{tokens[0], {}, {}};
  std::string path;
  std::size_t next = 1;
  // The argument is a single word, and "on" cannot be one, since it introduces the path.
  if (next < tokens.size() && tokens[next] != "on") binding.argument = tokens[next++];
  if (next < tokens.size()) {
    if (tokens[next] != "on" || next + 1 >= tokens.size()) FailUsage();
    // Cut from the line instead of joined from the tokens, so that a path keeps its spaces.
    const auto at = line.rest.find(" on ");
    path = Trim(line.rest.substr(at + 4));
  }
  // Checked before the search, so that a misspelt handler is not reported as one that no control
  // is bound to.
  if (!Scene().Handlers().HasHandler(binding.handler)) Fail("unknown handler " + binding.handler);

  // With a path given, the control's own bindings are not read: targetPath keeps its default and
  // the argument is the script's or none.
  GameObject* control = path.empty() ? nullptr : &Object(path);
  if (!control) {
    // The first active control bound to the handler: a template's live copy, not the template.
    Scene().VisitAll([&](GameObject& object) {
      // True asks VisitAll to go on with the next object; the visit ends with the first match,
      // where `!found` is false.
      if (!object.ActiveInHierarchy()) return true;
      auto bound = [&](const std::vector<platform::HandlerBinding>& bindings) {
        for (const auto& candidate : bindings) {
          if (candidate.handler != binding.handler) continue;
          binding.targetPath = candidate.targetPath;
          // monostate means that no argument was given; one from the script takes precedence over
          // the control's own.
          if (std::holds_alternative<std::monostate>(binding.argument)) binding.argument = candidate.argument;
          return true;
        }
        return false;
      };
      // The order decides when an object has several matching bindings: button, toggle, slider,
      // then input field, with onEndEdit ahead of onValueChanged. `bound` writes into `binding` as
      // soon as it matches, so no further one may run after a match.
      bool found = false;
      if (auto* button = object.GetComponent<platform::Button>()) found = bound(button->onClick);
      if (auto* toggle = object.GetComponent<platform::Toggle>(); !found && toggle)
        found = bound(toggle->onValueChanged);
      if (auto* slider = object.GetComponent<platform::Slider>(); !found && slider)
        found = bound(slider->onValueChanged);
      if (auto* field = object.GetComponent<platform::InputField>(); !found && field)
        found = bound(field->onEndEdit) || bound(field->onValueChanged);
      if (found) control = &object;
      return !found;
    });
    if (!control) Fail("no active control is bound to " + binding.handler + "; name one with 'on PATH'");
  }
  // Done before the call, so that a handler which reads the scene's selection finds this control.
  Scene().SetSelected(control);
  // As for a tap: the handler's failure is logged and the app goes on.
  try {
    Scene().Handlers().Invoke(binding, *control);
  } catch (const std::exception& failure) {
    Scene().ReportFailure(binding.handler, failure.what());
  }
}

// --- Lifecycle -----------------------------------------------------------------------------

void HeadlessRunner::PauseCommand(const Line&) {
  if (paused_) Fail("the app is already paused");
  // paused_ has to be kept in step with what the app was told, since RunFrames goes by the flag
  // alone.
  app_->Pause(true);
  paused_ = true;
}

// Also ends a pause that the app itself asked for during RunFrames.
void HeadlessRunner::ResumeCommand(const Line&) {
  if (!paused_) Fail("the app is not paused");
  paused_ = false;
  app_->Pause(false);
}

// Also brings the app back after a quit, and is the point where queued `set pref` edits get
// written.
void HeadlessRunner::Restart(const Line&) { Relaunch(options_.dataDir); }

void HeadlessRunner::Profile(const Line& line) {
  // Profiles are sibling folders of the first one, whichever is current: started on saves/main,
  // `profile b` relaunches on saves/b. Without a name it goes back to saves/main.
  if (line.rest.empty()) return Relaunch(firstDataDir_);
  if (!IsPlainProfileName(line.rest)) Fail("a profile is named by letters, digits, '-', '_' and '.'");
  Relaunch(firstDataDir_.parent_path() / line.rest);
}

void HeadlessRunner::OpenLink(const Line& line) {
  if (line.rest.empty()) FailUsage();
  // "mail": the link of the newest mail `print mail` showed, whose token a script cannot know.
  const std::string& url = line.rest == "mail" ? lastPrintedLink_ : line.rest;
  // lastPrintedLink_ is empty until `print mail` has shown a message, so `open link mail` fails
  // here before that.
  if (url.empty() || !app_->OpenLink(url)) Fail("not a link of this app's mail");
}

void HeadlessRunner::BackendGet(const Line& line) {
  if (line.rest.empty()) FailUsage();
  // Goes to the current profile's file without asking the app, which is why this works after the
  // quit.
  const std::filesystem::path file = platform::ProfileFiles(options_.dataDir).OnlineBackend();
  PrintLine(line.rest, backend::EmbeddedTransport::AdminGet(file, line.rest).value_or("(missing)"));
}

void HeadlessRunner::BackendSet(const Line& line) {
  // PATH ends at the first space, and the JSON after it may hold more of them.
  const auto space = line.rest.find(' ');
  if (space == std::string::npos) FailUsage();
  const std::filesystem::path file = platform::ProfileFiles(options_.dataDir).OnlineBackend();
  backend::EmbeddedTransport::AdminSet(file, line.rest.substr(0, space), Trim(line.rest.substr(space + 1)));
}

// The messages of the outbox not printed yet, oldest first.
void HeadlessRunner::PrintMail(const Line&) {
  std::vector<std::filesystem::path> files;
  // With an error code a missing folder does not throw; the iterator is at its end at once and the
  // result is "(none)".
  std::error_code missing;
  for (const auto& entry :
       std::filesystem::directory_iterator(platform::ProfileFiles(options_.dataDir).OnlineOutbox(), missing))
    if (entry.path().extension() == ".eml" && !printedMail_.contains(entry.path().filename().string()))
      files.push_back(entry.path());
  // The order of a directory listing is unspecified. Sorting by name puts the oldest first only
  // while the names of the messages sort in the order they were sent.
  std::sort(files.begin(), files.end());
  std::string value;
  for (const auto& file : files) {
    printedMail_.insert(file.filename().string());
    const backend::OutboxMailer::Message mail = backend::OutboxMailer::Read(file);
    value += fmt::format("{}{} \"{}\" {}", value.empty() ? "" : "; ", mail.to, mail.subject, mail.link);
    // The last turn leaves the newest link here. A `print mail` with nothing new keeps the earlier
    // one.
    lastPrintedLink_ = mail.link;
  }
  PrintLine("mail", value.empty() ? "(none)" : value);
}

void HeadlessRunner::Relaunch(const std::filesystem::path& dataDir) {
  // The order matters: the old app is closed first, so nothing it saves on the way out can
  // overwrite the edits. They then go into the storage of the profile about to start, and Launch
  // comes last.
  EndRun();
  options_.dataDir = dataDir;
  if (!pendingPreferenceEdits_.empty()) {
    platform::ProfilePreferences preferences(platform::ProfileFiles(options_.dataDir), StateStore::PLAYERPREF_STATE);
    // The exchange empties the queue before the first edit is applied, so an edit that fails is
    // not tried again at every later relaunch. The edits after it are dropped too, and no app is
    // launched.
    for (const auto& [key, value] : std::exchange(pendingPreferenceEdits_, {})) {
      // The stored kind wins; a new key holding digits only is an int.
      int number = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
      const bool looksInt = error == std::errc{} && end == value.data() + value.size();
      // For a new key "12" is stored as an int, while "12a" and numbers too large for an int are
      // stored as text. If the key holds text already, "12" stays text; if it holds an int, "12a"
      // fails in ParseNumber.
      if (preferences.GetInt(key) || (looksInt && !preferences.GetString(key)))
        preferences.SetInt(key, ParseNumber<int>(value, "value of " + key));
      else
        preferences.SetString(key, value);
    }
    // Has to be done before Launch, because the new app does not get this object but reads the
    // profile's stored preferences.
    preferences.Flush();
  }
  Launch();
}

// Only queues the edit. Relaunch applies the edits in the order given, and until then `print pref`
// shows the old value. Without a value the text is empty.
void HeadlessRunner::SetPref(const Line& line) {
  if (line.rest.empty()) FailUsage();
  const auto space = line.rest.find(' ');
  const std::string key = line.rest.substr(0, space);
  const std::string value = space == std::string::npos ? std::string() : Unescape(line.rest.substr(space + 1));
  pendingPreferenceEdits_.emplace_back(key, value);
}

// --- Reading -------------------------------------------------------------------------------

std::optional<std::string> HeadlessRunner::StoredPreference(const std::string& key) {
  // Turns an int into text, so that callers deal with one kind only. nullopt means the key is
  // missing, which is not the same as an empty text.
  auto read = [&](const platform::Preferences& preferences) -> std::optional<std::string> {
    if (auto text = preferences.GetString(key)) return text;
    if (auto number = preferences.GetInt(key)) return std::to_string(*number);
    return std::nullopt;
  };
  // While the app runs its own preferences answer, so the script sees what the app sees. After the
  // quit they are read from the profile's files.
  if (app_) return read(app_->GetServices().preferences);
  return read(platform::ProfilePreferences(platform::ProfileFiles(options_.dataDir), StateStore::PLAYERPREF_STATE));
}

// Returns the entries from `cursor` on and moves it past them, so each call gives only what is
// new. The joint between entries is a backslash and an 'n', like the line breaks within them,
// which keeps the result on one line.
std::string HeadlessRunner::LogSince(std::size_t& cursor) {
  const platform::Log& log = app_->GetServices().log;
  const auto& entries = log.Entries();
  // The cursor counts every entry written; the log may have dropped the oldest.
  cursor = std::max(cursor, log.DroppedEntries());
  std::string joined;
  // An entry's index is its overall number less the dropped ones: with 100 dropped and 50 kept,
  // cursor 120 reads index 20, and the loop ends at 150.
  for (; cursor - log.DroppedEntries() < entries.size(); ++cursor)
    joined += (joined.empty() ? "" : "\\n") + Escape(entries[cursor - log.DroppedEntries()]);
  return joined;
}

// Serves both `print` and `expect`, so the two agree on a value. It returns the text unescaped,
// and callers escape it for output. A missing component is a failure, not an empty value.
std::string HeadlessRunner::ValueOf(const std::string& what, const std::string& path) {
  GameObject& object = Object(path);
  if (what == "text") {
    if (auto* text = object.GetComponent<platform::Text>()) return text->text;
    if (auto* field = object.GetComponent<platform::InputField>()) return field->Text();
    Fail(path + " has no text");
  }
  // ActiveSelf is the object's own switch, while ActiveInHierarchy needs its parents to be on as
  // well. An object switched on under an inactive parent is active but not visible.
  if (what == "active") return object.ActiveSelf() ? "true" : "false";
  if (what == "visible") return object.ActiveInHierarchy() ? "true" : "false";
  if (what == "interactable") {
    auto* control = object.GetComponent<platform::Selectable>();
    if (!control) Fail(path + " is not a control");
    return control->interactable && control->Enabled() ? "true" : "false";
  }
  // Gives x, y, width and height, the same fields that `expect position` and `expect size`
  // compare.
  if (what == "rect") {
    auto* rect = object.GetComponent<platform::RectTransform>();
    if (!rect) Fail(path + " has no rect");
    return fmt::format("{} {} {} {}", FormatFloat(rect->localPosition.x), FormatFloat(rect->localPosition.y),
                       FormatFloat(rect->size.x), FormatFloat(rect->size.y));
  }
  if (what == "scale") {
    auto* rect = object.GetComponent<platform::RectTransform>();
    if (!rect) Fail(path + " has no rect");
    return fmt::format("{} {}", FormatFloat(rect->scale.x), FormatFloat(rect->scale.y));
  }
  if (what == "color") {
    // If the object has both, the image's colour is the one reported.
    if (auto* image = object.GetComponent<platform::Image>()) return image->color.ToHex();
    if (auto* text = object.GetComponent<platform::Text>()) return text->color.ToHex();
    Fail(path + " has no image or text");
  }
  // Reached only if a row with this kind of value has no branch above.
  Fail("cannot print " + what);
}

void HeadlessRunner::PrintLine(const std::string& label, const std::string& value) {
  out_ << label << " = " << value << '\n';
}

void HeadlessRunner::PrintObject(const Line& line) { PrintLine(line.rest, Escape(ValueOf(line.command, line.rest))); }

void HeadlessRunner::PrintSounds(const Line&) {
  std::string value;
  for (const auto& source : audio_.TakeRecentPlays()) value += (value.empty() ? "" : " ") + source;
  PrintLine("sounds", value);
}

void HeadlessRunner::PrintState(const Line&) {
  PrintLine("state", StoredPreference(std::string(StateStore::PLAYERPREF_STATE)).value_or("(missing)"));
}

void HeadlessRunner::PrintPref(const Line& line) {
  PrintLine(line.rest, StoredPreference(line.rest).value_or("(missing)"));
}

void HeadlessRunner::PrintLog(const Line&) { PrintLine("log", LogSince(printedLogEntries_)); }

void HeadlessRunner::PrintAnalytics(const Line&) {
  std::string value;
  for (const auto& event : app_->Analytics().Events()) value += (value.empty() ? "" : " ") + event;
  PrintLine("analytics", value);
}

void HeadlessRunner::PrintNotifications(const Line&) {
  // Escapes quotes as well as line breaks, so a quote inside a title cannot be taken for its end.
  auto quoted = [](std::string_view text) {
    std::string escaped;
    for (const char c : Escape(text)) escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
    return '"' + escaped + '"';
  };
  std::string value;
  for (const auto& notice : app_->GetServices().notifications.Scheduled())
    value += fmt::format("{}{} {} {} {}", value.empty() ? "" : "; ", notice.id, notice.fireTime.IsoText(),
                         quoted(notice.title), quoted(notice.text));
  PrintLine("notifications", value.empty() ? "(none)" : value);
}

void HeadlessRunner::PrintClipboard(const Line&) { PrintLine("clipboard", Escape(clipboard_.Text())); }

void HeadlessRunner::ExpectClipboard(const Line& line) {
  // A bare "=" expects an empty clipboard, because Run has trimmed any blank after it. Otherwise
  // the value starts after the two characters "= ".
  if (line.rest != "=" && !line.rest.starts_with("= ")) FailUsage();
  const std::string expected = Unescape(line.rest.size() > 2 ? line.rest.substr(2) : std::string());
  const std::string got = clipboard_.Text();
  if (got != expected) Fail("got " + Escape(got));
}

void HeadlessRunner::PrintLinks(const Line&) {
  std::string value;
  for (const auto& link : links_.Opened()) value += (value.empty() ? "" : " ") + link;
  PrintLine("links", value.empty() ? "(none)" : value);
}

void HeadlessRunner::PrintShared(const Line&) {
  const auto& shared = app_->ShareSheet().LastShared();
  PrintLine("shared", shared ? fmt::format("{} \"{}\"", shared->file.string(), Escape(shared->text)) : "(none)");
}

void HeadlessRunner::ExpectText(const Line& line) {
  auto [path, expected] = SplitAssignment(line.rest);
  const std::string got = ValueOf("text", path);
  // The value is reported escaped, in the form the script would have to write it.
  if (got != Unescape(expected)) Fail("got " + Escape(got));
}

void HeadlessRunner::ExpectFlag(const Line& line) {
  if (Tokens(line.rest).size() < 2) FailUsage();
  const auto [path, flag] = SplitTrailingWords(line.rest, 1);
  // Parsed and turned back into text, so that a misspelt flag is reported as such and not as a
  // mismatch.
  const std::string expected = ParseBool(flag[0]) ? "true" : "false";
  const std::string got = ValueOf(line.command, path);
  if (got != expected) Fail("got " + got);
}

void HeadlessRunner::ExpectState(const Line& line) {
  auto [pointer, expectedText] = SplitAssignment(line.rest);
  const auto stored = StoredPreference(std::string(StateStore::PLAYERPREF_STATE));
  if (!stored) Fail("no stored STATE");
  // The last argument turns exceptions off: bad JSON comes back as a discarded value and gets its
  // own message.
  const auto document = nlohmann::json::parse(*stored, nullptr, false);
  if (document.is_discarded()) Fail("the stored STATE is not JSON");
  const auto expected = nlohmann::json::parse(expectedText, nullptr, false);
  if (expected.is_discarded()) Fail("the expected value is not JSON: " + expectedText);
  // Throws if the pointer is malformed, for example without a leading '/'; Run reports that as
  // this line's failure.
  const nlohmann::json::json_pointer at(pointer);
  if (!document.contains(at)) Fail("the stored STATE has nothing at " + pointer);
  // Compares JSON values, not their text, so spacing and the order of keys do not matter, and 1
  // equals 1.0.
  if (document.at(at) != expected) Fail("got " + Escape(document.at(at).dump()));
}

void HeadlessRunner::ExpectPref(const Line& line) {
  auto tokens = Tokens(line.rest);
  // This form has no '='. A stored text "missing" is expected with "KEY = missing", which is three
  // words and goes on below.
  if (tokens.size() == 2 && tokens[1] == "missing") {
    if (auto got = StoredPreference(tokens[0])) Fail("got " + Escape(*got));
    return;
  }
  auto [key, expected] = SplitAssignment(line.rest);
  const auto got = StoredPreference(key);
  if (!got) Fail("the preference is missing");
  if (*got != Unescape(expected)) Fail("got " + Escape(*got));
}

void HeadlessRunner::ExpectLog(const Line& line) {
  const std::string wanted = Unescape(line.rest);
  // Searches all the entries the log still holds, whatever `print log` has shown, and leaves its
  // cursor alone.
  const auto& entries = app_->GetServices().log.Entries();
  if (std::ranges::none_of(entries, [&](const auto& entry) { return entry.find(wanted) != std::string::npos; }))
    Fail("no log line since launch contains it");
}

// `expect size` and `expect position`: the local rectangle, within the tolerance.
void HeadlessRunner::ExpectVector(const Line& line) {
  auto [path, values] = SplitAssignment(line.rest);
  auto tokens = Tokens(values);
  if (tokens.size() != 2) FailUsage();
  auto* rect = Object(path).GetComponent<platform::RectTransform>();
  if (!rect) Fail(path + " has no rect");
  // `position` is the only other row with this handler.
  const platform::Vec2 got = line.command == "size" ? rect->size : rect->localPosition;
  const float a = ParseNumber<float>(tokens[0], "value");
  const float b = ParseNumber<float>(tokens[1], "value");
  if (std::fabs(got.x - a) > TOLERANCE || std::fabs(got.y - b) > TOLERANCE)
    Fail("got " + FormatFloat(got.x) + " " + FormatFloat(got.y));
}

void HeadlessRunner::ExpectColor(const Line& line) {
  auto [path, expected] = SplitAssignment(line.rest);
  const std::string got = ValueOf("color", path);
  if (expected.size() != 6 && expected.size() != 8) FailUsage();
  auto wanted = platform::Color::FromHex(expected);
  if (!wanted) FailUsage();
  // Six digits compare the colour, eight also its opacity.
  const std::string compared = expected.size() == 6 ? got.substr(0, 6) : got;
  // The wanted colour goes through ToHex as well, so both sides are spelt alike. Against FF8000FF,
  // the expectation FF8000 passes and FF800080 fails.
  if (compared != wanted->ToHex().substr(0, expected.size())) Fail("got " + got);
}

void HeadlessRunner::ExpectPixels(const Line& line) {
  const auto tokens = Tokens(line.rest);
  if (tokens.size() != 6 || (tokens[4] != "with" && tokens[4] != "without") || tokens[5].size() != 6) FailUsage();
  const auto wanted = platform::Color::FromHex(tokens[5]);
  if (!wanted) FailUsage();
  const platform::Vec2 centre{ParseNumber<float>(tokens[0], "X"), ParseNumber<float>(tokens[1], "Y")};
  const platform::Vec2 size{ParseNumber<float>(tokens[2], "W"), ParseNumber<float>(tokens[3], "H")};
  PixelMatch match;
  // The numbers are parsed ahead of this block, so that a bad one is not reported as a missing
  // picture.
  try {
    // Draws the scene as it stands for this check; no frame runs and the clock does not move.
    match = PixelsNear(drawing_.Draw(Scene(), options_.assetDir / "images"), centre, size, *wanted);
  } catch (const std::exception& failure) {
    Fail(std::string("no picture: ") + failure.what());
  }
  if (tokens[4] == "with" && match.count == 0) Fail("no pixel near " + tokens[5] + " there");
  if (tokens[4] == "without" && match.count > 0)
    Fail(fmt::format("{} pixels near {} there, one at {:.0f} {:.0f}", match.count, tokens[5], match.first.x,
                     match.first.y));
}

void HeadlessRunner::ExpectPlayed(const Line& line) {
  // Called only for its check of the path; the result is not needed.
  Object(line.rest);
  if (!audio_.PlayedSinceReset(line.rest)) Fail(line.rest + " has not played since launch");
}

void HeadlessRunner::ExpectNotifications(const Line& line) {
  const auto scheduled = app_->GetServices().notifications.Scheduled().size();
  // Parsed as unsigned, so "-1" is reported as not a number instead of as a mismatch.
  if (scheduled != ParseNumber<std::size_t>(line.rest, "count")) Fail("got " + std::to_string(scheduled));
}

void HeadlessRunner::AdsNext(const Line& line) {
  // The words have to agree with the usage text in AdsCommands, which FailUsage shows for any
  // other.
  static const std::map<std::string, ScriptedAdLoader::Outcome, std::less<>> outcomes = {
      {"loaded", ScriptedAdLoader::Outcome::LOADED},
      {"failed", ScriptedAdLoader::Outcome::FAILED},
      {"slow", ScriptedAdLoader::Outcome::SLOW},
  };
  const auto outcome = outcomes.find(line.rest);
  if (outcome == outcomes.end()) FailUsage();
  adLoader_.SetNext(outcome->second);
}

// Written as it stands in the script: "\n" is not turned into a line break here.
void HeadlessRunner::Echo(const Line& line) { out_ << line.rest << '\n'; }

void HeadlessRunner::Screenshot(const Line& line) {
  const auto tokens = Tokens(line.rest);
  // Exactly one word is accepted, so the file name cannot contain blanks.
  if (tokens.size() != 1 || !tokens[0].ends_with(".png")) Fail("usage: screenshot FILE.png");
  try {
    drawing_.WritePng(drawing_.Draw(Scene(), options_.assetDir / "images"), tokens[0]);
  } catch (const std::exception& failure) {
    Fail(std::string("no screenshot: ") + failure.what());
  }
}

}  // namespace tidewell
