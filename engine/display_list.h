// What one frame draws: plain records, world sprites first, then each canvas on top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/rect.h"

namespace torva {

struct DisplayItem {
  enum class Kind { Sprite, Image, Text };
  enum class Space { World, Canvas };

  Kind kind = Kind::Sprite;
  Space space = Space::World;
  std::string name;    // sprite name, or the text of a Text; empty for a plain image
  std::string object;  // name of the scene object that draws it
  Rect rect;           // world units, or canvas units from the canvas's bottom-left corner
  Color color;
  float alpha = 1;  // the colour's alpha
  int order = 0;    // sorting order (world) or canvas sort order
  int font_size = 0;
  bool clipped = false;  // drawn only inside clip (a scroll view's viewport)
  Rect clip;
  std::uint64_t sequence = 0;  // ties in order: creation order (world), hierarchy order (canvas)

  // Field by field, so a frame can tell whether it draws what the last one drew.
  bool operator==(const DisplayItem&) const = default;
};

class DisplayList {
 public:
  std::span<const DisplayItem> items() const { return {items_.data(), count_}; }
  std::size_t size() const { return count_; }
  // The world rectangle the main camera shows; empty when there is no camera.
  const Rect& camera_view() const { return camera_view_; }

  // First item drawn by the named object, or nullptr.
  const DisplayItem* FindByObject(std::string_view object) const;
  // First text item with exactly this text, or nullptr.
  const DisplayItem* FindText(std::string_view text) const;
  std::size_t Count(DisplayItem::Kind kind) const;
  // One line per item, for test failure messages and tools.
  std::string Describe() const;

  // Builder side: reuses the records of earlier frames, so a steady scene allocates nothing.
  void Clear() { count_ = 0; }
  DisplayItem& Append();
  void SetCameraView(const Rect& view) { camera_view_ = view; }
  void SortWorld(std::size_t begin, std::size_t end);

 private:
  std::vector<DisplayItem> items_;
  std::size_t count_ = 0;
  Rect camera_view_;
};

}  // namespace torva
