// The tools' resources: a folder on disk whose text files are read only when they are regular
// files, never through a link, so a link or a FIFO in a level folder is refused, not followed.
#pragma once

#include <filesystem>

#include "engine/headless/folder_resources.h"
#include "engine/log.h"

namespace torva::levelgen {

class PlainFolderResources : public FolderResources {
 public:
  PlainFolderResources(std::filesystem::path root, Log& log)
      : FolderResources(std::move(root)), log_(log) {}

  // As FolderResources, but a text file that is a link or not a regular file is not read: one
  // error line names it, and the resource counts as missing.
  std::optional<std::string> LoadText(std::string_view path) override;

 private:
  Log& log_;
};

}  // namespace torva::levelgen
