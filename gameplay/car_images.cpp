// The choice of a level's images: a seeded preference per block, then the fewest touching pairs
// that share an image.
#include "gameplay/car_images.h"

#include <cstdlib>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>

#include "engine/random.h"

namespace torva {
namespace {

// Picks an image index for each block except block 0, repeatably for a given board, list sizes and
// seed. Choose shuffles each block's images, links touching blocks of the same kind, gathers
// linked blocks into groups and lets GroupSearch settle each group on its own. Groups share no
// link, so one group's result cannot spoil another's.
struct Cell {
  std::int32_t row = 0;
  std::int32_t column = 0;
};

std::vector<Cell> CellsOf(const Block& b) {
  std::vector<Cell> cells;
  for (std::int32_t k = 0; k < b.Length; ++k)
    cells.push_back(b.IsHorizontal() ? Cell{b.Row, b.Column + k} : Cell{b.Row + k, b.Column});
  return cells;
}

// Assigns one connected group of touching blocks of a kind: each block tries its images in its
// own order, and the search keeps the assignment with the fewest shared images, stopping at none.
class GroupSearch {
 public:
  GroupSearch(const std::vector<std::size_t>& group,
              const std::vector<std::vector<std::size_t>>& preferences,
              const std::vector<std::vector<std::size_t>>& neighbours,
              std::vector<std::size_t>& images)
      : group_(group), preferences_(preferences), neighbours_(neighbours), images_(images) {}

  void Run() {
    // Until a block is placed it holds kNone, which equals no image index, so Visit counts a
    // shared pair once, when its later block is placed.
    current_.assign(images_.size(), kNone);
    Visit(0, 0);
    for (std::size_t block : group_) images_[block] = best_[block];
  }

 private:
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

  void Visit(std::size_t at, std::size_t shared) {
    // Sharing never falls as blocks are added, so a branch that ties the best is dropped. On a tie
    // the first assignment found stays, the one nearer the blocks' own preferences.
    if (shared >= bestShared_) return;
    if (at == group_.size()) {
      bestShared_ = shared;
      best_ = current_;
      return;
    }
    const std::size_t block = group_[at];
    for (std::size_t image : preferences_[block]) {
      std::size_t more = 0;
      for (std::size_t other : neighbours_[block]) more += current_[other] == image ? 1 : 0;
      current_[block] = image;
      Visit(at + 1, shared + more);
      // Without this reset, an earlier block trying its next image would count clashes with a
      // stale choice further down the group.
      current_[block] = kNone;
      if (bestShared_ == 0) return;
    }
  }

  const std::vector<std::size_t>& group_;
  const std::vector<std::vector<std::size_t>>& preferences_;
  const std::vector<std::vector<std::size_t>>& neighbours_;
  std::vector<std::size_t>& images_;
  std::vector<std::size_t> current_;
  std::vector<std::size_t> best_;
  std::size_t bestShared_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace

CarImages::Kind CarImages::KindOf(const Block& block) {
  switch (block.Length) {
    case 1:
      return Kind::Obstacle;
    case 2:
      return block.IsHorizontal() ? Kind::Car : Kind::UprightCar;
    case 3:
      return block.IsHorizontal() ? Kind::Truck : Kind::UprightTruck;
    default:
      throw std::invalid_argument("no image list for a block of length " +
                                  std::to_string(block.Length));
  }
}

// Cells share an edge when their row and column distances add up to 1. A cell at row 2, column 1
// touches row 3, column 1 (1 + 0), but not row 3, column 2 (1 + 1).
bool CarImages::Touch(const Block& a, const Block& b) {
  for (const Cell& p : CellsOf(a))
    for (const Cell& q : CellsOf(b))
      if (std::abs(p.row - q.row) + std::abs(p.column - q.column) == 1) return true;
  return false;
}

std::vector<std::size_t> CarImages::Choose(const Board& board, const Sizes& sizes,
                                           std::uint64_t seed) {
  const std::size_t count = board.BlockCount();
  std::vector<Kind> kinds(count, Kind::Car);
  // One generator serves all blocks in index order, so changing a list's size or the block order
  // can change the images of later blocks too.
  Random random(seed);
  // Each block's images in an order of its own: the first one free of its neighbours is its.
  std::vector<std::vector<std::size_t>> preferences(count);
  for (std::size_t i = 1; i < count; ++i) {
    kinds[i] = KindOf(board.BlockAt(i));
    const std::size_t size = sizes[static_cast<std::size_t>(kinds[i])];
    // This check must precede the shuffle, where size - 1 would wrap around for an empty list. It
    // also gives GroupSearch at least one image to try per block.
    if (size == 0)
      throw std::invalid_argument("no image for block " + std::to_string(i) + " (length " +
                                  std::to_string(board.BlockAt(i).Length) + ")");
    std::vector<std::size_t>& order = preferences[i];
    order.resize(size);
    std::iota(order.begin(), order.end(), std::size_t{0});
    for (std::size_t k = size - 1; k > 0; --k)
      std::swap(order[k],
                order[static_cast<std::size_t>(random.Range(0, static_cast<int>(k) + 1))]);
  }
  std::vector<std::vector<std::size_t>> neighbours(count);
  for (std::size_t i = 1; i < count; ++i)
    for (std::size_t j = i + 1; j < count; ++j)
      if (kinds[i] == kinds[j] && Touch(board.BlockAt(i), board.BlockAt(j))) {
        neighbours[i].push_back(j);
        neighbours[j].push_back(i);
      }

  std::vector<std::size_t> images(count, 0);
  std::vector<bool> placed(count, false);
  for (std::size_t first = 1; first < count; ++first) {
    if (placed[first]) continue;
    std::vector<std::size_t> group{first};
    placed[first] = true;
    // The group grows while it is walked, hence the index and the fresh size() on each pass. Each
    // added block follows a neighbour already in the group, so clashes show early in the search.
    for (std::size_t k = 0; k < group.size(); ++k)
      for (std::size_t other : neighbours[group[k]])
        if (!placed[other]) {
          placed[other] = true;
          group.push_back(other);
        }
    GroupSearch(group, preferences, neighbours, images).Run();
  }
  return images;
}

std::uint64_t CarImages::SeedOf(bool daily, Difficulty difficulty, std::int32_t level) {
  // The daily list is one list whatever difficulty was chosen last.
  const std::uint64_t list =
      daily ? 0xDA11ull : static_cast<std::uint64_t>(static_cast<std::int32_t>(difficulty)) + 1;
  // The list fills the high half and the level the low half: daily level 5 gives 0xDA1100000005.
  // The cast to 32 bits keeps a negative level from spilling into the list's bits.
  return (list << 32) | static_cast<std::uint32_t>(level);
}

}  // namespace torva
