/*
 * Checks what was typed into the account forms and returns the first problem as a message, or no
 * value when there is none. Each form's function runs its checks in a fixed order, email before
 * password, and sign-up reuses the new-password checks. The messages are string literals, so the
 * returned views outlive the arguments.
 */
#include "online/account_input.h"

#include <cstdint>

namespace tidewell {

namespace {
constexpr std::string_view WHITE_SPACE = " \t\n\r\f\v";
constexpr std::size_t MIN_PASSWORD_LENGTH = 6;

std::optional<std::string_view> EmailFault(std::string_view email) {
  if (email.empty() || email.find('@') == std::string_view::npos) return "Please enter a valid email address.";
  return std::nullopt;
}
}  // namespace

std::string TrimmedEmail(std::string_view typed) {
  // Input of nothing but white space gives an empty string, which EmailFault then rejects.
  const std::size_t first = typed.find_first_not_of(WHITE_SPACE);
  if (first == std::string_view::npos) return {};
  const std::size_t last = typed.find_last_not_of(WHITE_SPACE);
  return std::string(typed.substr(first, last - first + 1));
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(utf8[i]);
    if ((byte & 0xC0) == 0x80) continue;  // continuation byte
    // For example, "aé" is three bytes but two units, and a single four-byte emoji counts as two
    // units.
    units += byte >= 0xF0 ? 2 : 1;        // four-byte sequences need a surrogate pair
  }
  return units;
}

std::optional<std::string_view> SignupInputFault(std::string_view email, std::string_view newPassword,
                                                 std::string_view confirmation) {
  if (auto fault = EmailFault(email)) return fault;
  return NewPasswordInputFault(newPassword, confirmation);
}

std::optional<std::string_view> NewPasswordInputFault(std::string_view newPassword, std::string_view confirmation) {
  if (newPassword.empty()) return "Please enter a new password.";
  // Counted in units, not bytes: three two-byte letters fill six bytes but count as 3 and are
  // refused.
  if (Utf16Length(newPassword) < MIN_PASSWORD_LENGTH) return "Password must be at least 6 characters.";
  if (confirmation.empty()) return "Please confirm your password.";
  if (confirmation != newPassword) return "Passwords do not match.";
  return std::nullopt;
}

std::optional<std::string_view> LoginInputFault(std::string_view email, std::string_view password) {
  if (auto fault = EmailFault(email)) return fault;
  if (password.empty()) return "Please enter a password.";
  return std::nullopt;
}

std::optional<std::string_view> ResetInputFault(std::string_view email) { return EmailFault(email); }

}  // namespace tidewell
