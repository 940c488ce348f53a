// Stored progress records that are not well-formed: kept aside, one log line, default records. A
// value that is not of its type costs only itself: its default, one line naming it. Missing and
// unknown elements read as before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless_game.h"
#include "persistence/progress.h"
#include "util/xml.h"

namespace torva {
namespace {

const char* const kGameKey = "Progress+Game+_game";
const char* const kSettingsKey = "Progress+Settings+_settings";

// A game record with the first 100 EASY levels completed, as the game saves it.
std::string PlayedGameText() {
  // Sets flags 0 to 99 of 280 and an EndedLevels of 101. Both differ from the defaults, which are
  // 1 and no flag set, so a test can tell a loaded record from a fresh one.
  Progress::Game game;
  game.EndedLevels = 101;
  game.Levels_Difficulty_2.assign(280, false);
  for (int i = 0; i < 100; ++i) game.Levels_Difficulty_2[static_cast<std::size_t>(i)] = true;
  return XML::Serialize(game);
}

// Puts the record together by hand, because a Settings object could not hold a volume such as
// "0.5dB". IsMusic is false here while its default is true, so a false after loading shows that
// the rest of the record was read. Both arguments go in unescaped.
std::string SettingsText(std::string_view language, std::string_view volume) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Settings>\n  <IsMusic>false</IsMusic>\n"
         "  <LanguageId>" +
         std::string(language) + "</LanguageId>\n  <VolumeMusic>" + std::string(volume) +
         "</VolumeMusic>\n</Settings>";
}

// The played record with 69 whole flag lines from the 31st EASY flag on replaced by 2,000 bytes of
// `fill`, as a bad disk block overwrites them in place.
std::string WithStrayBytes(char fill) {
  std::string text = PlayedGameText();
  std::size_t at = text.find("<Levels_Difficulty_2>");
  // Runs 31 times, each search starting one character past the last match, so it stops at the 31st
  // flag and the first 30 stay intact.
  for (int i = 0; i <= 30; ++i) at = text.find("<boolean>", at + 1);
  // Moves back to the start of that flag's line, so that the cut takes whole lines with their
  // indentation and leaves no half tag behind.
  at = text.rfind('\n', at) + 1;
  std::size_t end = at;
  // Steps over 69 line ends, which takes out flags 31 to 99. The tags that remain still pair up,
  // so with letters as the fill only the loose text inside the list is wrong.
  for (int i = 0; i < 69; ++i) end = text.find('\n', end) + 1;
  text.replace(at, end - at, std::string(2000, fill));
  return text;
}

class MalformedRecordTest : public ::testing::Test {
 protected:
  // A new start of the game on storage holding this text under the key.
  void StartWith(const char* key, const std::string& text) {
    // Assigning the new game directly would build it while the old one still existed; resetting
    // first ends the old run before the next begins.
    game_.reset();
    game_ = std::make_unique<HeadlessGame>();
    game_->store().SetString(key, text);
    // The records load on first use, so the text has to be in the store by now. The result is
    // dropped because the call is made for the load and its log lines.
    Progress::game();
  }
  std::optional<std::string> Stored(const std::string& key) {
    return game_->store().GetString(key);
  }

