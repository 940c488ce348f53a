// The progress records: stored texts, starting data, completion flags, reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>

#include "engine/headless/headless_game.h"
#include "persistence/progress.h"
#include "tests/persistence/refusing_store.h"
#include "util/xml.h"

namespace torva {
namespace {

// The tests put texts under these two keys and read them back directly, so both must equal the
// keys Progress itself uses. With a different spelling a seeded text would go unnoticed and
// Progress would start from its defaults.
const char* const kGameKey = "Progress+Game+_game";
const char* const kSettingsKey = "Progress+Settings+_settings";

// The search resumes one character after each hit, so overlapping matches count separately. For
// the boolean elements counted below, which cannot overlap, that gives the plain number of
// elements.
std::size_t Occurrences(const std::string& text, std::string_view fragment) {
  std::size_t n = 0;
  for (std::size_t at = text.find(fragment); at != std::string::npos;
       at = text.find(fragment, at + 1))
    ++n;
  return n;
}

// A Game text with the PRACTICE and EASY lists of these lengths and every other field default.
std::string GameText(std::size_t practice, std::size_t easy, bool first_flags) {
  Progress::Game game;
  game.Levels_Difficulty_1.assign(practice, first_flags);
  game.Levels_Difficulty_2.assign(easy, first_flags);
  return XML::Serialize(game);
}

// Each test gets its own HeadlessGame with its own store. Progress reads a record at its first
// use, not when the game is built, so a test can put a text into the store after construction and
// still have it loaded, provided no Progress call came before.
class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() { game_ = std::make_unique<HeadlessGame>(); }

  // A new start of the program on the same storage.
  void Restart() {
    // The values are copied out first because the store goes away with the old game. The old game
    // is also destroyed before the new one is built; assigning make_unique directly would have
    // both alive for a moment. The texts go back in before anything touches Progress.
    const auto values = game_->store().values();
    game_.reset();
    game_ = std::make_unique<HeadlessGame>();
    for (const auto& [key, value] : values) game_->store().SetString(key, value);
  }
  MemoryKeyValueStore& store() { return game_->store(); }

  std::unique_ptr<HeadlessGame> game_;
};

TEST_F(ProgressTest, FirstStartStoresTheDefaultRecords) {
  Progress::Save();
  EXPECT_EQ(store().GetString(kSettingsKey),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<Settings xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
            "  <IsSetup>true</IsSetup>\n"
            "  <IsMusic>true</IsMusic>\n"
            "  <IsSound>true</IsSound>\n"
            "  <IsNotifications>false</IsNotifications>\n"
            "  <RateUs>false</RateUs>\n"
            "  <LanguageId />\n"
            "  <VolumeMusic>0.65</VolumeMusic>\n"
            "</Settings>");

  const std::string game = store().GetString(kGameKey).value();
  EXPECT_TRUE(
      game.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<Game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
                       "  <ISAuthenticateGameCentre>false</ISAuthenticateGameCentre>\n"
                       "  <IsRateUs>false</IsRateUs>\n"
                       "  <DailyLevelCompleted>false</DailyLevelCompleted>\n"
                       "  <DailyLevelCompletedDay>0</DailyLevelCompletedDay>\n"
                       "  <EndedLevels>1</EndedLevels>\n"
                       "  <Levels_Difficulty_1>\n"
                       "    <boolean>false</boolean>\n"))
      << game.substr(0, 600);
  // The tail pins the end of the seventh list and the order of the fields after it. The whole text
  // is too long to spell out, so the head, the tail and the counts below cover it together.
  EXPECT_TRUE(
      game.ends_with("    <boolean>false</boolean>\n"
                     "  </Levels_Difficulty_7>\n"
                     "  <Level_Difficulty_1>1</Level_Difficulty_1>\n"
                     "  <Level_Difficulty_2>1</Level_Difficulty_2>\n"
                     "  <Level_Difficulty_3>1</Level_Difficulty_3>\n"
                     "  <Level_Difficulty_4>1</Level_Difficulty_4>\n"
                     "  <Level_Difficulty_5>1</Level_Difficulty_5>\n"
                     "  <Level_Difficulty_6>1</Level_Difficulty_6>\n"
                     "  <Level_Difficulty_7>1</Level_Difficulty_7>\n"
                     "  <NotificationID>-1</NotificationID>\n"
                     "  <LastLevelPlayed>-1</LastLevelPlayed>\n"
                     "  <SetupNotifications>false</SetupNotifications>\n"
                     "</Game>"));
  // 1700 is the sum of the seven starting lists: 10 for the first, 280 each for the second and
  // third, 290 for the seventh, and 840 across the fourth to sixth. The same count for the bare
  // opening tag shows that no flag is true.
  EXPECT_EQ(Occurrences(game, "<boolean>false</boolean>"), 1700u);
  EXPECT_EQ(Occurrences(game, "<boolean>"), 1700u);
}

