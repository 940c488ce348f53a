// The frame loop, the component life cycle, scenes and finding objects. Pointer dispatch and
// the display list have files of their own.
#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/core_log.h"
#include "engine/box_hit_area_2d.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/routine_scheduler.h"
#include "engine/sprite_renderer.h"

namespace torva {

// Owns the objects and drives their components: creation adds to the lists, Refresh decides when a
// component wakes and goes live, and Step runs the hooks in a fixed order. Destroying only marks
// things and stops their routines; CollectDestroyed runs the last hooks and frees the memory late
// in the frame, so the lists do not shrink while Step's loops walk them. A scene load uses the
// same steps, with building_ holding hooks back until the builder has finished.
Engine::Engine(Services services, EngineOptions options)
    : services_(services),
      options_(options),
      scenes_(services.log),
      random_(options.random_seed),
      routines_(std::make_shared<RoutineScheduler>(time_, services.log)),
      tweens_(std::make_shared<TweenEngine>(time_, services.log)) {
  // The sink keeps this pointer, so the destructor must take the sink away.
  Log* log = &services_.log;
  CoreLog::SetSink([log](std::string_view line) { log->Info(line); });
  // Engines can nest: the one that was current is kept and comes back when this one ends.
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
  // Child lists point into other objects, so they are emptied before any object is freed.
  for (auto& o : objects_) o->transform_.children_.clear();
  components_.clear();
  objects_.clear();
}

// ---- Objects and components ----------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name) {
  auto object = std::make_shared<GameObject>(*this, std::move(name), next_sequence_++);
  object->self_ = object;
  object->built_in_scene_load_ = building_;
  // Taken before the move empties the pointer; the object stays where it is when objects_ grows.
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
  // Objects and components draw from one counter, so a later creation has the higher number.
  c.sequence_ = next_sequence_++;
  components_.push_back(&c);
  // These lists hold bare pointers, so a list added here must also be purged in CollectDestroyed.
  if (auto* r = dynamic_cast<SpriteRenderer*>(&c)) renderers_.push_back(r);
  if (auto* h = dynamic_cast<BoxHitArea2D*>(&c)) hit_areas_.push_back(h);
  if (auto* cam = dynamic_cast<Camera*>(&c)) cameras_.push_back(cam);
  if (auto* canvas = dynamic_cast<Canvas*>(&c)) canvases_.push_back(canvas);
  Refresh(c);
}

// Brings live_ in line with the enabled flag and the object's activity, calling a hook only on a
// change. During a scene build it does nothing; BuildScene calls it again afterwards.
void Engine::Refresh(Component& c) {
  if (c.destroy_pending_ || building_) return;
  GameObject& o = *c.object_;
  if (!c.awoken_) {
    if (!o.active_in_hierarchy_) return;
    // Set before the hook, so a Refresh from inside Awake does not run Awake again.
    c.awoken_ = true;
    awaiting_start_.push_back(c.self_);
    Call(c, "Awake", [&] { c.Awake(); });
    if (c.destroy_pending_) return;
  }
  // Worked out after Awake, which may have switched the component or its object.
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
  // If this object's state stays the same, nothing below it can change either.
  if (!changed) return;
  // Hooks may add components or children; index loops see the additions.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    // Deactivating the object ends its routines, whereas disabling just the component leaves them
    // running.
    if (!active) routines_->StopOwnedBy(c);
    Refresh(c);
  }
  // The flag is read again for each child, since a hook may have changed it meanwhile.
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

// Marks the whole subtree and stops its routines at once, but calls no hooks; those wait for
// CollectDestroyed.
void Engine::MarkDestroyed(GameObject& o) {
  o.destroy_pending_ = true;
  layout_generation_.Advance();  // its rectangles no longer count for those below it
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
  layout_generation_.Advance();
  routines_->StopOwnedBy(component);
  destroy_requested_ = true;
}

