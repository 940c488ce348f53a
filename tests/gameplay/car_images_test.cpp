// The images of a level's cars: the same ones each time the level is played, and touching cars
// of one kind told apart.
#include "gameplay/car_images.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "core/board_notation.h"
#include "levels/catalogue_boards.h"
#include "tests/gameplay/game_scene_fixture.h"

namespace torva::testing {
namespace {

// The helpers pair three views of one level by block index: the sprite on the block's object, the
// board's block, and the scene's sprite lists. Index 0 is the player's car, so the pair checks
// start at 1. Tests that load a scene use this fixture; the plain CarImages tests further down
// need only a parsed board.
class CarImagesTest : public GameSceneTest {
 protected:
  // The image each block shows, by name; the player's car first.
  std::vector<std::string> Images() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < controller().gameObjs().size(); ++i)
      names.push_back(BlockObject(i).GetComponent<SpriteRenderer>()->sprite()->name);
    return names;
  }
  // "3 and 5 (C2b)" for every two touching blocks that show one image.
  std::vector<std::string> TouchingAlike() const {
    // Each pair is looked at once, with j above i, which is enough as long as Touch gives the same
    // answer in both orders; TouchingMeansSharingAnEdge checks that. Returning text rather than a
    // count lets a failed comparison print the offending pairs.
    std::vector<std::string> alike;
    const std::vector<std::string> names = Images();
    for (std::size_t i = 1; i < names.size(); ++i)
      for (std::size_t j = i + 1; j < names.size(); ++j)
        if (names[i] == names[j] && CarImages::Touch(BoardBlock(i), BoardBlock(j)))
          alike.push_back(std::to_string(i) + " and " + std::to_string(j) + " (" + names[i] + ")");
    return alike;
  }
  // The order matters: the catalogue test indexes these sizes with the value of a block's Kind, so
  // a list moved here would be measured against the wrong cars.
  CarImages::Sizes SceneSizes() const {
    const GameController& c = controller();
    return {c.Sprite1x.size(), c.Sprite2x.size(), c.Sprite3x.size(), c.Sprite2xVertical.size(),
            c.Sprite3xVertical.size()};
  }
};

TEST_F(CarImagesTest, ALevelShowsTheSameCarsAfterRestartAfterLeavingAndInAnotherRun) {
  struct Case {
    Difficulty difficulty;
    int number;  // from 1 within the difficulty, or the place in the daily list
    bool daily;
  };
  const Case cases[] = {
      {Difficulty::PRACTICE, 3, false}, {Difficulty::EASY, 12, false},
      {Difficulty::NORMAL, 6, false},   {Difficulty::HARD, 101, false},
      {Difficulty::SUPER, 40, false},   {Difficulty::MONSTER, 200, false},
      {Difficulty::ALIEN, 100, false},  {Difficulty::NORMAL, 3, true},
  };
  for (const Case& c : cases) {
    // A catalogue number counts from 1 within its difficulty while the scene takes an index over
    // all difficulties, so EASY 12 becomes FirstLevelIndex(EASY) + 11. A daily number is passed on
    // as it stands.
    const int level =
        c.daily ? c.number : GameManager::FirstLevelIndex(c.difficulty) + c.number - 1;
    SCOPED_TRACE(DifficultyName(c.difficulty) + " " + std::to_string(c.number) +
                 (c.daily ? " daily" : ""));
    Play(c.difficulty, level, c.daily, /*shipped=*/true);
    const std::vector<std::string> first = Images();

    game->PressButton("ButtonRestart");
    game->RunFrames(2);
    EXPECT_EQ(Images(), first) << "after RESTART";

    game->TapObject("NextLevelButton");
    game->RunFrames(2);
    // Without this check a tap that did nothing would leave the same scene standing, and the
    // comparison after the way back would pass without a new load.
    ASSERT_NE(GameManager::CurrentLevel, level);
    game->TapObject("PrevLevelButton");
    game->RunFrames(2);
    ASSERT_EQ(GameManager::CurrentLevel, level);
    EXPECT_EQ(Images(), first) << "after the next level and back";

    Play(c.difficulty, level, c.daily, /*shipped=*/true);
    EXPECT_EQ(Images(), first) << "in another run";
    EXPECT_EQ(TouchingAlike(), std::vector<std::string>{});
  }
}

