// The panel shown when the level is solved: the moves against the par, the stars, the best,
// next level, home, and the music switch.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/star_rating.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "engine/subscriptions.h"
#include "gameplay/level_result.h"

namespace torva {

class Button;
class GameObject;
class Image;
class Text;

// Sits on the panel's own object, which stays hidden until Show(true). Its handlers are added
// when it is shown and removed when it is hidden, so each click acts once. Each time it is shown
// the stars start empty and fill one after another, each with the click effect.
class PanelLevelComplete : public Component {
 public:
  // Scene data.
  Ref<GameObject> ObjConfetti;
  Ref<Button> ButtonNext;
  Ref<Button> ButtonHome;
  Ref<Button> buttonMusic;
  Ref<GameObject> OffMusic;
  Ref<GameObject> OnMusic;
  Ref<Text> TextTitle;  // "LEVEL COMPLETED !" in the player's language; may be none
  Ref<Text> TextMoves;  // "MOVES 9   PAR 7"; may be none
  Ref<Text> TextBest;   // "NEW BEST", "BEST 7", or empty on a first solve; may be none
  Color BestColour = Color::White();
  Color NewBestColour = Color::White();  // the scene gives a new best a colour of its own
  std::array<Ref<Image>, kMaxStars> Stars;
  Sprite StarFilled;
  Sprite StarEmpty;
  static constexpr float kStarSeconds = 0.4f;  // between one star and the next
  static constexpr const char* kStarSound = "Click_1";
  static constexpr float kStarVolume = 0.85f;

  // What the panel shows from its next Show(true); LevelClear sets it.
  void SetResult(const LevelResult& result);
  const std::optional<LevelResult>& result() const { return result_; }
  // Stars filled so far.
  int StarsShown() const { return starsShown_; }
  void Show(bool show);
  void SetAudioState();
  void OnbuttonMusicClick();
  void OnButtonNextClick();
  void OnButtonHomeClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowTitle();
  void ShowTexts();
  void ShowStars(int filled);
  Routine RevealStars();

  Subscriptions clicks_;
  Subscriptions language_;
  std::optional<LevelResult> result_;
  int starsShown_ = 0;
};

}  // namespace torva
