// Helpers shared by the core suites: board literals, a log capture and a replay of solutions.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/board_notation.h"
#include "core/board_solution.h"
#include "core/core_log.h"

namespace torva::test {

inline Board B(std::string_view notation) {
  return ParseBoardNotation(notation);
}

// Collects the core's log lines for the life of the object.
class LogCapture {
 public:
  LogCapture() {
    CoreLog::SetSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { CoreLog::SetSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;
};

// True when next is prev with exactly one car slid along its axis over free cells.
inline ::testing::AssertionResult IsOneSlide(const Board& prev, const Board& next) {
  if (prev.BlockCount() != next.BlockCount()) return ::testing::AssertionFailure() << "size";
  int moved = -1;
  for (std::size_t i = 0; i < prev.BlockCount(); ++i) {
    const Block& a = prev.BlockAt(i);
    const Block& b = next.BlockAt(i);
    if (a == b) continue;
    if (moved >= 0) return ::testing::AssertionFailure() << "two blocks moved";
    moved = static_cast<int>(i);
    if (a.Length != b.Length || a.Orientation != b.Orientation || a.Length == 1 ||
        (a.IsHorizontal() ? a.Row != b.Row : a.Column != b.Column))
      return ::testing::AssertionFailure() << "block " << i << " left its axis";
  }
  if (moved < 0) return ::testing::AssertionFailure() << "nothing moved";
  const Block& a = prev.BlockAt(moved);
  const Block& b = next.BlockAt(moved);
  const int delta = a.IsHorizontal() ? b.Column - a.Column : b.Row - a.Row;
  const Board::Movement room = prev.CalculateMovement(moved);
  const int limit =
      a.IsHorizontal() ? (delta > 0 ? room.Right : room.Left) : (delta > 0 ? room.Down : room.Up);
  if (std::abs(delta) > limit)
    return ::testing::AssertionFailure() << "block " << moved << " jumped " << delta;
  return ::testing::AssertionSuccess();
}

// The solution starts at start, every transition is one legal slide, and the last one is the
// player's car leaving onto the exit.
inline void ExpectReplays(const BoardSolution& s, const Board& start, const std::string& what) {
  ASSERT_TRUE(s.Moves) << what;
  const std::vector<Board>& moves = *s.Moves;
  EXPECT_TRUE(moves.front() == start) << what;
  for (std::size_t i = 1; i < moves.size(); ++i)
    EXPECT_TRUE(IsOneSlide(moves[i - 1], moves[i])) << what << " at board " << i;
  EXPECT_EQ(moves.back().BlockAt(0).Column, 5) << what;
  if (moves.size() > 1) {
    EXPECT_NE(moves[moves.size() - 2].BlockAt(0), moves.back().BlockAt(0))
        << what << ": the last slide is not the player's car";
  }
}

}  // namespace torva::test
