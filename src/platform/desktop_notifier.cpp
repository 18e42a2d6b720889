#include "platform/desktop_notifier.h"

#include <unicode/unistr.h>

#include <algorithm>

namespace tidewell::platform {

std::string ValidUtf8(std::string_view text) {
  // ICU replaces each ill-formed sequence with U+FFFD on the way in.
  std::string valid;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())))
      .toUTF8String(valid);
  std::erase(valid, '\0');
  return valid;
}

std::string EscapeMarkup(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

DesktopNotice BuildDesktopNotice(std::string_view title, std::string_view text) {
  DesktopNotice notice;
  notice.appName = "Tidewell";
  notice.appIcon = "tidewell";
  notice.summary = ValidUtf8(title);
  notice.body = EscapeMarkup(ValidUtf8(text));
  // Lets the desktop group the notices under the app and find its icon.
  notice.stringHints = {{"desktop-entry", "tidewell"}};
  return notice;
}

}  // namespace tidewell::platform
