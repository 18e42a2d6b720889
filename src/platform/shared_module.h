// A shared library opened while the program runs, for parts that most runs
// never need: their libraries then cost nothing at start-up.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace tidewell::platform {

// Thrown when a module or one of its symbols cannot be found; says which, and why.
class ModuleUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SharedModule {
 public:
  // Process: the module and its libraries stay mapped once it is closed, for
  // libraries that keep state of their own until the process ends (SDL does),
  // which unloading would leak.
  enum class Lifetime { UntilClosed, Process };

  // `file` is a path, or a library name the loader searches its paths for.
  // Throws ModuleUnavailable.
  explicit SharedModule(const std::string& file, Lifetime lifetime = Lifetime::UntilClosed);

  // The address of the function `name`, as the module declares it. Throws ModuleUnavailable.
  template <typename Function>
  Function* Find(const char* name) const {
    return reinterpret_cast<Function*>(FindAddress(name));
  }

 private:
  struct Closer {
    void operator()(void* handle) const;
  };
  void* FindAddress(const char* name) const;

  std::string file_;
  std::unique_ptr<void, Closer> handle_;
};

// `name` in the folder of the running program: its helper programs and modules
// are installed beside it. Throws std::system_error when the program cannot be found.
std::filesystem::path BesideRunningProgram(const std::string& name);

}  // namespace tidewell::platform
