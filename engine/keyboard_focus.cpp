// Moving the keyboard focus, pressing what it rests on and drawing its ring.
#include "engine/keyboard_focus.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/focus_ring.h"
#include "engine/focus_stop.h"
#include "engine/game_object.h"
#include "engine/graphic.h"
#include "engine/rect_transform.h"

namespace torva {
namespace {

// Keeps focused_ on something reachable and moves it through a list rebuilt from the scene. Update
// lets a pointer press clear the focus, drops a focus that is no longer valid, and only then acts
// on Tab, the arrows and the press keys. Move and Order rebuild stops_ through Collect, while
// Arrow, Press and LateUpdate test the focused object again with StopOf, since an earlier key in
// the same frame may have changed the scene. LateUpdate then places or hides the ring.
bool OnScreen(const Engine& e, Vector2 point) {
  const ScreenSize size = e.platform().screen_size();
  return Rect{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)}.Contains(
      point);
}

}  // namespace

void KeyboardFocus::Awake() {
  game_object().GetOrAddComponent<RectTransform>();
  game_object().GetOrAddComponent<Canvas>().SetSortOrder(kRingSortOrder);
  ring_ = MakeRef(game_object().GetOrAddComponent<FocusRing>());
}

GameObject* KeyboardFocus::focused() const {
  return focused_.get();
}

std::optional<KeyboardFocus::Stop> KeyboardFocus::ButtonStop(Button& button) const {
  if (!button.is_active_and_enabled() || !button.interactable()) return std::nullopt;
  const auto* rt = button.GetComponent<RectTransform>();
  const Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
  if (canvas == nullptr) return std::nullopt;
  const Rect r = rt->canvas_rect();
  const float s = canvas->scale_factor();
  // Canvas units become screen pixels, which the hit test and the ring use: at a scale of 2, an x
  // of 100 and a width of 50 become 200 and 100.
  const Rect screen{r.x * s, r.y * s, r.width * s, r.height * s};
  if (!OnScreen(engine(), screen.Center())) return std::nullopt;
  // A tap at the centre goes to the nearest button at or above what it hits: it must be this.
  const Graphic* hit = engine().CanvasHit(screen.Center());
  for (const Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
       t = t->parent())
    if (const auto* b = t->game_object().GetComponent<Button>();
        b != nullptr && b->is_active_and_enabled()) {
      // The first enabled button on the way up takes the tap, even one that is not interactable,
      // so a button further up is not reachable at this point.
      if (b != &button) return std::nullopt;
      return Stop{&button.game_object(), &button, nullptr, screen};
    }
  // Either nothing was hit, or what covers the centre has no enabled button on it or above it.
  return std::nullopt;
}

std::optional<KeyboardFocus::Stop> KeyboardFocus::StopOf(GameObject& object) const {
  if (!object.active_in_hierarchy() || object.destroy_pending()) return std::nullopt;
  if (auto* stop = object.GetComponent<FocusStop>()) {
    if (!stop->CanFocus()) return std::nullopt;
    const std::optional<Rect> screen = stop->ScreenRect();
    if (!screen) return std::nullopt;
    return Stop{&object, nullptr, stop, *screen};
  }
  if (auto* button = object.GetComponent<Button>()) return ButtonStop(*button);
  return std::nullopt;
}

