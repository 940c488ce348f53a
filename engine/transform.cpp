// Transform arithmetic (2D: z rotation only) and the ordered hierarchy.
#include "engine/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace torva {
namespace {

// Stores each object's placement relative to its parent and works out world values on demand by
// walking up the parents, so moving a parent moves everything below it without any update. Points
// go to world space by scaling, rotating, then shifting, and come back by the reverse steps. The
// hierarchy is held twice, as a parent pointer and as the parent's ordered child list, and the
// methods that relink objects keep the two in step.
Vector3 Rotate(float degrees, Vector3 v) {
  if (degrees == 0) return v;
  const double r = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(r), s = std::sin(r);
  return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c), v.z};
}

Vector3 Scale(Vector3 a, Vector3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

Vector3 Unscale(Vector3 a, Vector3 b) {
  // An axis scaled to zero cannot be undone; 0 keeps infinities and NaN out of the local values.
  auto div = [](float p, float q) { return q == 0 ? 0.0f : p / q; };
  return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

Vector3 Transform::position() const {
  return parent_ == nullptr ? local_position_ : parent_->TransformPoint(local_position_);
}

void Transform::SetPosition(Vector3 world) {
  local_position_ = parent_ == nullptr ? world : parent_->InverseTransformPoint(world);
}

void Transform::SetLocalScale(Vector3 scale) {
  local_scale_ = scale;
  owner_.engine().layout_generation().Advance();
}

Vector3 Transform::lossy_scale() const {
  return parent_ == nullptr ? local_scale_ : Scale(parent_->lossy_scale(), local_scale_);
}

float Transform::world_angle() const {
  return parent_ == nullptr ? local_euler_.z : parent_->world_angle() + local_euler_.z;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // For example, local (1, 0) at scale 2 becomes (2, 0), turned by 90 degrees (0, 2), and from
  // position (5, 5) it ends at (5, 7).
  return position() + Rotate(world_angle(), Scale(local, lossy_scale()));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return Unscale(Rotate(-world_angle(), world - position()), lossy_scale());
}

void Transform::SetParent(Transform* parent, bool keep_world_placement) {
  if (parent == parent_) return;
  // A loop in the hierarchy would make the upward walks, such as root(), run forever. The tests
  // come before any change, so a refused call leaves the hierarchy as it was.
  if (parent != nullptr && (parent == this || parent->IsChildOf(*this)))
    throw std::invalid_argument("SetParent: '" + owner_.name() + "' cannot go under '" +
                                parent->owner_.name() + "', which is itself or below it");
  if (parent != nullptr && parent->owner_.destroy_pending())
    throw std::logic_error("SetParent: '" + parent->owner_.name() + "' is being destroyed");
  // The world placement has to be read while the old parent is still linked, since these values
  // are computed through it.
  const Vector3 world = position();
  const float angle = world_angle();
  const Vector3 scale = lossy_scale();
  DetachFromParent();
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  if (keep_world_placement) {
    SetPosition(world);
    // Local values are what remains after the new parent's share: a world angle of 90 under a
    // parent at 30 becomes 60.
    local_euler_.z = angle - (parent_ == nullptr ? 0 : parent_->world_angle());
    local_scale_ = parent_ == nullptr ? scale : Unscale(scale, parent_->lossy_scale());
  }
  // The rectangles below now lie in another parent's rectangle, or in none.
  owner_.engine().layout_generation().Advance();
  owner_.engine().RefreshHierarchy(owner_,
                                   parent_ == nullptr || parent_->owner_.active_in_hierarchy());
}

void Transform::DetachFromParent() {
  if (parent_ == nullptr) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

Transform& Transform::GetChild(std::size_t index) const {
  if (index >= children_.size())
    throw std::out_of_range("GetChild(" + std::to_string(index) + ") of '" + owner_.name() +
                            "', which has " + std::to_string(children_.size()) + " children");
  return *children_[index];
}

Transform* Transform::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  // Without a slash the count is npos, so head is the whole path.
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_.name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name, so a failed branch does not end the search: "a/b" is still found
    // when only the second "a" has a "b".
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at the object itself, so it counts as its own child.
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

std::size_t Transform::sibling_index() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                  siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (parent_ == nullptr)
    throw std::logic_error("SetSiblingIndex: '" + owner_.name() + "' is a root object");
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // The index refers to the list without this object: in A, B, C, moving A to 2 gives B, C, A.
  // Larger values are cut to the end, as inserting beyond it is undefined.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
  if (parent_ == nullptr)
    throw std::logic_error("SetAsLastSibling: '" + owner_.name() + "' is a root object");
  // The count still includes this object, so it is one too high after the removal and is cut to
  // the end.
  SetSiblingIndex(parent_->children_.size());
}

}  // namespace torva
