#include "app/headless_runner.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/app.h"
#include "backend/embedded_transport.h"
#include "backend/mailer.h"
#include "core/main.h"
#include "core/state_store.h"
#include "platform/controls.h"
#include "platform/desktop/offscreen.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/preferences.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/sqlite_preferences.h"

namespace tidewell {

using platform::GameObject;

namespace {
// Frames that start-up may take before the runner gives up on it.
constexpr int STARTUP_FRAME_LIMIT = 60 * 30;
constexpr double DEFAULT_FRAME = 1.0 / 60;
constexpr float TOLERANCE = 0.01f;

struct CommandFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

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
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      result += '\n';
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

std::string Escape(std::string_view text) {
  std::string result;
  for (char c : text) result += c == '\n' ? std::string("\\n") : std::string(1, c);
  return result;
}

std::string Trim(std::string_view text) {
  const auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(" \t\r");
  return std::string(text.substr(begin, end - begin + 1));
}

template <class Number>
Number ParseNumber(const std::string& text, std::string_view what) {
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size())
    throw CommandFailure(fmt::format("{} '{}' is not a number", what, text));
  return value;
}

bool ParseBool(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  throw CommandFailure(fmt::format("expected true or false, got '{}'", text));
}

// Splits off the last `count` words: "Canvas/A B 0 520" -> {"Canvas/A B", {"0", "520"}}.
std::pair<std::string, std::vector<std::string>> SplitTrailingWords(std::string_view text, std::size_t count) {
  std::vector<std::string> words(count);
  std::size_t end = text.size();
  for (std::size_t i = count; i-- > 0;) {
    while (end > 0 && text[end - 1] == ' ') --end;
    const std::size_t space = text.rfind(' ', end == 0 ? 0 : end - 1);
    const std::size_t begin = space == std::string_view::npos ? 0 : space + 1;
    if (begin >= end) throw CommandFailure("too few words");
    words[i] = std::string(text.substr(begin, end - begin));
    end = begin;
  }
  return {Trim(text.substr(0, end)), words};
}

// Splits "PATH = VALUE" at the first " = "; "PATH =" at the end of a line
// expects the empty text.
std::pair<std::string, std::string> SplitAssignment(const std::string& text) {
  const auto at = text.find(" = ");
  if (at != std::string::npos) return {Trim(text.substr(0, at)), text.substr(at + 3)};
  if (text.ends_with(" =")) return {Trim(text.substr(0, text.size() - 2)), std::string()};
  throw CommandFailure("expected 'PATH = VALUE'");
}

platform::Vec2 CanvasPosition(const GameObject& object) {
  platform::Vec2 position;
  for (const GameObject* o = &object; o && o->Parent(); o = o->Parent())
    if (const auto* rect = o->GetComponent<platform::RectTransform>()) position = position + rect->localPosition;
  return position;
}

std::string FormatFloat(float value) { return fmt::format("{:g}", value); }
}  // namespace

struct HeadlessRunner::Line {
  int number = 0;
  std::string text;     // the whole command line
  std::string command;  // its first word
  std::string rest;     // everything after the first word, trimmed
};

HeadlessRunner::HeadlessRunner(RunnerOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err), clock_(options_.now), firstDataDir_(options_.dataDir) {}

HeadlessRunner::~HeadlessRunner() = default;

// --- Runs -------------------------------------------------------------------------------

void HeadlessRunner::Launch() {
  device_.Reset();
  audio_.Reset();
  paused_ = false;
  printedLogEntries_ = 0;
  app_ = std::make_unique<App>(FrontEnd{clock_, device_, audio_},
                               RunOptions{options_.dataDir, options_.assetDir, options_.culture, options_.seed});
  RunStartupFrames();
}

