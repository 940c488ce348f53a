// Shows one level of the game scene: the block objects, undo, hints and completion, over the
// level's rules (LevelPlay), which hold the board and the slides made.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "core/block.h"
#include "core/board.h"
#include "core/board_solution.h"
#include "core/level_play.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "engine/vector2.h"
#include "engine/vector3.h"
#include "gameplay/block_data.h"
#include "gameplay/car_images.h"
#include "gameplay/level_result.h"

namespace torva {

class BlockMovement;
class GameObject;
class HUD;

// The scene holds exactly one, on the object named "GameController". Cells map to the world with
// row 0 at the top: a block stands at the top-left corner of its first cell. The engine draws
// sprites upright, so a vertical block shows an upright image (its own lists below) instead of
// a turned horizontal one.
class GameController : public Component {
 public:
  static constexpr const char* kObjectName = "GameController";
  static constexpr const char* kBlockTag = "Game";
  // Where the ghost and the arrow wait while no hint shows.
  static constexpr Vector3 kOutOfSight{500, 500, 1};
  enum class ArrowDirection { Right, Left, Up, Down };

  // Scene data.
  Ref<torva::HUD> HUD;
  std::vector<Sprite> Sprite1x;  // fixed obstacles: names longer than four characters
  std::vector<Sprite> Sprite2x;  // horizontal cars of length 2, drawn lying
  std::vector<Sprite> Sprite3x;
  std::vector<Sprite> Sprite2xVertical;  // vertical cars, drawn upright
  std::vector<Sprite> Sprite3xVertical;
  Sprite PlayerSprite;
  Sprite HintSprite;
  Sprite PlayerCarGlowSprite;
  float boxSize = 76;                 // cell size in image pixels at 100 pixels per world unit
  Vector2 leftTopPos{-2.28f, 2.28f};  // world position of the board's top-left corner
  Ref<GameObject> ObjAnimation;       // tutorial, on the first six practice levels
  Ref<GameObject> HintArrow;          // a sprite object; its image points right
  // Arrow images by direction (Right, Left, Up, Down), since sprites are drawn upright; none
  // keeps the arrow's own image.
  std::array<std::optional<Sprite>, 4> HintArrowSprites;
  Ref<GameObject> previousbtn;  // objects carrying a SpriteButton
  Ref<GameObject> Nextbtn;
  Ref<GameObject> Solvingobj;  // busy indicator while the solver runs
  std::vector<Ref<GameObject>> LayoutObjects;
  std::vector<Vector3> LayoutPositions;  // local position of each entry of LayoutObjects

  // The scene's controller; nullptr when there is none.
  static GameController* GameControllerObj();

  Vector2 LeftTopPos() const { return leftTopPos; }
  float BoxSize() const { return BoxSize_; }
  Vector2 LeftTopPositon() const { return LeftTopPositon_; }
  // In normal play the number of moves made; in hint mode the solution board the hint leads to.
  std::int32_t TotalMove() const { return TotalMove_; }
  bool HintMode() const { return HintMode_; }
  // The moves that have landed, oldest first: the block, where it stood before, and TotalMove
  // right after the move counted.
  std::vector<blockdata> blockpositionList() const;
  // The level's rules as they stand; the board moves at each release, before its glide.
  const LevelPlay& Level() const { return play_; }
  const Board& GameBoard() const { return play_.Current(); }
  const BoardSolution& sln() const { return sln_; }
  const std::vector<Ref<GameObject>>& gameObjs() const { return gameObjs_; }
  const Ref<GameObject>& hintObj() const { return hintObj_; }
  // The cell the hint ghost stands on; none while no hint shows.
  const std::optional<Block>& HintTarget() const { return hintTarget_; }
  // Moves the player has made and not taken back, whatever the mode: the glides still running
  // count when they land.
  std::int32_t PlayerMoves() const { return static_cast<std::int32_t>(boardNumbers_.size()); }
  // The perfect move count stored with the level; 0 when the scene has no level loader or the
  // level gives none.
  std::int32_t PerfectMoves() const { return play_.Par().value_or(0); }
  // The player's car has reached the exit; the level plays no further.
  bool LevelCompleted() const { return levelCompleted_; }
  // The completed level's moves, stars and best; none before the car is out.
  const std::optional<LevelResult>& Result() const { return result_; }

  void ButtonHome();
  void ButtonHint();
  void ButtonUndo() { Undo(); }
  void ButtonRestart();

