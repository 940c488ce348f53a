// Reading the game's data from its folder, refusing paths that would leave it.
#include "platform/sdl/sdl_resources.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace torva {
namespace {

namespace fs = std::filesystem;

// Relative, with no ".." step: anything else could read files outside the game's data.
bool IsSafe(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
    return false;
  const fs::path p{std::string(path)};
  return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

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

// Seconds of a WAV file as SDL decodes it; 0 when it cannot tell.
float WavSeconds(const fs::path& file) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(file.c_str(), &spec, &data, &bytes) == nullptr) return 0;
  SDL_FreeWAV(data);
  const int frame_bytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (frame_bytes <= 0 || spec.freq <= 0) return 0;
  return static_cast<float>(bytes) / static_cast<float>(frame_bytes) /
         static_cast<float>(spec.freq);
}

}  // namespace

std::optional<fs::path> SdlResources::Locate(std::string_view path,
                                             std::initializer_list<const char*> extensions) const {
  if (!IsSafe(path)) return std::nullopt;
  for (const char* ext : extensions) {
    fs::path file = root_ / (std::string(path) + ext);
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

std::optional<std::string> SdlResources::LoadText(std::string_view path) {
  const auto file = Locate(path, {".xml", ".txt"});
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

std::vector<TextAsset> SdlResources::LoadTexts(std::string_view folder) {
  std::vector<TextAsset> out;
  std::string_view trimmed = folder;
  while (!trimmed.empty() && trimmed.back() == '/') trimmed.remove_suffix(1);
  if (!trimmed.empty() && !IsSafe(trimmed)) return out;
  const fs::path dir = root_ / std::string(trimmed);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const fs::path& p = entry.path();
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

std::optional<Sprite> SdlResources::LoadSprite(std::string_view path) {
  const auto file = Locate(path, {".png"});
  if (!file || !image_size_) return std::nullopt;
  const auto size = image_size_(*file);
  if (!size) return std::nullopt;
  return Sprite{file->stem().string(), size->first, size->second};
}

std::optional<AudioClip> SdlResources::LoadAudioClip(std::string_view path) {
  const auto file = Locate(path, {".wav", ".ogg"});
  if (!file) return std::nullopt;
  const float length = file->extension() == ".wav" ? WavSeconds(*file) : 0;
  return AudioClip{std::string(path), file->string(), length};
}

}  // namespace torva
