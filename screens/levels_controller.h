// The level list of the menu: a fixed set of pooled rows that follow an invisible full-height
// rectangle moved by the scroll view, refilled as they pass from one end to the other.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/listeners.h"
#include "engine/rect_transform.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scroll_view.h"
#include "engine/vector2.h"
#include "screens/list_view_item_pool.h"

namespace torva {

// Lives on the level panel; built from nothing each time the panel is shown, emptied each time
// it is hidden. The scroll view's content is DragDetectionT; Content holds the rows. Once
// built, Page Down and Page Up move the list by its visible height less a row, Home to its top
// and End to its bottom (End only outside developer mode, where it wipes the progress).
class LevelsController : public Component {
 public:
  static constexpr int kColumns = 4;
  static constexpr float kSpacingBetweenRows = 68;
  static constexpr float kRowHeight = 190;
  static constexpr int kBufferSize = 7;
  // Content's anchored y whenever the list is emptied or glides to the player's progress.
  static constexpr float kContentTop = -70;
  // A player with this many completed levels of the difficulty sees the list glide to them.
  static constexpr int kGlideFromCompleted = 20;

  // Rows one build takes for a visible area of this height: what the pool must hold.
  static int RowsNeeded(float viewport_height);

  Ref<RectTransform> Content;
  Ref<ScrollView> scroll;
  Ref<RectTransform> DragDetectionT;
  Ref<RectTransform> viewPortT;
  Ref<ListViewItemPool> ItemPool;

  // What the list holds now, for whoever watches it.
  std::int32_t data_head() const { return dataHead; }
  std::int32_t data_tail() const { return dataTail; }
  int rows() const { return items; }
  int count_level() const { return countLevel; }
  int count_completed() const { return countCompleted; }
  // The build (Init) and the glide to the progress (FiX) have both ended.
  bool settled() const { return !building_.IsRunning() && !gliding_.IsRunning(); }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  Routine Init();
  Routine FiX();
  void OnDragDetectionPositionChange(Vector2 dragNormalizePos);
  void OnBeginDrag();
  void UpdateContentBuffer();
  // Levels lie beyond an edge of the view that the rows do not reach: after a jump.
  bool ShowsGap() const;
  // Row tops one pitch apart, in child order, from Content's top.
  void LayoutRows() const;
  int TargetVisibleItemCount() const;
  int TopItemOutOfView() const;
  float Pitch() const { return ItemHeight + spacingBetweenRows; }

  int countLevel = 325;
  int countCompleted = 100;
  int countColumns = kColumns;
  float spacingBetweenRows = kSpacingBetweenRows;
  float HeihtRows = kRowHeight;
  float ItemHeight = 1;
  int BufferSize = kBufferSize;
  float dragDetectionAnchorPreviousY = 0;
  std::int32_t dataHead = 0;
  std::int32_t dataTail = 0;
  int items = 0;

  RoutineHandle building_;
  RoutineHandle gliding_;
  Ref<ScrollView> listened_;
  ListenerId valueChanged_ = 0;
  bool bound_ = false;
  ListenerId beginDrag_ = 0;
};

}  // namespace torva
