// The core on several threads at once, as the level tools use it: the shared identifier counter,
// the scratch grid and the log. Meant for the ThreadSanitizer build, which sees any race; the
// checks below hold in every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/puzzle.h"
#include "core/solver.h"
#include "test_support.h"

namespace torva {
namespace {

using test::B;

const char* const kBoards[] = {
    "H 2 0 2, V 0 2 3, H 3 0 2, H 4 2 3", "H 2 1 2, V 2 5 2, V 3 0 2", "H 2 4 2, V 3 0 2",
    "H 2 0 2, V 0 2 3, V 3 2 3",  // no solution: logs from every thread
    "H 2 3 2, V 1 5 2, H 0 4 2, H 4 4 2",
};

struct Results {
  std::vector<std::string> answers;  // per board and round: hint, fewest slides, neighbours
  std::vector<std::int32_t> ids;     // every identifier this thread was given, in order
};

std::string Join(const std::vector<Board>& boards) {
  std::string text;
  for (const Board& b : boards) text += ToBoardNotation(b) + " | ";
  return text;
}

Results Work(int rounds) {
  Results r;
  Solver solver;
  for (int round = 0; round < rounds; ++round) {
    for (const char* notation : kBoards) {
      const Board board = B(notation);
      const BoardSolution hint = solver.Solve(board);
      const std::vector<Board> steps = hint.Moves.value_or(std::vector<Board>{});
      const std::vector<Board> next = board.GetLegalMovesNewSystem({});
      for (const Board& b : steps) r.ids.push_back(b.ID);
      for (const Board& b : next) r.ids.push_back(b.ID);
      for (int i = 0; i < 20; ++i) r.ids.push_back(board.Clone().ID);
      r.answers.push_back("hint " + Join(steps) + "fewest " +
                          std::to_string(Puzzle::FindSolutionBFSNew(board).MoveCount) + " next " +
                          Join(next));
    }
  }
  return r;
}

TEST(Threads, SolversClonesAndMoveGridsRunSideBySide) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 20;
  const test::LogCapture log;  // one sink shared by every thread
  const Results alone = Work(kRounds);

  std::vector<Results> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&results, t] { results[t] = Work(kRounds); });
  for (std::thread& t : threads) t.join();

  std::set<std::int32_t> seen;
  std::size_t given = 0;
  for (int t = 0; t < kThreads; ++t) {
    const Results& r = results[t];
    ASSERT_EQ(r.answers.size(), alone.answers.size());
    for (std::size_t i = 0; i < r.answers.size(); ++i) {
      // The first difference only: the answers are long.
      ASSERT_EQ(r.answers[i], alone.answers[i]) << "thread " << t << ", answer " << i;
    }
    // Each thread draws increasing identifiers; no two boards anywhere share one.
    EXPECT_TRUE(std::is_sorted(r.ids.begin(), r.ids.end())) << "thread " << t;
    seen.insert(r.ids.begin(), r.ids.end());
    given += r.ids.size();
  }
  EXPECT_EQ(seen.size(), given);
  // One "No solution." a round from each thread and from the run alone, none lost or torn.
  EXPECT_EQ(log.lines.size(), static_cast<std::size_t>((kThreads + 1) * kRounds));
  for (const std::string& line : log.lines) EXPECT_EQ(line, "No solution.");
}

}  // namespace
}  // namespace torva