  std::unique_ptr<HeadlessGame> game_;
};

// Most of these texts hold a readable EndedLevels of 5 or 101, so the expected 1 shows that
// nothing from a broken record is taken over, not even the parts before the damage.
TEST_F(MalformedRecordTest, AGameRecordThatIsNotWellFormedIsKeptAsideAndStartsFromDefaults) {
  const std::string played = PlayedGameText();
  const std::string body = played.substr(played.find("<Game"));
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a second root element", played + "\n<Game><EndedLevels>5</EndedLevels></Game>"},
      {"a second root of another name", played + "<Settings/>"},
      {"text after the root", played + " trailing words"},
      {"2,000 bytes that are not UTF-8 over whole flag lines", WithStrayBytes('\xff')},
      {"2,000 stray letters over whole flag lines", WithStrayBytes('x')},
      {"stray text in the record element", "<Game>stray<EndedLevels>5</EndedLevels></Game>"},
      {"a truncated UTF-8 sequence in a value", "<Game><EndedLevels>5\xc3</EndedLevels></Game>"},
      {"an overlong encoding of '/'", "<Game><x>\xc0\xaf</x><EndedLevels>5</EndedLevels></Game>"},
      {"a UTF-16 surrogate", "<Game><x>\xed\xa0\x80</x><EndedLevels>5</EndedLevels></Game>"},
      {"a code point past U+10FFFF", "<Game><x>\xf4\x90\x80\x80</x></Game>"},
      {"a control character", "<Game><x>\x01</x><EndedLevels>5</EndedLevels></Game>"},
  };
  // Makes sure the played text really carries 101; without it, finding the default 1 later would
  // prove nothing.
  ASSERT_NE(body.find("<EndedLevels>101</EndedLevels>"), std::string::npos);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartWith(kGameKey, c.text);
    const Progress::Game& game = Progress::game();
    EXPECT_EQ(game.EndedLevels, 1);
    EXPECT_EQ(game.Levels_Difficulty_2.size(), 280u);
    EXPECT_EQ(std::count(game.Levels_Difficulty_2.begin(), game.Levels_Difficulty_2.end(), true),
              0);
    EXPECT_EQ(Stored(std::string(kGameKey) + ".corrupt"), c.text) << "kept aside unchanged";
    EXPECT_EQ(game_->log().lines().size(), 1u);
    EXPECT_EQ(game_->log().Count(kGameKey), 1u);
  }
}

// The played record with one element's text replaced.
std::string PlayedWith(std::string_view element, std::string_view text) {
  std::string played = PlayedGameText();
  const std::string open = "<" + std::string(element) + ">";
  // The element must be present, with its text directly after the opening tag. For EndedLevels and
  // "abc", the 101 up to the next '<' gives way to abc. Markup in the new text goes in raw, which
  // is how one case gets an element inside a value.
  const std::size_t at = played.find(open) + open.size();
  played.replace(at, played.find('<', at) - at, text);
  return played;
}

