// The click sound of a button.
#include "sound/button_click_sound.h"

#include "engine/button.h"
#include "engine/game_object.h"
#include "sound/sound_controller.h"

namespace torva {

void ButtonClickSound::OnEnable() {
  Button* own = GetComponent<Button>();
  if (own == nullptr) return;
  button = MakeRef(*own);
  added_.push_back(own->on_click().Add(
      [this] { SoundController::Instance()->PlaySound(ClickSound, kVolume, false); }));
}

void ButtonClickSound::OnDisable() {
  // Only what this component added: the button's other listeners stay.
  if (Button* own = button.get())
    for (ListenerId id : added_) own->on_click().Remove(id);
  added_.clear();
}

}  // namespace torva
