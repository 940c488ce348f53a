// Selection of the level set: each band of the catalogue is filled towards a rising curve of
// slide counts from the pool's buckets, then the daily levels are ordered so that
// neighbouring days differ.
#include "tools/levels/selection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "core/board_check.h"
#include "core/board_notation.h"
#include "core/puzzle.h"
#include "tools/levels/cluster.h"
#include "tools/levels/rng.h"

namespace torva::levelgen {

namespace {

// A pool entry with its parsed board. The entry points into the list given to SelectLevels, which
// must outlive the candidate; ToLevel copies out what a level needs.
struct Candidate {
  const PoolEntry* entry = nullptr;
  Board board;
  int blocks = 0;
};

using Buckets = std::map<int, std::vector<Candidate>>;  // slides -> candidates, last taken first

// Draws the board as letters: A for the player's car, x for obstacles, h and v for cars by
// direction. Cars have no identity of their own, so a car of 2 followed by one of 3 in a row looks
// the same as 3 followed by 2.
std::array<std::array<char, 6>, 6> Picture(const Board& board) {
  std::array<std::array<char, 6>, 6> cells{};
  for (auto& row : cells) row.fill('.');
  for (std::size_t k = 0; k < board.BlockCount(); ++k) {
    const Block& b = board.BlockAt(k);
    const char c = k == 0 ? 'A' : (b.Length == 1 ? 'x' : (b.IsHorizontal() ? 'h' : 'v'));
    for (int i = 0; i < b.Length; ++i) {
      const int row = b.IsHorizontal() ? b.Row : b.Row + i;
      const int col = b.IsHorizontal() ? b.Column + i : b.Column;
      if (row >= 0 && row < 6 && col >= 0 && col < 6) cells[row][col] = c;
    }
  }
  return cells;
}

// Copies the slide count and cluster key beside the board, so the level no longer depends on the
// pool entry.
Level ToLevel(const Candidate& c) {
  return Level{c.board, c.entry->slides, c.entry->key};
}

// The candidate nearest to target inside [lo, hi], lower counts first on a tie.
std::optional<Candidate> TakeNearest(Buckets& buckets, int target, int lo, int hi) {
  // Widens the search one slide at a time. For target 12 in 10 to 15 the order is 12, 11, 13, 10,
  // 14, 15, with counts outside the range skipped. What is found leaves its bucket, so no later
  // call or band can take it again.
  for (int d = 0; d <= hi - lo; ++d)
    for (int v : {target - d, target + d}) {
      if (v < lo || v > hi) continue;
      auto it = buckets.find(v);
      if (it == buckets.end() || it->second.empty()) continue;
      Candidate c = std::move(it->second.back());
      it->second.pop_back();
      return c;
    }
  return std::nullopt;
}

// Count levels towards a straight line from first to last slides, taken in the given order.
std::vector<Level> FillBand(Buckets& buckets, int count, int first, int last, int lo, int hi,
                            bool topDown, const std::string& name) {
  // Evenly spaced targets, rounded: 5 levels from 10 to 20 slides aim at 10, 13, 15, 18 and 20. A
  // single level aims at first, which also avoids dividing by zero.
  std::vector<int> targets;
  for (int i = 0; i < count; ++i)
    targets.push_back(static_cast<int>(
        std::lround(first + (last - first) * (count > 1 ? double(i) / (count - 1) : 0.0))));
  // Going from the top lets the hardest targets choose first, before easier ones that fall back
  // upwards can use up the highest counts.
  if (topDown) std::reverse(targets.begin(), targets.end());
  std::vector<Level> band;
  for (int t : targets) {
    std::optional<Candidate> c = TakeNearest(buckets, t, lo, hi);
    if (!c)
      throw SelectionError("the pool has too few puzzles of " + std::to_string(lo) + " to " +
                           std::to_string(hi) + " slides for the " + name + " levels (" +
                           std::to_string(band.size()) + " of " + std::to_string(count) + ")");
    band.push_back(ToLevel(*c));
  }
  return band;
}

// Buckets stay in the map after their last candidate is taken, so the highest key alone is not
// enough. Returns 0 when nothing is left.
int MaxAvailable(const Buckets& buckets) {
  for (auto it = buckets.rbegin(); it != buckets.rend(); ++it)
    if (!it->second.empty()) return it->first;
  return 0;
}

// Either reason suffices: slide counts closer than dailyMinStep, or pictures that differ in fewer
// than dailyMinLook cells.
bool TooAlike(const Level& a, const Level& b, const SelectionPlan& plan) {
  return std::abs(a.perfectMoves - b.perfectMoves) < plan.dailyMinStep ||
         LookDistance(a.board, b.board) < plan.dailyMinLook;
}

// Day by day: among slide counts far enough from yesterday's, the one with most levels left
// (so none pile up at the end of the year), and in it a board unlike yesterday's. What the
// greedy pass leaves too alike is then mended by swapping days.
std::vector<Level> OrderDays(std::vector<Level> days, const SelectionPlan& plan, Rng& rng) {
  // Groups the levels by slide count. A list can run empty but keeps its key, so the empty ones
  // are filtered out on every round.
  std::map<int, std::vector<Level>> left;
  const std::size_t total = days.size();
  for (Level& level : days) left[level.perfectMoves].push_back(std::move(level));
  std::vector<Level> ordered;
  while (ordered.size() < total) {
    const Level* prev = ordered.empty() ? nullptr : &ordered.back();
    std::vector<int> values;
    for (auto& [v, list] : left)
      if (!list.empty()) values.push_back(v);
    // Longest list first, lower count on a tie, which makes the order fully determined. If 12
    // slides has 30 levels left and 15 has 28, then 12 is tried first, but after a day of 12
    // slides a minimum step of 2 rejects that whole list and 15 is used.
    std::sort(values.begin(), values.end(), [&](int a, int b) {
      return left[a].size() != left[b].size() ? left[a].size() > left[b].size() : a < b;
    });
    bool placed = false;
    // The first pass insists on a level unlike yesterday's; the second takes whatever comes first.
    // So each round places exactly one level and the outer loop must end.
    for (int pass = 0; pass < 2 && !placed; ++pass) {
      for (int v : values) {
        std::vector<Level>& list = left[v];
        // A random start with wrap-around visits the whole list once, without favouring its front.
        const std::size_t start =
            static_cast<std::size_t>(rng.Below(static_cast<int>(list.size())));
        for (std::size_t k = 0; k < list.size() && !placed; ++k) {
          const std::size_t i = (start + k) % list.size();
          if (pass == 0 && prev && TooAlike(*prev, list[i], plan)) continue;
          // Adding to ordered may move its storage and leave prev dangling. Setting placed ends
          // the loops before prev is read again.
          ordered.push_back(std::move(list[i]));
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
          placed = true;
        }
        if (placed) break;
      }
    }
  }

  const std::size_t n = ordered.size();
  // Whether level could stand at day at beside its neighbours there. The first and last days have
  // one neighbour only, and the position in ignore is not compared.
  auto fits = [&](std::size_t at, const Level& level, std::size_t ignore) {
    if (at > 0 && at - 1 != ignore && TooAlike(ordered[at - 1], level, plan)) return false;
    if (at + 1 < n && at + 1 != ignore && TooAlike(level, ordered[at + 1], plan)) return false;
    return true;
  };
  // Up to four rounds. A round that met an alike pair counts as not clean even if it mended it, so
  // another round looks again. Pairs that survive are caught by CheckLevelSet, which makes
  // SelectLevels throw.
  for (int round = 0; round < 4; ++round) {
    bool clean = true;
    for (std::size_t i = 1; i < n; ++i) {
      if (!TooAlike(ordered[i - 1], ordered[i], plan)) continue;
      clean = false;
      const std::size_t start = static_cast<std::size_t>(rng.Below(static_cast<int>(n)));
      for (std::size_t k = 0; k < n; ++k) {
        const std::size_t j = (start + k) % n;
        if (j + 1 >= i && j <= i + 1) continue;  // a neighbour: swapping it changes nothing
        // Both ends are tested: the level from j must suit day i, and the one from i must suit day
        // j. A swap therefore removes an alike pair without making a new one.
        if (fits(i, ordered[j], j) && fits(j, ordered[i], i)) {
          std::swap(ordered[i], ordered[j]);
          break;
        }
      }
    }
    if (clean) break;
  }
  return ordered;
}

}  // namespace

// Counts the cells whose letters differ, from 0 for equal pictures to 36. Sliding one car by a
// single cell on an otherwise equal board changes 2 cells, the one it leaves and the one it
// enters, whatever its length.
int LookDistance(const Board& a, const Board& b) {
  const auto pa = Picture(a);
  const auto pb = Picture(b);
  int differ = 0;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) differ += pa[r][c] != pb[r][c];
  return differ;
}

