// The menu music and the short sound effects, muted together by the music setting.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/singletone.h"

namespace torva {

class GameObject;

// One persistent object, made on first use of Instance(). Music runs on a looping player of its
// own ("BackgroundMusic"); every effect gets a fresh child object named after its clip, which
// removes itself when the clip has played out. Clips are the resources "Sounds/" + name.
class SoundController : public Singletone<SoundController> {
 public:
  static constexpr std::string_view kSoundsFolder = "Sounds/";

  // Effect players that are alive, in the order they were made.
  std::vector<Ref<AudioSource>> sounds;

  // Plays clip `name` once, or looping, on a new effect player; muted while music is off.
  void PlaySound(std::string_view name, float volume, bool isLoop);
  // Stops and removes the first effect player named `name`; nothing when there is none.
  void StopSound(std::string_view name);
  // Starts the music clip, or lets it go on when it already plays (volume then unchanged).
  // The empty name stops the music.
  void PlayMusic(std::string_view name, float volume);
  void StopMusic();
  void SetMusicVolume(float volume);
  // Mutes the music and every audio player of the shown objects.
  void OffSound();
  // Unmutes the music only; effects muted before stay muted until they end.
  void OnSound();
  // What every music switch of the game does: flips the music setting, mutes or unmutes
  // through OffSound or OnSound, and saves the settings at once. Returns the new setting.
  static bool FlipMusicSetting();

  AudioSource& BackgroundMusic();

 protected:
  void Awake() override;

 private:
  // The effect players' settings, copied into each new one.
  struct EffectTemplate {
    float volume = 1;
    bool loop = false;
  };

  std::optional<AudioClip> GetSound(std::string_view name);
  Routine DestroyAudio(float time, Ref<GameObject> g, Ref<AudioSource> player);

  Ref<AudioSource> backgroundMusic_;
  EffectTemplate sound_;
  std::map<std::string, std::optional<AudioClip>, std::less<>> clips_;
};

}  // namespace torva
