// Reading the game's data from its folder, refusing paths that would leave it.
#include "engine/resource_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace torva {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  std::string text = out.str();
  // A byte-order mark is not part of the text.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

}  // namespace

// Relative, with no ".." step: anything else could read files outside the game's data.
bool IsResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
    return false;
  const fs::path p{std::string(path)};
  return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

std::optional<fs::path> ResourceFolder::Locate(
    std::string_view path, std::initializer_list<const char*> extensions) const {
  if (!IsResourcePath(path)) return std::nullopt;
  for (const char* ext : extensions) {
    fs::path file = root_ / (std::string(path) + ext);
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

std::optional<std::string> ResourceFolder::LoadText(std::string_view path) const {
  const auto file = Locate(path, {".xml", ".txt"});
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

std::vector<TextAsset> ResourceFolder::LoadTexts(std::string_view folder) const {
  std::vector<TextAsset> out;
  std::string_view trimmed = folder;
  while (!trimmed.empty() && trimmed.back() == '/') trimmed.remove_suffix(1);
  if (!trimmed.empty() && !IsResourcePath(trimmed)) return out;
  const fs::path dir = root_ / std::string(trimmed);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const fs::path& p = entry.path();
    // A link loop or a dangling link is no text; asking without an error code would throw.
    std::error_code entry_ec;
    if (!entry.is_regular_file(entry_ec) || (p.extension() != ".xml" && p.extension() != ".txt"))
      continue;
    if (auto text = ReadFile(p)) out.push_back({p.stem().string(), std::move(*text)});
  }
  // Byte order of the names, so every machine lists a folder alike.
  std::sort(out.begin(), out.end(),
            [](const TextAsset& a, const TextAsset& b) { return a.name < b.name; });
  return out;
}

}  // namespace torva