void KeyboardFocus::Collect() {
  stops_.clear();
  std::vector<FocusStop*> world = engine().FindComponents<FocusStop>();
  // Stable, so stops with equal focus_order keep the order in which FindComponents gave them.
  std::stable_sort(world.begin(), world.end(), [](const FocusStop* a, const FocusStop* b) {
    return a->focus_order() < b->focus_order();
  });
  for (FocusStop* stop : world)
    if (auto s = StopOf(stop->game_object())) stops_.push_back(*s);
  const std::size_t first_button = stops_.size();
  for (Button* button : engine().FindComponents<Button>())
    if (auto s = ButtonStop(*button)) stops_.push_back(*s);
  // Reading order: from the top; a button whose centre lies within half the height of the
  // first of a row belongs to that row, which then goes from the left.
  const auto begin = stops_.begin() + static_cast<std::ptrdiff_t>(first_button);
  std::stable_sort(begin, stops_.end(), [](const Stop& a, const Stop& b) {
    return a.screen.Center().y > b.screen.Center().y;
  });
  // Each centre is compared with the first of the row, not with its neighbour, so a staircase of
  // small steps cannot grow into one row. With centres at y 500, 480 and 440 and a first button 60
  // high, the limit is 30: 480 joins the row and 440 starts the next.
  for (auto row = begin; row != stops_.end();) {
    auto next = row + 1;
    while (next != stops_.end() &&
           row->screen.Center().y - next->screen.Center().y <= row->screen.height / 2)
      ++next;
    std::stable_sort(row, next, [](const Stop& a, const Stop& b) {
      return a.screen.Center().x < b.screen.Center().x;
    });
    row = next;
  }
}

std::vector<GameObject*> KeyboardFocus::Order() {
  Collect();
  std::vector<GameObject*> out;
  for (const Stop& s : stops_) out.push_back(s.object);
  return out;
}

void KeyboardFocus::Move(int step) {
  Collect();
  if (stops_.empty()) {
    focused_ = nullptr;
    return;
  }
  const auto n = static_cast<int>(stops_.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (stops_[static_cast<std::size_t>(i)].object == focused_.get()) at = i;
  // An index of -1 means the focus is nowhere or no longer in the list. Adding n keeps the result
  // from going negative, as % keeps the sign: with 5 stops, -1 from index 0 gives (-1 + 5) % 5 =
  // 4, the last.
  const int to = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
  focused_ = MakeRef(*stops_[static_cast<std::size_t>(to)].object);
}

void KeyboardFocus::Arrow(Key arrow) {
  GameObject* object = focused_.get();
  if (object == nullptr) {
    Move(1);
    return;
  }
  if (const auto s = StopOf(*object); s && s->stop != nullptr && s->stop->OnArrow(arrow)) return;
  Move(arrow == Key::Up || arrow == Key::Left ? -1 : 1);
}

void KeyboardFocus::Press() {
  GameObject* object = focused_.get();
  const auto s = object != nullptr ? StopOf(*object) : std::nullopt;
  if (!s) return;
  // StopOf fills in exactly one of button and stop, so one press has one effect.
  if (s->button != nullptr) s->button->Click();
  if (s->stop != nullptr) s->stop->OnPress();
}

void KeyboardFocus::Update() {
  const Input& input = engine().input();
  // Comes before the keys, so a Tab in the same frame as a pointer press starts again from the
  // first stop.
  if (input.pointer_went_down()) focused_ = nullptr;
  if (GameObject* object = focused_.get(); object != nullptr && !StopOf(*object))
    focused_ = nullptr;
  if (input.KeyWentDown(Key::Tab)) Move(1);
  if (input.KeyWentDown(Key::ShiftTab)) Move(-1);
  for (const Key arrow : {Key::Up, Key::Down, Key::Left, Key::Right})
    if (input.KeyWentDown(arrow)) Arrow(arrow);
  if (input.KeyWentDown(Key::Enter) || input.KeyWentDown(Key::Space)) Press();
}

void KeyboardFocus::LateUpdate() {
  FocusRing* ring = ring_.get();
  GameObject* object = focused_.get();
  const auto s = object != nullptr ? StopOf(*object) : std::nullopt;
  // Done before the ring is checked, so an unreachable focus is dropped even when the ring is
  // gone.
  if (!s) focused_ = nullptr;
  if (ring == nullptr) return;
  if (s)
    ring->Show(s->screen);
  else if (ring->around())
    ring->Hide();
}

}  // namespace torva