  void SetPuzzle(const Board& b);
  Vector3 GetBlockPosition(const Block& _block) const;
  // A new block object showing _Sprite, or (Changeobj) ObjtoChange reshaped keeping its image;
  // placed for `block`.
  GameObject& InstantiateBlock(const std::optional<Sprite>& _Sprite, const Block& block,
                               bool Changeobj, GameObject* ObjtoChange);
  void GetSolution();
  void OnSolutionFound(const BoardSolution& solution);
  // Rebuilds the current level inside the running scene.
  void SetNewLevel(std::int32_t LevelNo);
  void Undo();
  void LevelClear();
  void SetHint();
  void SetHintObjArrows(const Block& _newBlock, const Block& _oldBlock);
  // A press on a car the hint does not name: the arrow pulses while a hint shows.
  void PulseHintArrow();

  // Whether `movement` is one of this level's blocks: a block of a level rebuilt under it plays
  // no further part.
  bool Lists(const BlockMovement& movement) const;
  // The drag's side of a release: slides block `index` to `position` along its axis, by the
  // level's rules (an illegal slide raises, as LevelPlay::Apply does), and returns the block.
  Block SlideBlock(std::size_t index, std::int32_t position);
  // The arrow keys' side: the same slide, but a press that carries on the block's own latest
  // slide, with nothing else between, makes that slide longer (or takes it back when the block
  // returns where it began) rather than counting as a slide of its own, as one drag over the
  // same cells would; a car moved a cell a press can still make par.
  Block SlideBlockByKey(std::size_t index, std::int32_t position);
  // The drag's side of a glide that has arrived after a slide: the move counts, the hint moves
  // on, and a car on the exit completes the level.
  void BlockLanded(std::size_t index);
  // Numbers the releases of the scene in order, so glides land in the order the player let go.
  std::uint64_t NextReleaseNumber() { return ++releases_; }
  // Lands every gliding block released no later than release number `through`, in the order of
  // their releases, so the board, the objects and the history agree before an undo or a hint
  // looks at them.
  void FinishGlides(std::uint64_t through = std::numeric_limits<std::uint64_t>::max());

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  float Cell() const { return BoxSize_ / 100; }
  BlockMovement* MovementOf(std::size_t index) const;
  const std::vector<Sprite>& ImagesOf(CarImages::Kind kind) const;
  // The slide that solution board TotalMove asks for: the block index and where it goes. None
  // when the solution has no such board, or that board is no single slide the player can make.
  std::optional<std::pair<std::size_t, Block>> NextHintStep() const;
  void LeaveHintMode();
  // Asks the solver and enters hint mode, unless a hint is showing or cannot be given; says
  // whether it started. The button counts the player's asks on top of it.
  bool StartHint();
  // Takes the latest slide, landed, back from the level and from the history: the slide and
  // its history entry; none when nothing has landed.
  std::optional<std::pair<BlockSlide, std::int32_t>> TakeBackLatest();
  void HideHint();
  void ParkArrow();
  // Ends the arrow's pulse where it rests, before the arrow is moved.
  void StopArrowPulse();
  void ShowSolving(bool show);
  // Reads the selected level into play_; without a board, logs and goes to the menu.
  bool LoadCurrentLevel();
  // The player's car glides off the board through the exit; the panel waits for it.
  void DriveCarOut();
  bool CarDrivingOut() const;
  Routine AfterLevelClear();
  // Takes the solve into the player's records; LevelClear saves them with the completion.
  LevelResult RecordSolve();

  float BoxSize_ = 76;
  Vector2 LeftTopPositon_;
  std::int32_t TotalMove_ = 0;
  bool HintMode_ = false;
  LevelPlay play_;
  // For each slide of play_ that has landed, TotalMove right after it counted. Glides land in
  // the order of their releases, so these are the oldest slides.
  std::vector<std::int32_t> boardNumbers_;
  // The block whose arrow-key slide is the latest slide, which the next press of the same block
  // extends; none once anything else happened.
  std::optional<std::size_t> keySlide_;
  BoardSolution sln_;
  std::vector<Ref<GameObject>> gameObjs_;
  Ref<GameObject> hintObj_;
  std::optional<Block> hintTarget_;
  // History length when the hint was asked for: entries below it hold move counts, not steps
  // of the solution.
  std::size_t hintHistoryStart_ = 0;
  bool levelCompleted_ = false;
  std::optional<LevelResult> result_;
  std::uint64_t releases_ = 0;
};

}  // namespace torva
