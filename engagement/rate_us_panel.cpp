// The rate-us panel's rating, its two views and the way on to the level.
#include "engagement/rate_us_panel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engagement/game_links.h"
#include "engagement/open_address.h"
#include "engagement/send_mail.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/toggle.h"
#include "navigation/level_navigation.h"
#include "persistence/progress.h"
#include "util/static_utilities.h"

namespace torva {
namespace {

constexpr double kFifths = 5;  // the star row's width in stars

Routine RestartLevelNextFrame() {
  co_await NextFrame{};
  LevelNavigation::RestartLevel();
}

// A marker's place in screen pixels: its pivot on a canvas, or its world position through the
// main camera. A marker with neither is a fault of the scene data.
Vector2 ScreenPoint(const GameObject& marker) {
  if (const auto* rt = marker.GetComponent<RectTransform>())
    if (const Canvas* canvas = rt->canvas()) return canvas->CanvasToScreen(rt->canvas_map().offset);
  if (const Camera* camera = marker.engine().main_camera()) {
    const Vector3 p = camera->WorldToScreenPoint(marker.transform().position());
    return {p.x, p.y};
  }
  throw std::logic_error("Rate-us marker '" + marker.name() +
                         "' is neither on a canvas nor seen by a camera");
}

void Show(const Ref<GameObject>& object, bool show) {
  if (GameObject* o = object.get()) o->SetActive(show);
}

}  // namespace

float RateUsPanel::ScreenX(const Ref<GameObject>& marker) {
  return ScreenPoint(*marker).x;
}

float RateUsPanel::ScreenY(const Ref<GameObject>& marker) {
  return ScreenPoint(*marker).y;
}

void RateUsPanel::OnEnable() {
  Init();
}

void RateUsPanel::Init() {
  closing_ = false;
  isRateActive = false;
  AddListeners();
  Show(Root, true);
  Show(RootRate, true);
  if (Button* rate = ButtonRateYes.get()) rate->SetInteractable(false);
  for (const Ref<Toggle>& star : Stars)
    if (Toggle* t = star.get()) t->SetIsOn(false);
  countOfStars = 5;
  Button* no = ButtonRateNo.get();
  if (no == nullptr) return;
  no->game_object().SetActive(false);
  const Ref<Button> noRef = ButtonRateNo;
  StaticUtilities::TimedAction(*this, kRateNoDelaySeconds, nullptr, nullptr, [this, noRef] {
    Button* button = noRef.get();
    if (button == nullptr) return;
    button->transform().SetLocalScale({0, 0, 0});
    button->game_object().SetActive(true);
    StaticUtilities::TimedAction(*this, kRateNoGrowSeconds, [noRef](float progress) {
      const float s = std::clamp(progress, 0.0f, 1.0f);
      if (Button* b = noRef.get()) b->transform().SetLocalScale({s, s, s});
    });
  });
}

void RateUsPanel::AddListeners() {
  RemoveListeners();  // a second Init must not make each click act twice
  clicks_.AddClick(ButtonRateNo, this, &RateUsPanel::OnButtonCloseClick);
  clicks_.AddClick(ButtonRateYes, this, &RateUsPanel::OnButtonRateClick);
  clicks_.AddClick(ButtonFeedbackYes, this, &RateUsPanel::OnButtonFeedbackYesClick);
  clicks_.AddClick(ButtonFeedbackNo, this, &RateUsPanel::OnButtonFeedbackNoClick);
}

void RateUsPanel::RemoveListeners() {
  clicks_.Clear();
}

void RateUsPanel::Update() {
  // Once closing, the panel only waits for the level to load.
  if (closing_) return;
  const Input& input = engine().input();
  if (input.KeyWentDown(Key::Back)) {
    Close();
    return;
  }
  if (input.pointer_went_up() || input.touch_count() == 0) isDrag = false;
  if (!input.pointer_held() && input.touch_count() == 0) return;

  const Vector2 pointer = input.pointer_position();
  const float left = ScreenX(LeftMarker);
  const float right = ScreenX(RightMarker);
  if (left <= pointer.x && pointer.x <= right && ScreenY(BottomMarker) <= pointer.y &&
      pointer.y <= ScreenY(TopMarker))
    isDrag = true;
  if (!isDrag) return;

  if (!isRateActive) {
    if (Button* rate = ButtonRateYes.get()) rate->SetInteractable(true);
    isRateActive = true;
  }
  if (Stars.empty()) return;
  // Each fifth of the area's width is one star. A finger that slid off the row stays on its
  // first or last star; an area of no width gives the first (and never a NaN index).
  // Scaled before the division, so a touch at exactly 60 % is four stars, not a rounding short.
  const double fifths = kFifths * (double{pointer.x} - left) / (double{right} - left);
  const double last = static_cast<double>(Stars.size() - 1);
  const double index = std::isnan(fifths) ? 0 : std::clamp(std::trunc(fifths), 0.0, last);
  countOfStars = static_cast<int>(index);
  SetStars(countOfStars);
}

void RateUsPanel::SetStars(int index) {
  for (std::size_t i = 0; i < Stars.size(); ++i)
    if (Toggle* t = Stars[i].get()) t->SetIsOn(static_cast<int>(i) <= index);
}

void RateUsPanel::OnButtonRateClick() {
  if (countOfStars < kStoreFromIndex) {
    SetFeedbackWindow();
  } else {
    OpenStore();
    Close();
  }
}

void RateUsPanel::OnButtonCloseClick() {
  SetFeedbackWindow();
}

void RateUsPanel::SetFeedbackWindow() {
  Show(ObjFeedback, true);
  Show(ObjRateUs, false);
}

void RateUsPanel::OnButtonFeedbackYesClick() {
  SendEmail();
  Close();
}

void RateUsPanel::OnButtonFeedbackNoClick() {
  Close();
}

void RateUsPanel::SendEmail() {
  SendMail::EmailUs(kFeedbackSubject, "");
}

void RateUsPanel::OpenStore() {
  // Only a store page the player could see counts as rated; else the panel asks again later.
  if (OpenAddress(engine(), GameLinks::kStorePage)) Progress::game().IsRateUs = true;
}

void RateUsPanel::Close() {
  RemoveListeners();
  if (closing_) return;
  closing_ = true;
  StartRoutine(RestartLevelNextFrame());
}

}  // namespace torva
