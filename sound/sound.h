// Fades an audio player's volume in over its clip's length.
#pragma once

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace torva {

class Sound : public Component {
 public:
  Ref<AudioSource> sound;  // scene data

  // Raises the volume by 0.5 over the clip's length, ending just under where it started; it
  // does not start the player.
  void PlayUp();

 private:
  Routine PlayUpTimer(float time);

  float minCurentVolume = 0;
  float MaxCurentVolume = 0;
};

}  // namespace torva
