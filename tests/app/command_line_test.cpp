/*
 * Checks which options each of the two programs accepts and how the runner's values are read. Rows
 * of arguments go through a helper that builds an argv as main would receive it, and the table
 * test looks only at whether parsing succeeded. A separate test then checks the parsed values.
 */
#include "app/command_line.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tidewell {
namespace {

// Puts the program's name in front, as the parser expects a whole argv, and passes on an empty
// optional when the line is refused.
std::optional<CommandLine> Parse(std::vector<std::string> arguments, bool headlessProgram) {
  arguments.insert(arguments.begin(), "tidewell");
  std::vector<char*> argv;
  // The pointers refer to the strings' own buffers, so they are taken only after the insert above,
  // which may move the strings. `arguments` outlives the call.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), headlessProgram);
}

struct Case {
  std::vector<std::string> arguments;
  bool headlessProgram;
  bool valid;
};

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, AcceptsTheOptionsThatGoTogether) {
  const Case& row = GetParam();
  // Only acceptance is compared, so a refused row does not show which of its options was at fault.
  EXPECT_EQ(Parse(row.arguments, row.headlessProgram).has_value(), row.valid);
}

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, CommandLineTest,
    ::testing::Values(Case{{}, false, true}, Case{{"--headless", "--script", "a.tw", "--seed", "3"}, false, true},
                      // The runner takes its options without --headless, and with it as `tidewell` hands them over.
                      Case{{"--script", "a.tw", "--now", "2026-12-26T09:30:00"}, true, true},
                      Case{{"--headless", "--help"}, true, true},
                      // Script options belong to the runner only.
                      Case{{"--script", "a.tw"}, false, false}, Case{{"--culture", "de-DE"}, false, false},
                      // The app's own options are not the runner's.
                      Case{{"--open-link", "https://tidewell.app/verify"}, false, true},
                      Case{{"--open-link", "https://tidewell.app/verify"}, true, false},
                      Case{{"--reminder-agent"}, false, true}, Case{{"--reminder-agent"}, true, false},
                      Case{{"--reminder-agent", "--open-link", "x"}, false, false},
                      // Malformed values and unknown options.
                      Case{{"--profile", "../other"}, false, false}, Case{{"--seed", "many"}, true, false},
                      Case{{"--now", "yesterday"}, true, false}, Case{{"--script"}, true, false},
                      Case{{"--window"}, false, false}));

TEST(CommandLineValuesTest, TheRunnerReadsItsOptions) {
  const auto line = Parse({"--data-dir", "/tmp/p", "--culture", "fr-FR", "--seed", "7", "--script", "a.tw"}, true);
  ASSERT_TRUE(line);
  // Set although --headless was not given, because the runner program is always headless.
  EXPECT_TRUE(line->headless);
  EXPECT_EQ(line->runner.dataDir, "/tmp/p");
  EXPECT_EQ(line->runner.culture, "fr-FR");
  EXPECT_EQ(line->runner.seed, 7u);
  EXPECT_EQ(line->script, "a.tw");
}

}  // namespace
}  // namespace tidewell
