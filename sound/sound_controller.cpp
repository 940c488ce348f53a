// Music and effect players of the sound controller.
#include "sound/sound_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "persistence/progress.h"

namespace torva {
namespace {

// The music setting governs effects as well: PlaySound mutes its players by it.
bool MusicOn() {
  return Progress::settings().IsMusic;
}

// A clip whose length the backend cannot tell ends when its player stops, or after this long.
constexpr float kUnknownLengthLimitSeconds = 10;

}  // namespace

void SoundController::Awake() {
  Singletone<SoundController>::Awake();
  BackgroundMusic();
}

AudioSource& SoundController::BackgroundMusic() {
  // Made here rather than only in Awake: a first use during a scene build comes before Awake.
  if (AudioSource* live = backgroundMusic_.get()) return *live;
  // Done once, when the player is first made. The music player becomes a child of this object,
  // which is kept when scenes change.
  game_object().DontDestroyOnLoad();
  GameObject& music = engine().CreateObject("BackgroundMusic", game_object());
  AudioSource& source = music.AddComponent<AudioSource>();
  source.SetLoop(true);
  source.SetMute(!MusicOn());
  backgroundMusic_ = MakeRef(source);
  return source;
}

std::optional<AudioClip> SoundController::GetSound(std::string_view name) {
  if (auto known = clips_.find(name); known != clips_.end()) return known->second;
  std::optional<AudioClip> clip =
      engine().resources().LoadAudioClip(std::string(kSoundsFolder) + std::string(name));
  // A failed load is remembered too, as an empty clip, so a missing sound is looked for only once.
  clips_.emplace(std::string(name), clip);
  return clip;
}

void SoundController::PlaySound(std::string_view name, float volume, bool isLoop) {
  // Called for its side effect: this object must be marked to outlive the scene even when an
  // effect is the first thing played.
  BackgroundMusic();
  GameObject& object = engine().CreateObject(std::string(name), game_object());
  AudioSource& player = object.AddComponent<AudioSource>();
  const std::optional<AudioClip> clip = GetSound(name);
  player.SetClip(clip);
  player.SetVolume(volume * sound_.volume);
  // With the setting off, the effect still plays, but muted, and is cleaned up like any other.
  player.SetMute(!MusicOn());
  player.SetLoop(isLoop || sound_.loop);
  sounds.push_back(MakeRef(player));
  player.Play();
  // A looping player has no end to wait for, so it stays until StopSound is called with its name.
  // A missing clip passes 0, which selects the wait by polling.
  if (!player.loop())
    StartRoutine(DestroyAudio(clip ? clip->length_seconds : 0, MakeRef(object), MakeRef(player)));
}

// The parameters are references held by value because the routine outlives the call, and StopSound
// can destroy the player during the wait.
Routine SoundController::DestroyAudio(float time, Ref<GameObject> g, Ref<AudioSource> player) {
  if (time > 0) {
    co_await WaitSeconds{time};
  } else {
    const Time& clock = co_await ThisClock{};
    const float until = clock.time() + kUnknownLengthLimitSeconds;
    // A named awaiter: GCC 12 destroys a temporary one inside this branch twice.
    WaitUntil silent{[player, &clock, until] {
      return !player || !player->is_playing() || clock.time() >= until;
    }};
    co_await silent;
  }
  GameObject* object = g.get();
  if (object == nullptr || object->destroy_pending()) co_return;  // StopSound took it already
  // Players of one name play the same clip, so the first of that name is the one that ended.
  const auto first = std::find_if(sounds.begin(), sounds.end(), [&](const Ref<AudioSource>& s) {
    const AudioSource* p = s.get();
    return p != nullptr && p->game_object().name() == object->name();
  });
  if (first != sounds.end()) sounds.erase(first);
  engine().Destroy(*object);
}

void SoundController::StopSound(std::string_view name) {
  const auto first = std::find_if(sounds.begin(), sounds.end(), [&](const Ref<AudioSource>& s) {
    const AudioSource* p = s.get();
    // A player already marked for destruction is passed over, so two calls in a row stop two
    // players of the same name.
    return p != nullptr && !p->destroy_pending() && p->game_object().name() == name;
  });
  if (first == sounds.end()) return;
  // Taken before the erase, which removes the list's reference but not the player itself.
  AudioSource& player = **first;
  sounds.erase(first);
  player.Stop();
  engine().Destroy(player.game_object());
}

void SoundController::PlayMusic(std::string_view name, float volume) {
  AudioSource& music = BackgroundMusic();
  if (name.empty()) {
    music.Stop();
    // Without its clip, the next request for the same track starts it from the beginning instead
    // of matching the test below.
    music.SetClip(std::nullopt);
    return;
  }
  const std::string path = std::string(kSoundsFolder) + std::string(name);
  // Asking for the current track again, as each entry to the menu does, lets it run on without a
  // restart. The volume argument is not applied on this path; SetMusicVolume changes it.
  if (music.clip() && music.clip()->name == path) {
    if (!music.is_playing()) music.Play();
    return;
  }
  music.SetClip(GetSound(name));
  music.SetVolume(volume);
  music.SetMute(!MusicOn());
  music.Play();
}

void SoundController::StopMusic() {
  BackgroundMusic().Stop();
}

void SoundController::SetMusicVolume(float volume) {
  BackgroundMusic().SetVolume(volume);
}

void SoundController::OffSound() {
  BackgroundMusic().SetMute(true);
  for (AudioSource* source : engine().FindComponents<AudioSource>()) source->SetMute(true);
}

bool SoundController::FlipMusicSetting() {
  Progress::Settings& settings = Progress::settings();
  // The setting changes before the players do, so that a sound started afterwards reads the new
  // value. The save comes last.
  settings.IsMusic = !settings.IsMusic;
  if (settings.IsMusic)
    Instance()->OnSound();
  else
    Instance()->OffSound();
  Progress::SaveNow();
  return settings.IsMusic;
}

void SoundController::OnSound() {
  // Only the music is unmuted. An effect silenced by OffSound stays silent until it ends, and new
  // ones take the setting when they start.
  BackgroundMusic().SetMute(false);
}

}  // namespace torva
