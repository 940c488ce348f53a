// The editor's board model: steps a player takes one after another, the fault each state has,
// the board a sound draft gives.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/board_draft.h"
#include "core/board_notation.h"
#include "core/fewest_slides.h"
#include "core/share_code.h"
#include "test_support.h"

namespace torva {
namespace {

using Kind = DraftFault::Kind;
constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

// A row of the table. A null board means the draft has a fault after this step, so fault and board
// are never both set.
struct Step {
  const char* what;
  std::function<void(BoardDraft&)> apply;
  std::optional<DraftFault> fault;  // after the step
  const char* board;                // the board it gives when sound
};

// One draft runs through the whole table, so a piece index in a step depends on the adds and
// removals above it; inserting or reordering steps shifts the later indices.
TEST(BoardDraft, StepsAndTheFaultOfEach) {
  const std::vector<Step> steps = {
      {"the start", [](BoardDraft&) {}, std::nullopt, "H 2 0 2"},
      {"a standing car of 3 across the lane",
       [](BoardDraft& d) {
         d.Add({V, 1, 3, 3});
       },
       std::nullopt, "H 2 0 2, V 1 3 3"},
      {"a lying car of 2 over the standing one",
       [](BoardDraft& d) {
         // Covers (3,2) and (3,3); the standing car fills rows 1 to 3 of column 3, so they share
         // (3,3). The fault names the pair with the lower index first.
         d.Add({H, 3, 2, 2});
       },
       DraftFault{Kind::Overlap, 1, 2}, nullptr},
      {"moved clear below", [](BoardDraft& d) { d.Move(2, 5, 0); }, std::nullopt,
       "H 2 0 2, V 1 3 3, H 5 0 2"},
      {"a wall past the right edge",
       [](BoardDraft& d) {
         // A fault of a single piece repeats its index in both fields, here 3 and 3. The length-1
         // piece goes in as V, yet the next step's board writes it as H.
         d.Add({V, 0, 6, 1});
       },
       DraftFault{Kind::OffGrid, 3, 3}, nullptr},
      {"the wall back on the grid, lying", [](BoardDraft& d) { d.Move(3, 0, 5); }, std::nullopt,
       "H 2 0 2, V 1 3 3, H 5 0 2, H 0 5 1"},
      {"a lying car of 3 hanging off the right",
       [](BoardDraft& d) {
         // Covers columns 4, 5 and 6, and the last column is 5. The next step's overlap at (2,3)
         // stays hidden behind this fault until piece 4 is removed.
         d.Add({H, 4, 4, 3});
       },
       DraftFault{Kind::OffGrid, 4, 4}, nullptr},
      {"the player's car onto the standing one", [](BoardDraft& d) { d.Move(0, 2, 2); },
       DraftFault{Kind::OffGrid, 4, 4}, nullptr},  // off the grid is named before an overlap
      {"the hanging car taken off", [](BoardDraft& d) { d.Remove(4); },
       DraftFault{Kind::Overlap, 0, 1}, nullptr},
      {"the standing car taken off, the later ones move down", [](BoardDraft& d) { d.Remove(1); },
       std::nullopt, "H 2 2 2, H 5 0 2, H 0 5 1"},
      {"the player's car onto the exit column", [](BoardDraft& d) { d.Move(0, 2, 5); },
       DraftFault{Kind::OffGrid, 0, 0}, nullptr},
      {"and back", [](BoardDraft& d) { d.Move(0, 2, 4); }, std::nullopt,
       "H 2 4 2, H 5 0 2, H 0 5 1"},
  };
  BoardDraft draft;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.apply(draft);
    EXPECT_EQ(draft.Fault(), step.fault);
    if (step.board) {
      EXPECT_EQ(ToBoardNotation(draft.ToBoard()), step.board);
    } else {
      // EXPECT_THROW also accepts derived types, so a std::invalid_argument would pass here too.
      EXPECT_THROW(draft.ToBoard(), std::logic_error);
    }
  }
}

TEST(BoardDraft, RefusesWhatNoDraftMayHold) {
  BoardDraft draft;
  // Becomes piece 1 after the player's car at 0, which makes 2 the first index out of range below.
  draft.Add({V, 0, 0, 2});
  EXPECT_THROW(draft.Remove(BoardDraft::kPlayer), std::invalid_argument);
  // Leaving row 2 is refused outright, unlike a bad column, which the draft takes and reports as a
  // fault.
  EXPECT_THROW(draft.Move(BoardDraft::kPlayer, 3, 0), std::invalid_argument);
  EXPECT_THROW(draft.Add({H, 0, 0, 4}), std::invalid_argument);
  EXPECT_THROW(draft.Add({H, 0, 0, 0}), std::invalid_argument);
  EXPECT_THROW(draft.Move(2, 0, 0), std::out_of_range);
  EXPECT_THROW(draft.Remove(2), std::out_of_range);
  EXPECT_EQ(ToBoardNotation(draft.ToBoard()), "H 2 0 2, V 0 0 2") << "nothing refused changed it";
  // Positions anywhere in the int range are off the grid, not an overflow.
  draft.Move(1, 2147483647, 0);
  // The car is 2 long, so adding its length to this row in int would overflow.
  EXPECT_EQ(draft.Fault(), (DraftFault{Kind::OffGrid, 1, 1}));
}

TEST(BoardDraft, FromABoardWithoutAPlayersCar) {
  // Each misses one trait of the player's car: lying, in row 2, of length 2.
  for (const char* notation : {"V 0 0 2", "H 3 0 2", "H 2 0 3"}) {
    const BoardDraft draft{test::B(notation)};
    EXPECT_EQ(draft.Fault(), (DraftFault{Kind::NoPlayerCar, 0, 0})) << notation;
  }
  // With no pieces at all the indices are still 0 and 0, so they can't be used to look up a piece
  // for this kind of fault.
  EXPECT_EQ(BoardDraft{Board{}}.Fault(), (DraftFault{Kind::NoPlayerCar, 0, 0}));
}

TEST(BoardDraft, PieceAtNamesTheCoveringPiece) {
  BoardDraft draft;
  draft.Add({V, 0, 4, 3});
  draft.Add({H, 5, 0, 1});
  EXPECT_EQ(draft.PieceAt(2, 1), 0u);
  // The car covers rows 0 to 2 of column 4: this is its last cell, and (3,4) below is already
  // free.
  EXPECT_EQ(draft.PieceAt(2, 4), 1u);
  EXPECT_EQ(draft.PieceAt(0, 4), 1u);
  EXPECT_EQ(draft.PieceAt(3, 4), std::nullopt);
  EXPECT_EQ(draft.PieceAt(5, 0), 2u);
  EXPECT_EQ(draft.PieceAt(2, 2), std::nullopt);
  draft.Add({H, 2, 4, 2});  // over the standing car: the latest is on top
  EXPECT_EQ(draft.PieceAt(2, 4), 3u);
}

// A saved board opened again for editing gives the same code back.
TEST(BoardDraft, ABoardFromItsCodeComesBackWhole) {
  const std::string code = ShareCode(test::B("H 2 0 2, V 1 3 3, H 5 0 2, H 0 5 1"));
  const BoardDraft draft{BoardFromShareCode(code)};
  EXPECT_EQ(draft.Fault(), std::nullopt);
  EXPECT_EQ(ShareCode(draft.ToBoard()), code);
}

// The search with a limit gives up on a hard board, says so, and answers as before after it.
TEST(FewestSlidesLimit, StopsAtTheLimitAndSaysSo) {
  const Board hard = test::B(
      "H 2 1 2, H 0 0 2, H 1 0 3, H 3 4 2, H 4 3 2, H 5 1 2, V 2 0 2, V 3 2 2, V 0 3 2, V 2 3 2, "
      "V 0 4 2, V 4 5 2, H 0 5 1, H 5 4 1");
  // One object serves all the calls, so the checks also show that each Solve sets the limit flag
  // anew.
  FewestSlides search;
  const BoardSolution cut = search.Solve(hard, 50);
  EXPECT_TRUE(search.StoppedAtLimit());
  // Missing moves alone could also mean a board without a solution; StoppedAtLimit tells the two
  // apart.
  EXPECT_FALSE(cut.Moves);
  EXPECT_LE(search.ExpandedCount(), 50u);

  const BoardSolution whole = search.Solve(hard, 10'000'000);
  EXPECT_FALSE(search.StoppedAtLimit());
  EXPECT_EQ(whole.MoveCount, 58);

  search.Solve(test::B("H 2 0 2, H 2 3 1"), 1);  // walled off: known without a search
  EXPECT_FALSE(search.StoppedAtLimit());
  EXPECT_FALSE(search.Solve(test::B("H 2 1 2, V 2 3 2"), 0).Moves);
  EXPECT_TRUE(search.StoppedAtLimit()) << "no state expanded is not enough for two slides";
  // Expanding the start is enough: it yields the state with the blocker out of the lane, and the
  // last slide is counted without expanding that one.
  EXPECT_EQ(search.Solve(test::B("H 2 1 2, V 2 3 2"), 1).MoveCount, 2);
  EXPECT_FALSE(search.StoppedAtLimit());
}

}  // namespace
}  // namespace torva
