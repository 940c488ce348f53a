// A folder written beside the one it replaces and swapped in whole, so a run that fails
// half-way leaves the old folder as it was.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace torva {

class StagedFolder {
 public:
  // Starts an empty folder beside target (target + ".new"), removing whatever an earlier run
  // left there. std::filesystem::filesystem_error when it cannot.
  explicit StagedFolder(std::filesystem::path target);
  StagedFolder(const StagedFolder&) = delete;
  StagedFolder& operator=(const StagedFolder&) = delete;
  // Removes the staged folder unless it was committed.
  ~StagedFolder();

  const std::filesystem::path& path() const { return staged_; }

  // Creates the file name in the staged folder and writes text to it. Nothing already there is
  // opened, so no link is followed; std::runtime_error when the file cannot be written whole.
  void Write(const std::string& name, std::string_view text) const;

  // Copies into the staged folder each entry of the target whose name keep accepts (folders
  // with what they hold), so that it outlives the swap. A link is copied as a link, never
  // followed; a FIFO or a device is left behind. The target itself is not changed.
  void CarryOver(const std::function<bool(const std::filesystem::path& name)>& keep) const;

  // Puts the staged folder in the target's place. Whatever stood there (a folder, a link, a
  // file) is removed without following a link or opening a file.
  void Commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path staged_;
  bool committed_ = false;
};

}  // namespace torva
