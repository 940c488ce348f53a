// The frame loop, the component life cycle, pointer dispatch and the display list.
#include "engine/engine.h"

#include <stdexcept>
#include <utility>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/core_log.h"
#include "engine/box_hit_area_2d.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/graphic.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/routine_scheduler.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"

namespace torva {
namespace {

// Canvas presses become drags once the pointer has moved this far (screen pixels).
constexpr float kDragThreshold = 10;

bool IsRootCanvas(const Canvas& canvas) {
  for (const Transform* t = canvas.transform().parent(); t != nullptr; t = t->parent())
    if (t->game_object().GetComponent<Canvas>() != nullptr) return false;
  return true;
}

template <class Pred>
GameObject* NearestUp(GameObject* start, Pred pred) {
  for (GameObject* o = start; o != nullptr;) {
    for (const auto& c : o->components())
      if (c->is_active_and_enabled() && pred(*c)) return o;
    if (o->GetComponent<Canvas>() != nullptr) return nullptr;
    Transform* parent = o->transform().parent();
    o = parent == nullptr ? nullptr : &parent->game_object();
  }
  return nullptr;
}

}  // namespace

Engine::Engine(Services services, EngineOptions options)
    : services_(services),
      options_(options),
      scenes_(services.log),
      random_(options.random_seed),
      routines_(std::make_shared<RoutineScheduler>(time_, services.log)),
      tweens_(std::make_shared<TweenEngine>(time_, services.log)) {
  Log* log = &services_.log;
  CoreLog::SetSink([log](std::string_view line) { log->Info(line); });
  previous_ = std::exchange(current_, this);
}

Engine& Engine::Current() {
  if (current_ == nullptr) throw std::logic_error("no engine is running");
  return *current_;
}

Engine::~Engine() {
  if (current_ == this) current_ = previous_;
  CoreLog::SetSink({});
  // Routine frames may hold handles into components; they go first.
  routines_->StopAll();
  for (auto& o : objects_) o->transform_.children_.clear();
  components_.clear();
  objects_.clear();
}

// ---- Objects and components ----------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name) {
  auto object = std::make_shared<GameObject>(*this, std::move(name), next_sequence_++);
  object->self_ = object;
  object->built_in_scene_load_ = building_;
  GameObject& result = *object;
  objects_.push_back(std::move(object));
  return result;
}

GameObject& Engine::CreateObject(std::string name, GameObject& parent) {
  GameObject& object = CreateObject(std::move(name));
  object.transform().SetParent(&parent.transform(), false);
  return object;
}

void Engine::Register(Component& c) {
  c.sequence_ = next_sequence_++;
  components_.push_back(&c);
  if (auto* r = dynamic_cast<SpriteRenderer*>(&c)) renderers_.push_back(r);
  if (auto* h = dynamic_cast<BoxHitArea2D*>(&c)) hit_areas_.push_back(h);
  if (auto* cam = dynamic_cast<Camera*>(&c)) cameras_.push_back(cam);
  if (auto* canvas = dynamic_cast<Canvas*>(&c)) canvases_.push_back(canvas);
  Refresh(c);
}

void Engine::Refresh(Component& c) {
  if (c.destroy_pending_ || building_) return;
  GameObject& o = *c.object_;
  if (!c.awoken_) {
    if (!o.active_in_hierarchy_) return;
    c.awoken_ = true;
    awaiting_start_.push_back(c.self_);
    Call(c, "Awake", [&] { c.Awake(); });
    if (c.destroy_pending_) return;
  }
  const bool want = o.active_in_hierarchy_ && c.enabled_;
  if (want == c.live_) return;
  c.live_ = want;
  if (want)
    Call(c, "OnEnable", [&] { c.OnEnable(); });
  else
    Call(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::RefreshHierarchy(GameObject& o, bool parent_active) {
  const bool active = parent_active && o.active_self_;
  const bool changed = active != o.active_in_hierarchy_;
  o.active_in_hierarchy_ = active;
  if (!changed) return;
  // Hooks may add components or children; index loops see the additions.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!active) routines_->StopOwnedBy(c);
    Refresh(c);
  }
  for (std::size_t i = 0; i < o.transform_.children_.size(); ++i)
    RefreshHierarchy(o.transform_.children_[i]->owner_, o.active_in_hierarchy_);
}

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  if (owner.destroy_pending_)
    throw std::logic_error("StartRoutine on a component of '" + owner.game_object().name() +
                           "', which is destroyed");
  if (!owner.game_object().active_in_hierarchy())
    throw std::logic_error("StartRoutine on a component of '" + owner.game_object().name() +
                           "', which is inactive");
  return routines_->Start(owner, std::move(routine));
}