TEST_F(CarImagesTest, NormalSixShowsNoTwoTouchingCarsAlike) {
  // Its four lying cars once all came up in one colour, two of them nose to tail.
  Play(Difficulty::NORMAL, GameManager::FirstLevelIndex(Difficulty::NORMAL) + 5, false, true);
  EXPECT_EQ(TouchingAlike(), std::vector<std::string>{});
  // A set keeps one entry per image name, so its size is the number of different images among the
  // lying cars, however many cars there are.
  std::set<std::string> lying;
  for (std::size_t i = 1; i < controller().gameObjs().size(); ++i)
    if (CarImages::KindOf(BoardBlock(i)) == CarImages::Kind::Car) lying.insert(Images()[i]);
  EXPECT_GT(lying.size(), 1u) << "its lying cars in more than one image";
}

TEST_F(CarImagesTest, TouchingCarsShareAnImageOnlyWhereTheirListHasNoOtherFree) {
  // The whole catalogue and the daily list as the scene chooses for them, with its lists.
  Play(Difficulty::PRACTICE, 0, false, true);
  // Choose works on list sizes, not on sprites, so one loaded scene supplies the sizes for all the
  // boards below and no further level has to be played.
  const CarImages::Sizes sizes = SceneSizes();
  const CatalogueBoards catalogue = ReadCatalogueBoards(game->engine().resources());
  struct Level {
    Board board;
    std::uint64_t seed;
    std::string name;
  };
  std::vector<Level> levels;
  // The catalogue index counts from 0 within a difficulty. It is added as it is for the seed and
  // raised by one for the name, so index 5 of NORMAL is reported as "6".
  for (const CatalogueBoards::Level& l : catalogue.levels)
    levels.push_back({ParseBoardNotation(l.board),
                      CarImages::SeedOf(false, l.difficulty,
                                        GameManager::FirstLevelIndex(l.difficulty) + l.index),
                      DifficultyName(l.difficulty) + " " + std::to_string(l.index + 1)});
  for (std::size_t d = 0; d < catalogue.daily.size(); ++d)
    levels.push_back({ParseBoardNotation(catalogue.daily[d]),
                      CarImages::SeedOf(true, Difficulty::PRACTICE, static_cast<std::int32_t>(d)),
                      "daily " + std::to_string(d)});
  // The checks below sit inside loops, so an empty or half-read catalogue would pass them
  // unnoticed.
  ASSERT_GT(levels.size(), 1700u);

  const auto began = std::chrono::steady_clock::now();
  int alikePairs = 0;
  for (const Level& level : levels) {
    const std::vector<std::size_t> images = CarImages::Choose(level.board, sizes, level.seed);
    // The same board, sizes and seed must give the same images on a second call, or a restart
    // could repaint the cars.
    ASSERT_EQ(images, CarImages::Choose(level.board, sizes, level.seed)) << level.name;
    const std::size_t n = level.board.BlockCount();
    // The images block i's touching blocks of its kind show.
    auto taken = [&](std::size_t i) {
      // Neighbours that share an image count once, so the size of this set is the number of images
      // already in use around the block. With a list of two, neighbours showing 0, 0 and 1 give a
      // size of 2: nothing is free.
      std::set<std::size_t> around;
      for (std::size_t j = 1; j < n; ++j)
        if (j != i &&
            CarImages::KindOf(level.board.BlockAt(j)) ==
                CarImages::KindOf(level.board.BlockAt(i)) &&
            CarImages::Touch(level.board.BlockAt(i), level.board.BlockAt(j)))
          around.insert(images[j]);
      return around;
    };
    for (std::size_t i = 1; i < n; ++i) {
      const CarImages::Kind kind = CarImages::KindOf(level.board.BlockAt(i));
      ASSERT_LT(images[i], sizes[static_cast<std::size_t>(kind)]) << level.name;
      for (std::size_t j = i + 1; j < n; ++j) {
        // An image number has meaning only within its own kind's list: number 1 of a lying car and
        // number 1 of an upright one are different pictures, so equal numbers count as alike only
        // when the kinds match.
        if (images[i] != images[j] || CarImages::KindOf(level.board.BlockAt(j)) != kind ||
            !CarImages::Touch(level.board.BlockAt(i), level.board.BlockAt(j)))
          continue;
        ++alikePairs;
        // Either car could have taken an image none of its neighbours shows.
        for (const std::size_t k : {i, j})
          EXPECT_EQ(taken(k).size(), sizes[static_cast<std::size_t>(kind)])
              << level.name << ": block " << k << " shares image " << images[k]
              << " with a touching block while another is free";
      }
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // The measured time includes two calls of Choose per level and the neighbour checks, so the
  // choice alone takes less than this.
  EXPECT_LT(seconds, 2.0) << "the choice is quick enough for every level load";
  EXPECT_LT(alikePairs, 20) << "touching cars alike are rare";
}

TEST(CarImages, TouchingMeansSharingAnEdge) {
  struct Case {
    const char* board;  // two blocks after the player's car
    bool touch;
    const char* why;
  };
  // The notation gives direction, row, column and length. "H 0 0 2" and "H 1 2 2" cover columns
  // 0-1 of row 0 and 2-3 of row 1, so they meet at a corner only. "V 3 4 2" ends in row 4, column
  // 4, right above a cell of "H 5 3 2".
  const Case cases[] = {
      {"H 2 0 2, H 0 0 2, H 0 2 2", true, "nose to tail"},
      {"H 2 0 2, H 0 0 2, H 1 1 3", true, "side by side, offset"},
      {"H 2 0 2, H 0 0 2, H 0 3 2", false, "a cell apart"},
      {"H 2 0 2, H 0 0 2, H 1 2 2", false, "corner to corner"},
      {"H 2 0 2, V 3 4 2, H 5 3 2", true, "an upright car's foot on a lying one"},
  };
  for (const Case& c : cases) {
    const Board b = ParseBoardNotation(c.board);
    EXPECT_EQ(CarImages::Touch(b.BlockAt(1), b.BlockAt(2)), c.touch) << c.why;
    EXPECT_EQ(CarImages::Touch(b.BlockAt(2), b.BlockAt(1)), c.touch) << c.why;
  }
}

TEST(CarImages, ARowOfTouchingCarsAlternatesAndAListWithoutImagesIsRefused) {
  // Three lying cars nose to tail with two images: the middle one differs from both ends.
  const Board row = ParseBoardNotation("H 2 0 2, H 0 0 2, H 0 2 2, H 0 4 2");
  // Two images allow just 0-1-0 or 1-0-1. If the ends were given different images first, the
  // middle car would have to match one of them, so many seeds are tried to catch a choice that
  // depends on a lucky order.
  for (std::uint64_t seed = 0; seed < 50; ++seed) {
    const std::vector<std::size_t> images = CarImages::Choose(row, {1, 2, 1, 1, 1}, seed);
    EXPECT_NE(images[1], images[2]) << seed;
    EXPECT_NE(images[2], images[3]) << seed;
  }
  // The second size belongs to the lying cars of two cells, which this board has, so there is no
  // image to give them and the call must throw instead of returning an index into an empty list.
  EXPECT_THROW((void)CarImages::Choose(row, {1, 0, 1, 1, 1}, 1), std::invalid_argument);
}

}  // namespace
}  // namespace torva::testing
