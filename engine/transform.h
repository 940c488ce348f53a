// Placement of a scene object: local position, angles and scale under an ordered parent.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/vector3.h"

namespace torva {

class GameObject;

// The engine is 2D: only the z angle turns things; x and y angles are kept but ignored.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& game_object() const { return owner_; }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Vector3 local_position() const { return local_position_; }
  void SetLocalPosition(Vector3 local) { local_position_ = local; }
  Vector3 local_euler_angles() const { return local_euler_; }
  void SetLocalEulerAngles(Vector3 degrees) { local_euler_ = degrees; }
  Vector3 local_scale() const { return local_scale_; }
  // A canvas rectangle's scale is its object's local scale.
  void SetLocalScale(Vector3 scale);
  // The product of the scales up the hierarchy.
  Vector3 lossy_scale() const;
  // The sum of the z angles up the hierarchy, in degrees.
  float world_angle() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* parent() const { return parent_; }
  // With keep_world_placement the object stays where it is on screen; otherwise its local
  // values are kept. Throws std::invalid_argument when the parent is this object or below it.
  void SetParent(Transform* parent, bool keep_world_placement = true);
  Transform& root();

  std::size_t child_count() const { return children_.size(); }
  // Throws std::out_of_range.
  Transform& GetChild(std::size_t index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'; nullptr when there is none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  std::size_t sibling_index() const;
  // Throws std::logic_error for a root object (roots have no siblings to order).
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class Engine;
  void DetachFromParent();

  GameObject& owner_;
  Vector3 local_position_;
  Vector3 local_euler_;
  Vector3 local_scale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace torva
