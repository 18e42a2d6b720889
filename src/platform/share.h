// The share sheet: hands a file with a subject and a text to wherever the
// user wants to share it.
#pragma once

#include <filesystem>
#include <string>

namespace tidewell::platform {

struct ShareContent {
  std::filesystem::path file;
  std::string subject;
  std::string text;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Opens the sheet; returns at once, whatever the user then chooses.
  virtual void Share(const ShareContent& content) = 0;
};

}  // namespace tidewell::platform
