// Choosing a car with the keyboard and sliding it one cell per arrow.
#include "gameplay/car_focus.h"

#include "engine/game_object.h"
#include "gameplay/block_movement.h"
#include "gameplay/game_controller.h"

namespace torva {

// Answers the keyboard focus for one block from the BlockMovement beside it and the scene's
// controller. It stores nothing, so each answer follows the current board, and an arrow along the
// axis becomes a step of +1 or -1 for SlideByKey.
int CarFocus::focus_order() const {
  const auto* movement = GetComponent<BlockMovement>();
  return movement != nullptr ? movement->thisblockId() : 0;
}

bool CarFocus::CanFocus() const {
  const auto* movement = GetComponent<BlockMovement>();
  const GameController* controller = GameController::GameControllerObj();
  // Lists compares the controller's entry for this id with this very component, so a block left
  // over from a replaced level takes no focus.
  if (movement == nullptr || controller == nullptr || !controller->Lists(*movement) ||
      !movement->IsMovable() || controller->LevelCompleted())
    return false;
  if (controller->HintMode() && !movement->isthiscurrHintObj()) return false;
  return FocusStop::CanFocus();
}

bool CarFocus::OnArrow(Key arrow) {
  auto* movement = GetComponent<BlockMovement>();
  if (movement == nullptr || !movement->IsMovable()) return true;
  const bool horizontal = movement->thisBlock().IsHorizontal();
  // Right and down are the larger columns and rows.
  if (horizontal && (arrow == Key::Left || arrow == Key::Right))
    movement->SlideByKey(arrow == Key::Right ? 1 : -1);
  if (!horizontal && (arrow == Key::Up || arrow == Key::Down))
    movement->SlideByKey(arrow == Key::Down ? 1 : -1);
  return true;
}

}  // namespace torva
