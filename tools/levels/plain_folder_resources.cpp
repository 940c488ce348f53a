// Text resources whose file is looked at, without following it, before it is read.
#include "tools/levels/plain_folder_resources.h"

#include <string>

namespace torva::levelgen {

std::optional<std::string> PlainFolderResources::LoadText(std::string_view path) {
  namespace fs = std::filesystem;
  // The extensions in FolderResources' order; the first file there is the one it would read.
  for (const char* extension : {".xml", ".txt"}) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(root() / (std::string(path) + extension), ec);
    if (!fs::exists(status)) continue;
    if (fs::is_regular_file(status)) break;
    log_.Error("\"" + std::string(path) + extension + "\" " +
               (fs::is_symlink(status) ? "is a symbolic link" : "is not a regular file") +
               ": not read");
    return std::nullopt;
  }
  return FolderResources::LoadText(path);
}

}  // namespace torva::levelgen
