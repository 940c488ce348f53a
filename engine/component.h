// The base of every component: life-cycle hooks, pointer hooks and routines.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/pointer_event.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace torva {

class Engine;
class GameObject;
class Transform;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& game_object() const;
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  // A disabled component gets no Update and no pointer hooks; its routines keep running.
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not destroyed.
  bool is_active_and_enabled() const { return live_; }
  // Destroy() was called on it or its object; it goes away at the end of the frame.
  bool destroy_pending() const { return destroy_pending_; }

  // Runs the first step inside this call, then one step per frame. Throws std::logic_error
  // when this component's object is inactive or the component is destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;

 protected:
  // AddComponent has put it on an object (a component is only ever made there).
  bool attached() const { return object_ != nullptr; }

  // Life cycle, in this order: Awake once (when the object is first active), OnEnable each time
  // it becomes live, Start once before its first Update, Update and LateUpdate each frame,
  // OnDisable when it stops being live, OnDestroy once at the end of the frame of Destroy().
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Every live component hears of every scene load, persistent ones included.
  virtual void OnSceneLoaded(std::string_view /*scene*/) {}

  // Pointer hooks, delivered to the components of the object whose hit area (world) or widget
  // (canvas) the pointer is on. Drag comes every frame while the pointer that went down on the
  // object is held; Up wherever it is released; Click when it is released over the object.
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
  virtual void OnPointerEnter(const PointerEvent& /*event*/) {}
  virtual void OnPointerExit(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  // Canvas drags only: the pointer moved past the drag threshold / was released after that.
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}

  // A canvas object handles presses (and so stops the search up its parents) when one of its
  // components says so; likewise for drags.
  virtual bool HandlesCanvasPointer() const { return false; }
  virtual bool HandlesCanvasDrag() const { return false; }

 private:
  friend class Engine;
  friend class GameObject;
  template <class T>
  friend Ref<T> MakeRef(T& target);

  GameObject* object_ = nullptr;
  std::weak_ptr<Component> self_;
  std::uint64_t sequence_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool destroy_pending_ = false;
  bool finalized_ = false;  // OnDisable/OnDestroy of its destruction have run
};

}  // namespace torva
