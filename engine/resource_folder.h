// The game's data files under one folder, as every backend reads them: resource paths without
// extension, never leaving the folder, text folders listed alike on every machine.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources.h"

namespace torva {

// A path that names something inside the folder: not empty, relative, without a ".." step, a
// ':' or a NUL. Every other path is refused as no resource.
bool IsResourcePath(std::string_view path);

class ResourceFolder {
 public:
  explicit ResourceFolder(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }

  // The regular file of a resource path with the first of the extensions that is there; none
  // for a path that is absolute, has a ".." step, a ':' or a NUL, or names no such file.
  std::optional<std::filesystem::path> Locate(std::string_view path,
                                              std::initializer_list<const char*> extensions) const;
  // A .xml or .txt text, without a byte-order mark.
  std::optional<std::string> LoadText(std::string_view path) const;
  // The .xml and .txt texts of a folder in byte order of their names; entries that are no
  // regular file (a link loop, a FIFO) are left out.
  std::vector<TextAsset> LoadTexts(std::string_view folder) const;

 private:
  std::filesystem::path root_;
};

}  // namespace torva
