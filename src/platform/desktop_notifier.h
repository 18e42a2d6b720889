// Shows notices on the user's desktop, now. The reminder agent and the app's
// clearing of shown notices reach the desktop only through this.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tidewell::platform {

using ShownId = std::uint32_t;  // the desktop's handle of a notice on display

class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;
  // Puts a notice on the screen and returns the desktop's handle for it.
  // Throws NotificationError when the desktop cannot be reached.
  virtual ShownId Show(std::string_view title, std::string_view text) = 0;
  // Takes a notice off the screen. Throws NotificationError when the desktop
  // cannot be reached or refuses (it may refuse a handle it has let go of).
  virtual void Close(ShownId shown) = 0;
};

// The arguments of one desktop notice, as the desktop's notification service
// takes them: plain-text summary, body in its small markup language.
struct DesktopNotice {
  std::string appName;
  std::string appIcon;
  std::string summary;
  std::string body;
  std::vector<std::pair<std::string, std::string>> stringHints;
  std::uint8_t urgency = 1;  // 0 low, 1 normal, 2 critical
  std::int32_t expireTimeout = -1;  // -1: the desktop decides
  friend bool operator==(const DesktopNotice&, const DesktopNotice&) = default;
};

// Tidewell's notice for a reminder. Both texts become plain text (PlainText);
// the body's markup characters are escaped so that a habit named "<b>" shows
// as typed.
DesktopNotice BuildDesktopNotice(std::string_view title, std::string_view text);

// `text` with '&', '<' and '>' written as entities.
std::string EscapeMarkup(std::string_view text);
// `text` as valid UTF-8 (each ill-formed sequence becomes U+FFFD; the bus
// refuses anything else), without control characters (a line break or tab
// becomes a space) or the bidirectional embeddings, overrides and isolates.
std::string PlainText(std::string_view text);

}  // namespace tidewell::platform