// Sorts the entries into buckets by slide count, then lets the bands draw from them in turn:
// practice, last, daily, middle. All bands share the buckets, so an earlier band narrows the
// choice of a later one, and changing their order changes the set. Throws when a band cannot be
// filled or the finished set breaks a rule.
LevelSet SelectLevels(const std::vector<PoolEntry>& entries, std::uint64_t seed,
                      const SelectionPlan& plan) {
  // The first count sizes the practice band and the last one the hardest band; whatever lies
  // between them forms the middle.
  if (plan.difficultyCounts.size() < 2)
    throw std::invalid_argument("a plan needs a first and a last difficulty");
  std::vector<const PoolEntry*> sorted;
  for (const PoolEntry& e : entries) sorted.push_back(&e);
  // Puts the entries in key order before the seeded shuffle, so the order in which the pool lists
  // its different keys has no influence on the result.
  std::sort(sorted.begin(), sorted.end(),
            [](const PoolEntry* a, const PoolEntry* b) { return a->key < b->key; });

  Rng rng(seed, 0x5E1EC7);
  Buckets buckets;
  std::set<std::string> keys;
  for (const PoolEntry* e : sorted) {
    if (!keys.insert(e->key).second) continue;  // one cluster, one level
    Candidate c{e, ParseBoardNotation(e->notation), 0};
    // Boards that fail the level check are passed over quietly; a shortage shows up later as a
    // SelectionError.
    if (FindLevelFault(c.board)) continue;
    c.blocks = static_cast<int>(c.board.BlockCount());
    buckets[e->slides].push_back(std::move(c));
  }
  // A Fisher-Yates shuffle of each bucket: the last open place swaps with any place up to and
  // including itself. TakeNearest takes from the back, so this is what makes its choice among
  // equal slide counts random.
  for (auto& [v, list] : buckets)
    for (std::size_t i = list.size(); i > 1; --i)
      std::swap(list[i - 1], list[static_cast<std::size_t>(rng.Below(static_cast<int>(i)))]);

  // The first levels teach: the fewest blocks at each count, one slide up to practiceMax.
  const int practiceCount = plan.difficultyCounts.front();
  std::vector<Level> practice;
  for (int i = 0; i < practiceCount; ++i) {
    // Integer division spreads the targets in even steps. With 20 levels and a maximum of 8,
    // levels 0 to 2 aim at 1 slide, level 3 at 2, and level 19 at 1 + 152 / 20 = 8.
    const int target = 1 + i * plan.practiceMaxSlides / practiceCount;
    std::optional<Candidate> pick;
    for (int d = 0; d < plan.practiceMaxSlides && !pick; ++d)
      for (int v : {target - d, target + d}) {
        if (v < 1 || v > plan.practiceMaxSlides || pick) continue;
        auto it = buckets.find(v);
        if (it == buckets.end() || it->second.empty()) continue;
        auto fewest = std::min_element(  // last one wins a tie: the list is shuffled
            it->second.rbegin(), it->second.rend(),
            [](const Candidate& a, const Candidate& b) { return a.blocks < b.blocks; });
        pick = std::move(*fewest);
        // A reverse iterator's base lies one past its element, so the base of the next one is the
        // element itself. It is erased because the line above has moved its contents away.
        it->second.erase(std::next(fewest).base());
      }
    if (!pick)
      throw SelectionError("the pool has too few puzzles of 1 to " +
                           std::to_string(plan.practiceMaxSlides) + " slides");
    practice.push_back(ToLevel(*pick));
  }

  // Spare levels are drawn with the hardest band, on top of the count the catalogue needs.
  const int lastCount = plan.difficultyCounts.back() + plan.spare;
  // Read after the practice levels are gone. If nothing reaches lastMinSlides, the curve is held
  // flat at that minimum rather than falling below it, and FillBand reports the shortage.
  const int top = MaxAvailable(buckets);
  std::vector<Level> last =
      FillBand(buckets, lastCount, plan.lastMinSlides, std::max(top, plan.lastMinSlides),
               plan.lastMinSlides, 1000, true, "last difficulty");

  std::vector<Level> daily =
      FillBand(buckets, plan.dailyCount, plan.dailyMinSlides, plan.dailyMaxSlides,
               plan.dailyMinSlides, plan.dailyMaxSlides, false, "daily");

  // The middle difficulties are filled as one band, ending one slide below the last. Sorting and
  // the counts in the plan divide it up later.
  int middleCount = 0;
  for (std::size_t d = 1; d + 1 < plan.difficultyCounts.size(); ++d)
    middleCount += plan.difficultyCounts[d];
  std::vector<Level> middle =
      FillBand(buckets, middleCount, plan.middleMinSlides, plan.lastMinSlides - 1,
               plan.middleMinSlides, plan.lastMinSlides - 1, false, "middle difficulties");

  LevelSet set;
  for (auto* band : {&practice, &middle, &last})
    for (Level& level : *band) set.source.push_back(std::move(level));
  // Difficulties are told apart by position alone, so the source must rise in slides. Being
  // stable, the sort keeps practice before middle before last where counts are equal.
  std::stable_sort(set.source.begin(), set.source.end(),
                   [](const Level& a, const Level& b) { return a.perfectMoves < b.perfectMoves; });
  set.daily = OrderDays(std::move(daily), plan, rng);

  if (std::vector<std::string> faults = CheckLevelSet(set, plan); !faults.empty())
    throw SelectionError("the chosen set breaks a rule: " + faults.front());
  return set;
}

