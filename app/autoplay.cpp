// The game playing itself.
#include "app/autoplay.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/button_point.h"
#include "core/board_notation.h"
#include "core/puzzle.h"
#include "engine/camera.h"
#include "gameplay/block_movement.h"
#include "gameplay/game_controller.h"
#include "levels/game_manager.h"

namespace torva {
namespace {

constexpr int kDragFrames = 10;
// Frames to wait after a release: the glide and a little more.
constexpr int kGlideFrames = static_cast<int>(BlockMovement::kGlideSeconds * 60) + 4;

const BlockMovement* MovementOf(const GameController& controller, std::size_t i) {
  const GameObject* object = controller.gameObjs().at(i).get();
  return object != nullptr ? object->GetComponent<BlockMovement>() : nullptr;
}

bool AnyBlockBusy(const GameController& controller) {
  for (std::size_t i = 0; i < controller.gameObjs().size(); ++i)
    if (const BlockMovement* m = MovementOf(controller, i);
        m != nullptr && (m->IsPressed() || m->IsGliding()))
      return true;
  return false;
}

}  // namespace

Autoplay::Autoplay(Engine& engine, int levels, Guide guide)
    : engine_(engine), levels_(levels), guide_(guide) {
  if (levels < 1) throw std::invalid_argument("Autoplay: at least one level to play");
}

void Autoplay::BeforeFrame() {
  if (script_.empty()) Plan();
  const PointerFrame frame = script_.empty() ? PointerFrame{pointer_, false} : script_.front();
  if (!script_.empty()) script_.pop_front();
  pointer_ = frame.at;
  // A mouse: no touches.
  engine_.input().SetPointer(frame.at, frame.held);
  engine_.input().SetTouchCount(0);
}

void Autoplay::Plan() {
  const std::string& scene = engine_.scenes().current_scene();
  const char* button = nullptr;
  if (scene == "GameLevel") {
    if (const GameController* controller = GameController::GameControllerObj()) {
      if (!controller->LevelCompleted()) {
        PlanLevel(*controller);
        return;
      }
      if (counted_load_ != engine_.scenes().load_count()) {
        counted_load_ = engine_.scenes().load_count();
        completed_.push_back(
            {GameManager::CurrentDifficulty, GameManager::GetLevelFromDifficulty()});
        // The HUD's count against par: a run led by the hint alone must end on par.
        if (guide_ == Guide::Hint)
          engine_.log().Info("Autoplay by hint: " + GameManager::GetLevelName() + " in " +
                             std::to_string(controller->PlayerMoves()) + " moves, par " +
                             std::to_string(controller->PerfectMoves()));
      }
      if (done()) return;
      button = "ButtonNext";
    }
  } else if (scene == "Menu") {
    // The autoplay never goes home: the menu after a tap out of it is the game sending it back
    // from a level it could not load, and tapping on would only go round.
    if (menu_tap_load_ >= 0 && engine_.scenes().load_count() > menu_tap_load_)
      throw std::runtime_error("autoplay: the game went back to the menu from level " +
                               GameManager::GetLevelName() + " before it was played");
    button = ButtonTapPoint(engine_, "ButtonCurrentLevel") ? "ButtonCurrentLevel" : "ButtonStart";
  } else if (scene == "RateUs") {
    // NOT NOW (once it has grown in) offers the feedback mail, which is declined too.
    button = ButtonTapPoint(engine_, "ButtonFeedbackNo") ? "ButtonFeedbackNo" : "ButtonRateNo";
  }
  const std::optional<Vector2> at =
      button != nullptr ? ButtonTapPoint(engine_, button) : std::nullopt;
  if (at) {
    if (scene == "Menu") menu_tap_load_ = engine_.scenes().load_count();
    Tap(*at);
    // The scene load the tap starts, before anything is looked at again.
    Wait(3);
  } else {
    Wait(1);  // a panel still sliding in, a scene still loading
  }
}

void Autoplay::PlanLevel(const GameController& controller) {
  if (AnyBlockBusy(controller)) {
    Wait(1);
    return;
  }
  const Board& board = controller.GameBoard();
  if (controller.HintMode()) {
    // Only the hinted block moves in hint mode; its ghost shows where to.
    for (std::size_t i = 0; i < controller.gameObjs().size(); ++i) {
      const BlockMovement* m = MovementOf(controller, i);
      if (m != nullptr && m->isthiscurrHintObj() && controller.HintTarget()) {
        hint_taps_ = 0;
        PlanDrag(controller, i, *controller.HintTarget());
        return;
      }
    }
    Wait(1);  // the hint is still being solved
    return;
  }
  if (guide_ == Guide::Hint) {
    PlanHintTap(controller);
    return;
  }
  const BoardSolution solution = Puzzle::FindSolutionBFSNew(board.Clone());
  if (!solution.Moves)
    throw std::runtime_error("autoplay: the level on the screen has no solution: " +
                             ToBoardNotation(board));
  const std::vector<Board>& boards = *solution.Moves;
  if (boards.size() < 2) {
    // The lane is open: only the car's way out is left.
    PlanDrag(controller, 0,
             Block(board.BlockAt(0).Orientation, board.BlockAt(0).Row, 5, board.BlockAt(0).Length));
    return;
  }
  for (std::size_t i = 0; i < board.BlockCount(); ++i)
    if (!(boards[1].BlockAt(i) == board.BlockAt(i))) {
      PlanDrag(controller, i, boards[1].BlockAt(i));
      return;
    }
  throw std::runtime_error("autoplay: the solution's first slide moves nothing");
}

void Autoplay::PlanHintTap(const GameController& controller) {
  // The hint answers within the tap's frame; a second tap that shows nothing never will.
  if (hint_taps_ >= 2)
    throw std::runtime_error("autoplay: the hint shows no move on the level on the screen: " +
                             ToBoardNotation(controller.GameBoard()));
  const std::optional<Vector2> at = ButtonTapPoint(engine_, "ButtonHint");
  if (!at) {
    Wait(1);  // the HUD still coming in
    return;
  }
  ++hint_taps_;
  Tap(*at);
  Wait(2);
}

Vector2 Autoplay::ScreenOf(const GameController& controller, const Block& block) const {
  const Camera* camera = engine_.main_camera();
  if (camera == nullptr) throw std::runtime_error("autoplay: the level has no camera");
  // The middle of the block's first cell, where a finger would press it.
  Block right = block;
  ++right.Column;
  const float cell = controller.GetBlockPosition(right).x - controller.GetBlockPosition(block).x;
  const Vector3 corner = controller.GetBlockPosition(block);
  return camera->WorldToScreenPoint({corner.x + cell / 2, corner.y - cell / 2, 0}).xy();
}

void Autoplay::PlanDrag(const GameController& controller, std::size_t index, const Block& to) {
  const Block& now = controller.GameBoard().BlockAt(index);
  const Vector2 from = ScreenOf(controller, now);
  const bool exit = index == 0 && to.Column >= 4;
  Vector2 target = ScreenOf(controller, to);
  int drag = kDragFrames;
  int hold =
      static_cast<int>(std::ceil(
          std::abs(now.IsHorizontal() ? to.Column - now.Column : to.Row - now.Row) * 20.0f)) +
      6;
  if (exit) {
    // Thrown, as a player does: a quick flick past the exit, let go at once.
    Block past = now;
    past.Column += 2;
    target = ScreenOf(controller, past);
    drag = 3;
    hold = 0;
  }
  script_.push_back({from, true});
  for (int k = 1; k <= drag; ++k)
    script_.push_back(
        {Vector2::Lerp(from, target, static_cast<float>(k) / static_cast<float>(drag)), true});
  for (int k = 0; k < hold; ++k) script_.push_back({target, true});
  script_.push_back({target, false});
  for (int k = 0; k < kGlideFrames; ++k) script_.push_back({target, false});
}

void Autoplay::Tap(Vector2 at) {
  script_.push_back({at, true});
  script_.push_back({at, false});
}

void Autoplay::Wait(int frames) {
  const Vector2 at = script_.empty() ? pointer_ : script_.back().at;
  for (int k = 0; k < frames; ++k) script_.push_back({at, false});
}

}  // namespace torva