void HeadlessRunner::RunStartupFrames() {
  for (int frame = 0; frame < STARTUP_FRAME_LIMIT && app_ && !app_->StartupFinished(); ++frame)
    RunFrames(1, DEFAULT_FRAME);
  if (!app_) return;
  if (!app_->StartupFinished()) throw CommandFailure("the main screen's start-up did not finish");
  // One more frame takes in what start-up began elsewhere (the online check).
  app_->WaitForBackgroundWork();
  RunFrames(1, DEFAULT_FRAME);
}

void HeadlessRunner::EndRun() {
  if (app_) app_->Close();
  app_.reset();
}

void HeadlessRunner::RunFrames(int count, double deltaTime) {
  for (int i = 0; i < count && app_; ++i) {
    clock_.Advance(deltaTime);
    if (paused_) continue;  // in the background no frame runs; only the clock goes on
    // Online answers arrive at the frame after their request, whatever the machine's speed.
    app_->WaitForBackgroundWork();
    app_->RunFrame(deltaTime);
    if (device_.TakeBackgroundRequest()) {
      app_->Pause(true);
      paused_ = true;
    }
    if (device_.QuitRequested()) EndRun();
  }
}

int HeadlessRunner::Run(std::istream& script) {
  try {
    Launch();
  } catch (const std::exception& failure) {
    err_ << "launch: " << failure.what() << '\n';
    return 1;
  }
  Line line;
  for (std::string text; std::getline(script, text);) {
    ++line.number;
    const std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    line.text = trimmed;
    const auto space = trimmed.find(' ');
    line.command = trimmed.substr(0, space);
    line.rest = space == std::string::npos ? std::string() : Trim(trimmed.substr(space + 1));
    try {
      Execute(line);
    } catch (const std::exception& failure) {
      ++failures_;
      err_ << "line " << line.number << ": " << line.text << ": " << failure.what() << '\n';
    }
  }
  EndRun();
  return failures_ == 0 ? 0 : 1;
}

void HeadlessRunner::Execute(const Line& line) {
  static const std::map<std::string, Handler, std::less<>> commands = {
      {"frames", &HeadlessRunner::Frames},      {"wait", &HeadlessRunner::WaitCommand},
      {"clock", &HeadlessRunner::ClockCommand}, {"tap", &HeadlessRunner::Tap},
      {"down", &HeadlessRunner::Down},          {"up", &HeadlessRunner::Up},
      {"drag", &HeadlessRunner::DragCommand},   {"type", &HeadlessRunner::Type},
      {"slide", &HeadlessRunner::Slide},        {"key", &HeadlessRunner::Key},
      {"invoke", &HeadlessRunner::Invoke},      {"pause", &HeadlessRunner::PauseCommand},
      {"resume", &HeadlessRunner::ResumeCommand}, {"restart", &HeadlessRunner::Restart},
      {"set", &HeadlessRunner::Set},            {"print", &HeadlessRunner::Print},
      {"expect", &HeadlessRunner::Expect},      {"echo", &HeadlessRunner::Echo},
      {"screenshot", &HeadlessRunner::Screenshot}, {"profile", &HeadlessRunner::Profile},
      {"open", &HeadlessRunner::Open},          {"backend", &HeadlessRunner::Backend},
  };
  auto it = commands.find(line.command);
  if (it == commands.end()) Fail("unknown command");
  if (!app_) {
    // The app has quit: only outside edits and reads of storage make sense.
    const auto words = Tokens(line.rest);
    const std::string first = words.empty() ? "" : words.front();
    const bool allowed = line.command == "restart" || line.command == "echo" || line.command == "set" ||
                         (line.command == "print" && (first == "state" || first == "pref"));
    if (!allowed) Fail("the app has quit; only set pref, print state, print pref, echo and restart work now");
  }
  (this->*(it->second))(line);
}

void HeadlessRunner::Fail(const std::string& message) const { throw CommandFailure(message); }

// --- Time -------------------------------------------------------------------------------

