/*
 * Shows shared content in a dialog of the current scene and carries out its buttons.
 * DialogShareSheet finds the dialog on each share and hands it the content and services through
 * Present, which must come before the save, copy and folder buttons are used. The buttons then
 * work on that stored content and report their outcome in the "Message" text.
 */
#include "platform/share_dialog.h"

#include <fmt/format.h>

#include "platform/clipboard.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/open_link.h"
#include "platform/scene.h"

namespace tidewell::platform {

DialogShareSheet::DialogShareSheet(Clipboard& clipboard, LinkOpener& links, std::function<Scene*()> currentScene,
                                   std::filesystem::path picturesDir)
    : clipboard_(clipboard),
      links_(links),
      currentScene_(std::move(currentScene)),
      picturesDir_(std::move(picturesDir)) {}

void DialogShareSheet::Share(const ShareContent& content) {
  // Recorded before the dialog is looked up, so LastShared has the content even when there is no
  // scene or dialog to show it.
  lastShared_ = content;
  Scene* scene = currentScene_();
  GameObject* object = scene ? scene->TryFind(ShareDialog::PATH) : nullptr;
  if (auto* dialog = object ? object->GetComponent<ShareDialog>() : nullptr)
    dialog->Present(content, clipboard_, links_, picturesDir_);
}

std::filesystem::path FreePictureName(const std::filesystem::path& folder, std::string_view stem) {
  // With "Tide 1.png" and "Tide 2.png" present, the third round returns "Tide 3.png". The file
  // isn't created here, so the name is only free at the time of the check.
  for (int number = 1;; ++number) {
    auto candidate = folder / fmt::format("{} {}.png", stem, number);
    if (!std::filesystem::exists(candidate)) return candidate;
  }
}

void ShareDialog::RegisterHandlers(HandlerRegistry& registry) {
  registry.RegisterBehaviour<ShareDialog>("ShareDialog");
  registry.Register("ShareDialog.SavePictureButton", &ShareDialog::SavePictureButton);
  registry.Register("ShareDialog.CopyTextButton", &ShareDialog::CopyTextButton);
  registry.Register("ShareDialog.OpenFolderButton", &ShareDialog::OpenFolderButton);
  registry.Register("ShareDialog.CloseButton", &ShareDialog::CloseButton);
}

// Keeps pointers to the clipboard and link opener, so both must outlive the dialog's use of them.
void ShareDialog::Present(const ShareContent& content, Clipboard& clipboard, LinkOpener& links,
                          const std::filesystem::path& picturesDir) {
  content_ = content;
  clipboard_ = &clipboard;
  links_ = &links;
  picturesDir_ = picturesDir;
  // Forgets the copy made for an earlier share, which would otherwise decide the folder that
  // OpenFolderButton opens.
  savedCopy_.reset();
  Object().Find("Title").Get<Text>().text = content.subject;
  Object().Find("ShareText").Get<Text>().text = content.text;
  SetMessage({});
  Object().SetActive(true);
}

void ShareDialog::SavePictureButton() {
  try {
    std::filesystem::create_directories(picturesDir_);
    const auto copy = FreePictureName(picturesDir_, content_.subject);
    // Throws if the target exists, so an earlier picture is never overwritten. savedCopy_ is set
    // only after this succeeds.
    std::filesystem::copy_file(content_.file, copy);
    savedCopy_ = copy;
    SetMessage("Saved as " + copy.filename().string());
  } catch (const std::exception& failure) {
    // Failures to create the folder or copy the file end here as a message, and the dialog stays
    // open for another try.
    SetMessage(fmt::format("The picture could not be saved to {}: {}", picturesDir_.string(), failure.what()));
  }
}

void ShareDialog::CopyTextButton() {
  clipboard_->SetText(content_.text);
  SetMessage("The text and its link are on the clipboard.");
}

void ShareDialog::OpenFolderButton() {
  // After a save this is the folder of the copy; before one, or after a failed one, it is that of
  // the original picture.
  const auto folder = savedCopy_ ? savedCopy_->parent_path() : content_.file.parent_path();
  const std::string shown = std::filesystem::absolute(folder).string();
  SetMessage(links_->Open(shown) ? "Opened " + shown : "The folder could not be opened: " + shown);
}

void ShareDialog::CloseButton() { Object().SetActive(false); }

void ShareDialog::SetMessage(std::string message) { Object().Find("Message").Get<Text>().text = std::move(message); }

}  // namespace tidewell::platform
