/*
 * Runs the page that sets a new password from a reset link. Open stores the link's token and shows
 * the page, OnEnable presents an empty form, and the button checks both fields before ConfirmReset
 * sends the password with the token. Finish replaces the form with an outcome once the link is of
 * no more use; other failures keep the form and the token for another try.
 */
#include "online/password_reset.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/game.h"
#include "online/account_input.h"
#include "online/online_calls.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/log.h"
#include "platform/services.h"

namespace tidewell {

using platform::OnlineErrorCode;
using platform::ScreenPath;

namespace {

const ScreenPath PAGE{CANVAS, "PasswordReset"};
const ScreenPath NEW_PASSWORD{PAGE, "NewPasswordInput"};
const ScreenPath CONFIRM_PASSWORD{PAGE, "ConfirmPasswordInput"};
const ScreenPath SET_PASSWORD{PAGE, "SetPasswordButton"};
const ScreenPath DONE{PAGE, "Done"};
const ScreenPath DONE_TEXT{PAGE, "Done/DoneText"};
const ScreenPath MESSAGE{PAGE, "Message"};
const ScreenPath LOCK{PAGE, "lock"};

constexpr std::string_view CHANGED = "Your password has been changed. You can now log in with it.";
constexpr std::string_view LINK_USED =
    "This link has expired or has already been used. Ask for a new one with \"Forgot password?\" when you log in.";

// Overwrites the characters first, because clear by itself sets the length to zero without wiping
// the buffer.
void Forget(std::string& secret) {
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

}  // namespace

void PasswordReset::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<PasswordReset>("PasswordReset");
  registry.Register("PasswordReset.SetPasswordButton", &PasswordReset::SetPasswordButton);
  registry.Register("PasswordReset.Close", &PasswordReset::Close);
}

void PasswordReset::Open(std::string linkToken) {
  platform::GameObject& page = game::Canvas().Find(PAGE);
  // The order matters: hiding an open page runs OnDisable, which forgets the token, so the new one
  // is stored after that and before OnEnable runs.
  page.SetActive(false);  // a page open for an earlier link starts over
  page.Get<PasswordReset>().linkToken_ = std::move(linkToken);
  page.SetActive(true);
}

platform::InputField& PasswordReset::Field(const ScreenPath& path) {
  return Object().Find(path).Get<platform::InputField>();
}

platform::Text& PasswordReset::MessageText() { return Object().Find(MESSAGE).Get<platform::Text>(); }

void PasswordReset::ClearPasswords() {
  Field(NEW_PASSWORD).SetText({});
  Field(CONFIRM_PASSWORD).SetText({});
}

void PasswordReset::ShowForm(bool shown) {
  for (const ScreenPath* path : {&NEW_PASSWORD, &CONFIRM_PASSWORD, &SET_PASSWORD, &MESSAGE})
    Object().Find(*path).SetActive(shown);
  Object().Find(DONE).SetActive(!shown);
}

void PasswordReset::SetBusy(bool busy) {
  Object().Find(SET_PASSWORD).Get<platform::Button>().interactable = !busy;
  Object().Find(LOCK).SetActive(busy);
}

// Also undoes what an earlier Finish left behind, so a page closed on its outcome opens with the
// form again.
void PasswordReset::OnEnable() {
  ClearPasswords();
  MessageText().text.clear();
  ShowForm(true);
  SetBusy(false);
}

void PasswordReset::OnDisable() {
  Forget(linkToken_);
  ClearPasswords();
  // Hiding the page ends a waiting ConfirmReset before its own SetBusy(false), so the button and
  // the cover are put back here.
  SetBusy(false);
}

void PasswordReset::Close() { Object().SetActive(false); }

void PasswordReset::SetPasswordButton() {
  game::PlayClickAudio();
  std::string password = Field(NEW_PASSWORD).Text();
  std::string confirmation = Field(CONFIRM_PASSWORD).Text();
  const auto fault = NewPasswordInputFault(password, confirmation);
  Forget(confirmation);
  if (fault) {
    Forget(password);
    MessageText().text = std::string(*fault);
    return;
  }
  MessageText().text = "Setting your new password...";
  SetBusy(true);
  StartRoutine(ConfirmReset(std::move(password)));
}

platform::Routine PasswordReset::ConfirmReset(std::string password) {
  auto task = online::Auth().ConfirmPasswordReset(linkToken_, password);
  Forget(password);
  // Both fields are emptied as soon as the request is made, so a retry after any failure means
  // typing the password twice again.
  ClearPasswords();
  co_await online::Completion(task, GetScene());
  // Done before the outcome is looked at, because the failures that keep the form need a working
  // button.
  SetBusy(false);
  if (!task.IsFaulted()) {
    game::Services().log.Write("Password changed through a reset link");
    // The change ended every session of the account, perhaps the one signed in here.
    if (online::CurrentUser()) online::Auth().ReloadCurrentUser();
    Finish(CHANGED);
    co_return;
  }
  const platform::OnlineError& error = task.Error();
  game::Services().log.Write(fmt::format("Password reset catched: {}", error.message));
  switch (static_cast<OnlineErrorCode>(error.code)) {
    // Another password cannot help a refused link, so the form goes away instead of inviting a
    // retry.
    case OnlineErrorCode::INVALID_LINK:
      Finish(LINK_USED);
      break;
    case OnlineErrorCode::WEAK_PASSWORD:  // the link stays good for a better one
      MessageText().text = "Please choose a longer password.";
      break;
    default:
      MessageText().text = online::FailureText("Your password could not be changed. Please try again.", task);
      break;
  }
}

void PasswordReset::Finish(std::string_view outcome) {
  Forget(linkToken_);
  ShowForm(false);
  Object().Find(DONE_TEXT).Get<platform::Text>().text = std::string(outcome);
}

}  // namespace tidewell
