// The panel shown when the level is solved: next level, home, and the music switch.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/subscriptions.h"

namespace torva {

class Button;
class GameObject;
class Text;

// Sits on the panel's own object, which stays hidden until Show(true). Its handlers are added
// when it is shown and removed when it is hidden, so each click acts once.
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

  void Show(bool show);
  void SetAudioState();
  void OnbuttonMusicClick();
  void OnButtonNextClick();
  void OnButtonHomeClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscriptions clicks_;
};

}  // namespace torva
