// The headless test driver.
#include "engine/headless/headless_game.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/box_hit_area_2d.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/rect_transform.h"

namespace torva {
namespace {

std::string LastLines(const MemoryLog& log, std::size_t n) {
  std::string out;
  const auto& lines = log.lines();
  // The size is unsigned, so a plain subtraction would wrap for a short log. With 12 lines and n =
  // 5 the loop starts at index 7; with 3 lines it starts at 0.
  for (std::size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i)
    out += "\n  " + lines[i].text;
  return out.empty() ? std::string(" (the log is empty)") : "; last log lines:" + out;
}

}  // namespace

HeadlessGame::HeadlessGame() : HeadlessGame(Options{}) {}

// Members initialise in the order the header declares them, so options_ must stay above
// external_store_ and resources_, which are both built from it. The move leaves
// options_.external_store null; external_store_ is the one to test from here on.
HeadlessGame::HeadlessGame(Options options)
    : options_(std::move(options)),
      external_store_(std::move(options_.external_store)),
      resources_(options_.resources_root) {
  // The negated comparison also rejects NaN, for which every comparison is false. RunSeconds
  // divides by this value, so it must be above zero.
  if (!(options_.frame_seconds > 0) || !std::isfinite(options_.frame_seconds))
    throw std::invalid_argument("HeadlessGame: frame_seconds must be positive");
  KeyValueStore& storage = external_store_ != nullptr ? *external_store_ : store_;
  engine_ = std::make_unique<Engine>(Services{storage, resources_, audio_, log_, platform_},
                                     EngineOptions{.random_seed = options_.random_seed,
                                                   .developer_mode = options_.developer_mode});
  // A test's fixed frame is its own choice: the clamp never shortens it.
  driver_ = std::make_unique<FrameDriver>(
      *engine_, std::max(FrameDriver::kMaxFrameSeconds, options_.frame_seconds));
}

// The header declares the services above engine_ and engine_ above driver_, so the driver is
// destroyed first, then the engine, then the services.
HeadlessGame::~HeadlessGame() = default;

MemoryKeyValueStore& HeadlessGame::store() {
  if (external_store_ != nullptr)
    throw std::logic_error("HeadlessGame::store: the game runs on an external store");
  return store_;
}

void HeadlessGame::RegisterScene(std::string name, SceneBuilder builder) {
  engine_->scenes().Register(std::move(name), std::move(builder));
}

void HeadlessGame::Boot(std::string_view scene) {
  const std::size_t errors = log_.error_count();
  engine_->BootScene(scene);
  if (options_.fail_on_error_log && log_.error_count() > errors)
    throw std::runtime_error("Booting scene '" + std::string(scene) +
                             "' logged an error: " + log_.lines().back().text);
}

void HeadlessGame::Frame() {
  // Taking the count before the step separates this frame's errors from older ones, so an error
  // already in the log does not fail every later frame.
  const std::size_t errors = log_.error_count();
  driver_->Step(options_.frame_seconds);
  if (options_.fail_on_error_log && log_.error_count() > errors) {
    std::string first;
    for (const auto& line : log_.lines())
      if (line.severity == LogSeverity::Error) first = line.text;  // the latest error
    throw std::runtime_error("Frame " + std::to_string(engine_->time().frame_count()) +
                             " logged an error: " + first);
  }
}

void HeadlessGame::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

// A part of a frame counts as a whole one: 0.11 s at 0.02 s per frame is 5.5, so 6 frames run.
// Zero or negative seconds run none.
void HeadlessGame::RunSeconds(float seconds) {
  // A little slack, so 1 s at 1/60 s per frame is 60 frames and not 61.
  RunFrames(static_cast<int>(std::ceil(seconds / options_.frame_seconds - 1e-4)));
}

void HeadlessGame::RunUntil(const std::function<bool()>& condition, int max_frames,
                            std::string_view what) {
  // The condition is tested before each frame, so one that already holds runs no frame. The test
  // after the loop covers the last frame: with max_frames 3 there are up to four tests for three
  // frames.
  for (int i = 0; i < max_frames; ++i) {
    if (condition()) return;
    Frame();
  }
  if (condition()) return;
  throw std::runtime_error("Waited " + std::to_string(max_frames) + " frames for " +
                           std::string(what) + "; it did not happen" + LastLines(log_, 5));
}

void HeadlessGame::RunUntilSceneLoaded(std::string_view scene, int max_frames) {
  SceneManager& scenes = engine_->scenes();
  if (!scenes.IsRegistered(scene))
    throw std::runtime_error("RunUntilSceneLoaded: no scene named '" + std::string(scene) +
                             "' is registered");
  // The name alone cannot show a new load, as the scene may already be the current one. Requiring
  // the count to change as well makes the wait for a current scene last until it is loaded again.
  const int loads = scenes.load_count();
  for (int i = 0; i < max_frames; ++i) {
    Frame();
    if (scenes.load_count() != loads && scenes.current_scene() == scene) return;
  }
  throw std::runtime_error("Scene '" + std::string(scene) + "' was not loaded within " +
                           std::to_string(max_frames) + " frames; the current scene is '" +
                           scenes.current_scene() + "'" + LastLines(log_, 5));
}

// The pointer scripts all change the pointer through here, which keeps pointer_ and held_ equal to
// what the input was last told. It runs no frame; the caller does that afterwards.
void HeadlessGame::SetPointer(Vector2 screen, bool held) {
  pointer_ = screen;
  held_ = held;
  engine_->input().SetPointer(screen, held);
  engine_->input().SetTouchCount(held && options_.touch_screen ? 1 : 0);
}

// Keeps the held state as it is, so between Press and Release this moves a held pointer.
void HeadlessGame::MovePointer(Vector2 screen) {
  SetPointer(screen, held_);
  Frame();
}

void HeadlessGame::Press(Vector2 screen) {
  if (held_) throw std::runtime_error("Press: the pointer is already held; Release it first");
  SetPointer(screen, true);
  Frame();
}

void HeadlessGame::DragTo(Vector2 screen, int frames) {
  if (!held_) throw std::runtime_error("DragTo: the pointer is not held; Press first");
  if (frames < 1) throw std::invalid_argument("DragTo: frames must be at least 1");
  // A copy, because SetPointer overwrites pointer_ in each step and every step must be measured
  // from the same start. From x = 0 to 100 in 4 frames the pointer visits 25, 50, 75 and 100.
  const Vector2 from = pointer_;
  for (int i = 1; i <= frames; ++i) {
    SetPointer(Vector2::Lerp(from, screen, static_cast<float>(i) / static_cast<float>(frames)),
               true);
    Frame();
  }
}

// Leaves the pointer held at the last point, so the script must call Release before another Press.
// A path of one point is just a press.
void HeadlessGame::Drag(const std::vector<Vector2>& path) {
  if (path.empty()) throw std::invalid_argument("Drag: the path is empty");
  Press(path.front());
  for (std::size_t i = 1; i < path.size(); ++i) DragTo(path[i], 1);
}

void HeadlessGame::Release() {
  if (!held_) throw std::runtime_error("Release: the pointer is not held");
  SetPointer(pointer_, false);
  Frame();
}

void HeadlessGame::Tap(Vector2 screen) {
  Press(screen);
  Release();
}

// Runs frames + 2 frames in all: with frames = 3, one for the press, three for the movement and
// one for the release at the end point.
void HeadlessGame::Flick(Vector2 from, Vector2 to, int frames) {
  Press(from);
  DragTo(to, frames);
  Release();
}

void HeadlessGame::PressKey(Key key) {
  engine_->input().PressKey(key);
  Frame();
}

void HeadlessGame::Scroll(Vector2 screen, float pixels) {
  SetPointer(screen, held_);
  engine_->input().AddScroll(pixels);
  Frame();
}

Vector2 HeadlessGame::ScreenPointOfButton(std::string_view name) const {
  std::string seen;
  // The first button with this name decides. If it is not interactable or has no canvas the call
  // throws, without trying later buttons of the same name. The other names are gathered for the
  // final error message.
  for (Button* b : engine_->FindComponents<Button>()) {
    if (b->game_object().name() != name) {
      seen += (seen.empty() ? "" : ", ") + b->game_object().name();
      continue;
    }
    if (!b->interactable())
      throw std::runtime_error("PressButton: button '" + std::string(name) +
                               "' is not interactable");
    const auto* rt = b->GetComponent<RectTransform>();
    // A missing RectTransform also gives a null canvas, so the one check below covers both cases.
    const Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
    if (canvas == nullptr)
      throw std::runtime_error("PressButton: button '" + std::string(name) +
                               "' is not on a canvas");
    return canvas->CanvasToScreen(rt->canvas_rect().Center());
  }
  throw std::runtime_error("PressButton: no active button named '" + std::string(name) +
                           "'; active buttons: " + (seen.empty() ? "none" : seen));
}

void HeadlessGame::PressButton(std::string_view name) {
  const Vector2 at = ScreenPointOfButton(name);
  // The hit may be a child of the button, such as its label, so the loop climbs from it through
  // the parents. A label inside the button leads to the button and passes; a panel with no button
  // at or above it runs out of parents and fails, as does a null hit.
  const Graphic* hit = engine_->CanvasHit(at);
  // The click goes to the nearest button at or above what is hit; it must be this one.
  bool reaches = false;
  for (const Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
       t = t->parent()) {
    // A button that is not active and enabled is passed over and the climb goes on. The first live
    // one settles the answer, even if another encloses it.
    if (const auto* b = t->game_object().GetComponent<Button>();
        b != nullptr && b->is_active_and_enabled()) {
      reaches = t->game_object().name() == name;
      break;
    }
  }
  if (!reaches)
    throw std::runtime_error("PressButton: the centre of button '" + std::string(name) +
                             "' is covered by '" +
                             (hit != nullptr ? hit->game_object().name()
                                             : std::string("nothing that takes the pointer")) +
                             "'");
  Tap(at);
}

Vector2 HeadlessGame::ScreenPointOfWorld(Vector3 world) const {
  const Camera* camera = engine_->main_camera();
  if (camera == nullptr) throw std::runtime_error("No camera in the scene");
  return camera->WorldToScreenPoint(world).xy();
}

void HeadlessGame::TapObject(std::string_view name) {
  GameObject* object = engine_->Find(name);
  if (object == nullptr)
    throw std::runtime_error("TapObject: no active object named '" + std::string(name) + "'");
  const auto* area = object->GetComponent<BoxHitArea2D>();
  if (area == nullptr || !area->is_active_and_enabled())
    throw std::runtime_error("TapObject: '" + std::string(name) + "' has no enabled hit area");
  const Vector2 centre = area->bounds().Center();
  // Checked in world coordinates before the tap, so a covered object throws without moving the
  // pointer or running a frame.
  if (engine_->RayCast2D(centre) != area)
    throw std::runtime_error("TapObject: '" + std::string(name) +
                             "' is covered by another hit area");
  // The centre of the bounds has only x and y, so the point is placed at z = 0 before the camera
  // turns it into screen pixels.
  Tap(ScreenPointOfWorld({centre.x, centre.y, 0}));
}

}  // namespace torva
