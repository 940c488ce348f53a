// The fewest-slides searches, their priority queue, the board identifier counter and the
// built-in puzzle sets.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <stdexcept>

#include "core/board.h"
#include "core/board_solution.h"
#include "core/sequence.h"

namespace torva {

class Puzzle {
 public:
  // Larger keys first.
  template <class TKey>
  struct DescendingComparer {
    bool operator()(const TKey& x, const TKey& y) const { return y < x; }
    static int Compare(const TKey& x, const TKey& y) { return y < x ? -1 : (x < y ? 1 : 0); }
  };

  // Boards by priority, highest first; first in, first out within one priority.
  class PriorityQueue {
   public:
    void Enqueue(const Board& item, std::int32_t priority) {
      ++count_;
      pq_[priority].push_back(item);
    }
    // Raises std::out_of_range when empty.
    Board Dequeue() {
      if (count_ == 0) throw std::out_of_range("Dequeue from an empty priority queue");
      --count_;
      auto first = pq_.begin();
      Board item = first->second.front();
      first->second.pop_front();
      if (first->second.empty()) pq_.erase(first);
      return item;
    }
    std::int32_t Count() const { return count_; }

   private:
    std::map<std::int32_t, std::deque<Board>, DescendingComparer<std::int32_t>> pq_;
    std::int32_t count_ = 0;
  };

  // Last identifier given by Board::Clone; atomic, as the level tools clone on many threads.
  static inline std::atomic<std::int32_t> ID_ST{0};
  static const Board BOARD;  // the sample board

  // Fewest slides from initial to the player's car on the exit: MoveCount slides and
  // MoveCount + 1 boards, each one slide from the one before. No solution gives the
  // default solution. A board with blocks off the grid or overlapping raises
  // std::invalid_argument. The initial board is not changed.
  static BoardSolution FindSolutionBFSNew(Board initial);
  // The packed breadth-first search behind FindSolutionBFSNew.
  static BoardSolution FindSolutionRecursive(Board initial);
  // A best-first search over Board values, GetLegalMoves and the priority queue; slower,
  // kept as an independent check of the packed search.
  static BoardSolution FindSolutionRecursiveBoard(Board initial);
  // A lower bound on the slides left: the player's own slide plus one for every block in
  // its row between it and the exit, each of which must move at least once.
  static std::int32_t GetPriority(const Board& board);

  static Sequence<Board> EasyPuzzles();
  static Sequence<Board> MediumPuzzles();
  static Sequence<Board> HardPuzzles();
};

}  // namespace torva
