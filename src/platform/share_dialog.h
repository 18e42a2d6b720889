// The app's own share sheet: a dialog ("Canvas/ShareSheet") that saves a copy
// of the shared picture to the Pictures folder, copies the text with its link
// to the clipboard, and opens the folder holding the picture. A phone's share
// sheet plugs in as another ShareSheet implementation.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/behaviour.h"
#include "platform/share.h"

namespace tidewell::platform {

class Clipboard;
class HandlerRegistry;
class LinkOpener;
class Scene;

class DialogShareSheet final : public ShareSheet {
 public:
  DialogShareSheet(Clipboard& clipboard, LinkOpener& links, std::function<Scene*()> currentScene,
                   std::filesystem::path picturesDir);
  void Share(const ShareContent& content) override;
  // The content of the last share of this run.
  const std::optional<ShareContent>& LastShared() const { return lastShared_; }

 private:
  Clipboard& clipboard_;
  LinkOpener& links_;
  std::function<Scene*()> currentScene_;
  std::filesystem::path picturesDir_;
  std::optional<ShareContent> lastShared_;
};

// The behaviour on "Canvas/ShareSheet".
class ShareDialog final : public Cloneable<ShareDialog, Behaviour> {
 public:
  static constexpr std::string_view PATH = "Canvas/ShareSheet";
  std::string_view TypeName() const override { return "ShareDialog"; }
  static void RegisterHandlers(HandlerRegistry& registry);

  void Present(const ShareContent& content, Clipboard& clipboard, LinkOpener& links,
               const std::filesystem::path& picturesDir);
  void SavePictureButton();
  void CopyTextButton();
  void OpenFolderButton();
  void CloseButton();

 private:
  void SetMessage(std::string message);

  ShareContent content_;
  Clipboard* clipboard_ = nullptr;
  LinkOpener* links_ = nullptr;
  std::filesystem::path picturesDir_;
  std::optional<std::filesystem::path> savedCopy_;
};

// The first free "<stem> N.png" in `folder`, counting from 1.
std::filesystem::path FreePictureName(const std::filesystem::path& folder, std::string_view stem);

}  // namespace tidewell::platform
