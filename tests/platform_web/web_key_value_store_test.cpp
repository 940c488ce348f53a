// The web game's store on the page's own calls, under node with a stand-in for the browser's
// local storage: every byte of a value comes back, and a write the browser refuses is said to
// the caller, so a record that cannot be kept aside is not saved over.
#include "platform/web/web_key_value_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/headless/headless_game.h"
#include "engine/headless/memory_log.h"
#include "levels/difficulty.h"
#include "persistence/progress.h"

namespace torva {
namespace {

using namespace std::string_literals;

const std::string kGameKey = "Progress+Game+_game";

HeadlessGame::Options On(std::shared_ptr<KeyValueStore> store) {
  HeadlessGame::Options options;
  options.external_store = std::move(store);
  return options;
}

long CompletedAlienLevels() {
  const std::vector<bool>& levels = *Progress::game().GetLevels(Difficulty::ALIEN);
  return std::count(levels.begin(), levels.end(), true);
}

// Fills the browser's storage until it takes not one more value of 16 characters or more,
// through a store of its own: the refusals on the way are no concern of the store under test.
// The keys of the fillers, the largest first.
std::vector<std::string> FillToTheBrim() {
  static int n = 0;  // each filler under a new key, not over an earlier one
  MemoryLog unheard;
  WebKeyValueStore store(unheard);
  std::vector<std::string> keys;
  for (std::size_t size = std::size_t{8} << 20; size > 0; size /= 2) {
    const std::string key = "filler/" + std::to_string(n++);
    try {
      store.SetString(key, std::string(size, 'f'));
      keys.push_back(key);
    } catch (const std::runtime_error&) {
      // Too large for the room left: the next, half as large, may fit.
    }
  }
  return keys;
}

class WebStore : public ::testing::Test {
 protected:
  void SetUp() override { WebKeyValueStore(log_).DeleteAll(); }
  void TearDown() override { WebKeyValueStore(log_).DeleteAll(); }

  MemoryLog log_;
};

TEST_F(WebStore, KeysAndValuesComeBackWithEveryByte) {
  const struct {
    std::string key, value;
  } cases[] = {
      {"nul", "a\0b"s},
      {"k\0x"s, "first"},
      {"k\0y"s, "second"},
      {"empty", ""},
      {"ends in nul", "record\0"s},
      {"ключ", "Україна, ☃ and 🚗"},
      {"record", "<Game>\n\t<boolean>true</boolean>\r\n</Game>"},
      {"long", std::string(100000, 'x') + '\0' + "tail"},
  };
  WebKeyValueStore store(log_);
  for (const auto& c : cases) store.SetString(c.key, c.value);
  // A second store reads what the browser keeps, not what the first one remembers.
  const WebKeyValueStore again(log_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const std::optional<std::string> read = again.GetString(c.key);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), c.value.size());
    EXPECT_EQ(*read, c.value);
    EXPECT_TRUE(again.HasKey(c.key));
  }
  EXPECT_FALSE(again.HasKey("k"s)) << "a key is not cut at its NUL either";
  store.DeleteKey("k\0x"s);
  EXPECT_FALSE(again.HasKey("k\0x"s));
  EXPECT_EQ(again.GetString("k\0y"s), "second");
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(WebStore, TextThatIsNotUtf8IsRefusedAndNothingOfItIsStored) {
  WebKeyValueStore store(log_);
  store.SetString("record", "as it was");
  EXPECT_THROW(store.SetString("record", "\xff\xfe"), std::invalid_argument);
  EXPECT_THROW(store.SetString("\xc3", "value"), std::invalid_argument);
  EXPECT_EQ(store.GetString("record"), "as it was");
}

TEST_F(WebStore, AWriteTheBrowserRefusesThrowsWithOneErrorLineUntilAWriteIsTakenAgain) {
  WebKeyValueStore store(log_);
  store.SetString("record", "as it was");
  const std::vector<std::string> fillers = FillToTheBrim();
  EXPECT_THROW(store.SetString("record", std::string(64, 'n')), std::runtime_error);
  EXPECT_THROW(store.SetString("other", std::string(64, 'o')), std::runtime_error);
  EXPECT_EQ(store.GetString("record"), "as it was") << "the browser kept the old value";
  EXPECT_EQ(store.GetString("other"), std::nullopt) << "a refused value is not stored";
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(log_.lines()[0].severity, LogSeverity::Error);
  EXPECT_EQ(log_.Count("The browser refused to store"), 1u) << log_.lines()[0].text;

  store.DeleteKey(fillers.at(0));
  store.SetString("other", "taken");
  EXPECT_EQ(WebKeyValueStore(log_).GetString("other"), "taken");
  FillToTheBrim();
  EXPECT_THROW(store.SetString("record", std::string(64, 'n')), std::runtime_error);
  EXPECT_EQ(log_.Count("The browser refused to store"), 2u) << "a new run of refusals is said";
}

// A player's record of 290 completed ALIEN levels whose text was cut short (not well-formed
// XML), in a storage nearly full: the defaults fit over it, a copy of it does not. The browser
// refuses the copy, so the record must be held, not written over with the defaults.
TEST_F(WebStore, ARecordThatDoesNotReadIsNotSavedOverWhenTheBrowserRefusesItsCopy) {
  const auto store = std::make_shared<WebKeyValueStore>(log_);
  {
    HeadlessGame game(On(store));
    for (int level = 0; level < 290; ++level) Progress::game().SetLevel(Difficulty::ALIEN, level);
    Progress::SaveNow();
  }
  const std::string saved = store->GetString(kGameKey).value();
  const std::string cut = saved.substr(0, saved.size() - 10);
  store->SetString(kGameKey, cut);
  store->SetString("room", std::string(saved.size() / 2, 'r'));
  FillToTheBrim();
  store->DeleteKey("room");

  {
    HeadlessGame game(On(store));
    EXPECT_EQ(CompletedAlienLevels(), 0) << "the run starts from the defaults";
    Progress::game().SetLevel(Difficulty::EASY, 0);
    Progress::SaveNow();
    game.engine().Quit();
    EXPECT_EQ(game.log().Count("is kept under"), 0u) << "the copy was refused";
    EXPECT_EQ(game.log().Count("cannot be kept aside"), 1u);
    EXPECT_EQ(game.log().Count("Progress cannot be saved"), 0u) << "the other records fit";
    EXPECT_TRUE(Progress::game().GetLevel(Difficulty::EASY, 0)) << "the run goes on";
  }
  // Compared whole, not printed: a record of 1600 levels fills a screen.
  EXPECT_TRUE(WebKeyValueStore(log_).GetString(kGameKey) == cut) << "the text is as it was";
  EXPECT_EQ(WebKeyValueStore(log_).GetString(kGameKey + ".corrupt"), std::nullopt);
  EXPECT_EQ(log_.Count("The browser refused to store \"" + kGameKey + ".corrupt\""), 1u);
}

}  // namespace
}  // namespace torva
