// Building, scrolling and emptying the level list.
#include "screens/levels_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/key.h"
#include "levels/game_manager.h"
#include "persistence/progress.h"
#include "screens/level_item.h"

namespace torva {

// Runs a long list of levels through a small set of pooled rows. DragDetectionT is sized for the
// whole list, and each change of its position is carried as a difference onto Content, which holds
// the real rows. When Content has moved far enough, rows pass from one end to the other and are
// filled again; dataHead counts the levels before the first row, dataTail those up to the end of
// the last. Enabling starts Init, which builds a row a frame and then starts FiX for the glide to
// the player's progress. Disabling unhooks the listeners before it returns the rows.
int LevelsController::RowsNeeded(float viewport_height) {
  return std::max(0, static_cast<int>(std::ceil(viewport_height / kRowHeight))) + kBufferSize;
}

// Divides by ItemHeight, so Init sets that first. A row partly in view counts: a view of 1000 with
// rows of 150 gives 7.
int LevelsController::TargetVisibleItemCount() const {
  return std::max(0, static_cast<int>(std::ceil(viewPortT->height() / ItemHeight)));
}

int LevelsController::TopItemOutOfView() const {
  return static_cast<int>(std::ceil(Content->anchored_position().y / ItemHeight));
}

void LevelsController::OnEnable() {
  if (ScrollView* s = scroll.get()) {
    // Kept apart from scroll, so OnDisable removes the listener from the view it was added to.
    listened_ = scroll;
    beginDrag_ = s->on_begin_drag().Add([this] { OnBeginDrag(); });
  }
  building_ = StartRoutine(Init());
}

void LevelsController::Update() {
  ScrollView* s = scroll.get();
  // Keys wait until Init has finished, since it is still adding rows and moving dataTail.
  if (s == nullptr || building_.IsRunning()) return;
  const Input& input = engine().input();
  // One pitch less than the view, so a row of the old page stays in sight on the new one.
  const float page = viewPortT->canvas_rect().height - Pitch();
  const bool end = input.KeyWentDown(Key::End) && !engine().developer_mode();
  const bool any = input.KeyWentDown(Key::PageDown) || input.KeyWentDown(Key::PageUp) ||
                   input.KeyWentDown(Key::Home) || end;
  if (!any) return;
  // The player's key wins over the glide to the progress.
  gliding_.Stop();
  if (input.KeyWentDown(Key::PageDown)) s->ScrollBy(page);
  if (input.KeyWentDown(Key::PageUp)) s->ScrollBy(-page);
  if (input.KeyWentDown(Key::Home)) s->ScrollToTop();
  if (end) s->ScrollToBottom();
}

void LevelsController::OnBeginDrag() {
  dragDetectionAnchorPreviousY = DragDetectionT->anchored_position().y;
}

Routine LevelsController::Init() {
  co_await NextFrame{};
  dragDetectionAnchorPreviousY = 0;
  scroll->SetVerticalNormalizedPosition(1);
  DragDetectionT->SetSizeDelta({0, 0});
  Content->SetSizeDelta({0, 0});
  if (!bound_) {
    valueChanged_ = scroll->on_value_changed().Add(
        [this](Vector2 position) { OnDragDetectionPositionChange(position); });
    bound_ = true;
  }
  countLevel = GameManager::LevelsCount.at(GameManager::CurrentDifficulty);
  countCompleted = Progress::game().CompletedLevels(GameManager::CurrentDifficulty);
  dataHead = 0;
  dataTail = 0;
  items = 0;
  ItemHeight = HeihtRows;
  // Whole division plus one covers a part-filled last row: 101 levels in 4 columns give 26 rows.
  // 100 levels give 26 as well, one more than they fill.
  DragDetectionT->SetSizeDelta({0, 30 + (spacingBetweenRows + HeihtRows) *
                                            static_cast<float>(countLevel / countColumns + 1)});
  for (int i = 0; i < TargetVisibleItemCount() + BufferSize; ++i) {
    // Counted row by row, so a list disabled halfway through building returns just the rows it has
    // borrowed.
    items += 1;
    GameObject& row = ItemPool->ItemBorrow();
    row.transform().SetParent(&Content->transform(), false);
    row.SetActive(true);
    row.transform().SetLocalScale({1, 1, 1});
    LayoutRows();
    row.RequireComponent<LevelItem>().Show(dataTail + 1, countLevel);
    dataTail += 4;
    co_await NextFrame{};
  }
  gliding_ = StartRoutine(FiX());
}

Routine LevelsController::FiX() {
  co_await WaitSeconds{0.01f};
  if (countCompleted < kGlideFromCompleted) co_return;
  // The pitch of h is one unit short of the list's, so the glide stops a little above the
  // player's row.
  const float h =
      (ItemHeight + (spacingBetweenRows - 1)) * static_cast<float>(countCompleted / countColumns);
  const float H =
      30 + (ItemHeight + spacingBetweenRows) * static_cast<float>(countLevel / countColumns + 1);
  // Position 1 is the top. With rows of 100, spacing 10, 4 columns, 40 of 100 levels completed: h
  // is 109 * 10 = 1090, H is 30 + 110 * 26 = 2890, and the target is about 0.62.
  const float target = 1 - h / H;
  Content->SetAnchoredY(kContentTop);
  float t = 0;
  // Takes about a second; the clamp keeps the last frame, where t passes 1, from overshooting the
  // target.
  while (t <= 1) {
    t += engine().time().delta_time();
    scroll->SetVerticalNormalizedPosition(1 + (target - 1) * std::clamp(t, 0.0f, 1.0f));
    co_await NextFrame{};
  }
}

void LevelsController::OnDragDetectionPositionChange(Vector2 /*dragNormalizePos*/) {
  const float dy = DragDetectionT->anchored_position().y - dragDetectionAnchorPreviousY;
  Content->SetAnchoredY(Content->anchored_position().y + dy);
  UpdateContentBuffer();
  // A drag moves the list a little each frame; a key or a wheel may jump many rows at once, so
  // the rows are passed round until they reach past the view's edges again.
  const int most = 2 * (countLevel / countColumns + 1) + items;
  // The cap ends the loop even when a gap cannot be closed.
  for (int i = 0; i < most && ShowsGap(); ++i) UpdateContentBuffer();
  dragDetectionAnchorPreviousY = DragDetectionT->anchored_position().y;
}

void LevelsController::UpdateContentBuffer() {
  RectTransform& content = *Content;
  Transform& rows = content.transform();
  if (rows.child_count() == 0) return;
  const int top = TopItemOutOfView();
  // Both branches leave the rows alone when top equals BufferSize, so they do not swap back and
  // forth there.
  if (top > BufferSize && dataTail < countLevel) {
    // Four rows from the top to the bottom at once; the last step may run past the last level.
    for (int i = 0; i < countColumns; ++i) {
      Transform& first = rows.GetChild(0);
      first.SetAsLastSibling();
      first.game_object().RequireComponent<LevelItem>().Show(dataTail + 1, countLevel);
      // Offsets the new layout so the remaining rows stay still on screen. With a pitch of 110 and
      // Content at 500, the row at -550 shows at -50; it moves up to -440 while Content drops to
      // 390, again -50.
      content.SetAnchoredY(content.anchored_position().y - Pitch());
      dataHead += 4;
      dataTail += 4;
    }
    LayoutRows();
  } else if (top < BufferSize && dataHead > 0) {
    Transform& last = rows.GetChild(rows.child_count() - 1);
    last.SetAsFirstSibling();
    // Lowered before Show, which needs the new first level: a dataHead of 8 becomes 4 and the row
    // shows levels 5 to 8.
    dataHead -= 4;
    dataTail -= 4;
    last.game_object().RequireComponent<LevelItem>().Show(dataHead + 1, countLevel);
    content.SetAnchoredY(content.anchored_position().y + Pitch());
    LayoutRows();
  }
}

// Canvas y grows upwards, so a first row whose top is below the view's top leaves a gap. An edge
// with no more levels beyond it does not count, or the ends of the list would keep asking for
// rows.
bool LevelsController::ShowsGap() const {
  const auto& rows = Content->transform().children();
  if (rows.empty()) return false;
  const auto* first = rows.front()->game_object().GetComponent<RectTransform>();
  const auto* last = rows.back()->game_object().GetComponent<RectTransform>();
  if (first == nullptr || last == nullptr) return false;
  const Rect view = viewPortT->canvas_rect();
  return (dataHead > 0 && first->canvas_rect().Top() < view.Top()) ||
         (dataTail < countLevel && last->canvas_rect().Bottom() > view.Bottom());
}

// Child order is level order, so each row's place follows from its index alone. The pitch here has
// to match the one UpdateContentBuffer shifts Content by, or the rows would jump when passed
// round.
void LevelsController::LayoutRows() const {
  const float pitch = HeihtRows + spacingBetweenRows;
  const auto& children = Content->transform().children();
  for (std::size_t i = 0; i < children.size(); ++i)
    if (auto* rt = children[i]->game_object().GetComponent<RectTransform>())
      rt->SetAnchoredPosition({0, -pitch * static_cast<float>(i)});
}

void LevelsController::OnDisable() {
  if (ScrollView* s = listened_.get()) {
    s->on_begin_drag().Remove(beginDrag_);
    // Removed before the resets below, so moving the scroll back to the top does not pass rows
    // round. Init adds it again on the next enabling, as bound_ is cleared.
    if (bound_) s->on_value_changed().Remove(valueChanged_);
  }
  listened_ = nullptr;
  bound_ = false;
  // A scene being unloaded takes the rows with it; there is nothing to give back.
  if (game_object().destroy_pending()) return;
  RectTransform* content = Content.get();
  ListViewItemPool* pool = ItemPool.get();
  while (items > 0 && content != nullptr && pool != nullptr &&
         content->transform().child_count() > 0) {
    items -= 1;
    GameObject& first = content->transform().GetChild(0).game_object();
    if (auto* rt = first.GetComponent<RectTransform>()) rt->SetAnchoredPosition({0, 0});
    pool->ItemReturn(first);
  }
  items = 0;
  if (RectTransform* d = DragDetectionT.get()) d->SetAnchoredPosition({0, 0});
  if (content != nullptr) content->SetAnchoredY(kContentTop);
  if (ScrollView* s = scroll.get()) s->SetVerticalNormalizedPosition(1);
  if (RectTransform* d = DragDetectionT.get()) d->SetSizeDelta({0, 0});
  if (content != nullptr) content->SetSizeDelta({0, 0});
}

}  // namespace torva
