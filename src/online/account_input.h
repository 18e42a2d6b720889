// The checks the account panel makes on what was typed before anything is
// sent to the authentication service.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tidewell {

// The address as it is sent: without leading and trailing white space.
std::string TrimmedEmail(std::string_view typed);

// The message of the first failing check of a sign-up, or none when it may go ahead.
std::optional<std::string_view> SignupInputFault(std::string_view email, std::string_view newPassword,
                                                 std::string_view confirmation);
// The same for choosing a new password (the second half of a sign-up).
std::optional<std::string_view> NewPasswordInputFault(std::string_view newPassword, std::string_view confirmation);
// The same for a login.
std::optional<std::string_view> LoginInputFault(std::string_view email, std::string_view password);
// The same for a password-reset request.
std::optional<std::string_view> ResetInputFault(std::string_view email);

// Length in UTF-16 units, as the password rule counts.
std::size_t Utf16Length(std::string_view utf8);

}  // namespace tidewell
