// The pool's caps, merge and file, and the search's reproducibility and the soundness of
// what it keeps.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "core/board_notation.h"
#include "core/puzzle.h"
#include "tools/levels/cluster.h"
#include "tools/levels/pool.h"
#include "tools/levels/search.h"

namespace torva::levelgen {
namespace {

PoolEntry E(int slides, std::string key, std::uint64_t item = 0, std::string notation = "H 2 0 2") {
  // Padding turns a short label into a key of 36 characters, one for each cell; Pool::Read refuses
  // a shorter one. The label has no tie to the board in the notation, it only has to differ
  // between entries.
  key.resize(36, '.');
  return {slides, key, item, notation};
}

// Pools are compared through their written form, so two pools count as equal when they would save
// the same file.
std::string Text(const Pool& pool) {
  std::ostringstream out;
  pool.Write(out);
  return out.str();
}

TEST(Pool, CapsKeepTheSameEntriesWhateverTheOrder) {
  // With these limits six entries at 10 slides are cut to two and five at 31 to three, while all
  // four at 41 stay.
  const PoolLimits limits{2, 40, 4, 30, 3};
  std::vector<PoolEntry> entries;
  for (int i = 0; i < 6; ++i) entries.push_back(E(10, "k" + std::to_string(i), i));
  for (int i = 0; i < 5; ++i) entries.push_back(E(31, "hard" + std::to_string(i), i));
  for (int i = 0; i < 4; ++i) entries.push_back(E(41, "top" + std::to_string(i), i));
  Pool forward(7, limits);
  for (const PoolEntry& e : entries) forward.Add(e);
  Pool backward(7, limits);
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) backward.Add(*it);
  EXPECT_EQ(Text(forward), Text(backward));
  EXPECT_EQ(forward.Histogram(), (std::map<int, int>{{10, 2}, {31, 3}, {41, 4}}));
  // Asked again once the pool is full, WouldKeep must say yes to an entry already held and no to
  // one that was crowded out.
  for (const PoolEntry& e : entries) EXPECT_EQ(forward.WouldKeep(e), forward.Contains(e.key));
}

TEST(Pool, TeachingCountsPreferFewBlocks) {
  // One place for each slide count: the two-block board has to push out the three-block one added
  // before it, then hold its place against the one added after it.
  Pool pool(1, PoolLimits{1, 30, 4});
  pool.Add(E(3, "crowded", 0, "H 2 0 2, V 0 3 3, H 5 0 2"));
  pool.Add(E(3, "sparse", 0, "H 2 0 2, V 0 3 3"));
  pool.Add(E(3, "crowded2", 0, "H 2 0 2, V 0 3 3, H 4 0 2"));
  ASSERT_EQ(pool.Size(), 1u);
  EXPECT_EQ(pool.Entries()[0].notation, "H 2 0 2, V 0 3 3");
}

TEST(Pool, MergeKeepsTheFirstFinderAndRefusesContradictions) {
  // The same key with the same slides is one find made twice, so the lower item number, 7, wins
  // over 40 whichever pool it came from. The same key with 13 slides instead of 12 cannot be true
  // of one cluster, hence the throw.
  Pool a(1), b(1);
  a.Add(E(12, "x", 40));
  b.Add(E(12, "x", 7));
  b.MarkDone(7);
  a.Merge(b);
  EXPECT_EQ(a.Entries()[0].item, 7u);
  EXPECT_TRUE(a.IsDone(7));
  EXPECT_THROW(a.Add(E(13, "x")), std::logic_error);
}

TEST(Pool, EliteIsTheHardestFoundBeforeTheBound) {
  Pool pool(1);
  pool.Add(E(45, "late", 90));
  pool.Add(E(40, "early", 3));
  pool.Add(E(42, "early2", 10));
  pool.Add(E(35, "hard", 1));  // capped counts never feed the elite
  pool.Add(E(20, "easy", 1));
  // The first argument is the item bound and the second the most entries returned. Item 90 falls
  // outside the bound of 50, which leaves 42 and 40, hardest first.
  const std::vector<PoolEntry> elite = pool.Elite(50, 10);
  ASSERT_EQ(elite.size(), 2u);
  EXPECT_EQ(elite[0].slides, 42);
  EXPECT_EQ(elite[1].slides, 40);
  EXPECT_EQ(pool.Elite(50, 1).size(), 1u);
}

TEST(Pool, FileRoundTripsAndNamesBadLines) {
  Pool pool(99);
  pool.SetItemWork(5000);
  pool.Add(E(2, "a", 3, "H 2 0 2, V 1 3 2"));
  pool.Add(E(33, "b", 1, "H 2 1 2, V 0 3 3, H 3 2 1"));
  for (std::uint64_t i : {0, 1, 2, 5}) pool.MarkDone(i);
  const std::string text = Text(pool);
  // Runs of consecutive items are written as ranges, so 0, 1, 2 and 5 become "0-2,5". Item 3 is
  // the gap that makes AllDoneBelow(4) false below.
  EXPECT_NE(text.find("done 0-2,5\n"), std::string::npos);
  std::istringstream in(text);
  const Pool back = Pool::Read(in);
  EXPECT_EQ(Text(back), text);
  EXPECT_EQ(back.Seed(), 99u);
  EXPECT_EQ(back.ItemWork(), 5000u);
  EXPECT_TRUE(back.AllDoneBelow(3));
  EXPECT_FALSE(back.AllDoneBelow(4));

  // A key of the right length lets the cases that use it get past the key check and fail on the
  // fault they are meant to show.
  const std::string key(36, '.');
  const struct {
    std::string text;
    std::string message;
  } bad[] = {
      {"done 0-2\n", "no seed"},
      {"seed x\n", "line 1"},
      {"seed 1\n5\t" + key + "\t0\n", "line 2: expected"},
      {"seed 1\n5\tshort\t0\tH 2 0 2\n", "36 cells"},
      {"seed 1\n\n5\t" + key + "\t0\tH 2 0 2, V 1 0 2\n", "line 3: blocks 0 and 1 overlap"},
      {"seed 1\n5\t" + key + "\t0\tH 3 0 2\n", "row 2"},
      {"seed 1\ndone 4-2\n", "bad range"},
  };
  // Each message is matched in part only. The overlap case has a blank line before its entry,
  // which shows that blank lines are skipped but still counted in the line number.
  for (const auto& b : bad) {
    std::istringstream badIn(b.text);
    try {
      Pool::Read(badIn);
      ADD_FAILURE() << "accepted: " << b.text;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
    }
  }
}

// An item in generation g draws on items below (g - 1) x size, and on none in the first two
// generations. Item 100 with size 32 is in generation 3, so its bound is 2 x 32 = 64, and nothing
// from its own generation or the one before can affect it.
TEST(Search, EliteComesFromTheGenerationBeforeLast) {
  EXPECT_EQ(EliteBound(0, 32), 0u);
  EXPECT_EQ(EliteBound(63, 32), 0u);
  EXPECT_EQ(EliteBound(64, 32), 32u);
  EXPECT_EQ(EliteBound(100, 32), 64u);
  EXPECT_EQ(EliteBound(5, 1), 4u);
}

TEST(Search, MinimalMeansEveryBlockHelps) {
  // Without the standing car the player's car is one slide from the exit, not two, so that car is
  // needed. Taking away the third piece in the next two boards leaves the count at two.
  EXPECT_TRUE(IsMinimal(E(2, "k", 0, "H 2 0 2, V 1 3 2")));
  EXPECT_FALSE(IsMinimal(E(2, "k", 0, "H 2 0 2, V 1 3 2, H 5 0 1")));  // an idle obstacle
  EXPECT_FALSE(IsMinimal(E(2, "k", 0, "H 2 0 2, V 1 3 2, H 0 4 2")));  // an idle car
}

SearchOptions SmallSearch(int threads, std::uint64_t items) {
  SearchOptions options;
  options.threads = threads;
  options.itemLimit = items;
  options.itemsPerGeneration = 1;  // the elite joins in from the third item
  options.item.workBudget = 200'000;
  options.item.stateLimit = 20'000;
  options.item.minimalStateLimit = 20'000;
  return options;
}

TEST(Search, PoolDependsOnlyOnSeedAndItemsDone) {
  const PoolLimits limits{50, 8, 4};  // a low bar so the small run has an elite
  Pool one(5, limits);
  RunSearch(one, SmallSearch(1, 4));
  Pool three(5, limits);
  RunSearch(three, SmallSearch(3, 4));
  EXPECT_EQ(Text(one), Text(three));
  EXPECT_EQ(one.DoneCount(), 4u);
  EXPECT_GT(one.Elite(2, 64).size(), 0u);  // what items 2 and 3 climbed from

  Pool resumed(5, limits);  // stopped after two items, then continued
  RunSearch(resumed, SmallSearch(2, 2));
  // The item limit counts from the start of the pool, not from this call: the second run adds
  // items 2 and 3 only, or the text could not equal that of the four-item run.
  RunSearch(resumed, SmallSearch(2, 4));
  EXPECT_EQ(Text(resumed), Text(one));

  Pool otherSeed(6, limits);
  RunSearch(otherSeed, SmallSearch(2, 4));
  EXPECT_NE(Text(otherSeed), Text(one));
}

TEST(Search, KeepsOnlyExactMinimalFarthestStates) {
  Pool pool(11, PoolLimits{30, 12, 4});
  SearchOptions options = SmallSearch(2, 2);
  options.item.workBudget = 1'000'000;
  RunSearch(pool, options);
  // Guards the loop below, which would pass without checking anything on an empty pool.
  ASSERT_GT(pool.Size(), 5u);
  ClusterAnalyser analyser;
  for (const PoolEntry& e : pool.Entries()) {
    SCOPED_TRACE(e.notation);
    const Board board = ParseBoardNotation(e.notation);
    // The count is checked by two separate searches: this one solves the board itself, while the
    // analyser confirms that no state of its cluster is farther from the exit.
    EXPECT_EQ(Puzzle::FindSolutionBFSNew(board).MoveCount, e.slides);
    const ClusterReport report = analyser.Analyse(board);
    EXPECT_EQ(report.key, e.key);
    EXPECT_EQ(report.farthest, e.slides);
    EXPECT_TRUE(IsMinimal(e, 20'000));
  }
}

TEST(Search, StopsWhenAsked) {
  // The flag is set before the search starts, so no item may be marked done. The options hold only
  // its address, so it has to outlive RunSearch.
  std::atomic<bool> stop{true};
  Pool pool(1);
  SearchOptions options = SmallSearch(2, 0);
  options.stop = &stop;
  RunSearch(pool, options);
  EXPECT_EQ(pool.DoneCount(), 0u);
}

}  // namespace
}  // namespace torva::levelgen
