/*
 * Loads real system libraries to check function lookup, the wording of failures, how long a
 * library stays mapped, and the path of a file next to the program. The libraries are named by
 * their glibc sonames, so the tests need a system that has them.
 */
#include "platform/shared_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace tidewell::platform {
namespace {

TEST(SharedModuleTest, FindsAFunctionOfALoadedLibrary) {
  const SharedModule maths("libm.so.6");
  const auto cosine = maths.Find<double(double)>("cos");
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
}

TEST(SharedModuleTest, SaysWhatCannotBeFound) {
  try {
    SharedModule("libtidewell-no-such-module.so");
    FAIL() << "a missing module loaded";
  } catch (const ModuleUnavailable& failure) {
    EXPECT_NE(std::string(failure.what()).find("cannot load libtidewell-no-such-module.so"), std::string::npos);
  }
  const SharedModule maths("libm.so.6");
  try {
    maths.Find<void()>("tidewell_no_such_function");
    FAIL() << "a missing function was found";
  } catch (const ModuleUnavailable& failure) {
    EXPECT_NE(std::string(failure.what()).find("libm.so.6 has no tidewell_no_such_function"), std::string::npos);
  }
}

// RTLD_NOLOAD yields a handle only if the library is already in the process. That handle counts as
// a reference, so it is closed again; otherwise the probe itself would keep the library mapped.
bool Mapped(const char* library) {
  void* handle = ::dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  if (handle) ::dlclose(handle);
  return handle != nullptr;
}

// Two small libraries of the C library that nothing else here loads.
TEST(SharedModuleTest, AModuleOfTheProcessStaysMappedOnceClosed) {
  // If something else held a reference, closing the module could not unmap it and the first check
  // would fail.
  if (Mapped("libanl.so.1") || Mapped("libutil.so.1")) GTEST_SKIP() << "the test libraries are loaded already";
  { const SharedModule closed("libanl.so.1"); }
  EXPECT_FALSE(Mapped("libanl.so.1"));
  { const SharedModule kept("libutil.so.1", SharedModule::Lifetime::Process); }
  EXPECT_TRUE(Mapped("libutil.so.1"));
}

TEST(SharedModuleTest, FindsFilesBesideTheRunningProgram) {
  const auto beside = BesideRunningProgram("tidewell-reminder-agent");
  EXPECT_EQ(beside.filename(), "tidewell-reminder-agent");
  EXPECT_TRUE(beside.is_absolute());
  // Only the folder has to exist, not the agent.
  EXPECT_TRUE(std::filesystem::exists(beside.parent_path()));
}

}  // namespace
}  // namespace tidewell::platform
