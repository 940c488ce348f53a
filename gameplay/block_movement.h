// Lets the player drag one block along its axis, snap it to a cell and glide it there.
#pragma once

#include <cstdint>
#include <optional>

#include "core/block.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/vector2.h"
#include "engine/vector3.h"

namespace torva {

class GameController;
class SpriteRenderer;

// On every block object, beside a box hit area that covers its image. The block follows the
// pointer within the cells the level's rules let it reach at the press; at the release it snaps
// to the nearest cell (a quick flick carries it further), hands the slide to the controller and
// glides there; when it arrives the controller counts the move. Each block keeps only its own
// drag: where it was pressed and how it glides; the board is the controller's.
class BlockMovement : public Component {
 public:
  static constexpr float kGlideSeconds = 0.2f;
  static constexpr float kClickVolume = 0.45f;
  static constexpr Color kPressedTint{0.7f, 0.7f, 0.7f, 1};
  // A press refused in hint mode, or a drag against a wall or a neighbour with no cell to give,
  // shakes the car along its axis, once, about its cell.
  static constexpr float kBumpSeconds = 0.15f;
  static constexpr float kBumpWorld = 0.06f;
  // Pointer travel towards the stop, in cells, that makes a release a push rather than a tap.
  static constexpr float kBumpPushCells = 0.25f;

  // Set by the controller when it builds the block.
  void Setup(std::int32_t id, Vector2 boardTopLeft);
  std::int32_t thisblockId() const { return thisblockId_; }
  // The block on the controller's board; a block no controller lists raises std::logic_error.
  Block thisBlock() const;
  bool isthiscurrHintObj() const { return isthiscurrHintObj_; }
  void SetHintObject(bool hinted) { isthiscurrHintObj_ = hinted; }

  // Fixed blocks never react: obstacles of length 1, and images named with more than four
  // characters.
  bool IsMovable() const;
  bool IsPressed() const { return SwipeStart; }
  bool IsGliding() const { return LerpStart; }
  bool IsBumping() const { return bumpStart_.has_value(); }
  // Lands a running glide at its end now, as if its time had passed.
  void FinishGlide();
  // The controller's number of this block's last release; 0 before any.
  std::uint64_t ReleaseNumber() const { return releaseNumber_; }
  // The keyboard's slide: one cell on along the axis (step +1: right or down; -1: left or up),
  // with the sound and glide of a drag's release, counted when it lands. False, and nothing
  // moves, for a block that cannot go there now (fixed, held by the pointer, blocked, the level
  // done, or not the hinted one in hint mode).
  bool SlideByKey(std::int32_t step);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  // The scene's controller while it lists this block; nullptr otherwise.
  GameController* Controller() const;
  float Cell() const;
  Vector3 PointerWorld() const;
  bool SingleTouch() const;
  void Press();
  void Drag();
  void Release();
  void Glide();
  void EndGlide();
  // Towards the stop the pointer pushed the block at the release: +1 right or up, -1 left or
  // down; 0 when it was no push against a stop.
  float PushAgainstAStop(const GameController& controller, Vector3 pointer) const;
  // `toward` as PushAgainstAStop gives it: the way the shake starts.
  void StartBump(float toward);
  void Bump();
  // Ends a bump with the block on its cell; a drag or glide holding it keeps it where it is.
  void EndBump();

  Ref<GameController> controller_;
  Ref<SpriteRenderer> renderer_;
  bool isthiscurrHintObj_ = false;
  std::int32_t thisblockId_ = 0;
  bool slid_ = false;  // the last release moved the block: its landing counts
  float Left = 0, Right = 0, Up = 0, Down = 0;
  bool SwipeStart = false;
  bool LerpStart = false;
  Vector2 startPos;
  Vector2 startMousePos;
  Vector3 swipeStartPos, swipeEndPos;
  float startMouseTime = 0;
  float speed = 0;
  float LerpStartTime = 0;
  std::uint64_t releaseNumber_ = 0;
  std::optional<float> bumpStart_;  // game time of the refused press or push
  float bumpToward_ = 1;
  Vector3 currPos;
  Vector3 inputStartPosition;
  // The pointer's last world point while at most one finger touched: a second finger may move
  // the engine's single pointer, and must not throw the block.
  Vector3 lastPointerWorld_;
};

}  // namespace torva
