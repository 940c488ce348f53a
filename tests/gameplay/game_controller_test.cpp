// The game controller: the built board, undo, hints and completion.
#include "gameplay/game_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/board_notation.h"
#include "core/board_solution.h"
#include "gameplay/hint_arrow_pulse.h"
#include "gameplay/hud.h"
#include "gameplay/panel_level_complete.h"
#include "persistence/progress.h"
#include "tests/gameplay/game_scene_fixture.h"
#include "util/xml.h"

namespace torva::testing {
namespace {

using GameControllerTest = GameSceneTest;

// The player's car and five cars, one of them vertical of length 3, and a fixed obstacle.
constexpr const char* kSix = "H 2 0 2, V 0 2 3, H 2 3 2, H 5 0 3, V 3 5 2, H 0 3 2, H 4 4 1";
// A fixed obstacle on the exit: no solution.
constexpr const char* kBlocked = "H 2 0 2, H 2 5 1, V 0 3 2";
// The car leaves with one slide once the vertical car has dropped out of row 2; the top car
// keeps it from going up.
constexpr const char* kTwoMoves = "H 2 1 2, V 1 3 2, H 0 2 2";

TEST_F(GameControllerTest, BuildsOneNamedObjectPerBlockOnTheCellGeometry) {
  // The last argument is the stored par, which PerfectMoves must hand back unchanged at the end of
  // the test.
  WriteLevel(4, kSix, 7);
  Play(Difficulty::PRACTICE, 4);
  const GameController& c = controller();
  ASSERT_EQ(c.gameObjs().size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    const GameObject& o = BlockObject(i);
    EXPECT_EQ(o.name(), std::to_string(i));
    EXPECT_EQ(o.tag(), "Game");
    // The object must also be found by its number as a name, and be the very same object, not a
    // second one that carries the name.
    EXPECT_EQ(game->engine().Find(std::to_string(i)), &o);
  }
  ASSERT_EQ(BlockObject(0).transform().child_count(), 1u) << "the player's car carries its glow";
  const GameObject& glow = BlockObject(0).transform().GetChild(0).game_object();
  // The glow sorts at 1 and the hint's ghost at -1, so the ghost is drawn beneath the glow. Until
  // a hint is asked for, the ghost waits at kOutOfSight.
  EXPECT_EQ(glow.GetComponent<SpriteRenderer>()->sorting_order(), 1);
  EXPECT_EQ(c.hintObj()->transform().position(), GameController::kOutOfSight);
  EXPECT_EQ(c.hintObj()->GetComponent<SpriteRenderer>()->sorting_order(), -1);

  // Row 2, column 3 with 0.76 cells from the corner (-2.28, 2.28).
  const Vector3 p = BlockObject(2).transform().position();
  // The column gives x = -2.28 + 3 * 0.76 = 0 and the row gives y = 2.28 - 2 * 0.76 = 0.76. Rows
  // count downwards while y grows upwards, hence the minus.
  EXPECT_NEAR(p.x, 0.0f, 1e-5f);
  EXPECT_NEAR(p.y, 0.76f, 1e-5f);
  // What a player sees: each block covers its cells, a vertical one hanging down.
  const Rect vertical = BlockObject(1).GetComponent<SpriteRenderer>()->bounds();
  // Block 1 is "V 0 2 3": one cell wide, 3 * 0.76 = 2.28 high, with its top on the board's upper
  // edge because it starts in row 0.
  EXPECT_NEAR(vertical.width, 0.76f, 1e-5f);
  EXPECT_NEAR(vertical.height, 2.28f, 1e-5f);
  EXPECT_NEAR(vertical.Top(), 2.28f, 1e-5f);
  const Rect car = BlockObject(3).GetComponent<SpriteRenderer>()->bounds();
  EXPECT_NEAR(car.width, 2.28f, 1e-5f);
  EXPECT_NEAR(car.height, 0.76f, 1e-5f);
  const std::string& movable = BlockObject(2).GetComponent<SpriteRenderer>()->sprite()->name;
  const std::string& fixed = BlockObject(6).GetComponent<SpriteRenderer>()->sprite()->name;
  // The length of the sprite's name tells the two sorts apart here: up to four characters for a
  // car, more for the fixed obstacle. A renamed sprite could therefore fail this test without any
  // change in the game.
  EXPECT_LE(movable.size(), 4u);
  EXPECT_GT(fixed.size(), 4u);
  EXPECT_EQ(c.PerfectMoves(), 7);
}

TEST_F(GameControllerTest, ALevelThatGivesNoBoardGoesBackToTheMenu) {
  // This has to be set before Play, because the missing file is reported while the level loads.
  fail_on_error_log = false;  // the loader reports the missing file as an error line
  Play(Difficulty::PRACTICE, 9);
  game->RunFrames(1);
  EXPECT_EQ(scene(), "Menu");
  EXPECT_TRUE(game->log().Contains("Level 9 gives no board; back to the menu"));
  EXPECT_EQ(game->log().Count("Cannot load level file"), 1u);
}

// Moves are taken back latest first. Undo is called once with nothing to take back and later once
// more than there were moves; both extra calls must leave the board and the count alone.
TEST_F(GameControllerTest, UndoPutsTheLastMoveBackAndNeverCountsBelowZero) {
  WriteLevel(4, kTwoMoves);
  Play(Difficulty::PRACTICE, 4);
  const std::string start = Notation();
  controller().Undo();
  EXPECT_EQ(Notation(), start);
  EXPECT_EQ(controller().TotalMove(), 0);

  Slide(1, 2);   // the vertical car down, out of row 2
  Slide(2, -2);  // the top car to the left edge
  EXPECT_EQ(controller().TotalMove(), 2);
  controller().Undo();
  EXPECT_EQ(controller().TotalMove(), 1);
  // An undone move has to reach three places: the block on the board, the copy held by the block's
  // movement component, and the object's position. If one of them lagged behind, the next drag
  // would start from the wrong cell.
  EXPECT_EQ(BoardBlock(2), Block(BlockOrientation::Horizontal, 0, 2, 2));
  EXPECT_EQ(Movement(2).thisBlock(), BoardBlock(2));
  EXPECT_EQ(BlockObject(2).transform().position(), controller().GetBlockPosition(BoardBlock(2)));
  controller().Undo();
  controller().Undo();
  EXPECT_EQ(Notation(), start);
  EXPECT_EQ(controller().TotalMove(), 0);
}

TEST_F(GameControllerTest, AHintWithNoSolutionLeavesTheGamePlayable) {
  WriteLevel(4, kBlocked);
  Play(Difficulty::PRACTICE, 4);
  // The number of log lines before the press is kept so that the check below measures just what
  // the press itself adds.
  const std::size_t lines = game->log().lines().size();
  game->PressButton("ButtonHint");
  const GameController& c = controller();
  EXPECT_FALSE(c.HintMode());
  EXPECT_FALSE(c.HintTarget());
  EXPECT_EQ(c.hintObj()->transform().position(), GameController::kOutOfSight);
  EXPECT_EQ(c.HintArrow->transform().position(), GameController::kOutOfSight);
  EXPECT_FALSE(c.Solvingobj->active_self());
  EXPECT_EQ(game->log().Count("No solution."), 1u);
  EXPECT_EQ(game->log().Count("Solution has"), 0u);
  EXPECT_LE(game->log().lines().size(), lines + 3) << "no solution line, the event, the click";
  // The upright car goes from row 0 to row 3 through the exit row, which is free in column 3. This
  // shows that presses are still accepted and counted after the failed search.
  Slide(2, 3);
  EXPECT_EQ(BoardBlock(2).Row, 3) << "any car still moves";
  EXPECT_EQ(c.PlayerMoves(), 1);
}

// Three slides follow one plan: half of the first step, the rest of it, and then the handover to
// the player's car. In between, a press on a car outside the plan must change nothing on the
// board.
TEST_F(GameControllerTest, TheHintShowsTheNextMoveAndFollowsThePlayer) {
  WriteLevel(4, kTwoMoves);
  Play(Difficulty::PRACTICE, 4);
  game->PressButton("ButtonHint");
  const GameController& c = controller();
  ASSERT_TRUE(c.HintMode());
  EXPECT_TRUE(game->log().Contains("Solution has 2 moves"));
  EXPECT_TRUE(Movement(1).isthiscurrHintObj()) << "the vertical car must leave row 2";
  ASSERT_TRUE(c.HintTarget());
  const Block ghost = *c.HintTarget();
  // The car starts in row 1. One row down would still cover row 2, and the top car blocks the way
  // up, so the ghost stands two rows lower, in row 3.
  EXPECT_EQ(ghost, Block(BlockOrientation::Vertical, 3, 3, 2));
  EXPECT_TRUE(
      Vector3::ApproximatelyEqual(c.hintObj()->transform().position(), c.GetBlockPosition(ghost)));
  // The arrow is a child of the hinted car, so it travels with the car during a drag without being
  // placed again.
  EXPECT_EQ(c.HintArrow->transform().parent(), &BlockObject(1).transform());
  EXPECT_EQ(c.HintArrow->transform().local_euler_angles(), Vector3(0, 180, 270)) << "down";
  EXPECT_EQ(c.HintArrow->GetComponent<SpriteRenderer>()->sprite()->name, "ArrowDown");

  // Only the hinted car reacts; another one greys while pressed and stays.
  const Vector2 other = Grip(2);
  game->Press(other);
  EXPECT_EQ(BlockObject(2).GetComponent<SpriteRenderer>()->color(), BlockMovement::kPressedTint);
  game->DragTo(Along(2, other, -2), 10);
  game->Release();
  WaitGlide();
  EXPECT_EQ(BoardBlock(2).Column, 2);

  // Part of the way: the ghost stays, the arrow follows the car.
  Slide(1, 1);
  EXPECT_EQ(BoardBlock(1).Row, 2);
  EXPECT_EQ(c.HintTarget(), ghost);
  // In hint mode this number is the place of the awaited board in the plan, where place 0 is the
  // board the search began from. It stays at 1 after half a step and becomes 2 once the ghost is
  // reached.
  EXPECT_EQ(c.TotalMove(), 1);
  EXPECT_TRUE(Movement(1).isthiscurrHintObj());
  EXPECT_EQ(c.HintArrow->transform().parent(), &BlockObject(1).transform());
  // Onto the ghost: the hint moves on to the player's car.
  Slide(1, 1);
  EXPECT_EQ(c.TotalMove(), 2);
  EXPECT_TRUE(Movement(0).isthiscurrHintObj());
  EXPECT_FALSE(Movement(1).isthiscurrHintObj());
  // Column 5 is one past the last column where a car of two cells fits, so this ghost stands
  // partly outside the board and points the player through the exit.
  EXPECT_EQ(c.HintTarget(), Block(BlockOrientation::Horizontal, 2, 5, 2));
  EXPECT_EQ(c.HintArrow->transform().local_euler_angles(), Vector3(0, 0, 0)) << "right";
}

// The press must be answered by two short movements that leave no trace: the pressed car nudges
// along its lane and the arrow swells about its centre. Position and size are compared frame by
// frame, then again at rest, for a lying car, an upright one and the player's own.
TEST_F(GameControllerTest, APressOnACarTheHintDoesNotNameBumpsItAndPulsesTheArrow) {
  struct Case {
    const char* board;
    std::size_t pressed;
    const char* why;
  };
  const Case cases[] = {
      {kTwoMoves, 2, "a lying car"},
      {kTwoMoves, 0, "the player's car, its glow along"},
      {"H 2 0 2, V 1 2 2, V 3 5 2", 2, "an upright car"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    WriteLevel(4, c.board);
    Play(Difficulty::PRACTICE, 4);
    game->PressButton("ButtonHint");
    ASSERT_TRUE(controller().HintMode());
    const std::optional<std::size_t> hinted = HintedBlock();
    ASSERT_TRUE(hinted);
    // The case table names the pressed car without knowing the solver's choice. If the hint ever
    // named that same car, the press would start a drag and the rest of the case would test
    // nothing.
    ASSERT_NE(*hinted, c.pressed);
    const std::string board = Notation();
    const GameObject& arrow = *controller().HintArrow;
    const auto arrowBounds = [&] { return arrow.GetComponent<SpriteRenderer>()->bounds(); };
    // The resting bounds are taken before the press, since the pulse begins with it and later
    // values would already be scaled.
    const Rect rest = arrowBounds();
    const Vector3 cell = controller().GetBlockPosition(BoardBlock(c.pressed));
    const bool lying = BoardBlock(c.pressed).IsHorizontal();

    game->Press(Grip(c.pressed));
    EXPECT_TRUE(Movement(c.pressed).IsBumping());
    // Checked fatally because the next line uses the pointer.
    ASSERT_NE(arrow.GetComponent<HintArrowPulse>(), nullptr);
    EXPECT_TRUE(arrow.GetComponent<HintArrowPulse>()->IsPulsing());
    float farthest = 0;
    float widest = 1;
    for (int frame = 0; frame < 8; ++frame) {  // the bump lasts nine frames
      game->RunFrames(1);
      const Vector3 at = BlockObject(c.pressed).transform().position();
      // A lying car may move in x only and an upright one in y only, so the other coordinate must
      // equal the cell's in each frame.
      EXPECT_FLOAT_EQ(lying ? at.y : at.x, lying ? cell.y : cell.x) << "only along its lane";
      const float along = std::abs(lying ? at.x - cell.x : at.y - cell.y);
      EXPECT_LE(along, BlockMovement::kBumpWorld + 1e-5f) << "frame " << frame;
      farthest = std::max(farthest, along);
      const Rect now = arrowBounds();
      // The width is compared with the resting width, so 1 means unchanged and the 1.2 asked for
      // below means a fifth wider.
      widest = std::max(widest, now.width / rest.width);
      EXPECT_NEAR(now.Center().x, rest.Center().x, 1e-4f) << "about its centre";
      EXPECT_NEAR(now.Center().y, rest.Center().y, 1e-4f);
    }
    EXPECT_GT(farthest, BlockMovement::kBumpWorld / 2) << "a bump a player sees";
    EXPECT_GT(widest, 1.2f) << "a pulse a player sees";
    game->Release();
    // Waiting a full pulse after the release is meant to let both movements finish, so the checks
    // below see the resting state.
    game->RunSeconds(HintArrowPulse::kSeconds);

    EXPECT_FALSE(Movement(c.pressed).IsBumping());
    // The comparison is exact on purpose: a small remainder left by each bump would add up over
    // many presses.
    EXPECT_EQ(BlockObject(c.pressed).transform().position(), cell) << "back on its cell";
    EXPECT_FALSE(arrow.GetComponent<HintArrowPulse>()->IsPulsing());
    const Rect after = arrowBounds();
    EXPECT_NEAR(after.x, rest.x, 1e-5f);
    EXPECT_NEAR(after.y, rest.y, 1e-5f);
    EXPECT_NEAR(after.width, rest.width, 1e-5f);
    EXPECT_NEAR(after.height, rest.height, 1e-5f);
    // The board text and the move count show that the nudge was for the eye only and was not taken
    // for a slide.
    EXPECT_EQ(Notation(), board);
    EXPECT_EQ(controller().PlayerMoves(), 0);

    // The hinted car takes its press as a drag, with neither.
    game->Press(Grip(*hinted));
    EXPECT_TRUE(Movement(*hinted).IsPressed());
    EXPECT_FALSE(Movement(*hinted).IsBumping());
    EXPECT_FALSE(arrow.GetComponent<HintArrowPulse>()->IsPulsing());
    game->Release();
    // The hinted car was pressed and released without a drag; its glide is waited out before the
    // next case loads another board.
    WaitGlide();
  }
}

// The pulse scales the arrow while the hint hands it to another car. If the swollen size were kept
// or restored against the wrong parent, the arrow would stay too large or out of place on the new
// car.
TEST_F(GameControllerTest, AnArrowPulseCutShortByTheHintMovingLeavesTheArrowOnTheNewCar) {
  WriteLevel(4, kTwoMoves);
  Play(Difficulty::PRACTICE, 4);
  game->PressButton("ButtonHint");
  const GameObject& arrow = *controller().HintArrow;
  const Rect first = arrow.GetComponent<SpriteRenderer>()->bounds();
  Slide(1, 2);  // onto the ghost: the hint moves on to the player's car
  ASSERT_EQ(HintedBlock(), std::optional<std::size_t>(0));

  // Block 2 is not the hinted car here, since the hint has moved on to the player's car, so this
  // press starts a pulse instead of a drag.
  game->Press(Grip(2));
  game->RunFrames(3);
  ASSERT_TRUE(arrow.GetComponent<HintArrowPulse>()->IsPulsing());
  controller().Undo();  // the hint steps back to the vertical car mid-pulse
  game->Release();
  game->RunSeconds(HintArrowPulse::kSeconds);
  EXPECT_EQ(HintedBlock(), std::optional<std::size_t>(1));
  EXPECT_EQ(arrow.transform().parent(), &BlockObject(1).transform());
  // The undo returns the vertical car to the cell where the first hint found it, so the arrow's
  // bounds must equal the first ones. Comparing bounds catches a wrong scale as well as a wrong
  // place.
  const Rect now = arrow.GetComponent<SpriteRenderer>()->bounds();
  EXPECT_NEAR(now.x, first.x, 1e-5f) << "where the first hint put it, at its own size";
  EXPECT_NEAR(now.y, first.y, 1e-5f);
  EXPECT_NEAR(now.width, first.width, 1e-5f);
  EXPECT_NEAR(now.height, first.height, 1e-5f);
  EXPECT_EQ(BlockObject(2).transform().position(), controller().GetBlockPosition(BoardBlock(2)));
}

TEST_F(GameControllerTest, WithTheCarOnColumnFourTheHintIsTheSlideOut) {
  // A start with the car parked at the edge: any other car's first step used to count as the
  // way out, and following that ghost left hint mode on with no hinted block. (A slide into
  // column 4 completes the level, so only a start puts the car there in play.)
  WriteLevel(4, "H 2 4 2, V 3 0 2");
  Play(Difficulty::PRACTICE, 4);
  // Confirms that the loaded level really starts with the car at the edge and is still in play,
  // which is what the rest relies on.
  ASSERT_EQ(BoardBlock(0).Column, 4);
  game->PressButton("ButtonHint");
  ASSERT_TRUE(controller().HintMode());
  EXPECT_EQ(HintedBlock(), std::optional<std::size_t>(0));
  EXPECT_EQ(controller().HintTarget(), Block(BlockOrientation::Horizontal, 2, 5, 2));
  // The list begins with the board as it stands, so two boards mean one slide.
  EXPECT_EQ(controller().sln().Moves->size(), 2u) << "the one slide out";
  int steps = 0;
  // A fatal failure inside the helper only leaves the helper. This wrapper stops the test too, so
  // that the step count is not read after a broken run.
  ASSERT_NO_FATAL_FAILURE(FollowHintToTheExit(3, &steps));
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(BoardBlock(1), Block(BlockOrientation::Vertical, 3, 0, 2)) << "the other car stays";
}

// Each board is solved purely by doing what the hint shows, starting with the car on columns 0 to
// 4. The number of drags must equal the plan's length, so a hint that stalls, repeats a step or
// splits one in two is noticed.
TEST_F(GameControllerTest, TheHintLeadsToTheExitFromTheCarOnEveryColumn) {
  struct Case {
    const char* board;
    const char* why;
  };
  const Case cases[] = {
      {"H 2 0 2, V 1 5 2, V 3 0 2", "column 0, a car on the exit to move aside"},
      {"H 2 1 2, V 1 5 2, V 3 0 2, H 0 3 3", "column 1, the exit car can only go down"},
      {"H 2 2 2, V 0 4 3, H 3 4 2", "column 2, a car under the blocker moves first"},
      {"H 2 2 2, H 0 0 3", "column 2, a free lane"},
      {"H 2 3 2, V 2 5 3, H 1 4 2, H 5 0 2", "column 3, the blocker must drop"},
      {"H 2 4 2, V 3 0 2", "column 4, the level as reported"},
      {"H 2 4 2, V 0 0 3, H 5 0 3, V 3 3 2, H 0 2 3", "column 4 among cars free to move"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    WriteLevel(4, c.board);
    Play(Difficulty::PRACTICE, 4);
    game->PressButton("ButtonHint");
    ASSERT_TRUE(controller().sln().Moves);
    // The first board of the plan is the start and takes no slide, so the number of steps is one
    // less than the number of boards.
    const auto planned = static_cast<int>(controller().sln().Moves->size()) - 1;
    int steps = 0;
    // The limit of 12 keeps a hint that goes round in circles from running on. A failure is
    // recorded and the loop goes on to the next board.
    EXPECT_NO_FATAL_FAILURE(FollowHintToTheExit(12, &steps));
    EXPECT_EQ(steps, planned) << "each step of the plan is one drag";
    // Reading the last entry of an empty list would be undefined, so the list is checked first.
    ASSERT_FALSE(controller().blockpositionList().empty());
    EXPECT_EQ(controller().blockpositionList().back().index, 0) << "the last step is the car";
    if (ParseBoardNotation(c.board).BlockAt(0).Column == 4) {
      EXPECT_EQ(steps, 1) << "the one slide out";
    }
  }
}

// Solutions are handed straight to OnSolutionFound, so the controller can be given a next board
// that is not one legal slide away. It must drop the hint, hide the ghost and leave the cars free,
// rather than wait for a step that cannot be made.
TEST_F(GameControllerTest, ANextBoardThePlayerCannotReachEndsHintModeOnAPlayableBoard) {
  // After the vertical car's step up: "H 2 2 2, V 2 0 2, H 0 0 1"; the obstacle is fixed.
  WriteLevel(4, "H 2 2 2, V 3 0 2, H 0 0 1");
  struct Case {
    std::optional<const char*> next;  // none: the solution holds only the board as it stands
    const char* why;
  };
  const Case cases[] = {
      {"H 2 5 2, V 1 0 2, H 0 0 1", "two blocks at once, as a solved start once gave"},
      {std::nullopt, "the solution has run out"},
      {"H 2 2 2, V 2 0 2, H 0 0 1", "the board as it stands"},
      {"H 2 2 2, V 0 0 2, H 0 0 1", "through another block"},
      {"H 2 2 2, V 2 1 2, H 0 0 1", "off the car's lane"},
      {"H 2 2 2, V 2 0 2, H 0 1 1", "a fixed obstacle"},
      {"H 2 2 2, V 2 0 2", "a block fewer"},
      {"", "a board without blocks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Play(Difficulty::PRACTICE, 4);
    Slide(1, -1);
    ASSERT_EQ(Notation(), "H 2 2 2, V 2 0 2, H 0 0 1");
    // The first board is a copy of the current one, as in a real plan, so only the second board is
    // at odds with the rules.
    std::vector<Board> boards(1, controller().GameBoard().Clone());
    // Without a next board the list keeps its single entry. The double star reads the first
    // character of the text: for "" that is the terminator, so a Board without blocks is used and
    // the empty text is not parsed.
    if (c.next) boards.resize(2, **c.next ? ParseBoardNotation(*c.next) : Board());
    controller().OnSolutionFound(BoardSolution::OfSlides(std::move(boards)));

    const GameController& g = controller();
    EXPECT_FALSE(g.HintMode());
    EXPECT_FALSE(g.HintTarget());
    EXPECT_FALSE(HintedBlock());
    EXPECT_EQ(g.hintObj()->transform().position(), GameController::kOutOfSight);
    // The one slide made before the solution arrived must still be counted; a leftover place in
    // the plan would make the next undo wrong.
    EXPECT_EQ(g.TotalMove(), 1) << "back to counting moves";
    EXPECT_TRUE(SomeBlockTakesAPress());
    // The hint button works again, and its hint leads out.
    EXPECT_NO_FATAL_FAILURE(FollowHintToTheExit(3));
  }
}

TEST_F(GameControllerTest, UndoingAMoveFromBeforeTheHintAsksTheSolverAgain) {
  WriteLevel(4, kTwoMoves);
  Play(Difficulty::PRACTICE, 4);
  Slide(2, -2);  // a move the hint knows nothing of
  game->PressButton("ButtonHint");
  ASSERT_TRUE(controller().HintMode());
  EXPECT_EQ(game->log().Count("Solution has"), 1u);

  // This takes the board back to a state from before the plan's first board, so there is no
  // earlier step to return to and a new search has to start from here.
  controller().Undo();
  const GameController& c = controller();
  EXPECT_EQ(BoardBlock(2).Column, 2);
  EXPECT_TRUE(c.HintMode()) << "a fresh hint from the board as it now stands";
  EXPECT_EQ(game->log().Count("Solution has"), 2u);
  ASSERT_TRUE(c.sln().Moves);
  // The new plan must begin with the board on screen; the old one began with the top car at the
  // left edge.
  EXPECT_TRUE(c.sln().Moves->front() == c.GameBoard());
  ASSERT_TRUE(c.HintTarget());
  bool ghostIsNextMove = false;
  // The ghost is one block of the plan's second board. Its index is not exposed by HintTarget, so
  // all the blocks are searched and one match is enough.
  for (const Block& b : *(*c.sln().Moves)[1].Blocks) ghostIsNextMove |= b == *c.HintTarget();
  EXPECT_TRUE(ghostIsNextMove);
  // The two counts differ: this one is the place in the new plan, while the player's own count is
  // back to 0 because the slide was undone.
  EXPECT_EQ(c.TotalMove(), 1);
  EXPECT_EQ(c.PlayerMoves(), 0);
}

// A search can start in three ways: by the level itself, by the button, or by an undo that leaves
// the plan. Only the button may raise the record, and only when no hint is showing.
TEST_F(GameControllerTest, OnlyThePlayersOwnHintPressesCountAsHintsUsed) {
  CopyShippedLevel(0, 0);
  WriteLevel(4, kTwoMoves);
  Play(Difficulty::PRACTICE, 0);
  ASSERT_TRUE(controller().HintMode());
  EXPECT_EQ(Progress::records().HintsUsed, 0) << "the first practice level's own hint";

  Play(Difficulty::PRACTICE, 4);
  Slide(2, -2);
  game->PressButton("ButtonHint");
  EXPECT_EQ(Progress::records().HintsUsed, 1);
  game->PressButton("ButtonHint");
  EXPECT_EQ(Progress::records().HintsUsed, 1) << "a press while the hint shows asks nothing";
  controller().Undo();
  // This makes sure that the undo really did search again; without it the unchanged count below
  // would prove nothing.
  ASSERT_EQ(game->log().Count("Solution has"), 2u);
  EXPECT_EQ(Progress::records().HintsUsed, 1) << "the undo asked again by itself";
}

TEST_F(GameControllerTest, UndoInHintModeStepsTheHintBack) {
  WriteLevel(4, kTwoMoves);
  Play(Difficulty::PRACTICE, 4);
  game->PressButton("ButtonHint");
  // Kept as a copy, because the target changes as soon as the first step is done and is compared
  // with this value after the undo.
  const Block first = *controller().HintTarget();
  // The distance is worked out from the ghost: row 3 minus row 1 is two cells down, which
  // completes the step in one drag.
  Slide(1, static_cast<float>(first.Row - BoardBlock(1).Row));
  ASSERT_EQ(controller().TotalMove(), 2);
  controller().Undo();
  EXPECT_TRUE(controller().HintMode());
  EXPECT_EQ(controller().TotalMove(), 1);
  EXPECT_EQ(controller().HintTarget(), first);
  EXPECT_TRUE(Movement(1).isthiscurrHintObj());
  // The undone step belongs to the plan, so going back one place is enough. A move from before the
  // hint needs a fresh search instead, as the test above on such an undo shows.
  EXPECT_EQ(game->log().Count("Solution has"), 1u) << "no new search";
}

TEST_F(GameControllerTest, TheFirstThreePracticeLevelsStartWithTheHint) {
  for (int level = 0; level < 4; ++level) CopyShippedLevel(level, level);
  folder.Write("Daily Levels/Daily 01.xml", LevelXml(kTwoMoves));
  struct Case {
    int level;
    bool daily;
    bool hint;
  };
  // Level 2 is the last with its own hint and level 3 the first without, which pins the limit from
  // both sides. The daily case reuses level 0 with PRACTICE to show that the daily flag alone
  // switches the hint off.
  for (const Case& c :
       {Case{0, false, true}, Case{2, false, true}, Case{3, false, false}, Case{0, true, false}}) {
    Play(Difficulty::PRACTICE, c.level, c.daily);
    EXPECT_EQ(controller().HintMode(), c.hint) << "level " << c.level << " daily " << c.daily;
    EXPECT_EQ(controller().ObjAnimation->active_self(), !c.daily && c.level < 6);
  }
}

// Completion is followed from the last slide through the log and the analytics line into the
// store. Level 14 over all difficulties is index 4 within EASY, and both numbers appear: the log
// line has 14, the analytics line and the record have 4.
TEST_F(GameControllerTest, CompletingALevelRecordsItAndSavesAtOnce) {
  WriteLevel(14, kTwoMoves);
  Play(Difficulty::EASY, 14);
  Slide(1, 2);
  // Five cells from column 1 would be column 6, farther than the car needs to go, so the drag
  // surely carries it to the exit.
  Slide(0, 5);
  const GameController& c = controller();
  ASSERT_TRUE(c.LevelCompleted());
  EXPECT_TRUE(game->log().Contains("[Level Completed] -> EASY -> 14 -> False"));
  EXPECT_TRUE(
      game->log().Contains("[Analytics Log] -> [name=Level_Completed_EASY] "
                           "[parameterName=4]"));
  const auto stored = game->store().GetString("Progress+Game+_game");
  ASSERT_TRUE(stored) << "saved when the level completes, not at a later save moment";
  // The stored text is read back instead of the record in memory, which could be right even if
  // nothing had been written.
  const auto record = XML::Deserialize<Progress::Game>(*stored);
  EXPECT_TRUE(record.GetLevel(Difficulty::EASY, 4));
  // The level just before must stay open; this would catch an index that is one too low.
  EXPECT_FALSE(record.GetLevel(Difficulty::EASY, 3));
  // One completion adds one, so the count stood at 1 before this level.
  EXPECT_EQ(record.EndedLevels, 2);
  EXPECT_FALSE(record.DailyLevelCompleted);

  // Through to the disk, so a power cut right after the panel keeps it.
  EXPECT_EQ(std::count(game->store().durable_sets().begin(), game->store().durable_sets().end(),
                       "Progress+Game+_game"),
            1);

  // The car can come back and leave again: the level completes only once.
  EXPECT_EQ(c.HUD->PanelLevelComplete->game_object().active_self(), true);
  // Called directly to stand for a second exit. The count and the log line must stay as they were.
  controller().LevelClear();
  EXPECT_EQ(Progress::game().EndedLevels, 2);
  EXPECT_EQ(game->log().Count("[Level Completed]"), 1u);
}

// Starting one below the limit shows that the last step up is still taken; starting at the limit
// shows that no further one is. Adding 1 to the largest std::int32_t would be signed overflow,
// which is undefined in C++.
TEST_F(GameControllerTest, TheCompletedLevelCountStaysAtItsTopInsteadOfWrappingAround) {
  for (const std::int32_t stored :
       {std::numeric_limits<std::int32_t>::max() - 1, std::numeric_limits<std::int32_t>::max()}) {
    SCOPED_TRACE(stored);
    WriteLevel(14, kTwoMoves);
    Play(Difficulty::EASY, 14);
    Progress::game().EndedLevels = stored;
    Slide(1, 2);
    Slide(0, 5);
    ASSERT_TRUE(controller().LevelCompleted());
    EXPECT_EQ(Progress::game().EndedLevels, std::numeric_limits<std::int32_t>::max());
    // The saved record is checked as well as the one in memory, so that the limit holds after the
    // next start too.
    const auto record =
        XML::Deserialize<Progress::Game>(*game->store().GetString("Progress+Game+_game"));
    EXPECT_EQ(record.EndedLevels, std::numeric_limits<std::int32_t>::max());
  }
}

TEST_F(GameControllerTest, CompletingTheDailyLevelRecordsTheDayAndNoCatalogueLevel) {
  WriteDaily("Daily 01", kTwoMoves);
  WriteDaily("Daily 02", kTwoMoves);
  Play(Difficulty::HARD, 1, /*daily=*/true);
  // The clock is set after the level has loaded and before it is completed, so the recorded day is
  // the day of completion. January and February of a leap year have 31 + 29 days, and the 5th of
  // March makes 65.
  game->platform().SetNow({2024, 3, 5, 18, 36, 59});  // day 65 of a leap year
  Slide(1, 2);
  Slide(0, 5);
  ASSERT_TRUE(controller().LevelCompleted());
  const Progress::Game& g = Progress::game();
  EXPECT_TRUE(g.DailyLevelCompleted);
  EXPECT_EQ(g.DailyLevelCompletedDay, 65);
  EXPECT_EQ(g.EndedLevels, 2);
  // A daily level must not mark a catalogue level of the same number. The lists of all
  // difficulties are walked, not just HARD's, and their sizes are checked so that an empty list
  // cannot pass.
  for (int d = 0; d < kDifficultyCount; ++d) {
    const auto dif = static_cast<Difficulty>(d);
    const auto& levels = *Progress::game().GetLevels(dif);
    EXPECT_EQ(levels.size(), static_cast<std::size_t>(GameManager::LevelsCount.at(dif)));
    for (bool done : levels) EXPECT_FALSE(done);
  }
  EXPECT_TRUE(game->log().Contains("[Level Completed] -> HARD -> 1 -> True"));
  EXPECT_EQ(game->log().Count("[name=Level_Completed_DAILY] [parameterName=1]"), 1u);
  // After a daily level the panel offers no next level, so its button is hidden.
  EXPECT_FALSE(controller().HUD->PanelLevelComplete->ButtonNext->game_object().active_self());
}

TEST_F(GameControllerTest, ThePanelShowsAgainTwoSecondsLater) {
  WriteLevel(4, kTwoMoves);
  Play(Difficulty::PRACTICE, 4);
  Slide(1, 2);
  Slide(0, 5);
  PanelLevelComplete& panel = *controller().HUD->PanelLevelComplete;
  ASSERT_TRUE(panel.game_object().active_self());
  // The confetti is switched off by hand so that its return can come only from the panel being
  // shown again; otherwise it would still be on from the first time.
  panel.ObjConfetti->SetActive(false);
  // A tenth of a second more than the two seconds, so that the repeat is not missed by a frame.
  game->RunSeconds(2.1f);
  EXPECT_TRUE(panel.ObjConfetti->active_self());
}

}  // namespace
}  // namespace torva::testing
