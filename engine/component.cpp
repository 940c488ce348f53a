// The component base: reaching its object and engine, enabling, routines.
#include "engine/component.h"

#include <stdexcept>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace torva {

// Reaches the transform and engine through the owning object, so both throw as this does while the
// component is unattached. Enabling and routines are passed on to the engine, which runs the life
// cycle.
GameObject& Component::game_object() const {
  if (object_ == nullptr)
    throw std::logic_error("A component of type " + TypeName(typeid(*this)) +
                           " was used before AddComponent attached it to an object");
  return *object_;
}

Transform& Component::transform() const {
  return game_object().transform();
}

Engine& Component::engine() const {
  return game_object().engine();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // OnEnable or OnDisable may run inside this call; before attachment only the flag changes.
  if (object_ != nullptr) engine().Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return engine().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  // An unattached component can have no routines, and engine() would throw.
  if (object_ != nullptr) engine().StopRoutinesOf(*this);
}

}  // namespace torva
