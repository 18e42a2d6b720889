/*
 * Wraps the dynamic loader so that a failed open or lookup becomes a ModuleUnavailable with the
 * loader's own reason.
 */
#include "platform/shared_module.h"

#include <dlfcn.h>

#include <system_error>

namespace tidewell::platform {

namespace {

std::string LoaderError() {
  // Reading the error also clears it, so it is fetched once and kept.
  const char* error = ::dlerror();
  return error ? error : "unknown error";
}

}  // namespace

SharedModule::SharedModule(const std::string& file, Lifetime lifetime) : file_(file) {
  // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL keeps
  // the module's symbols from later libraries.
  handle_.reset(::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | (lifetime == Lifetime::Process ? RTLD_NODELETE : 0)));
  if (!handle_) throw ModuleUnavailable("cannot load " + file + ": " + LoaderError());
}

void SharedModule::Closer::operator()(void* handle) const { ::dlclose(handle); }

void* SharedModule::FindAddress(const char* name) const {
  ::dlerror();
  void* address = ::dlsym(handle_.get(), name);
  // The error was cleared before the lookup, so the reason belongs to this name.
  if (!address) throw ModuleUnavailable(file_ + " has no " + name + ": " + LoaderError());
  return address;
}

std::filesystem::path BesideRunningProgram(const std::string& name) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw std::system_error(error, "cannot find the running program");
  return program.parent_path() / name;
}

}  // namespace tidewell::platform