// Sorts a copy of the slide counts, cuts it into runs as long as the difficulty counts, and takes
// the median of each. Spare levels lie past the last run and do not count. Stops at a count that
// is not positive or runs past the end, so the result may be shorter than the plan.
std::vector<double> DifficultyMedians(const LevelSet& set, const SelectionPlan& plan) {
  std::vector<int> slides;
  for (const Level& level : set.source) slides.push_back(level.perfectMoves);
  std::stable_sort(slides.begin(), slides.end());
  std::vector<double> medians;
  std::size_t first = 0;
  for (int count : plan.difficultyCounts) {
    if (count <= 0 || first + count > slides.size()) break;
    const std::size_t mid = first + count / 2;
    // An even run averages its two middle values: 3, 4, 6, 9 gives (4 + 6) / 2 = 5. An odd run has
    // one middle value.
    medians.push_back(count % 2 ? slides[mid] : (slides[mid - 1] + slides[mid]) / 2.0);
    first += count;
  }
  return medians;
}

// Collects every fault instead of stopping at the first, and returns an empty list when the set
// keeps the plan. It does not solve boards: the stored slide counts and keys are taken as given,
// and VerifyLevelSet is what recomputes them.
std::vector<std::string> CheckLevelSet(const LevelSet& set, const SelectionPlan& plan) {
  std::vector<std::string> faults;
  int catalogue = 0;
  for (int count : plan.difficultyCounts) catalogue += count;
  if (static_cast<int>(set.source.size()) != catalogue + plan.spare)
    faults.push_back("there are " + std::to_string(set.source.size()) + " source levels, not " +
                     std::to_string(catalogue + plan.spare));
  if (static_cast<int>(set.daily.size()) != plan.dailyCount)
    faults.push_back("there are " + std::to_string(set.daily.size()) + " daily levels, not " +
                     std::to_string(plan.dailyCount));

  // Shared by source and daily levels, so a puzzle used once in each is reported as a repeat too.
  std::set<std::string> keys;
  auto checkLevel = [&](const Level& level, const std::string& name) {
    if (level.perfectMoves < 1) faults.push_back(name + " needs no slide");
    if (auto fault = FindLevelFault(level.board)) faults.push_back(name + ": " + *fault);
    if (!keys.insert(level.key).second) faults.push_back(name + " repeats a puzzle");
  };
  for (std::size_t i = 0; i < set.source.size(); ++i)
    checkLevel(set.source[i], "source level " + std::to_string(i));
  for (std::size_t i = 0; i < set.daily.size(); ++i)
    checkLevel(set.daily[i], "daily level " + std::to_string(i));

  // Sorts pointers, so the check does not depend on the order of the source and leaves the set
  // alone.
  std::vector<const Level*> sorted;
  for (const Level& level : set.source) sorted.push_back(&level);
  std::stable_sort(sorted.begin(), sorted.end(), [](const Level* a, const Level* b) {
    return a->perfectMoves < b->perfectMoves;
  });
  const int practiceCount = plan.difficultyCounts.front();
  for (int i = 0; i < practiceCount && i < static_cast<int>(sorted.size()); ++i)
    if (sorted[i]->perfectMoves > plan.practiceMaxSlides)
      faults.push_back("first-difficulty level " + std::to_string(i) + " needs " +
                       std::to_string(sorted[i]->perfectMoves) + " slides");
  // Counts back from the catalogue size, not from the number of levels, because spare ones follow
  // it. With difficulties of 20, 40 and 20, the last covers places 60 to 79 and spares begin at
  // 80.
  const int lastFirst = catalogue - plan.difficultyCounts.back();
  for (int i = lastFirst; i < catalogue && i < static_cast<int>(sorted.size()); ++i)
    if (sorted[i]->perfectMoves < plan.lastMinSlides) {
      faults.push_back("last-difficulty level " + std::to_string(i - lastFirst) + " needs only " +
                       std::to_string(sorted[i]->perfectMoves) + " slides");
      // The list rises, so the first place holds the lowest count; one message is enough.
      break;
    }
  // Equal medians are a fault as well, since each must be strictly above the one before.
  const std::vector<double> medians = DifficultyMedians(set, plan);
  for (std::size_t d = 1; d < medians.size(); ++d)
    if (!(medians[d] > medians[d - 1]))
      faults.push_back("the median of difficulty " + std::to_string(d) +
                       " does not rise above the one before");

  for (std::size_t i = 0; i < set.daily.size(); ++i) {
    const Level& day = set.daily[i];
    if (day.perfectMoves < plan.dailyMinSlides || day.perfectMoves > plan.dailyMaxSlides)
      faults.push_back("daily level " + std::to_string(i) + " needs " +
                       std::to_string(day.perfectMoves) + " slides");
    if (i == 0) continue;
    const Level& prev = set.daily[i - 1];
    // The same limits as TooAlike, so a pair that OrderDays could not mend is reported here.
    if (std::abs(day.perfectMoves - prev.perfectMoves) < plan.dailyMinStep ||
        LookDistance(day.board, prev.board) < plan.dailyMinLook)
      faults.push_back("daily levels " + std::to_string(i - 1) + " and " + std::to_string(i) +
                       " are too alike");
  }
  return faults;
}

