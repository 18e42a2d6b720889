#include "platform/desktop_notifier.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>


namespace tidewell::platform {

std::string PlainText(std::string_view text) {
  // ICU replaces each ill-formed sequence with U+FFFD on the way in.
  const icu::UnicodeString valid =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  icu::UnicodeString plain;
  for (std::int32_t i = 0; i < valid.length(); i = valid.moveIndex32(i, 1)) {
    const UChar32 c = valid.char32At(i);
    // Embeddings, overrides and isolates could make a reminder read as something else.
    const bool bidiControl = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    if (c == '\n' || c == '\r' || c == '\t') {
      plain.append(static_cast<UChar32>(' '));
    } else if (!bidiControl && u_charType(c) != U_CONTROL_CHAR) {
      plain.append(c);
    }
  }
  std::string result;
  plain.toUTF8String(result);
  return result;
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
  notice.summary = PlainText(title);
  notice.body = EscapeMarkup(PlainText(text));
  // Lets the desktop group the notices under the app and find its icon.
  notice.stringHints = {{"desktop-entry", "tidewell"}};
  return notice;
}

}  // namespace tidewell::platform
