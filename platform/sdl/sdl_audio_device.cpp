// Players on SDL2_mixer channels. Each player keeps its own time as well, so a silent run (no
// device, or a clip that would not decode) answers "is playing" as a sounding one would.
#include "platform/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/timed_audio_player.h"

namespace torva {
namespace {

// Plays clips on a fixed set of mixer channels while each player also has a clock, so its playing
// state exists with or without sound. The device and its players share one State: the open flag,
// the decoded chunks, the owner of each channel and the clocks. Play and PlayOneShot take a chunk
// from the cache, start it on a free channel and record an owner; Stop and volume changes reach a
// channel only while that record still names the player. The device's destructor marks the State
// closed, and the State lives on until the last player lets go of it.
constexpr int kChannels = 32;

struct ChunkDeleter {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};

}  // namespace

struct SdlAudioDevice::State {
  Log* log = nullptr;
  bool audio_subsystem = false;
  bool open = false;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;  // by file; null: failed
  // Which player started what plays on each channel; 0: no player's own clip.
  std::vector<int> channel_owner = std::vector<int>(kChannels, 0);
  // Starts at 1 because 0 in channel_owner marks a channel without a player's own clip.
  int next_player = 1;
  PlayerClocks clocks;

  // The cache keeps ownership of the chunk returned. A failed load is stored as null, so its file
  // is tried and warned about once.
  Mix_Chunk* Chunk(const AudioClip& clip) {
    if (!open) return nullptr;
    auto it = chunks.find(clip.file);
    if (it == chunks.end()) {
      Mix_Chunk* loaded = Mix_LoadWAV(clip.file.c_str());
      if (loaded == nullptr)
        log->Warning("Sound " + clip.name + " could not be decoded (" + Mix_GetError() +
                     "); it plays silently");
      it = chunks.emplace(clip.file, loaded).first;
    }
    return it->second.get();
  }
};

namespace {

// Adding 0.5 before the cast rounds to the nearest step: with the mixer's maximum of 128, a volume
// of 0.3 is 38.4 and gives 38.
int MixVolume(float volume, bool mute) {
  return mute ? 0 : static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

class SdlAudioPlayer : public TimedAudioPlayer {
 public:
  explicit SdlAudioPlayer(std::shared_ptr<SdlAudioDevice::State> device)
      : TimedAudioPlayer(device->clocks.Add()),
        device_(std::move(device)),
        id_(device_->next_player++) {}
  ~SdlAudioPlayer() override { Stop(); }

  // When there is no chunk or no free channel, channel_ stays -1 and IsPlaying goes by the clock
  // alone.
  void Play() override {
    Stop();
    if (!StartClock()) return;
    if (Mix_Chunk* chunk = device_->Chunk(*clock().clip)) {
      const int channel = Mix_PlayChannel(-1, chunk, clock().loop ? -1 : 0);
      if (channel >= 0 && channel < kChannels) {
        channel_ = channel;
        chunk_ = chunk;
        device_->channel_owner[channel] = id_;
        GainChanged();
      }
    }
  }

  void PlayOneShot(const AudioClip& clip, float volume) override {
    Mix_Chunk* chunk = device_->Chunk(clip);
    if (chunk == nullptr || clock().mute) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || channel >= kChannels) return;
    // Owner 0 keeps Stop and later volume changes away from a one-shot, and clears the claim of
    // whichever player had this channel before.
    device_->channel_owner[channel] = 0;
    Mix_Volume(channel, MixVolume(clock().volume * std::clamp(volume, 0.0f, 1.0f), false));
  }

  void Stop() override {
    if (OwnsChannel()) Mix_HaltChannel(channel_);
    channel_ = -1;
    chunk_ = nullptr;
    clock().playing = false;
  }

  bool IsPlaying() const override {
    if (!clock().playing) return false;
    // A sounding clip is playing while its channel plays it; a silent one keeps its own time.
    if (channel_ >= 0) return OwnsChannel() && Mix_Playing(channel_) != 0;
    return true;
  }

 private:
  // A finished channel may be handed to another clip, so the number alone proves nothing: owner
  // and chunk must both match. The open flag comes first, which keeps players from calling a
  // closed mixer.
  bool OwnsChannel() const {
    return device_->open && channel_ >= 0 && device_->channel_owner[channel_] == id_ &&
           Mix_GetChunk(channel_) == chunk_;
  }
  void GainChanged() override {
    if (OwnsChannel()) Mix_Volume(channel_, MixVolume(clock().volume, clock().mute));
  }

  std::shared_ptr<SdlAudioDevice::State> device_;
  int id_;
  int channel_ = -1;
  Mix_Chunk* chunk_ = nullptr;
};

}  // namespace

SdlAudioDevice::SdlAudioDevice(Log& log) : state_(std::make_shared<State>()) {
  state_->log = &log;
  std::string why;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
  } else {
    state_->audio_subsystem = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      why = Mix_GetError();
    } else {
      state_->open = true;
      // Must match the length of channel_owner, which is indexed by channel number.
      Mix_AllocateChannels(kChannels);
    }
  }
  if (!state_->open) log.Warning("No audio device (" + why + "): the game runs without sound");
}

// Playback halts before the chunks it reads are freed, and the chunks are freed before the mixer
// closes.
SdlAudioDevice::~SdlAudioDevice() {
  // Players that outlive the device play nothing more.
  if (state_->open) Mix_HaltChannel(-1);
  state_->chunks.clear();
  if (state_->open) Mix_CloseAudio();
  state_->open = false;
  if (state_->audio_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioPlayer> SdlAudioDevice::CreatePlayer() {
  return std::make_unique<SdlAudioPlayer>(state_);
}

void SdlAudioDevice::Advance(float seconds) {
  state_->clocks.Advance(seconds);
}

bool SdlAudioDevice::audible() const {
  return state_->open;
}

}  // namespace torva