void Engine::CollectDestroyed() {
  if (!destroy_requested_) return;
  // OnDisable and OnDestroy may destroy more, so passes repeat until one makes no new request.
  while (destroy_requested_) {
    destroy_requested_ = false;
    // Children put under a dying object after its Destroy() die with it.
    for (std::size_t i = 0; i < objects_.size(); ++i)
      if (objects_[i]->destroy_pending_) MarkDestroyed(*objects_[i]);
    // MarkDestroyed has just raised the flag again for objects already known; without this reset
    // the loop would not end.
    destroy_requested_ = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (!c.destroy_pending_ || c.finalized_) continue;
      // Keeps a later pass from running the last hooks twice.
      c.finalized_ = true;
      if (c.live_) {
        c.live_ = false;
        Call(c, "OnDisable", [&] { c.OnDisable(); });
      }
      // A component that never woke gets no OnDestroy.
      if (c.awoken_) Call(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
  }
  auto dying = [](const auto* c) { return c->destroy_pending(); };
  // The bare pointers must go before the components they point to are freed below.
  std::erase_if(components_, dying);
  std::erase_if(renderers_, dying);
  std::erase_if(hit_areas_, dying);
  std::erase_if(cameras_, dying);
  std::erase_if(canvases_, dying);
  std::erase_if(awaiting_start_,
                [](const auto& w) { return w.expired() || w.lock()->destroy_pending(); });
  for (auto& o : objects_) {
    if (o->destroy_pending_) {
      // Only the top of a dying subtree has a surviving parent whose child list needs mending.
      if (o->transform_.parent_ != nullptr && !o->transform_.parent_->owner_.destroy_pending_)
        o->transform_.DetachFromParent();
    } else {
      o->EraseDestroyedComponents();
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

  // Runs before the pointer hooks, so a component created by one of those waits until the next
  // frame for Start and Update.
  RunStarts();
  DispatchPointer();

  // Hooks may add components while this runs: indexing survives the vector's growth, and the
  // newcomers lie beyond n.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component& c = *components_[i];
    // Checked at each turn, because an earlier hook may have disabled or destroyed this one.
    if (c.live_ && c.started_ && !c.destroy_pending_) Call(c, "Update", [&] { c.Update(); });
  }
  // Routines and tweens move things after Update, so LateUpdate sees where they ended up.
  routines_->Advance();
  tweens_->Update();
  const std::size_t m = components_.size();
  for (std::size_t i = 0; i < m; ++i) {
    Component& c = *components_[i];
    if (c.live_ && c.started_ && !c.destroy_pending_)
      Call(c, "LateUpdate", [&] { c.LateUpdate(); });
  }

  // Destruction, then loading, then drawing, so the display list shows the new scene in the same
  // frame.
  CollectDestroyed();
  LoadPendingScene();
  BuildDisplayList();
}

double Engine::IdleSeconds() const {
  if (tweens_->active_count() > 0 || scenes_.pending_) return 0;
  // Components that are not live do not count, as RunStarts would pass them over too.
  for (const auto& weak : awaiting_start_)
    if (const auto c = weak.lock(); c && c->live_ && !c->destroy_pending_) return 0;
  return routines_->SecondsToNextStep();
}

void Engine::RunStarts() {
  // Components that a Start creates start in the same pass; disabled ones wait their turn.
  for (std::size_t i = 0; i < awaiting_start_.size();) {
    // The locked pointer keeps the component alive through its Start.
    const auto c = awaiting_start_[i].lock();
    if (!c || c->destroy_pending_) {
      awaiting_start_.erase(awaiting_start_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!c->live_) {
      ++i;
      continue;
    }
    // Erased before the call, so index i already names the next one and additions made by Start
    // join the end.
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
  // Set last, so quit_requested() is still false inside the hooks.
  quit_ = true;
}

// ---- Scenes --------------------------------------------------------------------------------

void Engine::BootScene(std::string_view name) {
  // Looked up first, so an unknown name throws before the old scene is touched.
  const SceneBuilder* builder = scenes_.Builder(name);
  if (builder == nullptr)
    throw std::invalid_argument("BootScene: no scene named '" + std::string(name) +
                                "' is registered");
  // Testing roots is enough: marking goes down the tree, and a persistent root keeps all its
  // children.
  for (auto& o : objects_)
    if (o->transform_.parent_ == nullptr && !o->persistent_) MarkDestroyed(*o);
  CollectDestroyed();
  BuildScene(std::string(name), *builder);
  // Clears what the new scene's own hooks destroyed, before the first display list.
  CollectDestroyed();
  BuildDisplayList();
}

void Engine::LoadPendingScene() {
  if (!scenes_.pending_) return;
  const std::string name = std::move(*scenes_.pending_);
  // Moving the string out leaves the optional filled. It is reset before any hook runs, so a load
  // requested by one stays pending for a later frame.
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
  // Components from this index on are the ones the builder makes.
  const std::size_t first = components_.size();
  building_ = true;
  try {
    builder(*this);
  } catch (const std::exception& e) {
    // What the builder made before failing stays and is woken below.
    services_.log.Error("Scene '" + name + "' failed to build: " + e.what());
  } catch (...) {
    services_.log.Error("Scene '" + name + "' failed to build");
  }
  // Must be off before the loop below, or Refresh would return at once.
  building_ = false;
  // Awake and OnEnable after the builder, so they see the fields it filled in.
  for (std::size_t i = first; i < components_.size(); ++i) Refresh(*components_[i]);
  // Awake and OnEnable still see the previous scene's name; OnSceneLoaded sees the new one.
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
    // Kept as the fallback while the search for a tagged camera goes on.
    if (first == nullptr) first = c;
  }
  return first;
}

// ---- Hook calls ----------------------------------------------------------------------------

void Engine::LogHookError(Component& component, const char* hook, const char* what) {
  // typeid on the reference gives the actual derived type, so the log names the real component.
  services_.log.Error(std::string(hook) + " of " + TypeName(typeid(component)) + " on '" +
                      component.object_->name() + "' failed: " + what);
}

}  // namespace torva
