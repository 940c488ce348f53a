// The rate-us panel: one to five stars by touch or drag, then the store page or the offer of a
// feedback mail; closing it goes on to the level that was about to start.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/subscriptions.h"

namespace torva {

class Button;
class GameObject;
class Toggle;

// Starts when the scene does. The markers' positions bound the star area in screen pixels,
// the pointer's coordinates; the stars are ordered left to right.
class RateUsPanel : public Component {
 public:
  static constexpr float kRateNoDelaySeconds = 2;
  static constexpr float kRateNoGrowSeconds = 0.3f;
  // Below this star index (three stars or fewer) the rate button offers the feedback mail.
  static constexpr int kStoreFromIndex = 3;
  static constexpr const char* kFeedbackSubject = "FEEDBACK/SUGGESTION";

  // Scene data.
  Ref<GameObject> Root;
  Ref<GameObject> RootRate;
  Ref<GameObject> ObjRateUs;
  Ref<GameObject> ObjFeedback;
  Ref<Button> ButtonRateNo;
  Ref<Button> ButtonRateYes;
  std::vector<Ref<Toggle>> Stars;
  Ref<Button> ButtonFeedbackYes;
  Ref<Button> ButtonFeedbackNo;
  Ref<GameObject> LeftMarker;
  Ref<GameObject> RightMarker;
  Ref<GameObject> TopMarker;
  Ref<GameObject> BottomMarker;

  bool isRateActive = false;
  bool isDrag = false;
  // The chosen rating as a star index, 0 for one star; 5 until the player touches the stars.
  int countOfStars = 5;

  void Init();
  void AddListeners();
  void RemoveListeners();
  // Stars 0 to index on, the rest off.
  void SetStars(int index);
  void OnButtonRateClick();
  void OnButtonCloseClick();
  void SetFeedbackWindow();
  void OnButtonFeedbackYesClick();
  void OnButtonFeedbackNoClick();
  void SendEmail();
  void OpenStore();
  // Stops every button of the panel and, one frame later, loads the level. Acts once.
  void Close();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // A marker's pivot in screen pixels.
  static float ScreenX(const Ref<GameObject>& marker);
  static float ScreenY(const Ref<GameObject>& marker);
  Subscriptions clicks_;
  bool closing_ = false;
};

}  // namespace torva
