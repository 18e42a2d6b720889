/*
 * Exercises desktop notices where the bus library or the session bus cannot be reached, so no
 * running desktop is needed. SdBusLibrary must name the file or function it lacks, and
 * DbusDesktopNotifier must report a missing bus as a NotificationError.
 */
#include "platform/dbus/dbus_desktop_notifier.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/dbus/sd_bus_library.h"
#include "platform/notifications.h"

namespace tidewell::platform::dbus {
namespace {

TEST(SdBusLibraryTest, FindsTheBusFunctionsOrSaysWhatIsMissing) {
  // File to load, and a part of the expected message; an empty one means that loading must
  // succeed. The maths library loads but lacks the bus functions, which tests the second kind of
  // failure.
  const std::pair<std::string, std::string> cases[] = {
      {"libsystemd.so.0", ""},
      {"/nonexistent/libsystemd.so.0", "cannot load /nonexistent/libsystemd.so.0"},
      {"libm.so.6", "libm.so.6 has no sd_bus_open_user"},
  };
  for (const auto& [file, why] : cases) {
    try {
      const SdBusLibrary library(file);
      EXPECT_TRUE(why.empty()) << file << " opened";
      // A zeroed error counts as not set; the call also uses one of the functions looked up.
      sd_bus_error unset{};
      EXPECT_FALSE(library.errorIsSet(&unset));
    } catch (const ModuleUnavailable& failure) {
      EXPECT_NE(std::string(failure.what()).find(why), std::string::npos) << failure.what();
      EXPECT_FALSE(why.empty()) << failure.what();
    }
  }
}

// The session bus of the environment, replaced for one test.
class SessionBusAddress {
 public:
  explicit SessionBusAddress(const char* address) {
    if (const char* old = std::getenv(NAME)) old_ = old;
    ::setenv(NAME, address, 1);
  }
  ~SessionBusAddress() {
    if (old_) {
      ::setenv(NAME, old_->c_str(), 1);
    } else {
      ::unsetenv(NAME);
    }
  }

 private:
  static constexpr const char* NAME = "DBUS_SESSION_BUS_ADDRESS";
  // Empty when the variable was not set, so that the destructor removes it instead of leaving an
  // empty one.
  std::optional<std::string> old_;
};

TEST(DbusDesktopNotifierTest, WithoutASessionBusNoticesFailSayingSo) {
  // Declared before the notifier, so the address outlives it.
  const SessionBusAddress missing("unix:path=/nonexistent/tidewell-test-bus");
  DbusDesktopNotifier notifier;
  for (int attempt = 0; attempt < 2; ++attempt) {  // a later notice tries the bus again
    try {
      notifier.Show("Walk", "Time for a walk");
      FAIL() << "a notice was shown without a bus";
    } catch (const NotificationError& failure) {
      EXPECT_NE(std::string(failure.what()).find("desktop notifications: no session bus: "), std::string::npos)
          << failure.what();
    }
    EXPECT_THROW(notifier.Close(1), NotificationError);
  }
}

}  // namespace
}  // namespace tidewell::platform::dbus