void Engine::StopRoutinesOf(const Component& owner) {
  routines_->StopOwnedBy(owner);
}

void Engine::Destroy(GameObject& object) {
  if (object.destroy_pending_) return;
  MarkDestroyed(object);
}

void Engine::MarkDestroyed(GameObject& o) {
  o.destroy_pending_ = true;
  for (auto& c : o.components_) {
    c->destroy_pending_ = true;
    routines_->StopOwnedBy(*c);
  }
  for (Transform* child : o.transform_.children_) MarkDestroyed(child->owner_);
  destroy_requested_ = true;
}

void Engine::Destroy(Component& component) {
  if (component.destroy_pending_) return;
  component.destroy_pending_ = true;
  routines_->StopOwnedBy(component);
  destroy_requested_ = true;
}

void Engine::CollectDestroyed() {
  if (!destroy_requested_) return;
  while (destroy_requested_) {
    destroy_requested_ = false;
    // Children put under a dying object after its Destroy() die with it.
    for (std::size_t i = 0; i < objects_.size(); ++i)
      if (objects_[i]->destroy_pending_) MarkDestroyed(*objects_[i]);
    destroy_requested_ = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (!c.destroy_pending_ || c.finalized_) continue;
      c.finalized_ = true;
      if (c.live_) {
        c.live_ = false;
        Call(c, "OnDisable", [&] { c.OnDisable(); });
      }
      if (c.awoken_) Call(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
  }
  auto dying = [](const auto* c) { return c->destroy_pending(); };
  std::erase_if(components_, dying);
  std::erase_if(renderers_, dying);
  std::erase_if(hit_areas_, dying);
  std::erase_if(cameras_, dying);
  std::erase_if(canvases_, dying);
  std::erase_if(awaiting_start_,
                [](const auto& w) { return w.expired() || w.lock()->destroy_pending(); });
  for (auto& o : objects_) {
    if (o->destroy_pending_) {
      if (o->transform_.parent_ != nullptr && !o->transform_.parent_->owner_.destroy_pending_)
        o->transform_.DetachFromParent();
    } else {
      std::erase_if(o->components_, [](const auto& c) { return c->destroy_pending(); });
    }
  }
  std::erase_if(objects_, [](const auto& o) { return o->destroy_pending_; });
}

// ---- Frames --------------------------------------------------------------------------------

void Engine::Step(float real_delta) {
  if (!std::isfinite(real_delta) || real_delta < 0)
    throw std::invalid_argument("Engine::Step: the frame delta must be finite and not negative");
  if (quit_) return;
  time_.Advance(real_delta);
  input_.BeginFrame();
  services_.audio.Advance(real_delta);

  RunStarts();
  DispatchPointer();

  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component& c = *components_[i];
    if (c.live_ && c.started_ && !c.destroy_pending_) Call(c, "Update", [&] { c.Update(); });
  }
  routines_->Advance();
  tweens_->Update();
  const std::size_t m = components_.size();
  for (std::size_t i = 0; i < m; ++i) {
    Component& c = *components_[i];
    if (c.live_ && c.started_ && !c.destroy_pending_)
      Call(c, "LateUpdate", [&] { c.LateUpdate(); });
  }

  CollectDestroyed();
  LoadPendingScene();
  BuildDisplayList();
}