// Solves every level again and compares the outcome with what is stored, sharing the levels among
// the threads. Unlike CheckLevelSet it needs no plan, and it judges sameness by freshly computed
// cluster keys instead of the stored ones.
std::vector<std::string> VerifyLevelSet(const LevelSet& set, int threads) {
  std::vector<std::pair<std::string, const Level*>> all;
  for (std::size_t i = 0; i < set.source.size(); ++i)
    all.emplace_back("source level " + std::to_string(i), &set.source[i]);
  for (std::size_t i = 0; i < set.daily.size(); ++i)
    all.emplace_back("daily level " + std::to_string(i), &set.daily[i]);

  // One slot per level, sized before the threads start. Each worker writes only to the slots it
  // has claimed, so the lock is needed for next alone.
  std::vector<std::vector<std::string>> found(all.size());
  std::vector<std::string> keys(all.size());
  std::mutex mutex;
  std::size_t next = 0;
  auto work = [&] {
    // Each worker has its own analyser, so none is shared between threads.
    ClusterAnalyser analyser;
    while (true) {
      std::size_t i;
      {
        std::lock_guard lock(mutex);
        if (next >= all.size()) return;
        i = next++;
      }
      const auto& [name, level] = all[i];
      if (auto fault = FindLevelFault(level->board)) {
        found[i].push_back(name + ": " + *fault);
        // Leaves the key empty, which tells the merge below to skip this level when looking for
        // duplicates.
        continue;
      }
      const BoardSolution solution = Puzzle::FindSolutionBFSNew(level->board);
      // A missing move list becomes -1, which keeps an unsolvable board apart from a wrong slide
      // count.
      const int moves = solution.Moves ? solution.MoveCount : -1;
      if (moves < 0)
        found[i].push_back(name + ": has no solution");
      else if (moves != level->perfectMoves)
        found[i].push_back(name + ": stored " + std::to_string(level->perfectMoves) +
                           " slides, the search finds " + std::to_string(moves));
      keys[i] = analyser.Analyse(level->board).key;
      if (keys[i] != level->key)
        found[i].push_back(name + ": its cluster key is not the stored one");
    }
  };
  std::vector<std::thread> workers;
  for (int t = 0; t < std::max(1, threads); ++t) workers.emplace_back(work);
  for (std::thread& t : workers) t.join();

  std::vector<std::string> faults;
  std::map<std::string, std::string> owners;  // cluster key -> first level that has it
  // Runs after the join and in level order, so the messages come out the same for any number of
  // threads. A duplicate is blamed on the later level, and source levels come before daily ones.
  for (std::size_t i = 0; i < all.size(); ++i) {
    faults.insert(faults.end(), found[i].begin(), found[i].end());
    if (keys[i].empty()) continue;
    auto [it, inserted] = owners.emplace(keys[i], all[i].first);
    if (!inserted) faults.push_back(all[i].first + " is the same puzzle as " + it->second);
  }
  return faults;
}

}  // namespace torva::levelgen
