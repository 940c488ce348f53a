// The parking-lot solver, fewest one-cell steps (torva-solve's default and the level test; the
// game's hint takes fewest slides): breadth first over steps of single cars, merged into slides.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/arena.h"
#include "core/board.h"
#include "core/board_solution.h"
#include "core/node.h"
#include "core/parking_lot.h"
#include "core/state_table.h"

namespace torva {

class Solver {
 public:
  using SolutionListener = std::function<void(const BoardSolution&)>;

  std::int32_t numOfVehicles = 0;
  ParkingLot parkingLot;
  std::vector<Node> solutionPath;  // the found path, solved state first
  Board boardInitial;
  SolutionListener onSolutionFoundAct;  // kept for the caller; the search never calls it

  Solver();

  // Solves from board; a board with blocks off the grid or overlapping raises
  // std::invalid_argument. Logs "No solution." and returns no Moves when there is none. The
  // last slide is always the player's car leaving; from a car already touching the edge it is
  // the only one.
  BoardSolution Solve(const Board& board, SolutionListener onSolutionFound);
  BoardSolution Solve(const Board& board) { return Solve(board, nullptr); }
  // Searches from the current parkingLot; needs a preceding Solve(board) for its boards.
  BoardSolution Solve();

  void GenerateParkingLot(std::string_view input);
  // Appends the cars of a text such as "2 H 2 0" lines; a bad car line raises
  // std::invalid_argument and keeps the cars read before it.
  void ReadInput(std::string_view input);

  // States taken from the queue by the last search, for benchmarks.
  std::size_t ExpandedCount() const { return expanded_; }

 private:
  void CreateInitialNode();
  void QueuePossibleMoves(std::size_t nodeIndex, BoardSolution& solution);
  void CreateSolutionPath(std::size_t endIndex, BoardSolution& solution);

  // Nodes live in fixed-size chunks (stable addresses for the parent links) and their car
  // lists in one arena, so a new state costs no allocation of its own. The queue is the
  // nodes from head_ on; expanded nodes stay as parents.
  static constexpr std::size_t kChunk = 4096;
  Node& NodeAt(std::size_t i) { return chunks_[i / kChunk][i % kChunk]; }
  Node& AddNode(const Node* parent, const ParkingLot& lot, std::int32_t carID, Direction d);
  void ClearNodes();

  Arena arena_;
  std::vector<std::vector<Node>> chunks_;  // destroyed before the arena they use
  std::size_t nodeCount_ = 0;
  std::vector<std::uint64_t> keys_;
  std::size_t head_ = 0;
  StateTable visitedNodes_;
  std::vector<int> shifts_;  // bit offset of each car's position in the key; -1 for obstacles
  std::size_t expanded_ = 0;
  bool solved_ = false;
};

}  // namespace torva