void Engine::RunStarts() {
  // Components that a Start creates start in the same pass; disabled ones wait their turn.
  for (std::size_t i = 0; i < awaiting_start_.size();) {
    const auto c = awaiting_start_[i].lock();
    if (!c || c->destroy_pending_) {
      awaiting_start_.erase(awaiting_start_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!c->live_) {
      ++i;
      continue;
    }
    awaiting_start_.erase(awaiting_start_.begin() + static_cast<std::ptrdiff_t>(i));
    c->started_ = true;
    Call(*c, "Start", [&] { c->Start(); });
  }
}

void Engine::SetApplicationPaused(bool paused) {
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component& c = *components_[i];
    if (c.live_ && !c.destroy_pending_)
      Call(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
  }
}

void Engine::Quit() {
  if (quit_) return;
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component& c = *components_[i];
    if (c.live_ && !c.destroy_pending_)
      Call(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
  }
  quit_ = true;
}

// ---- Scenes --------------------------------------------------------------------------------

void Engine::BootScene(std::string_view name) {
  const SceneBuilder* builder = scenes_.Builder(name);
  if (builder == nullptr)
    throw std::invalid_argument("BootScene: no scene named '" + std::string(name) +
                                "' is registered");
  for (auto& o : objects_)
    if (o->transform_.parent_ == nullptr && !o->persistent_) MarkDestroyed(*o);
  CollectDestroyed();
  BuildScene(std::string(name), *builder);
  CollectDestroyed();
  BuildDisplayList();
}

void Engine::LoadPendingScene() {
  if (!scenes_.pending_) return;
  const std::string name = std::move(*scenes_.pending_);
  scenes_.pending_.reset();
  const SceneBuilder* builder = scenes_.Builder(name);
  if (builder == nullptr) return;  // refused (and logged) when it was asked for
  for (auto& o : objects_)
    if (o->transform_.parent_ == nullptr && !o->persistent_) MarkDestroyed(*o);
  CollectDestroyed();
  BuildScene(name, *builder);
  CollectDestroyed();
}

void Engine::BuildScene(const std::string& name, const SceneBuilder& builder) {
  const std::size_t first = components_.size();
  building_ = true;
  try {
    builder(*this);
  } catch (const std::exception& e) {
    services_.log.Error("Scene '" + name + "' failed to build: " + e.what());
  } catch (...) {
    services_.log.Error("Scene '" + name + "' failed to build");
  }
  building_ = false;
  // Awake and OnEnable after the builder, so they see the fields it filled in.
  for (std::size_t i = first; i < components_.size(); ++i) Refresh(*components_[i]);
  scenes_.current_ = name;
  ++scenes_.load_count_;
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component& c = *components_[i];
    if (c.live_ && !c.destroy_pending_) Call(c, "OnSceneLoaded", [&] { c.OnSceneLoaded(name); });
  }
}

// ---- Finding -------------------------------------------------------------------------------

GameObject* Engine::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->active_in_hierarchy_ && !o->destroy_pending_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->active_in_hierarchy_ && !o->destroy_pending_ && o->tag_ == tag) return o.get();
  return nullptr;
}

Camera* Engine::main_camera() const {
  Camera* first = nullptr;
  for (Camera* c : cameras_) {
    if (!c->is_active_and_enabled() || c->destroy_pending()) continue;
    if (c->game_object().tag() == "MainCamera") return c;
    if (first == nullptr) first = c;
  }
  return first;
}

BoxHitArea2D* Engine::RayCast2D(Vector2 point) const {
  BoxHitArea2D* best = nullptr;
  int best_order = 0;
  std::uint64_t best_sequence = 0;
  for (BoxHitArea2D* h : hit_areas_) {
    if (!h->is_active_and_enabled() || h->destroy_pending() || !h->bounds().Contains(point))
      continue;
    const SpriteRenderer* r = h->game_object().GetComponent<SpriteRenderer>();
    const int order = r != nullptr ? r->sorting_order() : 0;
    const std::uint64_t sequence = r != nullptr ? r->sequence_ : h->sequence_;
    if (best == nullptr || order > best_order ||
        (order == best_order && sequence > best_sequence)) {
      best = h;
      best_order = order;
      best_sequence = sequence;
    }
  }
  return best;
}

namespace {

// Walks a canvas in drawing order, skipping what its clipping parents cut away.
template <class Visit>
void WalkCanvas(GameObject& o, bool clipped, const Rect& clip, Visit& visit) {
  if (!o.active_in_hierarchy()) return;
  const RectTransform* rt = o.GetComponent<RectTransform>();
  Rect r;
  if (rt != nullptr) {
    r = rt->canvas_rect();
    visit(o, r, clipped, clip);
  }
  bool child_clipped = clipped;
  Rect child_clip = clip;
  if (rt != nullptr && rt->clips_children()) {
    child_clip = clipped ? Rect::Intersection(clip, r) : r;
    child_clipped = true;
  }
  for (Transform* child : o.transform().children())
    WalkCanvas(child->game_object(), child_clipped, child_clip, visit);
}

}  // namespace