// A list below its starting length gets the whole starting block appended; it is not topped up to
// that length. With 9 and 279 stored flags the results are 9 + 10 = 19 and 279 + 280 = 559, while
// 10 and 280, or anything longer, stay as they are.
TEST_F(ProgressTest, StartingDataAppendsToShortListsOnly) {
  struct Case {
    std::size_t practice, easy;
    std::size_t practice_after, easy_after;
  };
  for (const Case& c : {Case{10, 280, 10, 280}, Case{9, 279, 19, 559}, Case{0, 5, 10, 285},
                        Case{12, 300, 12, 300}}) {
    // Progress loads once per game, so each case needs a new one. The text has to be in the store
    // before the Progress::game() call below, which does the loading.
    game_.reset();
    game_ = std::make_unique<HeadlessGame>();
    store().SetString(kGameKey, GameText(c.practice, c.easy, true));
    const Progress::Game& game = Progress::game();
    ASSERT_EQ(game.Levels_Difficulty_1.size(), c.practice_after);
    ASSERT_EQ(game.Levels_Difficulty_2.size(), c.easy_after);
    // GameText leaves this list empty, so it receives its full 290 starting flags in every case.
    EXPECT_EQ(game.Levels_Difficulty_7.size(), 290u);
    // Stored flags keep their places; appended ones are false.
    for (std::size_t i = 0; i < c.easy_after; ++i)
      ASSERT_EQ(game.Levels_Difficulty_2[i], i < c.easy) << i;
  }
}

TEST_F(ProgressTest, ACompletedLevelSurvivesARestart) {
  Progress::game().SetLevel(Difficulty::EASY, 0);
  Progress::SaveNow();
  Restart();
  const std::vector<bool>& easy = *Progress::game().GetLevels(Difficulty::EASY);
  ASSERT_EQ(easy.size(), 280u);
  EXPECT_TRUE(Progress::game().GetLevel(Difficulty::EASY, 0));
  // Exactly one true flag shows that the restart neither lost the completion nor spread it to
  // neighbouring levels.
  EXPECT_EQ(std::count(easy.begin(), easy.end(), true), 1);
  EXPECT_FALSE(Progress::game().GetLevel(Difficulty::PRACTICE, 0));
}

TEST_F(ProgressTest, CompletionFlagsRefuseIndicesOutsideTheList) {
  Progress::Game& game = Progress::game();
  // A value with no list behind it. GetLevels answers null for it, GetLevel false, and SetLevel
  // does nothing, whereas a bad index into a real list throws.
  const auto unknown = static_cast<Difficulty>(7);
  EXPECT_EQ(game.GetLevels(unknown), nullptr);
  EXPECT_FALSE(game.GetLevel(unknown, 0));
  game.SetLevel(unknown, 0);  // nothing to set
  // One below the first index, one past the last index 289, and the largest int.
  for (int bad : {-1, 290, 2147483647}) {
    EXPECT_THROW(game.GetLevel(Difficulty::ALIEN, bad), std::out_of_range) << bad;
    EXPECT_THROW(game.SetLevel(Difficulty::ALIEN, bad), std::out_of_range) << bad;
  }
  game.SetLevel(Difficulty::ALIEN, 289);
  EXPECT_TRUE(game.GetLevel(Difficulty::ALIEN, 289));
  EXPECT_EQ(std::count(game.Levels_Difficulty_7.begin(), game.Levels_Difficulty_7.end(), true), 1);
}

