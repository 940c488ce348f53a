// The difficulty button's press.
#include "screens/button_choose_difficulty.h"

#include <utility>

#include "engine/button.h"
#include "engine/game_object.h"

namespace torva {

// Passes each press to whatever action is stored at that moment, subscribing on enable and
// unsubscribing on disable.
void ButtonChooseDifficulty::Init(std::function<void(Difficulty)> action) {
  actionClick = std::move(action);
}

// An unset `button` is filled from the same object; if there is none either, nothing is
// subscribed.
void ButtonChooseDifficulty::OnEnable() {
  if (!button)
    if (Button* own = GetComponent<Button>()) button = MakeRef(*own);
  Button* b = button.get();
  if (b == nullptr) return;
  listener_ = b->on_click().Add([this] { OnClick(); });
  listened_ = button;
}

void ButtonChooseDifficulty::OnDisable() {
  if (Button* b = listened_.get()) b->on_click().Remove(listener_);
  listened_ = nullptr;
}

void ButtonChooseDifficulty::OnClick() {
  if (actionClick) actionClick(difficulty);
}

}  // namespace torva
