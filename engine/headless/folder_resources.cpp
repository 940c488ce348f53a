// Reading resources from disk, refusing paths that leave the resource folder.
#include "engine/headless/folder_resources.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace torva {
namespace {

namespace fs = std::filesystem;

std::uint32_t BigEndian32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t LittleEndian32(const unsigned char* p) {
  return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

// Width and height from a PNG's header chunk; nothing for a file that is not a PNG.
std::optional<std::pair<int, int>> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), header.begin()))
    return std::nullopt;
  const std::uint32_t w = BigEndian32(&header[16]), h = BigEndian32(&header[20]);
  if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return std::nullopt;
  return std::pair{static_cast<int>(w), static_cast<int>(h)};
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
