// Dragging blocks through the pointer: snapping, limits, fixed blocks and unruly pointers.
#include "gameplay/block_movement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "core/board_check.h"

#include "tests/gameplay/game_scene_fixture.h"

namespace torva::testing {
namespace {

// Row 2: the player's car at columns 2-3, free to the left, one cell free to the right before
// the vertical car at column 5. Row 4: a car at columns 0-1 and a fixed obstacle at column 4.
// Column 0: a vertical car in rows 0-1 that can drop two rows.
constexpr const char* kYard = "H 2 2 2, V 1 5 2, H 4 0 2, H 4 4 1, V 0 0 2";

class BlockMovementTest : public GameSceneTest {
 protected:
  // The blocks keep the order of the notation, each written as orientation, row, column and
  // length. Index 0 is the player's car, 1 the vertical car at column 5, 2 the car in row 4, 3 the
  // fixed obstacle and 4 the vertical car in column 0.
  void SetUp() override {
    WriteLevel(4, kYard);
    Play(Difficulty::PRACTICE, 4);
  }
  Color Tint(std::size_t i) const { return BlockObject(i).GetComponent<SpriteRenderer>()->color(); }
};

TEST_F(BlockMovementTest, SlowDragsSnapToTheNearestFreeCell) {
  struct Case {
    std::size_t block;
    float cells;
    int row, column;  // where the block ends
    const char* why;
  };
  const Case cases[] = {
      {0, 0.3f, 2, 2, "under half a cell snaps back"},
      {0, 0.6f, 2, 3, "over half a cell takes the next cell"},
      {0, -5, 2, 0, "stops at the left edge"},
      {2, 4, 4, 2, "stops in front of the fixed obstacle"},
      {4, 3, 2, 0, "a vertical car stops above the car below it"},
  };
  for (const Case& c : cases) {
    // Loading the level again resets the board, history and counters, so each case may expect at
    // most one recorded move. The last case asks for three rows down: rows 2 and 3 are free and
    // row 4 is taken, so the car ends at row 2.
    Play(Difficulty::PRACTICE, 4);
    const Block before = BoardBlock(c.block);
    Slide(c.block, c.cells);
    const Block& after = BoardBlock(c.block);
    EXPECT_EQ(after.Row, c.row) << c.why;
    EXPECT_EQ(after.Column, c.column) << c.why;
    // A drag that snaps back to its own cell must leave no history entry and no move, while one
    // that crosses several cells still counts once.
    const bool moved = !(after == before);
    EXPECT_EQ(controller().blockpositionList().size(), moved ? 1u : 0u) << c.why;
    EXPECT_EQ(controller().TotalMove(), moved ? 1 : 0) << c.why;
    EXPECT_TRUE(Vector3::ApproximatelyEqual(BlockObject(c.block).transform().position(),
                                            controller().GetBlockPosition(after)))
        << c.why << ": the object stands on its cell";
    EXPECT_EQ(Tint(c.block), Color::White()) << c.why;
  }
}

TEST_F(BlockMovementTest, TheGlideTakesAFifthOfASecondAndTheMoveCountsWhenItEnds) {
  const Vector3 start = BlockObject(0).transform().position();
  const Vector2 from = Grip(0);
  game->Press(from);
  game->DragTo(Along(0, from, 0.7f), 10);
  // The pointer rests before the release, so the drag's speed is gone and the car snaps to the
  // nearest cell: 0.7 of a cell rounds up to column 3.
  game->RunFrames(20);
  game->Release();
  EXPECT_EQ(BoardBlock(0).Column, 3) << "the board changes at the release";
  EXPECT_EQ(controller().PlayerMoves(), 0) << "the move counts when the glide ends";
  game->RunFrames(6);
  const Vector3 mid = BlockObject(0).transform().position();
  // The glide starts where the drag left the car, 0.7 of a cell along, and not back at its old
  // cell; the small tolerance allows for rounding.
  EXPECT_GT(mid.x, start.x + 0.7f * kCell - 1e-3f);
  EXPECT_LT(mid.x, start.x + kCell);
  WaitGlide();
  EXPECT_EQ(controller().PlayerMoves(), 1);
  // The history keeps the block as it stood before the move, at column 2, which is what an undo
  // needs to put back.
  EXPECT_EQ(controller().blockpositionList().back(),
            blockdata(0, Block(BlockOrientation::Horizontal, 2, 2, 2), {}, 1));
}

TEST_F(BlockMovementTest, AQuickFlickCarriesTheCarFurtherThanThePointerWent) {
  WriteLevel(5, "H 2 0 2, V 3 0 3, H 0 0 3");
  Play(Difficulty::PRACTICE, 5);
  Throw(0, 2);  // two cells of pointer travel in a few frames
  // The board has six columns, so a car of length 2 at column 5 reaches past the right edge, which
  // only the exit permits. Two cells of travel alone would have left it at column 2.
  EXPECT_EQ(BoardBlock(0).Column, 5) << "through the exit";
  EXPECT_TRUE(controller().LevelCompleted());
  ASSERT_EQ(controller().blockpositionList().size(), 1u);
  EXPECT_EQ(controller().blockpositionList()[0].block,
            Block(BlockOrientation::Horizontal, 2, 0, 2));

  // The same pointer travel, slowly, goes just as far as the pointer.
  Play(Difficulty::PRACTICE, 5);
  // Starts from the same level file, loaded afresh, so the speed of the pointer is the only
  // difference from the throw above.
  Slide(0, 2);
  EXPECT_EQ(BoardBlock(0).Column, 2);
}

TEST_F(BlockMovementTest, TheRulesTakeTheSlideAtTheReleaseAndTheMoveCountsWhenItLands) {
  const LevelPlay& level = controller().Level();
  const Vector2 from = Grip(2);
  game->Flick(from, Along(2, from, 1), 3);
  // The checks that follow are about the time between release and landing, so the test stops here
  // if the glide is already over.
  ASSERT_TRUE(Movement(2).IsGliding());
  EXPECT_EQ(level.MoveCount(), 1) << "the rules have the slide";
  EXPECT_EQ(controller().PlayerMoves(), 0) << "the player's count waits for the landing";
  // The block's own view of its cell has to match the rules during the glide, not just after it.
  EXPECT_EQ(Movement(2).thisBlock(), level.Current().BlockAt(2));
  WaitGlide();
  EXPECT_EQ(level.MoveCount(), 1);
  EXPECT_EQ(controller().PlayerMoves(), 1);
  controller().Undo();
  EXPECT_EQ(level.MoveCount(), 0);
  // After the undo the whole board, not just the one car, must read as it was written.
  EXPECT_EQ(ToBoardNotation(level.Current()), kYard);
}

TEST_F(BlockMovementTest, OnceTheCarIsOutNoOtherBlockMoves) {
  WriteLevel(5, "H 2 0 2, V 3 0 3, H 0 0 3");
  Play(Difficulty::PRACTICE, 5);
  const Vector2 car = Grip(0);
  game->Flick(car, Along(0, car, 2), 3);  // thrown through the exit
  // These two checks pin the state the test needs: the rules call the board solved while the
  // controller hasn't yet completed the level.
  ASSERT_TRUE(controller().Level().IsSolved());
  ASSERT_FALSE(controller().LevelCompleted()) << "the car still glides out";
  const Vector2 top = Grip(2);
  // The car in row 0 has three free cells to its right, so nothing but the solved board can keep
  // it from moving.
  game->Flick(top, Along(2, top, 2), 3);
  WaitGlide();
  EXPECT_TRUE(controller().LevelCompleted());
  EXPECT_EQ(BoardBlock(2), Block(BlockOrientation::Horizontal, 0, 0, 3));
  EXPECT_EQ(controller().PlayerMoves(), 1);
}

TEST_F(BlockMovementTest, ADragAgainstAStopBumpsTheCarAndCountsNothing) {
  struct Case {
    std::size_t block;
    float cells;          // pointer travel along the block's axis: right or down when positive
    bool carUpToTheStop;  // the player's car first slid one cell right, nose to the upright car
    bool bumps;
    const char* why;
  };
  const Case cases[] = {
      {2, -1, false, true, "a car against the left wall"},
      {4, -1, false, true, "an upright car against the top wall"},
      {0, 1, true, true, "the player's car nose to a neighbour"},
      {2, -0.1f, false, false, "a touch too small to be a push"},
      {2, 0.3f, false, false, "towards free cells: it snaps back without a bump"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Play(Difficulty::PRACTICE, 4);
    // This puts the car on columns 3 and 4, against the vertical car at column 5. It also counts
    // as a move, so the board and the counters are read only after it.
    if (c.carUpToTheStop) Slide(0, 1);
    const std::string board = Notation();
    const int moves = controller().PlayerMoves();
    const Vector3 cell = controller().GetBlockPosition(BoardBlock(c.block));
    const bool lying = BoardBlock(c.block).IsHorizontal();

    const Vector2 from = Grip(c.block);
    game->Press(from);
    game->DragTo(Along(c.block, from, c.cells), 10);
    // Holding still before the release makes this a push and not a throw, as in the slow drags.
    game->RunFrames(10);
    game->Release();
    EXPECT_EQ(Movement(c.block).IsBumping(), c.bumps);
    if (c.bumps) {
      EXPECT_FALSE(Movement(c.block).IsGliding()) << "no glide, no release to count";
      float farthest = 0;
      float first = 0;
      for (int frame = 0; frame < 8; ++frame) {  // the bump lasts nine frames
        game->RunFrames(1);
        const Vector3 at = BlockObject(c.block).transform().position();
        EXPECT_FLOAT_EQ(lying ? at.y : at.x, lying ? cell.y : cell.x) << "only along its lane";
        // World y grows upward while rows grow downward, so the difference is reversed for an
        // upright car. That gives it the same sign as the pointer travel in the case table.
        const float along = lying ? at.x - cell.x : cell.y - at.y;  // right or down positive
        EXPECT_LE(std::abs(along), BlockMovement::kBumpWorld + 1e-5f) << "frame " << frame;
        // Takes the first displacement that isn't zero, since an early frame may still show the
        // car on its cell.
        if (first == 0) first = along;
        farthest = std::max(farthest, std::abs(along));
      }
      EXPECT_GT(farthest, BlockMovement::kBumpWorld / 2) << "a bump a player sees";
      // The product is positive only when the car first moves the same way as the pointer did.
      EXPECT_GT(first * c.cells, 0) << "it starts towards the stop";
    }
    // The cases without a bump come through here too; the 0.3 drag needs this time to glide back
    // to its cell.
    WaitGlide();
    EXPECT_FALSE(Movement(c.block).IsBumping());
    EXPECT_TRUE(Vector3::ApproximatelyEqual(BlockObject(c.block).transform().position(), cell))
        << "back on its cell";
    EXPECT_EQ(Notation(), board);
    EXPECT_EQ(controller().PlayerMoves(), moves) << "nothing counted";
    // Three counters are compared, because the rules, the player's count and the total could each
    // pick up a stray move.
    EXPECT_EQ(controller().Level().MoveCount(), moves);
    EXPECT_EQ(controller().TotalMove(), moves);
  }
}

TEST_F(BlockMovementTest, AFixedBlockNeitherGreysNorMoves) {
  const std::string before = Notation();
  const Vector2 from = Grip(3);
  game->Press(from);
  EXPECT_EQ(Tint(3), Color::White());
  // Columns 2 and 3 beside the obstacle are free, so only its being fixed can hold it in place.
  game->DragTo(Along(3, from, -3), 10);
  game->Release();
  WaitGlide();
  EXPECT_EQ(Notation(), before);
  EXPECT_TRUE(controller().blockpositionList().empty());
}

TEST_F(BlockMovementTest, AReleaseOutsideTheWindowLeavesTheBlockOnALegalCell) {
  const Vector2 from = Grip(0);
  game->Press(from);
  // The pointer goes far right and far below the board. The car follows only along its row, and
  // column 5 is taken, so it can reach column 3 at most.
  game->DragTo({5000, -3000}, 8);
  game->Release();
  WaitGlide();
  EXPECT_EQ(BoardBlock(0).Column, 3) << "as far as the free cell in front of the vertical car";
  EXPECT_EQ(BoardBlock(0).Row, 2);
  // The grip is worked out again because the car has moved. The way left is free from column 3 to
  // the edge, so this drag ends at column 0.
  game->Press(Grip(0));
  game->DragTo({-4000, 9000}, 8);
  game->Release();
  WaitGlide();
  EXPECT_EQ(BoardBlock(0).Column, 0);
  EXPECT_EQ(controller().PlayerMoves(), 2);
}

TEST_F(BlockMovementTest, ASecondFingerDoesNotThrowTheBlock) {
  const Vector2 from = Grip(2);  // the car in row 4, free for two cells to the right
  game->Press(from);
  game->DragTo(Along(2, from, 1), 6);
  const Vector3 held = BlockObject(2).transform().position();
  // A second finger lands far away; the engine's one pointer jumps to it for a few frames.
  Input& input = game->engine().input();
  for (int i = 0; i < 5; ++i) {
    // Pointer and touch count are set again before every frame, so each of the five frames sees
    // two fingers and the far position.
    input.SetPointer({1000, 300}, true);
    input.SetTouchCount(2);
    game->RunFrames(1);
    EXPECT_EQ(BlockObject(2).transform().position(), held) << "the block holds still";
  }
  // The second finger lifts while the first comes back and lets go.
  game->DragTo(Along(2, from, 1), 1);
  // The pause lets the speed of the jump back die away. The row is free for two cells, so leftover
  // speed could carry the car past column 1.
  game->RunFrames(30);
  game->Release();
  WaitGlide();
  EXPECT_EQ(BoardBlock(2).Column, 1);
  EXPECT_EQ(controller().PlayerMoves(), 1);
}

TEST_F(BlockMovementTest, APressWhileAnotherFingerIsDownIsNoDrag) {
  Input& input = game->engine().input();
  // Both fingers are already down in the frame the press begins, so no drag should start, and the
  // pointer's later travel of two cells must not move the car.
  input.SetPointer(Grip(2), true);
  input.SetTouchCount(2);
  game->RunFrames(1);
  input.SetPointer(Along(2, Grip(2), 2), true);
  input.SetTouchCount(2);
  game->RunFrames(20);
  input.SetPointer(Along(2, Grip(2), 2), false);
  input.SetTouchCount(0);
  game->RunFrames(1);
  WaitGlide();
  EXPECT_EQ(BoardBlock(2).Column, 0);
  EXPECT_TRUE(controller().blockpositionList().empty());
}

TEST_F(BlockMovementTest, UndoDuringAGlideLandsTheMoveFirstAndTakesBackTheLatest) {
  // This first move is complete and counted, so the undo below has an older move it could wrongly
  // take back.
  Slide(2, 1);  // row-4 car to column 1
  const Vector2 from = Grip(2);
  game->Press(from);
  game->DragTo(Along(2, from, 1), 10);
  game->RunFrames(30);
  game->Release();
  game->RunFrames(3);  // mid-glide
  controller().Undo();
  EXPECT_EQ(BoardBlock(2).Column, 1) << "the glide's move is the one taken back";
  // The landing brought the count to 2 and the undo took it down to 1. The same check after the
  // wait shows that the interrupted glide doesn't land a second time.
  EXPECT_EQ(controller().PlayerMoves(), 1);
  WaitGlide();
  EXPECT_TRUE(Vector3::ApproximatelyEqual(BlockObject(2).transform().position(),
                                          controller().GetBlockPosition(BoardBlock(2))))
      << "board and object agree after the glide's time has passed";
  EXPECT_EQ(controller().PlayerMoves(), 1);
}

TEST_F(BlockMovementTest, TwoQuickReleasesGlideIndependentlyAndRecordInTheOrderTheyEnd) {
  const Vector2 a = Grip(4);
  game->Press(a);
  game->DragTo(Along(4, a, 1), 2);
  game->RunFrames(8);
  game->Release();
  game->RunFrames(2);
  const Vector2 b = Grip(2);
  game->Press(b);
  game->DragTo(Along(2, b, 1), 2);
  game->RunFrames(8);
  game->Release();
  WaitGlide();
  const auto& history = controller().blockpositionList();
  ASSERT_EQ(history.size(), 2u);
  // Block 4 comes before block 2, so the history follows the order of the moves and not the block
  // numbers.
  EXPECT_EQ(history[0].index, 4);
  EXPECT_EQ(history[1].index, 2);
}

TEST_F(BlockMovementTest, UndoWhileTwoGlidesRunTakesBackTheLaterRelease) {
  // The higher block first, so that block order and release order differ; two quick throws,
  // the second let go well within the first one's glide.
  const Block start2 = BoardBlock(2);
  const Vector2 a = Grip(4);
  game->Flick(a, Along(4, a, 1), 3);  // the vertical car drops
  const Block moved4 = BoardBlock(4);
  // Only the fact that it moved is checked: a throw may carry the car further than the one cell of
  // pointer travel. Its actual place is kept for comparison after the undo.
  ASSERT_FALSE(moved4 == Block(BlockOrientation::Vertical, 0, 0, 2));
  const Vector2 b = Grip(2);
  game->Flick(b, Along(2, b, 1), 3);  // the row-4 car to the right
  ASSERT_FALSE(BoardBlock(2) == start2);
  ASSERT_TRUE(Movement(4).IsGliding()) << "the releases fall within one glide";
  ASSERT_TRUE(Movement(2).IsGliding());

  game->PressButton("ButtonUndo");
  EXPECT_EQ(BoardBlock(2), start2) << "the later move is taken back";
  EXPECT_EQ(BoardBlock(4), moved4) << "the earlier one stays";
  ASSERT_EQ(controller().blockpositionList().size(), 1u);
  EXPECT_EQ(controller().blockpositionList()[0].index, 4);
  // The earlier glide counts in the total although its block may still be on its way, because the
  // undo lands what is running before it takes a move back.
  EXPECT_EQ(controller().TotalMove(), 1);
  WaitGlide();
  // Checked once the glide time is over, so a glide left running for the undone block would show
  // as an object off its cell.
  for (const std::size_t i : {std::size_t{2}, std::size_t{4}})
    EXPECT_TRUE(Vector3::ApproximatelyEqual(BlockObject(i).transform().position(),
                                            controller().GetBlockPosition(BoardBlock(i))))
        << "block " << i << " stands on its cell";
  EXPECT_EQ(controller().PlayerMoves(), 1);
  // The second undo takes back the vertical car's drop, which leaves the board in its starting
  // notation.
  game->PressButton("ButtonUndo");
  EXPECT_EQ(Notation(), kYard);
}

TEST_F(BlockMovementTest, RandomDragsOnlyEverReachLegalBoards) {
  CopyShippedLevel(7, 7);
  const unsigned seed = std::random_device{}();
  // The seed changes with each run, so it goes into every failure message; with it the same drags
  // can be played again.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  Play(Difficulty::PRACTICE, 7);
  const std::size_t count = controller().gameObjs().size();
  // Stops early once the car is out, since no block can be moved after that.
  for (int drag = 0; drag < 120 && !controller().LevelCompleted(); ++drag) {
    const std::size_t i = std::uniform_int_distribution<std::size_t>(0, count - 1)(rng);
    const Vector2 from = Grip(i);
    game->Press(from);
    // Anywhere, inside the window or far outside it, in one to twelve frames.
    const Vector2 to{std::uniform_real_distribution<float>(-600, 1700)(rng),
                     std::uniform_real_distribution<float>(-600, 2500)(rng)};
    game->DragTo(to, std::uniform_int_distribution<int>(1, 12)(rng));
    game->RunFrames(std::uniform_int_distribution<int>(0, 20)(rng));
    game->Release();
    // Each drag is allowed to settle before the checks, so the objects can be compared with their
    // cells.
    WaitGlide();
    const Board& board = controller().GameBoard();
    // An empty result means no fault was found. The exit is allowed because a random drag may send
    // the car through it, which puts it partly off the board.
    ASSERT_EQ(FindPlacementFault(board, ExitRule::Allowed), std::nullopt) << "drag " << drag;
    for (std::size_t k = 0; k < count; ++k) {
      if (k == 0 && controller().LevelCompleted()) {
        // The car has driven out through the exit, past the board's right edge.
        ASSERT_GE(BlockObject(0).transform().position().x,
                  GameLevelLayout::kBoardTopLeft.x + 6 * kCell - 1e-4f);
        continue;
      }
      ASSERT_TRUE(Vector3::ApproximatelyEqual(BlockObject(k).transform().position(),
                                              controller().GetBlockPosition(BoardBlock(k))))
          << "block " << k << " after drag " << drag;
    }
  }
}

}  // namespace
}  // namespace torva::testing
