// The few sd-bus functions of libsystemd that desktop notices use, opened at
// the first use of the bus rather than when the program starts: most runs of
// the app never reach the bus, and linking the library costs every start.
#pragma once

#include <systemd/sd-bus.h>

#include <string>

#include "platform/shared_module.h"

namespace tidewell::platform::dbus {

class SdBusLibrary {
 public:
  // Opens `file` and finds the functions. Throws ModuleUnavailable.
  explicit SdBusLibrary(const std::string& file);

 private:
  SharedModule library_;  // first: open while the functions are found, and after

 public:
  decltype(&sd_bus_open_user) openUser;
  decltype(&sd_bus_flush_close_unref) flushCloseUnref;
  decltype(&sd_bus_message_new_method_call) newMethodCall;
  decltype(&sd_bus_message_append) append;
  decltype(&sd_bus_message_open_container) openContainer;
  decltype(&sd_bus_message_close_container) closeContainer;
  decltype(&sd_bus_message_read) read;
  decltype(&sd_bus_message_unref) messageUnref;
  decltype(&sd_bus_call) call;
  decltype(&sd_bus_call_method) callMethod;
  decltype(&sd_bus_error_free) errorFree;
  decltype(&sd_bus_error_is_set) errorIsSet;
};

// libsystemd.so.0's functions, the library opened once for the process at the
// first call. When it cannot be opened, one line on stderr says why and every
// call throws NotificationError naming it, as a missing session bus does.
const SdBusLibrary& SdBus();

}  // namespace tidewell::platform::dbus
