/*
 * Runs scripts through the headless runner and compares its replies, and holds the runner's help
 * and the README to the same command list. The help and the README are both reduced to sets of
 * command names by one routine, so differences in placeholders do not matter, and the sets are
 * compared in both directions. The script tests each work in a fresh temporary profile at a fixed
 * time and look at the exit status, the output and the errors, which name the script line they
 * belong to.
 */
#include "app/headless_runner.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tidewell {
namespace {

struct RunResult {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs the whole script in one runner, so later lines see what earlier ones did, while separate
// calls share no profile.
RunResult RunScript(const std::string& script) {
  const testing::TempDir dir;
  RunnerOptions options;
  options.dataDir = dir.Path() / "default";
  options.assetDir = TIDEWELL_SOURCE_DIR "/assets";
  // FromCivil gives an optional. The date is a valid constant, so it can be dereferenced
  // unchecked.
  options.now = *platform::DateTime::FromCivil(2026, 12, 26, 9, 30);
  std::ostringstream out;
  std::ostringstream err;
  std::istringstream in(script);
  const int status = HeadlessRunner(options, out, err).Run(in);
  return {status, out.str(), err.str()};
}

// --- The command list: help and README agree ----------------------------------------------

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

bool IsCommandWord(const std::string& word) {
  // Placeholders such as PATH or [DT] and signs such as "=" fail this test, which is how the end
  // of a command's name is found.
  return !word.empty() && std::ranges::all_of(word, [](char c) { return c >= 'a' && c <= 'z'; });
}

// The commands a usage stands for: its leading lowercase words, each of them
// maybe alternatives ("print text|active PATH" -> "print text", "print active").
void AddCommandNames(const std::string& usage, std::set<std::string>& names) {
  // Starts with one empty name so that the first word has something to extend. Each further word
  // multiplies the list by its alternatives: "ads next loaded|failed|slow" grows to "ads", then
  // "ads next", then three full names.
  std::vector<std::string> found = {""};
  for (const auto& word : Words(usage)) {
    std::vector<std::string> alternatives;
    std::istringstream in(word);
    for (std::string part; std::getline(in, part, '|');) alternatives.push_back(part);
    // One alternative that is no command word ends the name, so "clock
    // +SECONDS|YYYY-MM-DDTHH:MM:SS" is listed as just "clock".
    if (!std::ranges::all_of(alternatives, IsCommandWord)) break;
    std::vector<std::string> longer;
    for (const auto& name : found)
      for (const auto& alternative : alternatives)
        longer.push_back(name.empty() ? alternative : name + " " + alternative);
    found = longer;
  }
  // A usage that opens with a placeholder leaves only the empty start, which must not be recorded
  // as a command.
  for (const auto& name : found)
    if (!name.empty()) names.insert(name);
}

// Names in `a` that `b` lacks, for a readable failure.
std::string Lacking(const std::set<std::string>& a, const std::set<std::string>& b) {
  // Works one way only, so callers ask twice with the arguments swapped. An empty result means
  // nothing is lacking.
  std::string names;
  for (const auto& name : a)
    if (!b.contains(name)) names += (names.empty() ? "" : ", ") + name;
  return names;
}

struct HelpCommands {
  std::set<std::string> all;
  std::set<std::string> afterQuit;  // marked with '*'
};

// Reads the help line by line. Each line begins with a two-character margin, which holds "* " for
// commands that still work after a quit, so those land in both sets.
HelpCommands ReadHelp() {
  std::ostringstream help;
  HeadlessRunner::WriteHelp(help);
  HelpCommands commands;
  std::istringstream lines(help.str());
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    // substr throws if it starts past the end, so the offset is cut to the length of an empty or
    // one-character line.
    AddCommandNames(line.substr(std::min<std::size_t>(2, line.size())), commands.all);
    if (line.starts_with("* ")) AddCommandNames(line.substr(2), commands.afterQuit);
  }
  return commands;
}

std::string ReadmeRunnerSection() {
  std::ifstream file(TIDEWELL_SOURCE_DIR "/README.md");
  const std::string readme{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const auto start = readme.find("## The headless runner");
  // A missing section gives an empty text, which makes the callers' comparisons fail instead of
  // throwing here.
  if (start == std::string::npos) return {};
  // The section ends at the next second-level heading; a "###" heading does not match and stays
  // inside. For the last section find returns npos, and the huge length that results is cut by
  // substr to the end of the file.
  return readme.substr(start, readme.find("\n## ", start + 1) - start);
}

// The code spans of a piece of Markdown, "\|" read as "|".
std::vector<std::string> CodeSpans(const std::string& markdown) {
  std::vector<std::string> spans;
  for (std::size_t open = markdown.find('`'); open != std::string::npos; open = markdown.find('`', open + 1)) {
    const std::size_t close = markdown.find('`', open + 1);
    // A backtick without a partner opens no span and ends the search.
    if (close == std::string::npos) break;
    std::string span = markdown.substr(open + 1, close - open - 1);
    for (std::size_t at; (at = span.find("\\|")) != std::string::npos;) span.replace(at, 2, "|");
    spans.push_back(span);
    // Continues after the closing backtick, so that it is not taken as the opening of the next
    // span.
    open = close;
  }
  return spans;
}

// The first cell of each row of the README's command table.
std::vector<std::string> ReadmeCommandCells() {
  std::vector<std::string> cells;
  std::istringstream lines(ReadmeRunnerSection());
  for (std::string line; std::getline(lines, line);) {
    // Only rows whose first cell starts with a code span count, which leaves out the table's
    // heading and its rule.
    if (!line.starts_with("| `")) continue;
    std::size_t end = 1;
    // Looks for the pipe that closes the cell and passes over those escaped as "\|", which belong
    // to the alternatives within a command.
    while ((end = line.find('|', end + 1)) != std::string::npos && line[end - 1] == '\\') {
    }
    cells.push_back(line.substr(1, end - 1));
  }
  return cells;
}

TEST(HeadlessRunnerHelpTest, TheReadmeTableListsTheCommandsOfTheHelp) {
  const std::set<std::string> fromHelp = ReadHelp().all;
  std::set<std::string> fromReadme;
  for (const auto& cell : ReadmeCommandCells())
    for (const auto& span : CodeSpans(cell)) AddCommandNames(span, fromReadme);

  // Two empty lists would agree with each other, so the help must first yield a one-word and a
  // two-word command.
  ASSERT_TRUE(fromHelp.contains("frames") && fromHelp.contains("print text")) << "the help lists no commands";
  EXPECT_EQ(Lacking(fromHelp, fromReadme), "") << "in the help, not in the README's table";
  EXPECT_EQ(Lacking(fromReadme, fromHelp), "") << "in the README's table, not in the help";
}

TEST(HeadlessRunnerHelpTest, TheReadmeNamesTheCommandsThatWorkOnceTheAppHasQuit) {
  const std::set<std::string> fromHelp = ReadHelp().afterQuit;
  const std::string section = ReadmeRunnerSection();
  const auto start = section.find("After the app has quit itself, only");
  ASSERT_NE(start, std::string::npos);
  // Searched from `start`, so an earlier "are accepted" elsewhere in the section cannot cut the
  // sentence short.
  const auto end = section.find("are accepted", start);
  ASSERT_NE(end, std::string::npos);
  std::set<std::string> fromReadme;
  // Only the code spans between the two phrases are read, so rewording either phrase in the README
  // fails the asserts above.
  for (const auto& span : CodeSpans(section.substr(start, end - start))) AddCommandNames(span, fromReadme);

  ASSERT_TRUE(fromHelp.contains("restart")) << "restart works once the app has quit";
  EXPECT_EQ(Lacking(fromHelp, fromReadme), "") << "marked in the help, not named in the README";
  EXPECT_EQ(Lacking(fromReadme, fromHelp), "") << "named in the README, not marked in the help";
}

// --- Refusals and failures ------------------------------------------------------------------

struct LineCase {
  std::string line;
  std::string failure;  // empty: the line holds
};

// Every case is one line of a single script; each refusal is reported on its own line.
TEST(HeadlessRunnerTest, ChecksEachCommandLine) {
  // The order matters: the error prefix is built from a row's position, and some rows depend on
  // the one before, such as the log check that follows the failing handler.
  const std::vector<LineCase> cases = {
      {"frames 2", ""},
      {"frames 2 0.5", ""},
      {"frames 1 86400", ""},
      {"frames 1 inf", "frame length 'inf' is not a finite number of seconds"},
      {"frames 1 -inf", "frame length '-inf' is not a finite number of seconds"},
      {"frames 1 nan", "frame length 'nan' is not a finite number of seconds"},
      {"frames 1 -0.5", "frame length -0.5 is negative"},
      {"frames 1 86400.5", "frame length 86400.5 s is longer than a day (86400 s)"},
      {"frames 1 0", "frame length 0: a frame takes some time"},
      {"frames 1 1e999", "frame length '1e999' is not a number"},
      {"frames -1", "frame count -1 is negative"},
      {"frames", "usage: frames N [DT]"},
      {"wait 0.05", ""},
      {"wait 0", ""},
      {"wait inf", "wait 'inf' is not a finite number of seconds"},
      {"wait nan", "wait 'nan' is not a finite number of seconds"},
      {"wait -1", "wait -1 is negative"},
      {"wait 86401", "wait 86401 s is longer than a day (86400 s)"},
      {"clock +60", ""},
      {"clock +inf", "seconds 'inf' is not a finite number"},
      {"clock tomorrow", "usage: clock +SECONDS|YYYY-MM-DDTHH:MM:SS"},
      {"key forward", "usage: key back"},
      {"jump MainScript", "unknown command"},
      {"print weather", "expected one of: print text PATH, print active PATH"},
      {"expect weather sunny", "expected one of: expect text PATH = VALUE"},
      {"set preference KEY 1", "expected one of: set pref KEY VALUE"},
      {"print clipboard", ""},
      {"expect clipboard =", ""},
      {"expect clipboard = copied", "got "},
      {"expect clipboard copied", "usage: expect clipboard = VALUE"},
      {"ads next slow", ""},
      {"ads next never", "usage: ads next loaded|failed|slow"},
      {"ads later", "expected one of: ads next loaded|failed|slow"},
      // A handler that fails is logged as under a tap; only one that does not exist fails the command.
      {"invoke Main.ChangeRoom upstairs on MainScript", ""},
      {"expect log Unhandled failure in Main.ChangeRoom", ""},
      {"invoke Main.NoSuchHandler", "unknown handler Main.NoSuchHandler"},
  };
  std::string script;
  for (const auto& c : cases) script += c.line + '\n';
  const RunResult result = RunScript(script);

  // One failed line is enough for status 1, yet the run goes on, as the later refusals checked
  // below show.
  EXPECT_EQ(result.status, 1);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string prefix = "line " + std::to_string(i + 1) + ": " + cases[i].line + ": ";
    if (cases[i].failure.empty())
      EXPECT_EQ(result.err.find(prefix), std::string::npos) << result.err;
    else
      EXPECT_NE(result.err.find(prefix + cases[i].failure), std::string::npos)
          << "wanted: " << cases[i].failure << "\ngot:\n"
          << result.err;
  }
  EXPECT_NE(result.out.find("clipboard = \n"), std::string::npos) << "nothing was copied";
}

// A handler that ends the app ends the run before the next line, not only at the next frame.
TEST(HeadlessRunnerTest, AQuitEndsTheRunAtOnce) {
  const RunResult result = RunScript(
      "invoke DevTools.TestAds on Canvas/Settings/DevTools/TestAds\n"
      "print active Canvas/Settings\n"
      "print pref testads\n"
      "restart\n"
      "expect pref testads = 1\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("line 2: print active Canvas/Settings: the app has quit"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("line 3"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("line 5"), std::string::npos) << result.err;
  EXPECT_NE(result.out.find("testads = 1\n"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace tidewell
