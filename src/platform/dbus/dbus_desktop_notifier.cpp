/*
 * Sends desktop notices as D-Bus method calls on the user's session bus and closes them again by
 * id. Show turns the notice into a Notify message piece by piece, waits for the answer and returns
 * the id read from it, which Close takes later. Both share one connection, opened by Bus at the
 * first call. A failure at any step leaves as a NotificationError.
 */
#include "platform/dbus/dbus_desktop_notifier.h"

#include <cstring>
#include <string>

#include "platform/dbus/sd_bus_library.h"
#include "platform/notifications.h"

namespace tidewell::platform::dbus {
namespace {

constexpr const char* SERVICE = "org.freedesktop.Notifications";
constexpr const char* OBJECT = "/org/freedesktop/Notifications";
constexpr const char* INTERFACE = "org.freedesktop.Notifications";

// Owns a sd_bus_error for one call, so its text is freed on the throwing path too. It can't be
// copied, as two owners would free the same text.
struct BusError {
  explicit BusError(const SdBusLibrary& sd) : sd(sd) {}
  BusError(const BusError&) = delete;
  BusError& operator=(const BusError&) = delete;
  ~BusError() { sd.errorFree(&value); }
  const SdBusLibrary& sd;
  sd_bus_error value{};  // as SD_BUS_ERROR_NULL, without its C compound literal
};
using Message = std::unique_ptr<sd_bus_message, decltype(&sd_bus_message_unref)>;

// Prefers the text that came with the bus error; otherwise the code is used. sd-bus returns errors
// as negative errno values, hence strerror(-rc).
[[noreturn]] void Fail(std::string_view what, int rc, const BusError* error = nullptr) {
  std::string message = "desktop notifications: " + std::string(what) + ": ";
  message += error && error->sd.errorIsSet(&error->value) ? error->value.message : std::strerror(-rc);
  throw NotificationError(message);
}

void Check(int rc, std::string_view what) {
  if (rc < 0) Fail(what, rc);
}

}  // namespace

// Runs only when a connection was opened, since unique_ptr skips its deleter on null. SdBus has
// therefore already succeeded once and doesn't throw here.
void DbusDesktopNotifier::BusCloser::operator()(sd_bus* bus) const { SdBus().flushCloseUnref(bus); }

DbusDesktopNotifier::DbusDesktopNotifier() = default;
DbusDesktopNotifier::~DbusDesktopNotifier() = default;

// A failed open leaves bus_ empty, so the next Show or Close tries to connect again.
sd_bus& DbusDesktopNotifier::Bus() {
  if (!bus_) {
    sd_bus* bus = nullptr;
    Check(SdBus().openUser(&bus), "no session bus");
    bus_.reset(bus);
  }
  return *bus_;
}

ShownId DbusDesktopNotifier::Show(std::string_view title, std::string_view text) {
  const DesktopNotice notice = BuildDesktopNotice(title, text);
  sd_bus& bus = Bus();
  const SdBusLibrary& sd = SdBus();
  sd_bus_message* raw = nullptr;
  Check(sd.newMethodCall(&bus, &raw, SERVICE, OBJECT, INTERFACE, "Notify"), "Notify");
  // Takes ownership at once, so a failed append below still releases the message.
  const Message call(raw, sd.messageUnref);
  // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
  Check(sd.append(call.get(), "susss", notice.appName.c_str(), 0u, notice.appIcon.c_str(), notice.summary.c_str(),
                  notice.body.c_str()),
        "Notify arguments");
  // An array is appended as its count and then its items; an empty one still has to be sent to
  // keep the argument order.
  Check(sd.append(call.get(), "as", 0), "Notify actions");
  // The hints are an array of string-to-variant entries, and must be closed before the timeout can
  // follow.
  Check(sd.openContainer(call.get(), 'a', "{sv}"), "Notify hints");
  for (const auto& [key, value] : notice.stringHints)
    Check(sd.append(call.get(), "{sv}", key.c_str(), "s", value.c_str()), "Notify hints");
  Check(sd.append(call.get(), "{sv}", "urgency", "y", notice.urgency), "Notify hints");
  Check(sd.closeContainer(call.get()), "Notify hints");
  Check(sd.append(call.get(), "i", notice.expireTimeout), "Notify timeout");

  BusError error(sd);
  sd_bus_message* reply = nullptr;
  const int rc = sd.call(&bus, call.get(), 0, &error.value, &reply);
  if (rc < 0) Fail("Notify", rc, &error);
  const Message answer(reply, sd.messageUnref);
  std::uint32_t shown = 0;
  Check(sd.read(answer.get(), "u", &shown), "Notify reply");
  return shown;
}

void DbusDesktopNotifier::Close(ShownId shown) {
  sd_bus& bus = Bus();
  const SdBusLibrary& sd = SdBus();
  BusError error(sd);
  // The null pointer says that no reply message is wanted, so there is none to release.
  const int rc = sd.callMethod(&bus, SERVICE, OBJECT, INTERFACE, "CloseNotification", &error.value, nullptr, "u", shown);
  if (rc < 0) Fail("CloseNotification", rc, &error);
}

}  // namespace tidewell::platform::dbus
