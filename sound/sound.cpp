// The volume fade of a player.
#include "sound/sound.h"

#include "engine/game_time.h"

namespace torva {

void Sound::PlayUp() {
  AudioSource* player = sound.get();
  if (player == nullptr) return;
  MaxCurentVolume = player->volume();
  minCurentVolume = MaxCurentVolume - 0.5f;
  const float length = player->clip() ? player->clip()->length_seconds : 0;
  // Without a known length there is nothing to spread the fade over.
  if (length > 0) StartRoutine(PlayUpTimer(length));
}

Routine Sound::PlayUpTimer(float time) {
  const Time& clock = co_await ThisClock{};
  float t = 0;
  while (true) {
    t += clock.delta_time() / time;
    if (t >= 1) co_return;
    if (AudioSource* player = sound.get())
      player->SetVolume(minCurentVolume + (MaxCurentVolume - minCurentVolume) * t);
    co_await NextFrame{};
  }
}

}  // namespace torva
