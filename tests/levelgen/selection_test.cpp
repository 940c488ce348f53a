// The selection rules on a synthetic pool (slide counts are taken as given there), and the
// re-check of a set against the fewest-slides search on real boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "core/board_notation.h"
#include "tools/levels/cluster.h"
#include "tools/levels/rng.h"
#include "tools/levels/selection.h"

namespace torva::levelgen {
namespace {

// A board of the player's car and up to extra random cars, none in the player's row.
std::string RandomBoard(Rng& rng, int extra) {
  // Block takes row, column, then length, so this is row 2; column 4 is the last at which a car of
  // length 2 fits on six columns.
  std::vector<Block> blocks{Block(BlockOrientation::Horizontal, 2, rng.Between(0, 4), 2)};
  // A crowded board may have no room left, so the loop gives up after 200 tries and the board can
  // end with fewer than extra cars.
  for (int tries = 0; static_cast<int>(blocks.size()) <= extra && tries < 200; ++tries) {
    const bool vertical = rng.Chance(0.5);
    const int length = rng.Between(2, 3);
    // The start is limited along the car's own axis: a vertical car of length 3 starts at row 3 at
    // most and then covers rows 3 to 5.
    const int row = vertical ? rng.Between(0, 6 - length) : rng.Between(0, 5);
    const int col = vertical ? rng.Between(0, 5) : rng.Between(0, 6 - length);
    const Block b(vertical ? BlockOrientation::Vertical : BlockOrientation::Horizontal, row, col,
                  length);
    // A horizontal car in row 2 is dropped, at the cost of one try. Vertical cars may still cross
    // that row and block the player.
    if (!vertical && row == 2) continue;
    if (std::none_of(blocks.begin(), blocks.end(), [&](const Block& o) { return o.Intersects(b); }))
      blocks.push_back(b);
  }
  return ToBoardNotation(Board(blocks));
}

// Counts per slide count; 1 to 4 get boards of many sizes so the teaching choice shows.
std::vector<PoolEntry> SyntheticPool(std::function<int(int)> countFor, int maxSlides = 55) {
  // The fixed seed gives the same boards on each run, so a failing test can be repeated.
  Rng rng(2024);
  std::vector<PoolEntry> pool;
  for (int slides = 1; slides <= maxSlides; ++slides)
    for (int i = 0; i < countFor(slides); ++i) {
      // Slide count and index make the key unique. The dots that pad it to 36 characters keep
      // "s1n1" and "s1n11" apart.
      std::string key = "s" + std::to_string(slides) + "n" + std::to_string(i);
      key.resize(36, '.');
      // For 1 to 4 slides the size cycles through 1 to 6 extra cars, so twelve boards of one count
      // ask for each size twice.
      const int extra = slides <= 4 ? (i % 6) + 1 : rng.Between(5, 12);
      // RandomBoard knows nothing of the slide count stored beside it, so solving these boards
      // again would not give that number back.
      pool.push_back({slides, key, 0, RandomBoard(rng, extra)});
    }
  return pool;
}

int Plenty(int slides) {
  // This makes 4 x 12 + 25 x 100 + 26 x 16 = 2964 entries up to 55 slides, more than the 1708
  // source and 366 daily levels together.
  return slides <= 4 ? 12 : (slides < 30 ? 100 : 16);
}

const std::vector<PoolEntry>& Plentiful() {
  // Built on the first call and shared by reference afterwards; a test that wants another order
  // works on its own copy.
  static const std::vector<PoolEntry> pool = SyntheticPool(Plenty);
  return pool;
}

std::vector<int> Slides(const std::vector<Level>& levels) {
  std::vector<int> slides;
  for (const Level& l : levels) slides.push_back(l.perfectMoves);
  return slides;
}

TEST(Selection, MeetsEveryRuleOnAPlentifulPool) {
  const LevelSet set = SelectLevels(Plentiful(), 1);
  EXPECT_EQ(CheckLevelSet(set), std::vector<std::string>{});
  // Index 1699 is the last catalogue level, so the source list holds eight levels past it.
  ASSERT_EQ(set.source.size(), 1708u);
  ASSERT_EQ(set.daily.size(), 366u);

  const std::vector<int> slides = Slides(set.source);
  EXPECT_TRUE(std::is_sorted(slides.begin(), slides.end()));  // sorting keeps source order
  EXPECT_EQ(slides.back(), 55);                               // the hardest the pool has
  EXPECT_GE(slides[1699], 50);  // and the last catalogue level is close to it
  // As the list is sorted, this one check covers the levels from 1410 to the end.
  EXPECT_GE(slides[1410], 30);
  const std::vector<double> medians = DifficultyMedians(set);
  ASSERT_EQ(medians.size(), 7u);
  // is_sorted lets equal neighbours pass; the stricter rule that medians must rise is left to
  // CheckLevelSet.
  EXPECT_TRUE(std::is_sorted(medians.begin(), medians.end()));

  // One set of keys serves both lists, so a puzzle found in source and again in daily fails just
  // like a repeat within one list.
  std::set<std::string> keys;
  for (const auto* levels : {&set.source, &set.daily})
    for (const Level& l : *levels) EXPECT_TRUE(keys.insert(l.key).second) << l.key;
}

TEST(Selection, PracticeTeachesWithTheFewestBlocks) {
  const LevelSet set = SelectLevels(Plentiful(), 3);
  std::set<std::string> used;
  for (const Level& l : set.source) used.insert(l.key);
  // The ten practice levels are indices 0 to 9. The check on index 10 after the loop shows that
  // the easy counts stop there.
  for (int i = 0; i < 10; ++i) {
    const Level& level = set.source[i];
    ASSERT_LE(level.perfectMoves, 4);
    EXPECT_GE(level.perfectMoves, 1);
    // Boards are compared within one slide count. An unused board with the same number of blocks
    // is a tie and passes.
    for (const PoolEntry& e : Plentiful())  // no unused board of that count has fewer blocks
      if (e.slides == level.perfectMoves && !used.count(e.key)) {
        EXPECT_GE(BlockCountOf(e.notation), static_cast<int>(level.board.BlockCount()));
      }
  }
  EXPECT_EQ(set.source.front().perfectMoves, 1);
  EXPECT_GE(set.source[10].perfectMoves, 5);
}

TEST(Selection, DailyLevelsVaryFromDayToDay) {
  const LevelSet set = SelectLevels(Plentiful(), 4);
  std::set<int> counts;
  for (std::size_t i = 0; i < set.daily.size(); ++i) {
    const Level& day = set.daily[i];
    EXPECT_GE(day.perfectMoves, 12);
    EXPECT_LE(day.perfectMoves, 35);
    counts.insert(day.perfectMoves);
    if (i == 0) continue;
    // Neighbouring days must differ by 3 slides or more in either direction: 20 then 22 fails, 20
    // then 23 passes.
    EXPECT_GE(std::abs(day.perfectMoves - set.daily[i - 1].perfectMoves), 3) << i;
    EXPECT_GE(LookDistance(day.board, set.daily[i - 1].board), 10) << i;
  }
  // 12 to 35 slides are 24 possible counts, and at least 20 of them must turn up.
  EXPECT_GE(counts.size(), 20u);  // spread over the range, not bunched
}

TEST(Selection, IsAPureFunctionOfEntriesAndSeed) {
  const LevelSet a = SelectLevels(Plentiful(), 8);
  std::vector<PoolEntry> shuffled = Plentiful();
  // Reversing keeps the entries and changes their order alone, so equal results show that the
  // order of the pool does not matter.
  std::reverse(shuffled.begin(), shuffled.end());
  const LevelSet b = SelectLevels(shuffled, 8);
  const LevelSet c = SelectLevels(Plentiful(), 9);
  auto keys = [](const std::vector<Level>& levels) {
    std::vector<std::string> k;
    for (const Level& l : levels) k.push_back(l.key);
    return k;
  };
  EXPECT_EQ(keys(a.source), keys(b.source));
  EXPECT_EQ(keys(a.daily), keys(b.daily));
  EXPECT_NE(keys(a.daily), keys(c.daily));
}

TEST(Selection, ShortPoolsFailWithTheReason) {
  // The first pool has 200 boards of 30 or more slides for the 298 source levels from index 1410
  // on. The second has none for practice. The third has 1464 boards in all, fewer than the 1708
  // source levels.
  const struct {
    std::function<int(int)> countFor;
    const char* reason;
  } shortPools[] = {
      {[](int s) { return s < 30 ? Plenty(s) : (s < 40 ? 20 : 0); }, "last difficulty"},
      {[](int s) { return s <= 4 ? 0 : Plenty(s); }, "1 to 4 slides"},
      {[](int s) { return s <= 4 ? Plenty(s) : (s < 30 ? 40 : 16); }, "middle difficulties"},
  };
  for (const auto& p : shortPools) {
    try {
      SelectLevels(SyntheticPool(p.countFor), 1);
      // Reached when SelectLevels returns normally; an exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << "no error for " << p.reason;
    } catch (const SelectionError& e) {
      EXPECT_NE(std::string(e.what()).find(p.reason), std::string::npos) << e.what();
    }
  }
}

TEST(CheckLevelSet, FindsEachBrokenRule) {
  const LevelSet good = SelectLevels(Plentiful(), 5);
  // Each case changes one thing in a valid set. The look-alike case copies a whole day but alters
  // its key, so the fault lies in the look and not in a repeated key.
  const struct {
    const char* fault;
    std::function<void(LevelSet&)> breakIt;
  } cases[] = {
      {"repeats a puzzle", [](LevelSet& s) { s.daily[7].key = s.source[900].key; }},
      {"daily level 3 needs 40", [](LevelSet& s) { s.daily[3].perfectMoves = 40; }},
      {"too alike", [](LevelSet& s) { s.daily[6] = s.daily[5], s.daily[6].key += "!"; }},
      {"first-difficulty level 9 needs 5", [](LevelSet& s) { s.source[9].perfectMoves = 5; }},
      {"last-difficulty level 0 needs only", [](LevelSet& s) { s.source[1410].perfectMoves = 20; }},
      {"does not rise",
       [](LevelSet& s) {
         // Levels 10 to 569 are two difficulties of 280 levels each. Both get the median 10, so
         // equal medians must count as not rising.
         for (int i = 10; i < 570; ++i) s.source[i].perfectMoves = 10;
       }},
      {"1707 source levels", [](LevelSet& s) { s.source.pop_back(); }},
      {"not horizontal in row 2",
       [](LevelSet& s) { s.daily[0].board = ParseBoardNotation("H 1 0 2"); }},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case keeps one case's damage out of the next.
    LevelSet broken = good;
    c.breakIt(broken);
    const std::vector<std::string> faults = CheckLevelSet(broken);
    // One change may break several rules at once, so the expected text may be anywhere in the
    // list.
    EXPECT_TRUE(
        std::any_of(faults.begin(), faults.end(),
                    [&](const std::string& f) { return f.find(c.fault) != std::string::npos; }))
        << c.fault << "; got " << (faults.empty() ? "nothing" : faults.front());
  }
}

TEST(VerifyLevelSet, RecomputesSlidesAndClusters) {
  ClusterAnalyser analyser;
  // The key comes from the analyser but the slide count from the caller, which lets the test store
  // a wrong count on purpose.
  auto level = [&](const char* notation, int moves) {
    const Board board = ParseBoardNotation(notation);
    return Level{board, moves, analyser.Analyse(board).key};
  };
  LevelSet set;
  // In the first board the car in column 3 covers rows 1 and 2. It slides up one row, then the
  // player drives out: two slides.
  set.source = {level("H 2 0 2, V 1 3 2", 2), level("H 2 0 2, V 0 4 3, H 5 0 2", 2)};
  set.daily = {level("H 2 1 2, V 0 3 3, V 3 4 2", 2)};
  EXPECT_EQ(VerifyLevelSet(set, 2), std::vector<std::string>{});

  set.source[1].perfectMoves = 3;
  // The car now stands in rows 3 and 4, clear of row 2, so the count of 1 is right and the shared
  // cluster is the one fault.
  set.daily.push_back(level("H 2 0 2, V 3 3 2", 1));  // one slide from source level 0
  const std::vector<std::string> faults = VerifyLevelSet(set, 2);
  EXPECT_EQ(faults,
            (std::vector<std::string>{"source level 1: stored 3 slides, the search finds 2",
                                      "daily level 1 is the same puzzle as source level 0"}));
}

}  // namespace
}  // namespace torva::levelgen

namespace torva::levelgen {
namespace {

// The pool the search has committed must always give a sound set.
TEST(CommittedPool, GivesASetThatMeetsTheRules) {
  const Pool pool = Pool::Load(TORVA_POOL);
  const LevelSet set = SelectLevels(pool.Entries(), 1);
  EXPECT_EQ(CheckLevelSet(set), std::vector<std::string>{});
  LevelSet sample;  // every 41st level re-solved keeps this quick
  // With 1708 levels this takes indices 0 to 1681, 42 levels. The last, 1707, is not among them,
  // so adding it below does not make a duplicate puzzle.
  for (std::size_t i = 0; i < set.source.size(); i += 41) sample.source.push_back(set.source[i]);
  sample.source.push_back(set.source.back());
  for (std::size_t i = 0; i < set.daily.size(); i += 41) sample.daily.push_back(set.daily[i]);
  EXPECT_EQ(VerifyLevelSet(sample, 2), std::vector<std::string>{});
}

}  // namespace
}  // namespace torva::levelgen
