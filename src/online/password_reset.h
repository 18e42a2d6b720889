// The page a password-reset link of the online service's e-mail opens
// ("PasswordReset" under "Canvas"): the user chooses a new password for the
// account of the link, which the service sets once the link is still good.
#pragma once

#include <string>
#include <string_view>

#include "platform/behaviour.h"

namespace tidewell::platform {
class HandlerRegistry;
class InputField;
class ScreenPath;
class Text;
}  // namespace tidewell::platform

namespace tidewell {

class PasswordReset final : public platform::Cloneable<PasswordReset, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "PasswordReset"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  // Shows the page, fresh, for the token of a reset link, over whatever is open.
  static void Open(std::string linkToken);

  void OnEnable() override;
  // Forgets the link and what was typed; a step still waiting ends with the page.
  void OnDisable() override;

  void SetPasswordButton();
  void Close();

 private:
  platform::Routine ConfirmReset(std::string password);
  // The page once the link is used up (its password set, or refused for good): the outcome and "OK".
  void Finish(std::string_view outcome);
  platform::InputField& Field(const platform::ScreenPath& path);
  platform::Text& MessageText();
  void ClearPasswords();
  void ShowForm(bool shown);
  // While the service answers: the button is off and the page covered.
  void SetBusy(bool busy);

  std::string linkToken_;  // never logged
};

}  // namespace tidewell