void HeadlessRunner::Frames(const Line& line) {
  const auto tokens = Tokens(line.rest);
  if (tokens.empty() || tokens.size() > 2) Fail("usage: frames N [DT]");
  const int count = ParseNumber<int>(tokens[0], "frame count");
  const double deltaTime = tokens.size() == 2 ? ParseNumber<double>(tokens[1], "frame length") : DEFAULT_FRAME;
  if (count < 0 || !(deltaTime > 0)) Fail("frames needs N >= 0 and DT > 0");
  RunFrames(count, deltaTime);
}

void HeadlessRunner::WaitCommand(const Line& line) {
  const double seconds = ParseNumber<double>(line.rest, "seconds");
  if (seconds < 0) Fail("wait needs SECONDS >= 0");
  RunFrames(static_cast<int>(std::ceil(seconds / DEFAULT_FRAME - 1e-9)), DEFAULT_FRAME);
}

void HeadlessRunner::ClockCommand(const Line& line) {
  if (!line.rest.empty() && line.rest.front() == '+') {
    clock_.Advance(ParseNumber<double>(line.rest.substr(1), "seconds"));
    return;
  }
  auto when = platform::DateTime::ParseIso(line.rest);
  if (!when) Fail("usage: clock +SECONDS or clock YYYY-MM-DDTHH:MM:SS");
  clock_.Set(*when);
}

// --- Input ------------------------------------------------------------------------------

platform::Scene& HeadlessRunner::Scene() { return app_->CurrentScene(); }

GameObject& HeadlessRunner::Object(const std::string& path) {
  if (path.empty()) Fail("a PATH is needed");
  return Scene().Find(path);
}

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
  if (!control.GetComponent<platform::Button>() && !control.GetComponent<platform::Toggle>())
    Fail(line.rest + " is not a button or toggle");
  const platform::PointerEvent at{CanvasPosition(control), {}};
  Scene().PointerDown(control, at);
  Scene().PointerUp(&control, at);
}

void HeadlessRunner::Down(const Line& line) {
  GameObject& object = Object(line.rest);
  if (!object.ActiveInHierarchy()) Fail(line.rest + " is not active");
  Scene().PointerDown(object, {CanvasPosition(object), {}});
  if (Scene().Pressed() == nullptr) Fail(line.rest + " does not receive pointer events");
}

void HeadlessRunner::Up(const Line& line) {
  GameObject& object = Object(line.rest);
  if (Scene().Pressed() == nullptr) Fail("no pointer is down");
  Scene().PointerUp(&object, {CanvasPosition(object), {}});
}

void HeadlessRunner::DragCommand(const Line& line) {
  if (Tokens(line.rest).size() < 3) Fail("usage: drag PATH X Y");
  const auto [path, coordinates] = SplitTrailingWords(line.rest, 2);
  const float x = ParseNumber<float>(coordinates[0], "X");
  const float y = ParseNumber<float>(coordinates[1], "Y");
  GameObject& object = Object(path);
  if (!object.ActiveInHierarchy()) Fail(path + " is not active");
  const platform::Vec2 from = CanvasPosition(object);
  const platform::Vec2 to{x, y};
  Scene().PointerDown(object, {from, {}});
  if (Scene().Pressed() == nullptr) Fail(path + " does not receive pointer events");
  Scene().Drag({to, to - from});
  Scene().PointerUp(&object, {to, {}});
}

void HeadlessRunner::Type(const Line& line) {
  const auto space = line.rest.find(' ');
  const std::string path = line.rest.substr(0, space);
  const std::string text = space == std::string::npos ? std::string() : Unescape(line.rest.substr(space + 1));
  auto* field = ActiveControl(path).GetComponent<platform::InputField>();
  if (!field) Fail(path + " is not an input field");
  field->TypeReplacing(text);
}

void HeadlessRunner::Slide(const Line& line) {
  if (Tokens(line.rest).size() < 2) Fail("usage: slide PATH VALUE");
  const auto [path, value] = SplitTrailingWords(line.rest, 1);
  auto* slider = ActiveControl(path).GetComponent<platform::Slider>();
  if (!slider) Fail(path + " is not a slider");
  slider->SetValue(ParseNumber<float>(value[0], "value"));
}

