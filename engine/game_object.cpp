// Scene objects: activation, persistence and attaching components.
#include "engine/game_object.h"

#include <stdexcept>

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"

namespace torva {

// Keeps a scene object's state in step with the engine: a change of its own active flag is passed
// on through RefreshHierarchy, and an attached component is registered. Persistence is stored on
// the root alone, so the whole hierarchy shares one answer.
GameObject::GameObject(Engine& engine, std::string name, std::uint64_t sequence)
    : engine_(engine), name_(std::move(name)), transform_(*this), sequence_(sequence) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  const Transform* parent = transform_.parent();
  // An object under an inactive parent stays inactive whatever its own flag says.
  engine_.RefreshHierarchy(*this, parent == nullptr || parent->game_object().active_in_hierarchy());
}

void GameObject::DontDestroyOnLoad() {
  GameObject& root = transform_.root().game_object();
  root.persistent_ = true;
}

bool GameObject::persistent() const {
  return const_cast<Transform&>(transform_).root().game_object().persistent_;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  if (destroy_pending_)
    throw std::logic_error("AddComponent on '" + name_ + "', which is being destroyed");
  component->object_ = this;
  component->self_ = component;
  Component& c = *component;
  components_.push_back(std::move(component));
  // A cached lookup, even one that found nothing, could now be out of date.
  component_cache_.Clear();
  // A new rectangle or canvas changes the layout of this object and of those below it.
  if (dynamic_cast<RectTransform*>(&c) != nullptr || dynamic_cast<Canvas*>(&c) != nullptr)
    engine_.layout_generation().Advance();
  // Last, because Awake may run inside this call and needs the object, the self reference and the
  // component list in place.
  engine_.Register(c);
}

void GameObject::EraseDestroyedComponents() {
  if (std::erase_if(components_, [](const auto& c) { return c->destroy_pending(); }) > 0)
    component_cache_.Clear();
}

void GameObject::ThrowMissing(const std::string& type) const {
  throw std::logic_error("Object '" + name_ + "' has no " + type);
}

}  // namespace torva
