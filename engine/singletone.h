// The base of the game's lazily created single-instance components.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/type_name.h"

namespace torva {

// T derives from Singletone<T>; each T has its own registration. The instance lives on a scene
// object named after T; the base does not keep it across scene loads (T may).
template <class T>
class Singletone : public Component {
 public:
  // The registered instance; when there is none (or it was destroyed) a new object named after
  // T is created with a T component, which is registered. nullptr only when IsDestructable is
  // set and the registered instance was destroyed.
  static T* Instance() {
    if (IsDestructable && isDestroyed) return nullptr;
    if (!instance) {
      GameObject& object = Engine::Current().CreateObject(ClassName());
      T& created = object.template AddComponent<T>();
      instance = MakeRef(created);
    }
    return instance.get();
  }
  // Registers the given component (or none) without any test.
  static void SetInstance(T* value) { instance = value != nullptr ? MakeRef(*value) : Ref<T>(); }
  static bool HasInstance() { return static_cast<bool>(instance); }
  static bool IsDestroyed() { return isDestroyed; }
  static void SetIsDestroyed(bool destroyed) { isDestroyed = destroyed; }

 protected:
  // A T created while another is registered takes its place; the first one is made by
  // Instance(), which registers it itself.
  void Awake() override {
    if (instance) instance = MakeRef(static_cast<T&>(*this));
  }
  void OnDestroy() override {
    if (instance.get() == static_cast<T*>(this)) {
      instance = nullptr;
      isDestroyed = true;
    }
  }

  static inline bool IsDestructable = false;
  static inline bool isDestroyed = false;

 private:
  // T's class name without its namespace: "LocalizationManager".
  static std::string ClassName() {
    const std::string full = TypeName<T>();
    const std::size_t end = full.find('<');
    const std::size_t colon = full.rfind("::", end);
    return colon == std::string::npos ? full : full.substr(colon + 2);
  }

  static inline Ref<T> instance;
};

}  // namespace torva
