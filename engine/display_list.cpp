// Building and reading the display list.
#include "engine/display_list.h"

#include <algorithm>
#include <cstdio>

namespace torva {

// Fills and searches a vector of records that keeps its size between frames. Clear() only resets
// count_, and readers go through items(), which stops there. A reused record still holds an
// earlier frame's values, so whoever appends must set each field. The returned reference lasts
// only until a later Append grows the vector.
DisplayItem& DisplayList::Append() {
  if (count_ == items_.size()) items_.emplace_back();
  return items_[count_++];
}

void DisplayList::SortWorld(std::size_t begin, std::size_t end) {
  // std::sort does not keep equal items in place, so sequence settles ties; only [begin, end)
  // moves.
  std::sort(items_.begin() + static_cast<std::ptrdiff_t>(begin),
            items_.begin() + static_cast<std::ptrdiff_t>(end),
            [](const DisplayItem& a, const DisplayItem& b) {
              return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
            });
}

const DisplayItem* DisplayList::FindByObject(std::string_view object) const {
  for (const auto& item : items())
    if (item.object == object) return &item;
  return nullptr;
}

// The kind is checked because a sprite keeps its own name in the same field.
const DisplayItem* DisplayList::FindText(std::string_view text) const {
  for (const auto& item : items())
    if (item.kind == DisplayItem::Kind::Text && item.name == text) return &item;
  return nullptr;
}

std::size_t DisplayList::Count(DisplayItem::Kind kind) const {
  return static_cast<std::size_t>(std::count_if(
      items().begin(), items().end(), [kind](const DisplayItem& i) { return i.kind == kind; }));
}

std::string DisplayList::Describe() const {
  std::string out;
  char line[256];
  for (const auto& i : items()) {
    const char* kind = i.kind == DisplayItem::Kind::Sprite  ? "sprite"
                       : i.kind == DisplayItem::Kind::Image ? "image"
                                                            : "text";
    // snprintf cuts a line that is too long for the buffer instead of overrunning it.
    std::snprintf(
        line, sizeof line, "%s %s '%s' of '%s' at (%g, %g) size (%g, %g) alpha %g order %d\n",
        i.space == DisplayItem::Space::World ? "world" : "canvas", kind, i.name.c_str(),
        i.object.c_str(), i.rect.x, i.rect.y, i.rect.width, i.rect.height, i.alpha, i.order);
    out += line;
  }
  return out;
}

}  // namespace torva
