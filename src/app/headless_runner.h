// Drives the real app without a window from a script of commands, one per
// line ('#' starts a comment). Tests and support staff use it, so its syntax
// is stable; see README.md for the command list.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/headless_front_end.h"
#include "platform/clock.h"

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

 private:
  struct Line;
  using Handler = void (HeadlessRunner::*)(const Line&);

  void Launch();
  void EndRun();
  void Execute(const Line& line);
  void RunFrames(int count, double deltaTime);
  void RunStartupFrames();

  // Commands
  void Frames(const Line& line);
  void WaitCommand(const Line& line);
  void ClockCommand(const Line& line);
  void Tap(const Line& line);
  void Down(const Line& line);
  void Up(const Line& line);
  void DragCommand(const Line& line);
  void Type(const Line& line);
  void Slide(const Line& line);
  void Key(const Line& line);
  void Invoke(const Line& line);
  void PauseCommand(const Line& line);
  void ResumeCommand(const Line& line);
  void Restart(const Line& line);
  void Profile(const Line& line);
  void Open(const Line& line);
  void Backend(const Line& line);
  void Relaunch(const std::filesystem::path& dataDir);
  std::string MailSinceLastPrint();
  void Set(const Line& line);
  void Print(const Line& line);
  void Expect(const Line& line);
  void Echo(const Line& line);
  void Screenshot(const Line& line);

  // Reading the app
  platform::Scene& Scene();
  platform::GameObject& Object(const std::string& path);
  platform::GameObject& ActiveControl(const std::string& path);
  std::optional<std::string> StoredPreference(const std::string& key);
  std::string ValueOf(const std::string& what, const std::string& path);
  std::string LogSince(std::size_t& cursor);

  [[noreturn]] void Fail(const std::string& message) const;

  RunnerOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  platform::ManualClock clock_;
  HeadlessDevice device_;
  RecordingAudio audio_;
  std::unique_ptr<App> app_;
  bool paused_ = false;
  std::vector<std::pair<std::string, std::string>> pendingPreferenceEdits_;
  std::size_t printedLogEntries_ = 0;
  std::filesystem::path firstDataDir_;     // `profile` alone goes back to it
  std::set<std::string> printedMail_;      // outbox files already printed
  std::string lastPrintedLink_;            // the link of the newest mail printed, for `open link mail`
  int failures_ = 0;
};

}  // namespace tidewell