void HeadlessRunner::Key(const Line& line) {
  if (line.rest != "back") Fail("the only key is back");
  app_->GetEngine().PressBackKey();
  RunFrames(1, DEFAULT_FRAME);
}

void HeadlessRunner::Invoke(const Line& line) {
  auto tokens = Tokens(line.rest);
  if (tokens.empty()) Fail("usage: invoke Component.Handler [ARG] [on PATH]");
  platform::HandlerBinding binding{tokens[0], {}, {}};
  std::string path;
  std::size_t next = 1;
  if (next < tokens.size() && tokens[next] != "on") binding.argument = tokens[next++];
  if (next < tokens.size()) {
    if (tokens[next] != "on" || next + 1 >= tokens.size()) Fail("usage: invoke Component.Handler [ARG] [on PATH]");
    const auto at = line.rest.find(" on ");
    path = Trim(line.rest.substr(at + 4));
  }
  if (!Scene().Handlers().HasHandler(binding.handler)) Fail("unknown handler " + binding.handler);

  GameObject* control = path.empty() ? nullptr : &Object(path);
  if (!control) {
    // The first active control bound to the handler: a template's live copy, not the template.
    Scene().VisitAll([&](GameObject& object) {
      if (!object.ActiveInHierarchy()) return true;
      auto bound = [&](const std::vector<platform::HandlerBinding>& bindings) {
        for (const auto& candidate : bindings) {
          if (candidate.handler != binding.handler) continue;
          binding.targetPath = candidate.targetPath;
          if (std::holds_alternative<std::monostate>(binding.argument)) binding.argument = candidate.argument;
          return true;
        }
        return false;
      };
      bool found = false;
      if (auto* button = object.GetComponent<platform::Button>()) found = bound(button->onClick);
      if (auto* toggle = object.GetComponent<platform::Toggle>(); !found && toggle) found = bound(toggle->onValueChanged);
      if (auto* slider = object.GetComponent<platform::Slider>(); !found && slider) found = bound(slider->onValueChanged);
      if (auto* field = object.GetComponent<platform::InputField>(); !found && field)
        found = bound(field->onEndEdit) || bound(field->onValueChanged);
      if (found) control = &object;
      return !found;
    });
    if (!control) Fail("no active control is bound to " + binding.handler + "; name one with 'on PATH'");
  }
  Scene().SetSelected(control);
  Scene().Handlers().Invoke(binding, *control);
}

// --- Lifecycle -----------------------------------------------------------------------------

void HeadlessRunner::PauseCommand(const Line&) {
  if (paused_) Fail("the app is already paused");
  app_->Pause(true);
  paused_ = true;
}

void HeadlessRunner::ResumeCommand(const Line&) {
  if (!paused_) Fail("the app is not paused");
  paused_ = false;
  app_->Pause(false);
}

void HeadlessRunner::Restart(const Line&) { Relaunch(options_.dataDir); }

void HeadlessRunner::Profile(const Line& line) {
  if (line.rest.empty()) return Relaunch(firstDataDir_);
  if (line.rest.find('/') != std::string::npos || line.rest == "." || line.rest == ".." ||
      line.rest.find(' ') != std::string::npos)
    Fail("usage: profile [NAME] (a folder name beside the first profile)");
  Relaunch(firstDataDir_.parent_path() / line.rest);
}

void HeadlessRunner::Open(const Line& line) {
  const auto tokens = Tokens(line.rest);
  if (tokens.size() != 2 || tokens[0] != "link") Fail("usage: open link URL|mail");
  // "mail": the link of the newest mail `print mail` showed, whose token a script cannot know.
  const std::string& url = tokens[1] == "mail" ? lastPrintedLink_ : tokens[1];
  if (url.empty() || !app_->OpenLink(url)) Fail("not a link of this app's mail");
}