// ResetProgress clears the whole store, including keys that Progress does not own, and leaves bare
// records in memory. The starting data is not added again until a record is next loaded, so in
// between even level index 0 is out of range.
TEST_F(ProgressTest, ResetWipesTheStorageAndLeavesEmptyListsUntilTheNextStart) {
  store().SetString("Someone+Else", "kept?");
  Progress::game().SetLevel(Difficulty::EASY, 3);
  Progress::Save();
  Progress::ResetProgress();
  EXPECT_TRUE(store().values().empty());
  // Save ran before the reset, yet the two together account for a single flush.
  EXPECT_EQ(store().flush_count(), 1);
  EXPECT_TRUE(Progress::game().GetLevels(Difficulty::EASY)->empty());
  EXPECT_THROW(Progress::game().GetLevel(Difficulty::EASY, 0), std::out_of_range);
  EXPECT_FALSE(Progress::settings().IsSetup);

  // This stores the records with their empty lists. After the restart the load finds 0 flags,
  // fewer than 280, and appends the starting block, so the flag at index 3 comes back false.
  Progress::Save();
  Restart();
  EXPECT_EQ(Progress::game().GetLevels(Difficulty::EASY)->size(), 280u);
  EXPECT_FALSE(Progress::game().GetLevel(Difficulty::EASY, 3));
}

// A stored text that cannot be read is normally copied to a ".corrupt" key. Here the store refuses
// that copy, so Save leaves the original text in place instead of overwriting the only one. The
// reset removes that text, and with it the reason to hold back, so the next Save writes again.
TEST(ProgressReset, AfterTheWipeARecordHeldUnreadIsSavedAgain) {
  testing::RefusingStoreRun run;
  run.store.SetString(kGameKey, "<Game><EndedLevels>");
  run.store.refuse_write = [](std::string_view key) {
    return key.find(".corrupt") != std::string_view::npos;
  };
  Progress::game().EndedLevels = 3;
  Progress::Save();
  EXPECT_EQ(run.store.values().at(kGameKey), "<Game><EndedLevels>");
  Progress::ResetProgress();
  EXPECT_TRUE(run.store.values().empty());
  Progress::Save();
  ASSERT_TRUE(run.store.values().contains(kGameKey));
  // The saved record is a bare default one: the EndedLevels of 3 set before the reset is gone, and
  // no starting flags have been added.
  EXPECT_EQ(XML::Deserialize<Progress::Game>(run.store.values().at(kGameKey)), Progress::Game{});
}

// Elements are matched by name: the game fields come in a different order from the one written, an
// unknown element is skipped with its children, and 0 and 1 are read as booleans. None of this
// leaves a line in the log.
TEST_F(ProgressTest, ReadsElementsInAnyOrderAndKeepsDefaultsForMissingOnes) {
  store().SetString(kSettingsKey,
                    "<Settings><LanguageId>Ukrainian</LanguageId><Unknown><x/></Unknown>"
                    "<IsMusic>0</IsMusic></Settings>");
  store().SetString(kGameKey,
                    "<Game><LastLevelPlayed>600</LastLevelPlayed><IsRateUs>1</IsRateUs>"
                    "<Levels_Difficulty_3><boolean>true</boolean><boolean>0</boolean>"
                    "</Levels_Difficulty_3></Game>");
  const Progress::Settings& settings = Progress::settings();
  EXPECT_FALSE(settings.IsMusic);
  EXPECT_EQ(settings.LanguageId, "Ukrainian");
  EXPECT_FLOAT_EQ(settings.VolumeMusic, 0.65f);
  EXPECT_TRUE(settings.IsSetup);
  const Progress::Game& game = Progress::game();
  EXPECT_EQ(game.LastLevelPlayed, 600);
  EXPECT_TRUE(game.IsRateUs);
  EXPECT_EQ(game.EndedLevels, 1);
  // The 2 stored flags are fewer than 280, so the starting block follows them: 2 + 280 = 282.
  ASSERT_EQ(game.Levels_Difficulty_3.size(), 282u);
  EXPECT_TRUE(game.Levels_Difficulty_3[0]);
  EXPECT_FALSE(game.Levels_Difficulty_3[1]);
  EXPECT_TRUE(game_->log().lines().empty());
}

