// A puzzle position: an identifier and the ordered blocks, block 0 the player's car.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/block.h"
#include "core/sequence.h"

namespace torva {

struct BoardMove;

// A value: copies may share one block array, which never changes; AddNewValue and ReplaceBlock
// give the board they change a new array, so no copy ever sees another's change. Clone() also
// takes a new identifier.
struct Board {
  struct Movement {
    std::int32_t Left = 0;
    std::int32_t Right = 0;
    std::int32_t Up = 0;
    std::int32_t Down = 0;

    Movement() = default;
    Movement(std::int32_t _Left, std::int32_t _Right, std::int32_t _Up, std::int32_t _Down)
        : Left(_Left), Right(_Right), Up(_Up), Down(_Down) {}
    bool operator==(const Movement&) const = default;
  };

  std::int32_t ID = 0;
  std::shared_ptr<const std::vector<Block>> Blocks;

  // Constants, so boards on several threads read them without a lock.
  static constexpr std::int32_t Width = 6;
  static constexpr std::int32_t Height = 6;
  static constexpr std::array<std::int32_t, 4> dxs{1, -1, 0, 0};
  static constexpr std::array<std::int32_t, 4> dys{0, 0, 1, -1};
  // Scratch occupancy grid [row][column] of GetLegalMovesNewSystem, shared by all boards of
  // one thread: each thread paints its own.
  static inline thread_local std::array<std::array<std::int32_t, 6>, 6> map{};

  Board() = default;
  // A board over a new array holding these blocks.
  explicit Board(std::vector<Block> blocks);

  // A new array with copies of the blocks, and the next identifier of Puzzle::ID_ST (unique
  // across threads).
  Board Clone() const;

  // Block by index; out-of-range indices raise std::out_of_range.
  const Block& BlockAt(std::size_t index) const;
  std::size_t BlockCount() const;

  bool Equals(const Board& other) const;
  bool Equals(const Board* other) const { return other != nullptr && Equals(*other); }
  // Exclusive-or of every field of every block: ignores order and ID.
  std::int32_t GetHashCode() const;
  std::string ToString() const;
  // Two lines to the core log: "ID -> blocks" and the numbered 6 x 6 grid.
  void PrintBoard() const;

  // Move rules. A block index outside the board raises std::out_of_range; a block off the grid
  // (a bad board from outside) raises std::invalid_argument, as PrintBoard does.
  Movement CalculateMovement(std::size_t index) const;
  // Sets the block's position along its axis on this board only; no test is made.
  Block AddNewValue(std::size_t index, std::int32_t val);
  // Puts `block` in place of block `index` on this board only; no test is made.
  void ReplaceBlock(std::size_t index, const Block& block);
  // Every board one slide away, block by block, each direction farthest first.
  Sequence<Board> GetLegalMoves() const;
  Sequence<std::shared_ptr<BoardMove>> GetLegalMovesReady(std::shared_ptr<BoardMove> move) const;
  // Boards one slide away (nearest first, obstacles too) not in knownBoards, from the map grid.
  std::vector<Board> GetLegalMovesNewSystem(const std::unordered_set<Board>& knownBoards) const;

 private:
  const std::vector<Block>& Array() const;
};

inline bool operator==(const Board& a, const Board& b) {
  return a.Equals(b);
}

// A board reached in a search and the move it came from; none at the start.
struct BoardMove {
  torva::Board Board;
  std::shared_ptr<BoardMove> PreviousMove;
};

}  // namespace torva

template <>
struct std::hash<torva::Board> {
  std::size_t operator()(const torva::Board& b) const {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(b.GetHashCode()));
  }
};