void HeadlessRunner::Backend(const Line& line) {
  const auto tokens = Tokens(line.rest);
  const std::filesystem::path file = App::BackendFile(options_.dataDir);
  if (tokens.size() == 2 && tokens[0] == "get") {
    out_ << tokens[1] << " = " << backend::EmbeddedTransport::AdminGet(file, tokens[1]).value_or("(missing)") << '\n';
    return;
  }
  if (tokens.size() < 3 || tokens[0] != "set") Fail("usage: backend set PATH JSON or backend get PATH");
  const std::string afterSet = Trim(line.rest.substr(3));
  const std::string path = afterSet.substr(0, afterSet.find(' '));
  backend::EmbeddedTransport::AdminSet(file, path, Trim(afterSet.substr(path.size())));
}

// The messages of the outbox not printed yet, oldest first.
std::string HeadlessRunner::MailSinceLastPrint() {
  const std::filesystem::path outbox = App::Outbox(options_.dataDir);
  std::vector<std::filesystem::path> files;
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator(outbox, missing))
    if (entry.path().extension() == ".eml" && !printedMail_.contains(entry.path().filename().string()))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::string value;
  for (const auto& file : files) {
    printedMail_.insert(file.filename().string());
    const backend::OutboxMailer::Message mail = backend::OutboxMailer::Read(file);
    value += fmt::format("{}{} \"{}\" {}", value.empty() ? "" : "; ", mail.to, mail.subject, mail.link);
    lastPrintedLink_ = mail.link;
  }
  return value.empty() ? "(none)" : value;
}

void HeadlessRunner::Relaunch(const std::filesystem::path& dataDir) {
  EndRun();
  options_.dataDir = dataDir;
  if (!pendingPreferenceEdits_.empty()) {
    platform::SqlitePreferences preferences(options_.dataDir / "preferences.sqlite");
    for (const auto& [key, value] : std::exchange(pendingPreferenceEdits_, {})) {
      // The stored kind wins; a new key holding digits only is an int.
      int number = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
      const bool looksInt = error == std::errc{} && end == value.data() + value.size();
      if (preferences.GetInt(key) || (looksInt && !preferences.GetString(key)))
        preferences.SetInt(key, ParseNumber<int>(value, "value of " + key));
      else
        preferences.SetString(key, value);
    }
    preferences.Flush();
  }
  Launch();
}

void HeadlessRunner::Set(const Line& line) {
  auto tokens = Tokens(line.rest);
  if (tokens.size() < 2 || tokens[0] != "pref") Fail("usage: set pref KEY VALUE");
  const std::string afterPref = Trim(line.rest.substr(4));
  const auto space = afterPref.find(' ');
  const std::string key = afterPref.substr(0, space);
  const std::string value = space == std::string::npos ? std::string() : Unescape(afterPref.substr(space + 1));
  pendingPreferenceEdits_.emplace_back(key, value);
}

// --- Reading -------------------------------------------------------------------------------

std::optional<std::string> HeadlessRunner::StoredPreference(const std::string& key) {
  auto read = [&](const platform::Preferences& preferences) -> std::optional<std::string> {
    if (auto text = preferences.GetString(key)) return text;
    if (auto number = preferences.GetInt(key)) return std::to_string(*number);
    return std::nullopt;
  };
  if (app_) return read(app_->GetServices().preferences);
  return read(platform::SqlitePreferences(options_.dataDir / "preferences.sqlite"));
}

std::string HeadlessRunner::LogSince(std::size_t& cursor) {
  const platform::Log& log = app_->GetServices().log;
  const auto& entries = log.Entries();
  // The cursor counts every entry written; the log may have dropped the oldest.
  cursor = std::max(cursor, log.DroppedEntries());
  std::string joined;
  for (; cursor - log.DroppedEntries() < entries.size(); ++cursor)
    joined += (joined.empty() ? "" : "\\n") + Escape(entries[cursor - log.DroppedEntries()]);
  return joined;
}