TEST_F(MalformedRecordTest, AGameValueThatDoesNotReadTakesItsDefaultAndTheLevelsAreKept) {
  std::string bad_flag = PlayedGameText();
  const std::size_t fifth = [&] {
    std::size_t at = bad_flag.find("<Levels_Difficulty_2>");
    for (int i = 0; i < 5; ++i) at = bad_flag.find("<boolean>", at + 1);
    return at + std::string_view("<boolean>").size();
  }();
  // The fifth flag is among the 100 that are set, so when it falls back to false the count of
  // completed EASY levels drops from 100 to 99.
  bad_flag.replace(fifth, 4, "yes");  // "true" of the fifth EASY level
  const struct {
    const char* what;
    std::string text;
    const char* field;
    int ended;
    int easy;  // EASY levels completed after loading
  } cases[] = {
      {"a counter that only is stored, of letters", PlayedWith("EndedLevels", "abc"), "EndedLevels",
       1, 100},
      {"an integer with letters after it", PlayedWith("EndedLevels", "12abc"), "EndedLevels", 1,
       100},
      {"an element inside a value", PlayedWith("EndedLevels", "5<b/>7"), "EndedLevels", 1, 100},
      {"a boolean that is neither", PlayedWith("IsRateUs", "maybe"), "IsRateUs", 101, 100},
      {"a flag that is neither", bad_flag, "Levels_Difficulty_2/boolean", 101, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartWith(kGameKey, c.text);
    const Progress::Game& game = Progress::game();
    EXPECT_EQ(game.EndedLevels, c.ended);
    EXPECT_EQ(game.Levels_Difficulty_2.size(), 280u) << "every flag keeps its place";
    EXPECT_EQ(game.CompletedLevels(Difficulty::EASY), c.easy);
    // Index 99 is the last completed level. Had the unreadable flag been dropped instead of
    // defaulted, the list would have moved up by one and this place would hold a false.
    EXPECT_TRUE(game.Levels_Difficulty_2[99]);
    EXPECT_FALSE(Stored(std::string(kGameKey) + ".corrupt"));
    ASSERT_EQ(game_->log().lines().size(), 1u);
    EXPECT_EQ(game_->log().Count(kGameKey), 1u);
    EXPECT_EQ(game_->log().Count(std::string(": ") + c.field + " does not read"), 1u);
  }
}

TEST_F(MalformedRecordTest, ASettingsValueThatIsNotOfItsTypeTakesItsDefaultAlone) {
  const struct {
    const char* what;
    std::string text;
    // The volume cases store false and must keep it, although the default is true. In the last
    // case the 2 is what fails to read, so the default true is expected.
    bool music;
  } cases[] = {
      {"NaN volume", SettingsText("English", "NaN"), false},
      {"infinite volume", SettingsText("English", "INF"), false},
      {"negative infinite volume", SettingsText("English", "-INF"), false},
      {"a volume with a unit", SettingsText("English", "0.5dB"), false},
      {"a music flag of 2",
       "<Settings><IsMusic>2</IsMusic><LanguageId>English</LanguageId>"
       "</Settings>",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartWith(kSettingsKey, c.text);
    const Progress::Settings& settings = Progress::settings();
    EXPECT_EQ(settings.IsMusic, c.music);
    EXPECT_EQ(settings.LanguageId, "English");
    EXPECT_FLOAT_EQ(settings.VolumeMusic, 0.65f);
    EXPECT_FALSE(Stored(std::string(kSettingsKey) + ".corrupt"));
    EXPECT_EQ(game_->log().lines().size(), 1u);
    EXPECT_EQ(game_->log().Count(kSettingsKey), 1u);
  }

  // Bytes that are not UTF-8 make the text no XML at all: kept aside whole.
  const std::string text = SettingsText("Ukr\xe0\xefnian", "0.5");
  StartWith(kSettingsKey, text);
  EXPECT_EQ(Progress::settings().LanguageId, "");
  EXPECT_EQ(Stored(std::string(kSettingsKey) + ".corrupt"), text);
  EXPECT_EQ(game_->log().lines().size(), 1u);
}

TEST_F(MalformedRecordTest, WellFormedRecordsWithMissingOrUnknownPartsStillReadWithoutAWord) {
  const struct {
    const char* what;
    std::string text;
    float volume;
    // An element left out is expected at its default, 0.65 for the volume. In the last case the
    // character reference for U+4E2D must come out as its three UTF-8 bytes, e4 b8 ad.
    const char* language;
  } cases[] = {
      {"the saved layout", SettingsText("Ukrainian", "0.25"), 0.25f, "Ukrainian"},
      {"text in the player's script", SettingsText("Українська ✓", "0.5"), 0.5f, "Українська ✓"},
      {"no volume element", "<Settings><LanguageId>Russian</LanguageId></Settings>", 0.65f,
       "Russian"},
      {"unknown elements with text and children",
       "<Settings><Theme>dark</Theme><Extra><a>1</a>tail</Extra><VolumeMusic>1</VolumeMusic>"
       "</Settings>",
       1.0f, ""},
      {"comments, a processing instruction and padding",
       "<?xml version=\"1.0\"?>\n<!-- kept by hand -->\n<Settings>\n\t<?note x?>\r\n"
       "  <VolumeMusic> 0.5 </VolumeMusic><!-- done -->\n</Settings>\n\n",
       0.5f, ""},
      {"character and entity references",
       "<Settings><LanguageId>a&amp;&#x4e2d;</LanguageId>"
       "</Settings>",
       0.65f, "a&\xe4\xb8\xad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartWith(kSettingsKey, c.text);
    const Progress::Settings& settings = Progress::settings();
    EXPECT_FLOAT_EQ(settings.VolumeMusic, c.volume);
    EXPECT_EQ(settings.LanguageId, c.language);
    // The message is built only when the check fails, and then the log has a first line, so
    // front() is not called on an empty log.
    EXPECT_TRUE(game_->log().lines().empty()) << game_->log().lines().front().text;
    EXPECT_FALSE(Stored(std::string(kSettingsKey) + ".corrupt"));
  }
}

// Uses the same text that the damage tests start from, so a failure there can be put down to the
// damage and not to the layout that Serialize writes.
TEST_F(MalformedRecordTest, TheSavedGameRecordStillReadsWhole) {
  StartWith(kGameKey, PlayedGameText());
  const Progress::Game& game = Progress::game();
  EXPECT_EQ(game.EndedLevels, 101);
  EXPECT_EQ(std::count(game.Levels_Difficulty_2.begin(), game.Levels_Difficulty_2.end(), true),
            100);
  EXPECT_TRUE(game_->log().lines().empty());
}

}  // namespace
}  // namespace torva
