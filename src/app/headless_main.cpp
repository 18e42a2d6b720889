// The headless runner's program: `tidewell --headless [options]` hands over to
// it. It links no SDL; the first picture a script asks for loads the drawing module.
#include <fstream>
#include <iostream>

#include "app/command_line.h"
#include "app/headless_runner.h"

int main(int argc, char** argv) {
  auto arguments = tidewell::ParseCommandLine(argc, argv, true);
  if (!arguments) {
    std::cerr << tidewell::USAGE;
    return 2;
  }
  if (arguments->help) {
    std::cout << tidewell::USAGE << '\n';
    tidewell::HeadlessRunner::WriteHelp(std::cout);
    return 0;
  }
  tidewell::HeadlessRunner runner(arguments->runner, std::cout, std::cerr);
  if (!arguments->script) return runner.Run(std::cin);
  std::ifstream script(*arguments->script);
  if (!script) {
    std::cerr << "cannot read " << *arguments->script << '\n';
    return 2;
  }
  return runner.Run(script);
}