std::string HeadlessRunner::ValueOf(const std::string& what, const std::string& path) {
  GameObject& object = Object(path);
  if (what == "text") {
    if (auto* text = object.GetComponent<platform::Text>()) return text->text;
    if (auto* field = object.GetComponent<platform::InputField>()) return field->Text();
    Fail(path + " has no text");
  }
  if (what == "active") return object.ActiveSelf() ? "true" : "false";
  if (what == "visible") return object.ActiveInHierarchy() ? "true" : "false";
  if (what == "interactable") {
    auto* control = object.GetComponent<platform::Selectable>();
    if (!control) Fail(path + " is not a control");
    return control->interactable && control->Enabled() ? "true" : "false";
  }
  if (what == "rect") {
    auto* rect = object.GetComponent<platform::RectTransform>();
    if (!rect) Fail(path + " has no rect");
    return fmt::format("{} {} {} {}", FormatFloat(rect->localPosition.x), FormatFloat(rect->localPosition.y),
                       FormatFloat(rect->size.x), FormatFloat(rect->size.y));
  }
  if (what == "color") {
    if (auto* image = object.GetComponent<platform::Image>()) return image->color.ToHex();
    if (auto* text = object.GetComponent<platform::Text>()) return text->color.ToHex();
    Fail(path + " has no image or text");
  }
  Fail("cannot print " + what);
}

void HeadlessRunner::Print(const Line& line) {
  const auto space = line.rest.find(' ');
  const std::string what = line.rest.substr(0, space);
  const std::string argument = space == std::string::npos ? std::string() : Trim(line.rest.substr(space + 1));
  std::string value;
  std::string label = what;
  if (what == "sounds") {
    for (const auto& source : audio_.TakeRecentPlays()) value += (value.empty() ? "" : " ") + source;
  } else if (what == "state") {
    value = StoredPreference(std::string(StateStore::PLAYERPREF_STATE)).value_or("(missing)");
  } else if (what == "pref") {
    label = argument;
    value = StoredPreference(argument).value_or("(missing)");
  } else if (what == "log") {
    value = LogSince(printedLogEntries_);
  } else if (what == "analytics") {
    for (const auto& event : app_->Analytics().Events()) value += (value.empty() ? "" : " ") + event;
  } else if (what == "notifications") {
    auto quoted = [](std::string_view text) {
      std::string escaped;
      for (const char c : Escape(text)) escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
      return '"' + escaped + '"';
    };
    for (const auto& notice : app_->GetServices().notifications.Scheduled())
      value += fmt::format("{}{} {} {} {}", value.empty() ? "" : "; ", notice.id, notice.fireTime.IsoText(),
                           quoted(notice.title), quoted(notice.text));
    if (value.empty()) value = "(none)";
  } else if (what == "mail") {
    value = MailSinceLastPrint();
  } else if (what == "clipboard" || what == "links") {
    value = "(this build has no " + what + " service)";
  } else {
    label = argument;
    value = Escape(ValueOf(what, argument));
  }
  out_ << label << " = " << value << '\n';
}

