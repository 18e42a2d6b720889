// Drives the real app without a window from a script of commands, one per
// line ('#' starts a comment). Tests and support staff use it, so its syntax
// is stable. The commands are one table (headless_runner.cpp), which
// `tidewell --headless --help` prints and README.md lists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/headless_front_end.h"
#include "platform/clock.h"
#include "platform/desktop/drawing_module.h"

namespace tidewell {

struct RunnerOptions {
  std::filesystem::path dataDir;
  std::filesystem::path assetDir;
  platform::DateTime now;  // the local wall clock at launch
  std::string culture = "en-US";
  std::uint32_t seed = 1;
};

class HeadlessRunner {
 public:
  HeadlessRunner(RunnerOptions options, std::ostream& out, std::ostream& err);
  ~HeadlessRunner();

  // Launches the app, runs every command, and closes the app at the end.
  // Returns 0 when every command and expectation held, 1 otherwise.
  int Run(std::istream& script);

  // Writes the command list, one usage per line; '*' marks the commands that
  // still work once the app has quit itself.
  static void WriteHelp(std::ostream& out);

 private:
  struct Line;
  struct Command;
  using Handler = void (HeadlessRunner::*)(const Line&);

  // The command tables: a row is a command, or a group (`print`, `expect`,
  // `set`) whose next word picks a row of its own table.
  static std::span<const Command> Commands();
  static std::span<const Command> SetCommands();
  static std::span<const Command> PrintCommands();
  static std::span<const Command> AdsCommands();
  static std::span<const Command> ExpectCommands();
  static std::span<const Command> OpenCommands();
  static std::span<const Command> BackendCommands();
  static std::string Usage(const std::string& name, const Command& row);
  static std::string AfterQuitCommands();

  void Launch();
  void EndRun();
  void Execute(std::span<const Command> table, const Line& line, const std::string& group = {});
  void RunFrames(int count, double deltaTime);
  void RunStartupFrames();
  void FailIfTheSaveCannotBeLoaded();

  // Commands
  void Frames(const Line& line);
  void WaitCommand(const Line& line);
  void ClockCommand(const Line& line);
  void Tap(const Line& line);
  void Down(const Line& line);
  void Up(const Line& line);
  void DragCommand(const Line& line);
  void Type(const Line& line);
  void Paste(const Line& line);
  void Slide(const Line& line);
  void Key(const Line& line);
  void Invoke(const Line& line);
  void PauseCommand(const Line& line);
  void ResumeCommand(const Line& line);
  void Restart(const Line& line);
  void Profile(const Line& line);
  void OpenLink(const Line& line);
  void BackendSet(const Line& line);
  void BackendGet(const Line& line);
  void PrintMail(const Line& line);
  void Relaunch(const std::filesystem::path& dataDir);
  void SetPref(const Line& line);
  void Echo(const Line& line);
  void Screenshot(const Line& line);
  void AdsNext(const Line& line);

  // `print` and `expect`; a handler shared by several rows reads its row's name.
  void PrintObject(const Line& line);
  void PrintSounds(const Line& line);
  void PrintState(const Line& line);
  void PrintPref(const Line& line);
  void PrintLog(const Line& line);
  void PrintAnalytics(const Line& line);
  void PrintNotifications(const Line& line);
  void PrintClipboard(const Line& line);
  void PrintLinks(const Line& line);
  void PrintShared(const Line& line);
  void ExpectText(const Line& line);
  void ExpectFlag(const Line& line);
  void ExpectState(const Line& line);
  void ExpectPref(const Line& line);
  void ExpectLog(const Line& line);
  void ExpectVector(const Line& line);
  void ExpectColor(const Line& line);
  void ExpectPixels(const Line& line);
  void ExpectPlayed(const Line& line);
  void ExpectNotifications(const Line& line);
  void ExpectClipboard(const Line& line);

  // Reading the app
  platform::Scene& Scene();
  platform::GameObject& Object(const std::string& path);
  platform::GameObject& ActiveControl(const std::string& path);
  std::optional<std::string> StoredPreference(const std::string& key);
  std::string ValueOf(const std::string& what, const std::string& path);
  std::string LogSince(std::size_t& cursor);

  void PrintLine(const std::string& label, const std::string& value);
  [[noreturn]] void Fail(const std::string& message) const;
  [[noreturn]] void FailUsage() const;

  RunnerOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  platform::ManualClock clock_;
  HeadlessDevice device_;
  RecordingAudio audio_;
  RecordingClipboard clipboard_;
  RecordingLinks links_;
  ScriptedAdLoader adLoader_{clock_};
  platform::desktop::DrawingModule drawing_;  // loaded by the first picture of the run
  platform::desktop::ModuleScreenCapture screenCapture_;
  std::unique_ptr<App> app_;
  std::string usage_;  // of the command being run
  bool paused_ = false;
  std::vector<std::pair<std::string, std::string>> pendingPreferenceEdits_;
  std::size_t printedLogEntries_ = 0;
  std::filesystem::path firstDataDir_;  // `profile` alone goes back to it
  std::set<std::string> printedMail_;   // outbox files already printed
  std::string lastPrintedLink_;         // the link of the newest mail printed, for `open link mail`
  int failures_ = 0;
};

}  // namespace tidewell