Graphic* Engine::CanvasHit(Vector2 screen) const {
  Graphic* best = nullptr;
  int best_order = 0;
  std::uint64_t best_canvas = 0;
  for (Canvas* canvas : canvases_) {
    if (!canvas->is_active_and_enabled() || !IsRootCanvas(*canvas)) continue;
    const int order = canvas->sort_order();
    // A later-drawn canvas wins; within one canvas the last graphic drawn wins.
    if (best != nullptr &&
        (order < best_order || (order == best_order && canvas->sequence_ < best_canvas)))
      continue;
    const Vector2 p = canvas->ScreenToCanvas(screen);
    Graphic* hit = nullptr;
    auto visit = [&](GameObject& o, const Rect& r, bool clipped, const Rect& clip) {
      if (!r.Contains(p) || (clipped && !clip.Contains(p))) return;
      for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get());
            g != nullptr && g->is_active_and_enabled() && g->raycast_target())
          hit = g;
    };
    WalkCanvas(canvas->game_object(), false, Rect{}, visit);
    if (hit != nullptr) {
      best = hit;
      best_order = order;
      best_canvas = canvas->sequence_;
    }
  }
  return best;
}

// ---- Pointer -------------------------------------------------------------------------------

Engine::PointerTarget Engine::FindPointerTarget(Vector2 screen) const {
  if (Graphic* g = CanvasHit(screen)) {
    GameObject* handler =
        NearestUp(&g->game_object(), [](const Component& c) { return c.HandlesCanvasPointer(); });
    return {handler, true};
  }
  const Camera* camera = main_camera();
  if (camera == nullptr) return {};
  const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  if (BoxHitArea2D* h = RayCast2D(world.xy())) return {&h->game_object(), false};
  return {};
}

template <class Hook>
void Engine::Send(const Ref<GameObject>& target, const char* hook_name, Hook hook) {
  GameObject* o = target.get();
  if (o == nullptr || !o->active_in_hierarchy_ || o->destroy_pending_) return;
  for (std::size_t i = 0; i < o->components_.size(); ++i) {
    Component& c = *o->components_[i];
    if (c.live_ && !c.destroy_pending_) Call(c, hook_name, [&] { hook(c); });
  }
}

void Engine::DispatchPointer() {
  if (!input_.pointer_present()) return;
  const Vector2 position = input_.pointer_position();
  const PointerTarget hit = FindPointerTarget(position);
  PointerEvent event{position, press_position_, input_.pointer_delta()};

  if (hover_.get() != hit.object) {
    Send(hover_, "OnPointerExit", [&](Component& c) { c.OnPointerExit(event); });
    hover_ = hit.object != nullptr ? MakeRef(*hit.object) : Ref<GameObject>();
    Send(hover_, "OnPointerEnter", [&](Component& c) { c.OnPointerEnter(event); });
  }

  if (input_.pointer_went_down()) {
    press_position_ = position;
    event.press_position = position;
    dragging_ = false;
    drag_target_ = {};
    pressed_ = hit.object != nullptr ? MakeRef(*hit.object) : Ref<GameObject>();
    pressed_on_canvas_ = hit.canvas;
    Send(pressed_, "OnPointerDown", [&](Component& c) { c.OnPointerDown(event); });
  } else if (input_.pointer_held()) {
    if (!pressed_on_canvas_) {
      // World objects hear the drag every frame the pointer stays down.
      Send(pressed_, "OnPointerDrag", [&](Component& c) { c.OnPointerDrag(event); });
    } else {
      if (!dragging_ && Vector2::Distance(position, press_position_) >= kDragThreshold) {
        dragging_ = true;
        GameObject* from = pressed_.get();
        if (from == nullptr && hit.canvas) from = hit.object;
        GameObject* d = NearestUp(from, [](const Component& c) { return c.HandlesCanvasDrag(); });
        if (d != nullptr) {
          drag_target_ = MakeRef(*d);
          Send(drag_target_, "OnBeginDrag", [&](Component& c) { c.OnBeginDrag(event); });
          // A drag taken over by a parent (a list under a button) cancels the press.
          if (d != pressed_.get()) {
            Send(pressed_, "OnPointerUp", [&](Component& c) { c.OnPointerUp(event); });
            pressed_ = {};
          }
        }
      }
      if (dragging_)
        Send(drag_target_, "OnPointerDrag", [&](Component& c) { c.OnPointerDrag(event); });
    }
  }

  if (input_.pointer_went_up()) {
    Send(pressed_, "OnPointerUp", [&](Component& c) { c.OnPointerUp(event); });
    if (pressed_ && pressed_.get() == hit.object)
      Send(pressed_, "OnPointerClick", [&](Component& c) { c.OnPointerClick(event); });
    if (dragging_) Send(drag_target_, "OnEndDrag", [&](Component& c) { c.OnEndDrag(event); });
    pressed_ = {};
    drag_target_ = {};
    dragging_ = false;
  }
}

