// Reading resources from disk, refusing paths that leave the resource folder.
#include "engine/headless/folder_resources.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/png_header.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

std::uint32_t LittleEndian32(const unsigned char* p) {
  return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

// Width and height from a PNG's header chunk; nothing for a file that is not a PNG, or one
// larger than the desktop game would decode, so both backends show a plain rectangle for it.
std::optional<std::pair<int, int>> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<char, PngHeader::kBytes> bytes{};
  if (!in.read(bytes.data(), bytes.size())) return std::nullopt;
  const auto header = PngHeader::Parse(std::string_view(bytes.data(), bytes.size()));
  if (!header || !header->FitsASprite()) return std::nullopt;
  return std::pair{static_cast<int>(header->width), static_cast<int>(header->height)};
}

// Seconds of a PCM WAV file, from its format and data chunks; 0 when it cannot tell.
float WavLength(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0;
  if (std::string_view(reinterpret_cast<char*>(riff.data()), 4) != "RIFF") return 0;
  std::uint32_t byte_rate = 0;
  for (int chunks = 0; chunks < 64; ++chunks) {
    std::array<unsigned char, 8> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return 0;
    const std::string_view id(reinterpret_cast<char*>(head.data()), 4);
    const std::uint32_t size = LittleEndian32(&head[4]);
    if (id == "fmt " && size >= 16) {
      std::array<unsigned char, 16> fmt{};
      if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return 0;
      byte_rate = LittleEndian32(&fmt[8]);
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (id == "data") {
      return byte_rate > 0 ? static_cast<float>(size) / static_cast<float>(byte_rate) : 0;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return 0;
}

}  // namespace

std::optional<std::string> FolderResources::LoadText(std::string_view path) {
  return folder_.LoadText(path);
}

std::vector<TextAsset> FolderResources::LoadTexts(std::string_view folder) {
  return folder_.LoadTexts(folder);
}

std::optional<Sprite> FolderResources::LoadSprite(std::string_view path) {
  const auto file = folder_.Locate(path, {".png"});
  if (!file) return std::nullopt;
  const auto size = PngSize(*file);
  if (!size) return std::nullopt;
  return Sprite{file->stem().string(), size->first, size->second};
}

std::optional<AudioClip> FolderResources::LoadAudioClip(std::string_view path) {
  const auto file = folder_.Locate(path, {".wav", ".ogg", ".mp3"});
  if (!file) return std::nullopt;
  const float length = file->extension() == ".wav" ? WavLength(*file) : 0;
  return AudioClip{std::string(path), file->string(), length};
}

}  // namespace torva