void HeadlessRunner::Expect(const Line& line) {
  const auto space = line.rest.find(' ');
  const std::string what = line.rest.substr(0, space);
  const std::string argument = space == std::string::npos ? std::string() : Trim(line.rest.substr(space + 1));

  auto mismatch = [&](const std::string& got) { Fail("got " + Escape(got)); };

  if (what == "text") {
    auto [path, expected] = SplitAssignment(argument);
    const std::string got = ValueOf("text", path);
    if (got != Unescape(expected)) mismatch(got);
  } else if (what == "active" || what == "visible" || what == "interactable") {
    if (Tokens(argument).size() < 2) Fail("usage: expect " + what + " PATH true|false");
    const auto [path, flag] = SplitTrailingWords(argument, 1);
    const std::string expected = ParseBool(flag[0]) ? "true" : "false";
    const std::string got = ValueOf(what, path);
    if (got != expected) mismatch(got);
  } else if (what == "state") {
    auto [pointer, expectedText] = SplitAssignment(argument);
    const auto stored = StoredPreference(std::string(StateStore::PLAYERPREF_STATE));
    if (!stored) Fail("no stored STATE");
    const auto document = nlohmann::json::parse(*stored, nullptr, false);
    if (document.is_discarded()) Fail("the stored STATE is not JSON");
    const auto expected = nlohmann::json::parse(expectedText, nullptr, false);
    if (expected.is_discarded()) Fail("the expected value is not JSON: " + expectedText);
    const nlohmann::json::json_pointer at(pointer);
    if (!document.contains(at)) Fail("the stored STATE has nothing at " + pointer);
    if (document.at(at) != expected) mismatch(document.at(at).dump());
  } else if (what == "pref") {
    auto tokens = Tokens(argument);
    if (tokens.size() == 2 && tokens[1] == "missing") {
      if (auto got = StoredPreference(tokens[0])) mismatch(*got);
      return;
    }
    auto [key, expected] = SplitAssignment(argument);
    const auto got = StoredPreference(key);
    if (!got) Fail("the preference is missing");
    if (*got != Unescape(expected)) mismatch(*got);
  } else if (what == "log") {
    const std::string wanted = Unescape(argument);
    const auto& entries = app_->GetServices().log.Entries();
    if (std::none_of(entries.begin(), entries.end(), [&](const auto& entry) { return entry.find(wanted) != std::string::npos; }))
      Fail("no log line since launch contains it");
  } else if (what == "size" || what == "position") {
    auto [path, values] = SplitAssignment(argument);
    auto tokens = Tokens(values);
    if (tokens.size() != 2) Fail("usage: expect " + what + " PATH = A B");
    auto* rect = Object(path).GetComponent<platform::RectTransform>();
    if (!rect) Fail(path + " has no rect");
    const platform::Vec2 got = what == "size" ? rect->size : rect->localPosition;
    const float a = ParseNumber<float>(tokens[0], "value");
    const float b = ParseNumber<float>(tokens[1], "value");
    if (std::fabs(got.x - a) > TOLERANCE || std::fabs(got.y - b) > TOLERANCE)
      mismatch(FormatFloat(got.x) + " " + FormatFloat(got.y));
  } else if (what == "color") {
    auto [path, expected] = SplitAssignment(argument);
    const std::string got = ValueOf("color", path);
    if (expected.size() != 6 && expected.size() != 8) Fail("expected RRGGBB or RRGGBBAA");
    auto wanted = platform::Color::FromHex(expected);
    if (!wanted) Fail("expected RRGGBB or RRGGBBAA");
    // Six digits compare the colour, eight also its opacity.
    const std::string compared = expected.size() == 6 ? got.substr(0, 6) : got;
    if (compared != wanted->ToHex().substr(0, expected.size())) mismatch(got);
  } else if (what == "played") {
    Object(argument);
    if (!audio_.PlayedSinceReset(argument)) Fail(argument + " has not played since launch");
  } else if (what == "notifications") {
    const auto scheduled = app_->GetServices().notifications.Scheduled().size();
    if (scheduled != ParseNumber<std::size_t>(argument, "count")) mismatch(std::to_string(scheduled));
  } else {
    Fail("cannot expect " + what);
  }
}

void HeadlessRunner::Echo(const Line& line) { out_ << line.rest << '\n'; }

void HeadlessRunner::Screenshot(const Line& line) {
  const auto tokens = Tokens(line.rest);
  if (tokens.size() != 1 || !tokens[0].ends_with(".png")) Fail("usage: screenshot FILE.png");
  try {
    platform::desktop::SavePng(platform::desktop::RenderOffscreen(Scene(), options_.assetDir / "images"), tokens[0]);
  } catch (const std::exception& failure) {
    Fail(std::string("no screenshot: ") + failure.what());
  }
}

}  // namespace tidewell
