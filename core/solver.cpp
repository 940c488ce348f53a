// Breadth-first hint search. States are keyed by their exact packed car positions: the
// 32-bit node value alone lets two different states collide and hides routes.
#include "core/solver.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "core/board_check.h"
#include "core/core_log.h"
#include "core/text.h"

namespace torva {

namespace {

// Searches a parking lot for the fewest one-cell car steps that solve it, and reads lots from
// text. Solve(board) turns blocks into cars and starts the search, in which a node and its packed
// key share one index. QueuePossibleMoves expands the node at head_ and appends new states until
// one is solved or the queue runs dry. CreateSolutionPath then follows the parent links back and
// replays the steps on boardInitial as slides.
constexpr int kBitsPerCar = 3;

// The number must fill the trimmed text: "12" reads, "2 H 2 0" fails at the space. value may be
// written even when the result is false.
bool ReadInt(std::string_view text, std::int32_t& value) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Empty pieces are dropped, so doubled spaces add no fields. The pieces point into the caller's
// text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    const auto at = text.find(separator);
    std::string_view piece = text.substr(0, at);
    if (!piece.empty()) pieces.push_back(piece);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return pieces;
}

std::int32_t Axis(const CarNode& c) {
  return c.orientation == Orientation::vertical ? c.position.y : c.position.x;
}

}  // namespace

Solver::Solver() : onSolutionFoundAct([](const BoardSolution&) {}) {}

BoardSolution Solver::Solve(const Board& board, SolutionListener onSolutionFound) {
  if (auto fault = FindPlacementFault(board, ExitRule::Forbidden))
    throw std::invalid_argument("cannot solve this board: " + *fault);
  ParkingLot lot;
  const std::vector<Block>& blocks = *board.Blocks;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    // The id is the block index plus one; CreateSolutionPath subtracts it again. Block 0, the
    // player's car, is car 1.
    lot.cars.emplace_back(static_cast<std::int32_t>(i + 1), b.Length,
                          b.IsHorizontal() ? Orientation::horizontal : Orientation::vertical,
                          GridPoint{b.Column, b.Row});
  }
  parkingLot = std::move(lot);
  parkingLot.PlaceCars();
  boardInitial = board.Clone();
  onSolutionFoundAct = onSolutionFound ? std::move(onSolutionFound) : [](const BoardSolution&) {};
  return Solve();
}

Node& Solver::AddNode(const Node* parent, const ParkingLot& lot, std::int32_t carID, Direction d) {
  // Reserving the whole chunk keeps emplace_back from moving nodes that parent links point to.
  // Node 4096 opens chunk 1, unless that chunk is already there.
  if (nodeCount_ % kChunk == 0) {
    if (nodeCount_ / kChunk == chunks_.size()) chunks_.emplace_back();
    chunks_[nodeCount_ / kChunk].reserve(kChunk);
  }
  ++nodeCount_;
  return chunks_[(nodeCount_ - 1) / kChunk].emplace_back(parent, lot, carID, d, &arena_);
}

void Solver::ClearNodes() {
  // Keep the first chunk's room for the next search; the rest goes back to the heap.
  if (chunks_.size() > 1) chunks_.resize(1);
  if (!chunks_.empty()) chunks_.front().clear();
  nodeCount_ = 0;
  keys_.clear();
  // Comes last, because the nodes destroyed above keep their car lists in this memory.
  arena_.Release();
}

BoardSolution Solver::Solve() {
  ClearNodes();
  head_ = 0;
  visitedNodes_.Reset(4096);
  solutionPath.clear();
  expanded_ = 0;
  solved_ = false;

  shifts_.clear();
  int bits = 0;
  for (const CarNode& c : parkingLot.cars) {
    if (c.length == 1) {
      shifts_.push_back(-1);
      continue;
    }
    // Three bits hold positions 0 to 7. 21 cars longer than one cell fill 63 bits and a 22nd is
    // refused, which also keeps the table's state-plus-one key from wrapping to its empty mark.
    if (bits + kBitsPerCar > 64)
      throw std::invalid_argument("too many cars for the hint search: " +
                                  std::to_string(parkingLot.cars.size()));
    shifts_.push_back(bits);
    bits += kBitsPerCar;
  }

  CreateInitialNode();
  BoardSolution solution;
  // A start already touching the edge is solved as it stands: only the slide out remains. A
  // step of any other car from there would count as solved too and lead nowhere.
  if (NodeAt(0).IsParkingLotSolved()) {
    solved_ = true;
    CreateSolutionPath(0, solution);
  }
  while (head_ < nodeCount_ && !solved_) QueuePossibleMoves(head_++, solution);

  // Only path copies outlive the search; their parents point along the path.
  ClearNodes();
  // The copies still point at nodes just destroyed. The solved state comes first, so each one's
  // parent is the next element; growing the vector later would break these links.
  for (std::size_t i = 0; i + 1 < solutionPath.size(); ++i)
    solutionPath[i].parent = &solutionPath[i + 1];
  if (!solutionPath.empty()) solutionPath.back().parent = nullptr;

  if (!solutionPath.empty()) return solution;
  CoreLog::Write("No solution.");
  return BoardSolution{};
}

