// Press, drag, release and glide of one block.
#include "gameplay/block_movement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/box_hit_area_2d.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "gameplay/game_controller.h"
#include "sound/sound_controller.h"

namespace torva {

void BlockMovement::Setup(std::int32_t id, Vector2 boardTopLeft) {
  thisblockId_ = id;
  startPos = boardTopLeft;
}

void BlockMovement::Awake() {
  game_object().GetOrAddComponent<BoxHitArea2D>();
  if (GameController* c = GameController::GameControllerObj()) controller_ = MakeRef(*c);
}

void BlockMovement::OnEnable() {
  if (auto* r = GetComponent<SpriteRenderer>()) renderer_ = MakeRef(*r);
  SwipeStart = false;
}

GameController* BlockMovement::Controller() const {
  GameController* c = controller_.get();
  return c != nullptr && c->Lists(*this) ? c : nullptr;
}

Block BlockMovement::thisBlock() const {
  const GameController* c = Controller();
  if (c == nullptr)
    throw std::logic_error("block " + std::to_string(thisblockId_) +
                           " is on no controller's board");
  return c->GameBoard().BlockAt(static_cast<std::size_t>(thisblockId_));
}

float BlockMovement::Cell() const {
  const GameController* c = Controller();
  return (c != nullptr ? c->BoxSize() : 76) / 100;
}

bool BlockMovement::IsMovable() const {
  const SpriteRenderer* r = renderer_.get();
  if (r == nullptr || !r->sprite() || r->sprite()->name.size() > 4) return false;
  return Controller() != nullptr && thisBlock().Length >= 2;
}

Vector3 BlockMovement::PointerWorld() const {
  const Camera* camera = engine().main_camera();
  if (camera == nullptr) return {};
  const Vector2 screen = engine().input().pointer_position();
  return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

bool BlockMovement::SingleTouch() const {
  return engine().input().touch_count() <= 1;
}

void BlockMovement::OnPointerDown(const PointerEvent&) {
  Press();
}

void BlockMovement::OnPointerDrag(const PointerEvent&) {
  Drag();
}

void BlockMovement::OnPointerUp(const PointerEvent&) {
  Release();
}

void BlockMovement::Update() {
  // A release the engine never reported (the window lost the pointer) settles the block too.
  if (SwipeStart && !LerpStart && !engine().input().pointer_held()) Release();
  Bump();
  Glide();
}

void BlockMovement::Press() {
  if (!IsMovable() || Controller()->LevelCompleted()) return;
  if (SpriteRenderer* r = renderer_.get()) r->SetColor(kPressedTint);
  // A second finger landing is no new drag.
  if (!SingleTouch()) return;
  const Vector3 world = PointerWorld();
  const BoxHitArea2D* hit = engine().RayCast2D(world.xy());
  if (hit == nullptr || &hit->game_object() != &game_object()) return;
  GameController& controller = *Controller();
  if (controller.HintMode() && !isthiscurrHintObj_) {
    // Only the hinted car moves: this one shakes and the arrow pulses, so the player sees why.
    StartBump(1);
    controller.PulseHintArrow();
    return;
  }

  EndBump();  // a drag starts from the cell
  SwipeStart = true;
  currPos = transform().position();
  startMouseTime = engine().time().time();
  startMousePos = world.xy();
  inputStartPosition = world;
  lastPointerWorld_ = world;

  const Block block = thisBlock();
  const LevelPlay::Reach reach = controller.Level().ReachOf(static_cast<std::size_t>(thisblockId_));
  const std::int32_t at = block.IsHorizontal() ? block.Column : block.Row;
  const float back = Cell() * static_cast<float>(at - reach.Lowest);
  const float ahead = Cell() * static_cast<float>(reach.Highest - at);
  // Right and down are the larger positions: x grows to the right, y shrinks downwards.
  Left = Right = currPos.x;
  Up = Down = currPos.y;
  if (block.IsHorizontal()) {
    Left -= back;
    Right += ahead;
  } else {
    Up += back;
    Down -= ahead;
  }
}

void BlockMovement::Drag() {
  if (!IsMovable() || !SwipeStart || LerpStart) return;
  // While a second finger is down the block holds still.
  if (!SingleTouch()) return;
  lastPointerWorld_ = PointerWorld();
  const Vector3 d = lastPointerWorld_ - inputStartPosition;
  const Vector3 here = transform().position();
  if (thisBlock().IsHorizontal())
    transform().SetPosition({std::clamp(currPos.x + d.x, Left, Right), here.y, 0});
  else
    transform().SetPosition({here.x, std::clamp(currPos.y + d.y, Down, Up), 0});
}

void BlockMovement::Release() {
  if (!IsMovable()) return;
  if (SpriteRenderer* r = renderer_.get()) r->SetColor(Color::White());
  if (!SwipeStart || LerpStart) return;
  GameController& controller = *Controller();

  SoundController::Instance()->PlaySound("Car_Click", kClickVolume, false);

  if (SingleTouch()) lastPointerWorld_ = PointerWorld();
  const Vector3 p = lastPointerWorld_;
  if (const float push = PushAgainstAStop(controller, p); push != 0) {
    // Nothing to slide into: the car bumps where it stands, and no move counts.
    SwipeStart = false;
    StartBump(push);
    return;
  }
  float dt = engine().time().time() - startMouseTime;
  if (!(dt > 0)) dt = 0.1f;
  const float cell = Cell();
  const Vector3 here = transform().position();
  const Block block = thisBlock();
  float cells = 0;
  if (block.IsHorizontal()) {
    speed = ((p.x - startMousePos.x) / dt) / 10;
    const float target = std::clamp(here.x + speed, Left, Right);
    cells = std::nearbyint(std::abs(startPos.x - target) / cell);  // halves to the even one
  } else {
    speed = ((p.y - startMousePos.y) / dt) / 10;
    const float target = std::clamp(here.y + speed, Down, Up);
    cells = std::nearbyint(std::abs(startPos.y - target) / cell);
  }

  swipeStartPos = here;
  LerpStart = true;
  LerpStartTime = engine().time().time();
  releaseNumber_ = controller.NextReleaseNumber();

  // The limits came from the rules at the press; asked again, so that nothing, however the
  // pointer went, can put the block through another or off the grid.
  const auto index = static_cast<std::size_t>(thisblockId_);
  const LevelPlay::Reach reach = controller.Level().ReachOf(index);
  const auto wanted = static_cast<std::int32_t>(std::min(cells, 5.0f));
  const std::int32_t to = std::clamp(wanted, reach.Lowest, reach.Highest);
  slid_ = to != (block.IsHorizontal() ? block.Column : block.Row);
  swipeEndPos = controller.GetBlockPosition(slid_ ? controller.SlideBlock(index, to) : block);
}

void BlockMovement::Glide() {
  if (!IsMovable() || !LerpStart) return;
  const float elapsed = engine().time().time() - LerpStartTime;
  const float t = std::clamp(elapsed / kGlideSeconds, 0.0f, 1.0f);
  transform().SetPosition(swipeStartPos + (swipeEndPos - swipeStartPos) * t);
  if (elapsed > kGlideSeconds) {
    // Glides let go earlier land first, so the history keeps the order of the releases.
    if (GameController* controller = Controller()) controller->FinishGlides(releaseNumber_);
    if (LerpStart) EndGlide();  // a block the controller does not list lands on its own
  }
}

float BlockMovement::PushAgainstAStop(const GameController& controller, Vector3 pointer) const {
  const Block block = thisBlock();
  const LevelPlay::Reach reach = controller.Level().ReachOf(static_cast<std::size_t>(thisblockId_));
  const std::int32_t at = block.IsHorizontal() ? block.Column : block.Row;
  // Along the block's axis, positive towards its larger positions (right, or down the rows).
  const float travel =
      block.IsHorizontal() ? pointer.x - startMousePos.x : startMousePos.y - pointer.y;
  const float least = kBumpPushCells * Cell();
  if (travel > least && reach.Highest == at) return block.IsHorizontal() ? 1.0f : -1.0f;
  if (travel < -least && reach.Lowest == at) return block.IsHorizontal() ? -1.0f : 1.0f;
  return 0;
}

void BlockMovement::StartBump(float toward) {
  bumpStart_ = engine().time().time();
  bumpToward_ = toward;
}

void BlockMovement::Bump() {
  if (!bumpStart_) return;
  const float elapsed = engine().time().time() - *bumpStart_;
  const GameController* controller = Controller();
  if (controller == nullptr || SwipeStart || LerpStart || elapsed >= kBumpSeconds) {
    EndBump();
    return;
  }
  // From the cell the board gives each frame, so an undo during the bump ends it on the new one.
  const Block block = thisBlock();
  Vector3 at = controller->GetBlockPosition(block);
  const float offset =
      bumpToward_ * kBumpWorld * std::sin(2 * std::numbers::pi_v<float> * elapsed / kBumpSeconds);
  (block.IsHorizontal() ? at.x : at.y) += offset;
  transform().SetPosition(at);
}

void BlockMovement::EndBump() {
  if (!bumpStart_) return;
  bumpStart_.reset();
  if (const GameController* controller = Controller();
      controller != nullptr && !SwipeStart && !LerpStart)
    transform().SetPosition(controller->GetBlockPosition(thisBlock()));
}

void BlockMovement::FinishGlide() {
  if (!LerpStart) return;
  transform().SetPosition(swipeEndPos);
  EndGlide();
}

bool BlockMovement::SlideByKey(std::int32_t step) {
  GameController* controller = Controller();
  if (!IsMovable() || controller->LevelCompleted() || (SwipeStart && !LerpStart)) return false;
  if (controller->HintMode() && !isthiscurrHintObj_) return false;
  // A press while the last slide glides lands that one first, so each press counts in order.
  if (LerpStart) controller->FinishGlides(releaseNumber_);
  if (controller->LevelCompleted() || (controller->HintMode() && !isthiscurrHintObj_)) return false;
  const auto index = static_cast<std::size_t>(thisblockId_);
  const Block block = thisBlock();
  const std::int32_t to = (block.IsHorizontal() ? block.Column : block.Row) + step;
  if (!controller->Level().ReachOf(index).Contains(to)) return false;

  EndBump();
  SoundController::Instance()->PlaySound("Car_Click", kClickVolume, false);
  SwipeStart = true;
  LerpStart = true;
  LerpStartTime = engine().time().time();
  swipeStartPos = transform().position();
  releaseNumber_ = controller->NextReleaseNumber();
  slid_ = true;
  swipeEndPos = controller->GetBlockPosition(controller->SlideBlockByKey(index, to));
  return true;
}

void BlockMovement::EndGlide() {
  LerpStart = false;
  SwipeStart = false;
  // The release, not the drawn position, tells whether the block moved: a press during the
  // glide moves the point it was pressed at.
  const bool slid = std::exchange(slid_, false);
  if (GameController* controller = Controller(); controller != nullptr && slid)
    controller->BlockLanded(static_cast<std::size_t>(thisblockId_));
}

}  // namespace torva
