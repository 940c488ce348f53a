// The engine: owns the scene objects, the services, time, input, routines and tweens, and
// steps one frame at a time.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display_list.h"
#include "engine/engine_options.h"
#include "engine/game_object.h"
#include "engine/game_time.h"
#include "engine/input.h"
#include "engine/layout_generation.h"
#include "engine/random.h"
#include "engine/scene_manager.h"
#include "engine/services.h"
#include "engine/tween.h"

namespace torva {

class BoxHitArea2D;
class Camera;
class Canvas;
class Graphic;
class RoutineScheduler;
class SpriteRenderer;

class Engine {
 public:
  // Connects the core's log to services.log for the engine's lifetime.
  explicit Engine(Services services, EngineOptions options = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // The engine of the running game, for the game's single-instance services and static
  // catalogue, which create objects and load scenes without being handed an engine. It is the
  // engine constructed last that is still alive; std::logic_error when there is none.
  static Engine& Current();
  static bool HasCurrent() { return current_ != nullptr; }

  // One frame of real_delta seconds: time, pointer hooks, Start, Update, routines, tweens,
  // LateUpdate, then destruction and any scene load, then the display list. Throws
  // std::invalid_argument for a negative or non-finite delta.
  void Step(float real_delta);
  // Builds a scene at once, outside a frame: for the first scene of a run.
  void BootScene(std::string_view name);
  // Real seconds the game may go without a frame and miss nothing the engine schedules: 0 while
  // a tween runs, a routine waits for the next frame or a condition, or a component waits for
  // its Start; the nearest timed wait of a routine otherwise; infinity when nothing waits.
  // (Components that count time in Update see it pass in longer frames.)
  double IdleSeconds() const;

  GameObject& CreateObject(std::string name);
  // A new object under a parent, keeping its local values.
  GameObject& CreateObject(std::string name, GameObject& parent);
  // Takes effect at the end of the frame, with OnDisable and OnDestroy; routines of the
  // destroyed components stop now. Destroying twice is harmless.
  void Destroy(GameObject& object);
  void Destroy(Component& component);

  // The first active object with this name (or tag); nullptr when there is none.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  // Every live component of a type, in creation order.
  template <class T>
  T* FindComponent() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t != nullptr && c->is_active_and_enabled()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool include_inactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c);
          t != nullptr && !c->destroy_pending() && (include_inactive || c->is_active_and_enabled()))
        out.push_back(t);
    return out;
  }
  std::size_t object_count() const { return objects_.size(); }

  // The camera tagged "MainCamera", else the first live camera; nullptr without one.
  Camera* main_camera() const;
  // The topmost enabled hit area under a world point: highest sorting order of its object's
  // renderer, then the one created last. nullptr when none is there.
  BoxHitArea2D* RayCast2D(Vector2 world_point) const;
  // The topmost canvas graphic under a screen point that the pointer can hit, or nullptr: among
  // the canvases over the world, or among those behind it.
  Graphic* CanvasHit(Vector2 screen_point, bool behind_world = false) const;

  // The application went to the background (true) or came back; every live component hears it.
  void SetApplicationPaused(bool paused);
  // Every live component hears OnApplicationQuit; further frames do nothing.
  void Quit();
  bool quit_requested() const { return quit_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  SceneManager& scenes() { return scenes_; }
  TweenEngine& tweens() { return *tweens_; }
  Random& random() { return random_; }
  const DisplayList& display_list() const { return display_; }
  // Canvas rectangles are cached against it; whatever can move one advances it.
  LayoutGeneration& layout_generation() { return layout_generation_; }

  KeyValueStore& store() const { return services_.store; }
  Resources& resources() const { return services_.resources; }
  AudioDevice& audio() const { return services_.audio; }
  Log& log() const { return services_.log; }
  Platform& platform() const { return services_.platform; }
  // Whether the developer keys act (see EngineOptions).
  bool developer_mode() const { return options_.developer_mode; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  // Component life cycle.
  void Register(Component& component);
  void Refresh(Component& component);
  void RefreshHierarchy(GameObject& object, bool parent_active);
  void RunStarts();
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutinesOf(const Component& owner);
  void MarkDestroyed(GameObject& object);
  void CollectDestroyed();
  void LoadPendingScene();
  void BuildScene(const std::string& name, const SceneBuilder& builder);

  // Pointer events.
  struct PointerTarget {
    GameObject* object = nullptr;
    bool canvas = false;
  };
  PointerTarget FindPointerTarget(Vector2 screen) const;
  void DispatchPointer();
  template <class Hook>
  void Send(const Ref<GameObject>& target, const char* hook_name, Hook hook);

  void BuildDisplayList();
  void AppendCanvases(bool behind_world);
  void AppendCanvas(GameObject& object, int order, bool clipped, const Rect& clip);

  // Calls one hook of a component; an exception it throws is logged as one error line and the
  // frame goes on, as the game's handlers expect.
  template <class F>
  void Call(Component& component, const char* hook, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      LogHookError(component, hook, e.what());
    } catch (...) {
      LogHookError(component, hook, "unknown exception");
    }
  }
  void LogHookError(Component& component, const char* hook, const char* what);

  static inline Engine* current_ = nullptr;
  Engine* previous_ = nullptr;

  Services services_;
  EngineOptions options_;
  Time time_;
  Input input_;
  SceneManager scenes_;
  Random random_;
  std::shared_ptr<RoutineScheduler> routines_;
  std::shared_ptr<TweenEngine> tweens_;
  DisplayList display_;
  LayoutGeneration layout_generation_;

  std::vector<std::shared_ptr<GameObject>> objects_;  // creation order; owns the objects
  std::vector<Component*> components_;                // creation order; owned by their objects
  std::vector<SpriteRenderer*> renderers_;
  std::vector<BoxHitArea2D*> hit_areas_;
  std::vector<Camera*> cameras_;
  std::vector<Canvas*> canvases_;
  std::vector<std::weak_ptr<Component>> awaiting_start_;
  std::vector<GameObject*> built_objects_;
  std::uint64_t next_sequence_ = 1;
  bool destroy_requested_ = false;
  bool building_ = false;
  bool quit_ = false;

  Ref<GameObject> hover_;
  Ref<GameObject> pressed_;
  Ref<GameObject> drag_target_;
  bool pressed_on_canvas_ = false;
  bool dragging_ = false;
  Vector2 press_position_;
};

}  // namespace torva
