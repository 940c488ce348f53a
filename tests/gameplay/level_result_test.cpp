// The level-complete panel's result, as a player who solves a level by dragging sees it: the
// moves against the par, the stars filling one after another, and the best.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/display_list.h"
#include "engine/headless/memory_key_value_store.h"
#include "engine/text.h"
#include "gameplay/hud.h"
#include "gameplay/panel_level_complete.h"
#include "localisation/localization_manager.h"
#include "persistence/progress.h"
#include "tests/gameplay/game_scene_fixture.h"

namespace torva::testing {
namespace {

// Two slides solve it: block 1 down, then the car out. Block 2 lies in the top row, out of the
// way, so sliding it left and right adds moves without changing the solve.
constexpr const char* kTwoMoves = "H 2 1 2, V 1 3 2, H 0 2 2";

class LevelResultTest : public GameSceneTest {
 protected:
  PanelLevelComplete& panel() const { return *controller().HUD->PanelLevelComplete; }
  std::string TextOf(const char* object) const {
    return game->engine().Find(object)->GetComponent<Text>()->text();
  }

  // Solves in `moves` slides (two at least): the extra ones go to block 2, back and forth.
  void SolveIn(int moves) {
    for (int k = 0; k < moves - 2; ++k) Slide(2, k % 2 == 0 ? -1.0f : 1.0f);
    Slide(1, 2);
    Slide(0, 5);
    ASSERT_TRUE(controller().LevelCompleted());
    ASSERT_EQ(controller().PlayerMoves(), moves);
  }
  // The stars as drawn: '*' for a filled one, 'o' for an empty one, nothing for a hidden one.
  std::string StarsDrawn() const {
    std::string out;
    for (const char* star : {"Star1", "Star2", "Star3"})
      if (const DisplayItem* item = game->display_list().FindByObject(star))
        out += item->name == "StarFilled" ? '*' : item->name == "StarEmpty" ? 'o' : '?';
    return out;
  }
  std::size_t StarSounds() const {
    std::size_t n = 0;
    for (const auto& played : game->audio().events())
      n += played.clip == std::string("Sounds/") + PanelLevelComplete::kStarSound ? 1 : 0;
    return n;
  }
  std::optional<LevelBest> StoredBest(Difficulty dif, int level) const {
    return LevelRecords::Find(*Progress::records().Bests(dif), level);
  }
};

TEST_F(LevelResultTest, StarsAtTheBoundariesOfThePar) {
  // Par 4: three stars up to 4, two up to ceil(4 x 1.5) = 6, one above.
  const struct {
    int moves;
    std::string stars;
  } cases[] = {{2, "***"}, {4, "***"}, {5, "**o"}, {6, "**o"}, {7, "*oo"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moves);
    WriteLevel(14, kTwoMoves, 4);
    Play(Difficulty::EASY, 14);
    ASSERT_NO_FATAL_FAILURE(SolveIn(c.moves));
    game->audio().ClearEvents();
    game->RunFrames(1);
    EXPECT_EQ(TextOf("TextResultMoves"), "MOVES " + std::to_string(c.moves) + "   PAR 4");
    EXPECT_EQ(TextOf("TextResultBest"), "") << "a first solve has no best to beat";
    game->RunSeconds(3 * PanelLevelComplete::kStarSeconds + 0.1f);
    EXPECT_EQ(StarsDrawn(), c.stars);
    const auto earned = static_cast<std::size_t>(std::count(c.stars.begin(), c.stars.end(), '*'));
    EXPECT_EQ(StarSounds(), earned) << "one click a star";
    EXPECT_EQ(StoredBest(Difficulty::EASY, 4),
              (LevelBest{4, c.moves, static_cast<std::int32_t>(earned)}));
  }
}

TEST_F(LevelResultTest, TheStarsFillOneAfterAnotherEachWithTheClick) {
  WriteLevel(4, kTwoMoves, 2);
  Play(Difficulty::PRACTICE, 4);
  ASSERT_NO_FATAL_FAILURE(SolveIn(2));
  game->audio().ClearEvents();
  game->RunFrames(1);
  EXPECT_EQ(StarsDrawn(), "ooo");
  std::string seen;
  for (int k = 1; k <= 3; ++k) {
    game->RunSeconds(PanelLevelComplete::kStarSeconds);
    seen += StarsDrawn() + " ";
    EXPECT_EQ(StarSounds(), static_cast<std::size_t>(k));
  }
  EXPECT_EQ(seen, "*oo **o *** ");
  // The panel's second showing, two seconds on, neither empties the stars nor clicks again.
  game->RunSeconds(2.5f);
  EXPECT_EQ(StarsDrawn(), "***");
  EXPECT_EQ(StarSounds(), 3u);
}

TEST_F(LevelResultTest, ALevelWithoutAParShowsTheMovesAndNoStars) {
  WriteLevel(4, kTwoMoves);
  Play(Difficulty::PRACTICE, 4);
  ASSERT_NO_FATAL_FAILURE(SolveIn(3));
  game->RunSeconds(2);
  EXPECT_EQ(TextOf("TextResultMoves"), "MOVES 3");
  EXPECT_EQ(StarsDrawn(), "");
  EXPECT_EQ(StarSounds(), 0u);
  EXPECT_EQ(StoredBest(Difficulty::PRACTICE, 4), (LevelBest{4, 3, 0})) << "the best still counts";
}

TEST_F(LevelResultTest, NewBestOnlyWhenFewerMovesThanTheBestBefore) {
  shared_store = std::make_shared<MemoryKeyValueStore>();
  const struct {
    int moves;
    const char* best;  // what the panel says
    int stored;        // the best kept afterwards, and its stars (par 4)
    int stars;
  } solves[] = {
      {5, "", 5, 2},          {6, "BEST 5", 5, 2}, {5, "BEST 5", 5, 2},
      {4, "NEW BEST!", 4, 3}, {7, "BEST 4", 4, 3},
  };
  for (const auto& s : solves) {
    SCOPED_TRACE(s.moves);
    WriteLevel(14, kTwoMoves, 4);
    Play(Difficulty::EASY, 14);  // a new run of the game on the same storage
    ASSERT_NO_FATAL_FAILURE(SolveIn(s.moves));
    game->RunFrames(1);
    EXPECT_EQ(TextOf("TextResultBest"), s.best);
    const bool newBest = std::string(s.best) == "NEW BEST!";
    EXPECT_EQ(panel().result()->newBest, newBest);
    const DisplayItem* drawn = game->display_list().FindByObject("TextResultBest");
    if (*s.best != '\0') {
      ASSERT_NE(drawn, nullptr);
      EXPECT_EQ(drawn->color == Color::White(), !newBest) << "a new best stands out";
    }
    const std::optional<LevelBest> best = StoredBest(Difficulty::EASY, 4);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->Moves, s.stored);
    EXPECT_EQ(best->Stars, s.stars) << "the most stars stay";
    game->engine().Quit();
  }
}

TEST_F(LevelResultTest, TheDailyLevelKeepsItsBestByItsPlaceInTheListInThePlayersLanguage) {
  language = "Russian";
  folder.Write("Daily Levels/Daily 01.xml", LevelXml(kTwoMoves, 2));
  folder.Write("Daily Levels/Daily 02.xml", LevelXml(kTwoMoves, 2));
  Play(Difficulty::NORMAL, 1, /*daily=*/true);
  ASSERT_NO_FATAL_FAILURE(SolveIn(3));
  game->RunSeconds(2);
  EXPECT_EQ(TextOf("TextResultMoves"), "ХОДЫ 3   НОРМА 2");
  EXPECT_EQ(StarsDrawn(), "**o");
  EXPECT_EQ(LevelRecords::Find(Progress::records().Daily_Levels, 1), (LevelBest{1, 3, 2}));
  EXPECT_FALSE(LevelRecords::Find(Progress::records().Daily_Levels, 0));
  EXPECT_TRUE(Progress::records().Bests(Difficulty::NORMAL)->empty())
      << "a daily level is no catalogue level";
  EXPECT_EQ(LevelRecords::DateOf(Progress::records().Daily_Levels, 1),
            DailyDateText(game->platform().Now()))
      << "the day it was played";
  EXPECT_EQ(LevelRecords::DateOf(*Progress::records().Bests(Difficulty::NORMAL), 1), std::nullopt);
  EXPECT_EQ(Progress::records().Daily_Days,
            std::vector<std::string>{DailyDateText(game->platform().Now())})
      << "a day of the daily streak";
}

TEST_F(LevelResultTest, AChangeOfLanguageWhileThePanelShowsReachesItsTexts) {
  shared_store = std::make_shared<MemoryKeyValueStore>();
  WriteLevel(4, kTwoMoves, 2);
  Play(Difficulty::PRACTICE, 4);
  ASSERT_NO_FATAL_FAILURE(SolveIn(3));
  game->engine().Quit();
  Play(Difficulty::PRACTICE, 4);
  ASSERT_NO_FATAL_FAILURE(SolveIn(2));
  game->RunFrames(1);
  ASSERT_EQ(TextOf("TextResultBest"), "NEW BEST!");
  LocalizationManager::Instance()->ChangeLanguage("Ukrainian");
  EXPECT_EQ(TextOf("TextLevelCompleted"), "РІВЕНЬ ЗАВЕРШЕНИЙ !");
  EXPECT_EQ(TextOf("TextResultMoves"), "ХОДИ 2   НОРМА 2");
  EXPECT_EQ(TextOf("TextResultBest"), "НОВИЙ РЕКОРД!");
}

}  // namespace
}  // namespace torva::testing
