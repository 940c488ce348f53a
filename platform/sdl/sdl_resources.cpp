// The desktop game's resources: texts through ResourceFolder, images measured by the SDL backend.
#include "platform/sdl/sdl_resources.h"

#include <SDL.h>

namespace torva {
namespace {

namespace fs = std::filesystem;

// Seconds of a WAV file as SDL decodes it; 0 when it cannot tell.
float WavSeconds(const fs::path& file) {
  SDL_AudioSpec audio{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(file.c_str(), &audio, &data, &bytes) == nullptr) return 0;
  SDL_FreeWAV(data);
  const int frame_bytes = SDL_AUDIO_BITSIZE(audio.format) / 8 * audio.channels;
  if (frame_bytes <= 0 || audio.freq <= 0) return 0;
  return static_cast<float>(bytes) / static_cast<float>(frame_bytes) /
         static_cast<float>(audio.freq);
}

bool IsFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

}  // namespace

SdlResources::SdlResources(std::filesystem::path root, ImageSize image_size, Log& log)
    : folder_(std::move(root)), image_size_(std::move(image_size)), log_(log) {
  // The levels are checked by whoever chose the root; these two the game can do without.
  if (!IsFolder(folder_.root() / "Sprites"))
    log_.Warning("No Sprites folder in " + folder_.root().string() +
                 ": plain rectangles stand in for the pictures");
  sounds_folder_ = IsFolder(folder_.root() / "Sounds");
  if (!sounds_folder_)
    log_.Warning("No Sounds folder in " + folder_.root().string() + ": the game runs silently");
}

std::optional<std::string> SdlResources::LoadText(std::string_view path) {
  return folder_.LoadText(path);
}

std::vector<TextAsset> SdlResources::LoadTexts(std::string_view folder) {
  return folder_.LoadTexts(folder);
}

std::optional<Sprite> SdlResources::LoadSprite(std::string_view path) {
  const auto file = folder_.Locate(path, {".png"});
  if (!file || !image_size_) return std::nullopt;
  const auto size = image_size_(*file);
  if (!size) return std::nullopt;
  return Sprite{file->stem().string(), size->first, size->second};
}

std::optional<AudioClip> SdlResources::LoadAudioClip(std::string_view path) {
  // The compressed file first: the build encodes the music from its WAV.
  const auto file = folder_.Locate(path, {".mp3", ".ogg", ".wav"});
  if (!file) {
    // Without the folder its line has said it all.
    if (sounds_folder_ && missing_clips_.emplace(path).second)
      log_.Warning("Sound " + std::string(path) +
                   " is not there (.mp3, .ogg or .wav); it plays silently");
    return std::nullopt;
  }
  const float length = file->extension() == ".wav" ? WavSeconds(*file) : 0;
  return AudioClip{std::string(path), file->string(), length};
}

}  // namespace torva
