#include "platform/dbus/dbus_desktop_notifier.h"

#include <systemd/sd-bus.h>

#include <cstring>
#include <string>

#include "platform/notifications.h"

namespace tidewell::platform::dbus {
namespace {

constexpr const char* SERVICE = "org.freedesktop.Notifications";
constexpr const char* OBJECT = "/org/freedesktop/Notifications";
constexpr const char* INTERFACE = "org.freedesktop.Notifications";

struct BusError {
  BusError() = default;
  BusError(const BusError&) = delete;
  BusError& operator=(const BusError&) = delete;
  ~BusError() { sd_bus_error_free(&value); }
  sd_bus_error value = SD_BUS_ERROR_NULL;
};
struct MessageUnref { void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); } };
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;

[[noreturn]] void Fail(std::string_view what, int rc, const sd_bus_error* error = nullptr) {
  std::string message = "desktop notifications: " + std::string(what) + ": ";
  message += error && sd_bus_error_is_set(error) ? error->message : std::strerror(-rc);
  throw NotificationError(message);
}

void Check(int rc, std::string_view what) {
  if (rc < 0) Fail(what, rc);
}

}  // namespace

void DbusDesktopNotifier::BusCloser::operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }

DbusDesktopNotifier::DbusDesktopNotifier() = default;
DbusDesktopNotifier::~DbusDesktopNotifier() = default;

sd_bus& DbusDesktopNotifier::Bus() {
  if (!bus_) {
    sd_bus* bus = nullptr;
    Check(sd_bus_open_user(&bus), "no session bus");
    bus_.reset(bus);
  }
  return *bus_;
}

ShownId DbusDesktopNotifier::Show(std::string_view title, std::string_view text) {
  const DesktopNotice notice = BuildDesktopNotice(title, text);
  sd_bus& bus = Bus();
  sd_bus_message* raw = nullptr;
  Check(sd_bus_message_new_method_call(&bus, &raw, SERVICE, OBJECT, INTERFACE, "Notify"), "Notify");
  Message call(raw);
  // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
  Check(sd_bus_message_append(call.get(), "susss", notice.appName.c_str(), 0u, notice.appIcon.c_str(),
                              notice.summary.c_str(), notice.body.c_str()),
        "Notify arguments");
  Check(sd_bus_message_append(call.get(), "as", 0), "Notify actions");
  Check(sd_bus_message_open_container(call.get(), 'a', "{sv}"), "Notify hints");
  for (const auto& [key, value] : notice.stringHints)
    Check(sd_bus_message_append(call.get(), "{sv}", key.c_str(), "s", value.c_str()), "Notify hints");
  Check(sd_bus_message_append(call.get(), "{sv}", "urgency", "y", notice.urgency), "Notify hints");
  Check(sd_bus_message_close_container(call.get()), "Notify hints");
  Check(sd_bus_message_append(call.get(), "i", notice.expireTimeout), "Notify timeout");

  BusError error;
  sd_bus_message* reply = nullptr;
  const int rc = sd_bus_call(&bus, call.get(), 0, &error.value, &reply);
  if (rc < 0) Fail("Notify", rc, &error.value);
  Message answer(reply);
  std::uint32_t shown = 0;
  Check(sd_bus_message_read(answer.get(), "u", &shown), "Notify reply");
  return shown;
}

void DbusDesktopNotifier::Close(ShownId shown) {
  BusError error;
  const int rc =
      sd_bus_call_method(&Bus(), SERVICE, OBJECT, INTERFACE, "CloseNotification", &error.value, nullptr, "u", shown);
  if (rc < 0) Fail("CloseNotification", rc, &error.value);
}

}  // namespace tidewell::platform::dbus
