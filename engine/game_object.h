// A scene object: name, tag, active flag, transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/component_cache.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace torva {

class Engine;

class GameObject {
 public:
  // Made by Engine::CreateObject only.
  GameObject(Engine& engine, std::string name, std::uint64_t sequence);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  // Shows or hides the object and everything below it: OnEnable / OnDisable follow, and the
  // routines of components that become inactive stop.
  void SetActive(bool active);
  bool destroy_pending() const { return destroy_pending_; }
  // Keeps the object (its whole hierarchy, from its root) across scene loads.
  void DontDestroyOnLoad();
  bool persistent() const;

  // Awake (and OnEnable) run inside this call when the object is active; otherwise they wait
  // until it first becomes active. During a scene build they wait for the build to finish.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from torva::Component");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& result = *component;
    Attach(std::move(component));
    return result;
  }
  // The first component that is a T (a derived type counts), not destroyed; nullptr when none.
  template <class T>
  T* GetComponent() const {
    static_assert(std::is_base_of_v<Component, T>, "components derive from torva::Component");
    // A component destroyed since it was cached is looked up anew: another may stand in for it.
    if (const std::optional<void*> cached = component_cache_.Find(typeid(T))) {
      T* t = static_cast<T*>(*cached);
      if (t == nullptr || !t->destroy_pending()) return t;
    }
    T* found = nullptr;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroy_pending()) {
        found = t;
        break;
      }
    }
    component_cache_.Store(typeid(T), found);
    return found;
  }
  template <class T>
  T& GetOrAddComponent() {
    if (T* existing = GetComponent<T>()) return *existing;
    return AddComponent<T>();
  }
  // Throws std::logic_error naming the object and the type when there is none.
  template <class T>
  T& RequireComponent() const {
    if (T* existing = GetComponent<T>()) return *existing;
    ThrowMissing(TypeName<T>());
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children())
      if (T* found = child->game_object().template GetComponentInChildren<T>(include_inactive))
        return found;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroy_pending())
        out.push_back(t);
    for (Transform* child : transform_.children())
      child->game_object().template GetComponentsInChildren<T>(out, include_inactive);
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Component;
  template <class T>
  friend Ref<T> MakeRef(T& target);

  void Attach(std::shared_ptr<Component> component);
  // Drops the components whose destruction has run, at the end of the frame.
  void EraseDestroyedComponents();
  [[noreturn]] void ThrowMissing(const std::string& type) const;

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
  mutable ComponentCache component_cache_;  // cleared whenever components_ changes
  std::weak_ptr<GameObject> self_;
  std::uint64_t sequence_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroy_pending_ = false;
  bool persistent_ = false;
  bool built_in_scene_load_ = false;
};

// A handle that tests as none once the target is destroyed.
template <class T>
Ref<T> MakeRef(T& target) {
  if constexpr (std::is_base_of_v<Component, T>) {
    const Component& base = target;
    return Ref<T>(std::weak_ptr<T>(std::static_pointer_cast<T>(base.self_.lock())));
  } else {
    static_assert(std::is_same_v<T, GameObject>, "MakeRef takes a component or a scene object");
    return Ref<T>(target.self_);
  }
}

template <class T>
T* Component::GetComponent() const {
  return game_object().GetComponent<T>();
}

}  // namespace torva