void Solver::CreateInitialNode() {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < parkingLot.cars.size(); ++i) {
    const std::int32_t pos = Axis(parkingLot.cars[i]);
    // Cars at 2 and 4 with shifts 0 and 3 give 2 + 4 * 8 = 34.
    if (shifts_[i] >= 0) key |= static_cast<std::uint64_t>(pos) << shifts_[i];
  }
  AddNode(nullptr, parkingLot, 0, Direction::forward);
  keys_.push_back(key);  // the start is not marked as visited
}

void Solver::QueuePossibleMoves(std::size_t nodeIndex, BoardSolution& solution) {
  ++expanded_;
  const Node& n = NodeAt(nodeIndex);
  // Copied, since the push_back below can reallocate keys_; n may stay a reference because nodes
  // do not move.
  const std::uint64_t key = keys_[nodeIndex];
  const std::size_t carCount = n.parkingLot.cars.size();
  for (std::size_t i = 0; i < carCount; ++i) {
    const CarNode& c = n.parkingLot.cars[i];
    for (const Direction direction : {Direction::forward, Direction::backward}) {
      if (!n.parkingLot.CanCarMove(c, direction)) continue;
      const std::uint64_t step = std::uint64_t{1} << shifts_[i];
      // Only this car's bits change: from key 34, a forward step at shift 3 gives 42, so 4 becomes
      // 5 and 2 stays.
      const std::uint64_t next = direction == Direction::forward ? key + step : key - step;
      if (!visitedNodes_.Add(next)) continue;

      Node& m = AddNode(&n, n.parkingLot, c.id, direction);
      m.parkingLot.MoveCar(m.parkingLot.cars[i], direction);
      keys_.push_back(next);
      // Nodes are made in order of step count, so the first solved one has the fewest steps and
      // the search can stop here.
      if (m.IsParkingLotSolved()) {
        solved_ = true;
        CreateSolutionPath(nodeCount_ - 1, solution);
        return;
      }
    }
  }
}

void Solver::CreateSolutionPath(std::size_t endIndex, BoardSolution& solution) {
  for (const Node* k = &NodeAt(endIndex); k != nullptr; k = k->parent) solutionPath.push_back(*k);

  std::vector<Board> moves{boardInitial};
  // The step replayed last: steps of cars 2, 2, 1 add two boards, not three.
  const Node* previous = nullptr;
  // The last entry is the start, already in moves, so the replay begins one before it and runs
  // down to the solved state at 0.
  for (std::size_t idx = solutionPath.size() - 1; idx-- > 0;) {
    const Node& k = solutionPath[idx];
    const std::size_t j = static_cast<std::size_t>(k.movedCarID - 1);
    const std::int32_t delta = k.movedDirection == Direction::forward ? 1 : -1;
    // Consecutive steps of one car are one slide.
    if (previous == nullptr || previous->movedCarID != k.movedCarID)
      moves.push_back(moves.back().Clone());
    const Block& b = moves.back().BlockAt(j);
    moves.back().AddNewValue(j, (b.IsHorizontal() ? b.Column : b.Row) + delta);
    previous = &k;
  }
  // The last board shows the car on the exit. The search ends on a step of the player's car,
  // which this extends; from a solved start the way out is a slide of its own.
  if (previous == nullptr || previous->movedCarID != 1) moves.push_back(moves.back().Clone());
  Block out = moves.back().BlockAt(0);
  out.Column = 5;
  moves.back().ReplaceBlock(0, out);
  solution.Moves = std::move(moves);
}

void Solver::GenerateParkingLot(std::string_view input) {
  ReadInput(input);
  parkingLot.PlaceCars();
}

void Solver::ReadInput(std::string_view input) {
  std::int32_t carNumber = 1;
  int lineNumber = 0;
  for (std::string_view line : Split(input, '\n')) {
    ++lineNumber;
    std::int32_t count = 0;
    if (ReadInt(line, count)) {
      // A line holding a single number is a count: it is stored, and 0 ends the reading whatever
      // follows.
      numOfVehicles = count;
      if (count != 0) continue;
      CoreLog::Write("end of file");
      return;
    }
    const std::vector<std::string_view> fields = Split(line, ' ');
    const std::string where =
        "car line " + std::to_string(lineNumber) + " \"" + Excerpt(line) + "\"";
    if (fields.size() < 4)
      throw std::invalid_argument(where + ": needs length, H or V, row, column");
    std::int32_t length = 0;
    std::int32_t row = 0;
    std::int32_t column = 0;
    if (!ReadInt(fields[0], length) || !ReadInt(fields[2], row) || !ReadInt(fields[3], column))
      throw std::invalid_argument(where + ": a number does not read as an integer");
    const Orientation orientation =
        fields[1] == "H" ? Orientation::horizontal : Orientation::vertical;
    // The text gives row before column, GridPoint takes column first: "2 H 2 0" is a car of length
    // 2 at row 2, column 0.
    parkingLot.cars.emplace_back(carNumber++, length, orientation, GridPoint{column, row});
  }
}

}  // namespace torva
