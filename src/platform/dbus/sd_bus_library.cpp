/*
 * Looks up the sd-bus functions by name in the shared library and keeps the one loaded copy for
 * the process. SdBus builds it at the first call and afterwards returns the same object, or throws
 * the failure it remembered.
 */
#include "platform/dbus/sd_bus_library.h"

#include <iostream>
#include <type_traits>
#include <variant>

#include "platform/notifications.h"

namespace tidewell::platform::dbus {

namespace {
// The members are function pointers, while the module's Find is given the bare function type, so
// the pointer is stripped first.
template <typename Pointer>
Pointer Find(const SharedModule& library, const char* name) {
  return library.Find<std::remove_pointer_t<Pointer>>(name);
}
}  // namespace

// Members are initialised in the order of their declaration, so library_ is open before the first
// lookup.
SdBusLibrary::SdBusLibrary(const std::string& file)
    : library_(file),
      openUser(Find<decltype(openUser)>(library_, "sd_bus_open_user")),
      flushCloseUnref(Find<decltype(flushCloseUnref)>(library_, "sd_bus_flush_close_unref")),
      newMethodCall(Find<decltype(newMethodCall)>(library_, "sd_bus_message_new_method_call")),
      append(Find<decltype(append)>(library_, "sd_bus_message_append")),
      openContainer(Find<decltype(openContainer)>(library_, "sd_bus_message_open_container")),
      closeContainer(Find<decltype(closeContainer)>(library_, "sd_bus_message_close_container")),
      read(Find<decltype(read)>(library_, "sd_bus_message_read")),
      messageUnref(Find<decltype(messageUnref)>(library_, "sd_bus_message_unref")),
      call(Find<decltype(call)>(library_, "sd_bus_call")),
      callMethod(Find<decltype(callMethod)>(library_, "sd_bus_call_method")),
      errorFree(Find<decltype(errorFree)>(library_, "sd_bus_error_free")),
      errorIsSet(Find<decltype(errorIsSet)>(library_, "sd_bus_error_is_set")) {}

const SdBusLibrary& SdBus() {
  // The failure is stored as a text instead of thrown out of the initialiser: a static whose
  // initialiser throws is initialised again at the next call, which would retry the library and
  // print the line each time.
  static const std::variant<SdBusLibrary, std::string> loaded = []() -> std::variant<SdBusLibrary, std::string> {
    try {
      return SdBusLibrary("libsystemd.so.0");
    } catch (const ModuleUnavailable& failure) {
      std::cerr << "tidewell: desktop notifications are off: " << failure.what() << '\n';
      return failure.what();
    }
  }();
  if (const auto* why = std::get_if<std::string>(&loaded)) throw NotificationError("desktop notifications: " + *why);
  return std::get<SdBusLibrary>(loaded);
}

}  // namespace tidewell::platform::dbus
