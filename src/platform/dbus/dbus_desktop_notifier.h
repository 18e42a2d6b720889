// Desktop notices through the freedesktop notification service on the
// user's session bus (sd-bus, platform/dbus/sd_bus_library.h). Connects on
// first use, so an app without a session bus, or without libsystemd, runs on
// and only its reminders fail.
#pragma once

#include <memory>

#include "platform/desktop_notifier.h"

struct sd_bus;

namespace tidewell::platform::dbus {

class DbusDesktopNotifier final : public DesktopNotifier {
 public:
  DbusDesktopNotifier();
  ~DbusDesktopNotifier() override;
  DbusDesktopNotifier(const DbusDesktopNotifier&) = delete;
  DbusDesktopNotifier& operator=(const DbusDesktopNotifier&) = delete;

  ShownId Show(std::string_view title, std::string_view text) override;
  void Close(ShownId shown) override;

 private:
  struct BusCloser { void operator()(sd_bus* bus) const; };
  sd_bus& Bus();
  std::unique_ptr<sd_bus, BusCloser> bus_;
};

}  // namespace tidewell::platform::dbus
