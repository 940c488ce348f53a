// Fewest-slides searches: a packed breadth-first search and a best-first search on boards.
#include "core/puzzle.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/slide_search.h"
#include "core/slide_space.h"

namespace torva {

namespace {

// Exact hash of every field, for the board search's visited map (GetHashCode ignores order).
struct FullBoardHash {
  std::size_t operator()(const Board& b) const {
    // 64-bit FNV-1a folded to size_t, so a 32-bit build keeps the same spread.
    std::uint64_t h = 1469598103934665603ull;
    for (const Block& block : *b.Blocks) {
      for (std::int32_t v :
           {block.Row, block.Column, block.Length, static_cast<std::int32_t>(block.Orientation)}) {
        h ^= static_cast<std::uint32_t>(v);
        h *= 1099511628211ull;
      }
    }
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
};

bool OnExit(const Board& board) {
  const Block& player = board.BlockAt(0);
  return player.Column == 7 - player.Length;
}

}  // namespace

BoardSolution Puzzle::FindSolutionBFSNew(Board initial) {
  return FindSolutionRecursive(initial);
}

BoardSolution Puzzle::FindSolutionRecursive(Board initial) {
  return SlideSearch().Run(initial);
}

std::int32_t Puzzle::GetPriority(const Board& board) {
  const Block& player = board.BlockAt(0);
  if (player.Column >= 7 - player.Length) return 0;
  const Block lane(BlockOrientation::Horizontal, player.Row, player.Column + player.Length,
                   Board::Width - player.Column - player.Length);
  std::int32_t bound = 1;
  for (std::size_t i = 1; i < board.BlockCount(); ++i)
    if (lane.Length > 0 && board.BlockAt(i).Intersects(lane)) ++bound;
  return bound;
}

BoardSolution Puzzle::FindSolutionRecursiveBoard(Board initial) {
  const SlideSpace space(initial);  // the same checks of the board as the packed search
  const Board start(*initial.Blocks);

  // Best first on slides so far + GetPriority, which never overestimates and changes by at
  // most one a slide, so the first goal taken from the queue is a fewest-slides one.
  std::unordered_map<Board, Board, FullBoardHash> parent;
  std::unordered_map<Board, std::int32_t, FullBoardHash> depth;
  PriorityQueue queue;
  depth.emplace(start, 0);
  queue.Enqueue(start, -GetPriority(start));

  auto offer = [&](const Board& from, const Board& to, std::int32_t d) {
    auto [it, inserted] = depth.try_emplace(to, d);
    if (!inserted && it->second <= d) return;
    it->second = d;
    parent.insert_or_assign(to, from);
    queue.Enqueue(to, -(d + GetPriority(to)));
  };

  while (queue.Count() > 0) {
    const Board board = queue.Dequeue();
    const std::int32_t d = depth.at(board);
    if (OnExit(board)) {
      std::vector<Board> boards{board};
      for (auto it = parent.find(board); it != parent.end(); it = parent.find(it->second))
        boards.push_back(it->second);
      std::reverse(boards.begin(), boards.end());
      return BoardSolution::OfSlides(std::move(boards));
    }
    for (const Board& next : board.GetLegalMoves()) offer(board, next, d + 1);
    // GetLegalMoves has no exit step for a car already touching the right edge.
    const Block& player = board.BlockAt(0);
    if (player.Column + player.Length == Board::Width && board.CalculateMovement(0).Right > 0) {
      Board exit(*board.Blocks);
      exit.AddNewValue(0, player.Column + 1);
      offer(board, exit, d + 1);
    }
  }
  return BoardSolution{};
}

}  // namespace torva