// ---- Display list --------------------------------------------------------------------------

void Engine::BuildDisplayList() {
  display_.Clear();
  const Camera* camera = main_camera();
  display_.SetCameraView(camera != nullptr ? camera->view_rect() : Rect{});
  for (const SpriteRenderer* r : renderers_) {
    if (!r->is_active_and_enabled() || r->destroy_pending() || !r->sprite()) continue;
    DisplayItem& item = display_.Append();
    item.kind = DisplayItem::Kind::Sprite;
    item.space = DisplayItem::Space::World;
    item.name.assign(r->sprite()->name);
    item.object.assign(r->game_object().name());
    item.rect = r->bounds();
    item.color = r->color();
    item.alpha = item.color.a;
    item.order = r->sorting_order();
    item.font_size = 0;
    item.clipped = false;
    item.clip = {};
    item.sequence = r->sequence_;
  }
  display_.SortWorld(0, display_.size());

  // Canvases in sort order, then creation order; there are only a few.
  std::size_t drawn = 0;
  int last_order = 0;
  std::uint64_t last_sequence = 0;
  while (true) {
    Canvas* next = nullptr;
    for (Canvas* c : canvases_) {
      if (!c->is_active_and_enabled() || c->destroy_pending() || !IsRootCanvas(*c)) continue;
      const bool after_last = drawn == 0 || c->sort_order() > last_order ||
                              (c->sort_order() == last_order && c->sequence_ > last_sequence);
      if (!after_last) continue;
      if (next == nullptr || c->sort_order() < next->sort_order() ||
          (c->sort_order() == next->sort_order() && c->sequence_ < next->sequence_))
        next = c;
    }
    if (next == nullptr) break;
    AppendCanvas(next->game_object(), next->sort_order(), false, Rect{});
    last_order = next->sort_order();
    last_sequence = next->sequence_;
    ++drawn;
  }
}

void Engine::AppendCanvas(GameObject& root, int order, bool clipped, const Rect& clip) {
  std::uint64_t sequence = 0;
  auto visit = [&](GameObject& o, const Rect& r, bool is_clipped, const Rect& clip_rect) {
    for (const auto& c : o.components()) {
      const auto* g = dynamic_cast<const Graphic*>(c.get());
      if (g == nullptr || !g->is_active_and_enabled() || g->destroy_pending()) continue;
      if (is_clipped && !r.Overlaps(clip_rect)) continue;
      DisplayItem& item = display_.Append();
      item.space = DisplayItem::Space::Canvas;
      if (const auto* text = dynamic_cast<const Text*>(g)) {
        item.kind = DisplayItem::Kind::Text;
        item.name.assign(text->text());
        item.font_size = text->font_size();
      } else {
        const auto* image = dynamic_cast<const Image*>(g);
        item.kind = DisplayItem::Kind::Image;
        if (image != nullptr && image->sprite())
          item.name.assign(image->sprite()->name);
        else
          item.name.clear();
        item.font_size = 0;
      }
      item.object.assign(o.name());
      item.rect = r;
      item.color = g->color();
      item.alpha = item.color.a;
      item.order = order;
      item.clipped = is_clipped;
      item.clip = is_clipped ? clip_rect : Rect{};
      item.sequence = ++sequence;
    }
  };
  WalkCanvas(root, clipped, clip, visit);
}

// ---- Hook calls ----------------------------------------------------------------------------

template <class F>
void Engine::Call(Component& component, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogHookError(component, hook, e.what());
  } catch (...) {
    LogHookError(component, hook, "unknown exception");
  }
}

void Engine::LogHookError(Component& component, const char* hook, const char* what) {
  services_.log.Error(std::string(hook) + " of " + TypeName(typeid(component)) + " on '" +
                      component.object_->name() + "' failed: " + what);
}

}  // namespace torva