TEST_F(ProgressTest, RandomRecordsReadBackEqual) {
  const unsigned seed = std::random_device{}();
  // The seed changes from run to run, so a failure has to print it for the round to be repeated.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> any(std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max());
  for (int round = 0; round < 30; ++round) {
    Progress::Game game;
    game.IsRateUs = rng() % 2;
    game.DailyLevelCompletedDay = any(rng);
    game.EndedLevels = any(rng);
    // Lengths run from 0 to 399. Deserialize is called directly here, so no starting data is
    // appended and short lists must come back at their exact length.
    for (std::vector<bool>* list : {&game.Levels_Difficulty_1, &game.Levels_Difficulty_4})
      for (int i = static_cast<int>(rng() % 400); i > 0; --i) list->push_back(rng() % 2);
    game.LastLevelPlayed = any(rng);
    ASSERT_EQ(XML::Deserialize<Progress::Game>(XML::Serialize(game)), game);

    Progress::Settings settings;
    // The characters that XML must escape, a space and a non-ASCII letter follow 0 to 4 plain
    // ones.
    settings.LanguageId = std::string(rng() % 5, 'a') + "<&\"' é>";
    const auto bits = static_cast<std::uint32_t>(rng());
    // Random bits reach very small and very large floats that a uniform range would hardly
    // produce. Infinities and NaN are replaced by negative zero, since a NaN would not even equal
    // itself in the comparison below.
    std::memcpy(&settings.VolumeMusic, &bits, sizeof bits);
    if (!std::isfinite(settings.VolumeMusic)) settings.VolumeMusic = -0.0f;
    const Progress::Settings back = XML::Deserialize<Progress::Settings>(XML::Serialize(settings));
    // The bytes are compared because == treats 0.0 and -0.0 as equal and would miss a lost sign.
    ASSERT_EQ(std::memcmp(&back.VolumeMusic, &settings.VolumeMusic, sizeof(float)), 0);
    ASSERT_EQ(back, settings);
  }
}

// Two kinds of damage are told apart. A text that is cut off or has another root element is copied
// whole to the ".corrupt" key; a sound game record with an unreadable value only loses that value
// to its default. Either way there is one log entry naming the key. For example, 4294967296 does
// not fit an int, so EndedLevels stays 1.
TEST_F(ProgressTest, HostileStoredTextsFallBackToCompleteDefaultRecords) {
  const struct {
    std::string text;
    bool kept_aside;  // not well-formed, or not a game record
  } cases[] = {
      {GameText(10, 280, false).substr(0, 500), true},
      {"<Settings/>", true},
      {"<Game><EndedLevels>4294967296</EndedLevels></Game>", false},
      {"<Game><EndedLevels>1e3</EndedLevels></Game>", false},
      {"<Game><IsRateUs>yes</IsRateUs></Game>", false},
      {"<Game><Levels_Difficulty_2><boolean>2</boolean></Levels_Difficulty_2></Game>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 120));
    game_.reset();
    game_ = std::make_unique<HeadlessGame>();
    store().SetString(kGameKey, c.text);
    const Progress::Game& game = Progress::game();
    EXPECT_EQ(game.EndedLevels, 1);
    EXPECT_FALSE(game.IsRateUs);
    EXPECT_EQ(game.CompletedLevels(Difficulty::EASY), 0);
    // A lower bound is enough, since the case with an unreadable flag starts from a list that is
    // not empty and the starting block goes after whatever was kept.
    EXPECT_GE(game.Levels_Difficulty_2.size(), 280u);
    EXPECT_EQ(store().GetString(std::string(kGameKey) + ".corrupt"),
              c.kept_aside ? std::optional(c.text) : std::nullopt);
    EXPECT_EQ(game_->log().Count(kGameKey), 1u);
  }
}

}  // namespace
}  // namespace torva
