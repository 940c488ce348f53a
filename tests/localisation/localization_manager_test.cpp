// The localisation manager: language choice, the string table, announcements and key errors.
#include "localisation/localization_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/game_object.h"
#include "engine/headless/headless_game.h"
#include "engine/text.h"
#include "localisation/localized_text.h"
#include "localisation/string_table.h"
#include "localisation/string_table_error.h"
#include "persistence/progress.h"

namespace torva {
namespace {

// Runs the localisation manager inside a headless game, from the platform's system language to the
// text a label shows. The manager takes its language when Instance() first brings it up, so a test
// sets the system language before that call. From then on ChangeLanguage switches the lookups at
// once, writes a log line and raises OnLanguageChanged, which is what the labels listen to. Tests
// that try several starting languages build a new HeadlessGame for each row, since a manager that
// is already up would keep its first choice.
class LocalizationManagerTest : public ::testing::Test {
 protected:
  LocalizationManager& Manager(const std::string& system_language = "English") {
    game.platform().SetSystemLanguage(system_language);
    return *LocalizationManager::Instance();
  }
  std::string Text(std::string_view key) {
    return LocalizationManager::Instance()->GetLocalizedElement(key).value_or("<none>");
  }

  HeadlessGame game;
};

TEST_F(LocalizationManagerTest, TakesTheSystemLanguageAndWritesItToTheSettings) {
  // The system's name has to match exactly, case included: "ukrainian" falls back to English just
  // as "German" and the empty name do.
  const struct {
    const char* system;
    const char* chosen;
  } cases[] = {{"Ukrainian", "Ukrainian"}, {"Russian", "Russian"},    {"English", "English"},
               {"German", "English"},      {"Belarusian", "English"}, {"", "English"},
               {"ukrainian", "English"},   {"Unknown", "English"}};
  for (const auto& c : cases) {
    HeadlessGame run;
    Progress::settings().LanguageId = "Russian";  // stored by an earlier run: not read back
    run.platform().SetSystemLanguage(c.system);
    LocalizationManager& manager = *LocalizationManager::Instance();
    EXPECT_EQ(manager.CurrentLanguageId, c.chosen) << c.system;
    EXPECT_EQ(Progress::settings().LanguageId, c.chosen) << c.system;
  }
}

TEST_F(LocalizationManagerTest, EveryBuiltInRowAnswersInAllThreeLanguages) {
  LocalizationManager& manager = Manager();
  const auto rows = BuiltInStrings();
  // A lower bound, so rows may be added freely but dropping below 47 fails.
  ASSERT_GE(rows.size(), 47u) << "the table keeps every row it had";
  // The dictionary is keyed by the row's key, so two rows with the same key would make it smaller
  // than the table.
  EXPECT_EQ(manager.LocalizationDictionary.size(), rows.size()) << "keys are unique";
  for (const StringTableRow& row : rows) {
    for (const auto& [language, text] :
         {std::pair{"English", row.english}, std::pair{"Ukrainian", row.ukrainian},
          std::pair{"Russian", row.russian}}) {
      // No frame is run between the change and the lookup: the new language must hold as soon as
      // the call returns.
      manager.ChangeLanguage(language);
      EXPECT_FALSE(text.empty()) << row.key << " in " << language;
      EXPECT_EQ(Text(row.key), text) << row.key << " in " << language;
    }
    // The pairs are kept English, Russian, Ukrainian, whichever way round they were given.
    const auto& pairs = manager.LocalizationDictionary.at(std::string(row.key));
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].first, "English");
    EXPECT_EQ(pairs[1].first, "Russian");
    EXPECT_EQ(pairs[2].first, "Ukrainian");
  }
}

TEST_F(LocalizationManagerTest, KnownTexts) {
  const struct {
    const char* language;
    const char* key;
    const char* text;
  } cases[] = {
      {"Ukrainian", "NO", "НІ"},
      {"Russian", "NO", "НЕТ"},
      {"English", "Level", "Level"},
      {"Ukrainian", "Level", "Рівень"},
      {"Russian", "RELAX", "РЕЛАКС\n(БЕЗ ОГРАНИЧЕНИЙ)"},
      {"English", "RELAX", "RELAX\n(NO RESTRICTIONS)"},
      {"English", "Notification1_Title", "TORVA"},
      {"Ukrainian", "Notification1_Title", "TORVA"},
      {"Russian", "Notification1_Title", "TORVA"},
      {"English", "Notification1_Message", "Daily level is waiting for you! Come and play faster!"},
      {"Ukrainian", "Notification2_Message",
       "Час вирішувати цікаві пазли. Заходьте та грайте зараз!"},
      {"Russian", "Tap the stars", "НАЖМИТЕ НА ЗВЁЗДОЧКИ"},
      {"Ukrainian", "FEEDBACK", "ЗВОРОТНІЙ ЗВ'ЯЗОК"},
      {"English", "TUTORIAL TEXT", "DECONSTRUCT THE PUZZLE PIECE BY PIECE"},
      {"English", "Rate Us Text", "ENJOYING TORVA?"},
  };
  for (const auto& c : cases) {
    HeadlessGame run;
    run.platform().SetSystemLanguage(c.language);
    EXPECT_EQ(LocalizationManager::Instance()->GetLocalizedElement(c.key), c.text)
        << c.key << " in " << c.language;
  }
}

TEST_F(LocalizationManagerTest, AnnouncesTheLanguageOnceOneFrameAfterStarting) {
  LocalizationManager& manager = Manager("Ukrainian");
  int raised = 0;
  // Added before the first frame, so that an announcement made too early would be counted as well.
  manager.OnLanguageChanged.Add([&] { ++raised; });
  game.RunFrames(1);  // starts; the announcement waits a frame
  EXPECT_EQ(raised, 0);
  game.RunFrames(1);
  EXPECT_EQ(raised, 1);
  // The whole log is compared, so a second line, or one written by the start itself, would fail
  // here.
  EXPECT_EQ(game.log().texts(), std::vector<std::string>{"Change Language -> Ukrainian"});
  game.RunFrames(5);
  EXPECT_EQ(raised, 1);
}

// Two kinds of miss are kept apart: a key without a row throws, while a row without a text in the
// current language gives nullopt. ChangeLanguage itself accepts a language that no row has, and
// choosing a known one afterwards brings the texts back.
TEST_F(LocalizationManagerTest, UnknownKeysAndLanguages) {
  LocalizationManager& manager = Manager();
  EXPECT_THROW(manager.GetLocalizedElement("no"), StringKeyNotFound);
  EXPECT_THROW(manager.GetLocalizedElement(""), StringKeyNotFound);
  // Drops what the start may have logged, since the next check compares the whole log with a
  // single line.
  game.log().Clear();
  int raised = 0;
  manager.OnLanguageChanged.Add([&] { ++raised; });
  manager.ChangeLanguage("German");
  EXPECT_EQ(game.log().texts(), std::vector<std::string>{"Change Language -> German"});
  EXPECT_EQ(raised, 1);
  for (const StringTableRow& row : BuiltInStrings())
    EXPECT_EQ(manager.GetLocalizedElement(row.key), std::nullopt) << row.key;
  manager.ChangeLanguage("Ukrainian");
  EXPECT_EQ(Text("NO"), "НІ");
  // A hostile id stays on one log line.
  manager.ChangeLanguage("x\ny");
  EXPECT_EQ(game.log().texts().back(), "Change Language -> x y");
}

TEST_F(LocalizationManagerTest, AddingRows) {
  LocalizationManager& manager = Manager();
  // For one key and language the first text stays: the second call is ignored without an error,
  // unlike AddKeyValue, which throws on a key it already has.
  manager.AddKeyValueOne("Bonus", "English", "A");
  manager.AddKeyValueOne("Bonus", "English", "B");
  EXPECT_EQ(Text("Bonus"), "A");
  manager.ChangeLanguage("Russian");
  // The row exists with its English text alone, so Russian gives nullopt and not
  // StringKeyNotFound.
  EXPECT_EQ(manager.GetLocalizedElement("Bonus"), std::nullopt);

  // With two texts the order is Ukrainian, Russian; with three it is English, Ukrainian, Russian.
  // A refused call must leave the old row as it was, which the YES checks below confirm.
  EXPECT_THROW(manager.AddKeyValue("YES", "ТАК!", "ДА!"), DuplicateStringKey);
  EXPECT_THROW(manager.AddKeyValue("NO", "No", "Ні", "Нет"), DuplicateStringKey);
  manager.ChangeLanguage("Ukrainian");
  EXPECT_EQ(Text("YES"), "ТАК");
  EXPECT_EQ(manager.LocalizationDictionary.at("YES").size(), 3u);

  manager.AddKeyValue("PAUSE", "ПАУЗА", "ПАУЗА!");
  manager.AddKeyValue("Score", "SCORE", "РАХУНОК", "СЧЁТ");
  EXPECT_EQ(Text("PAUSE"), "ПАУЗА");
  manager.ChangeLanguage("Russian");
  EXPECT_EQ(Text("PAUSE"), "ПАУЗА!");
  EXPECT_EQ(Text("Score"), "СЧЁТ");
}

TEST_F(LocalizationManagerTest, OneInstanceThatSurvivesSceneLoadsAndReenabling) {
  game.RegisterScene("Menu", [](Engine&) {});
  LocalizationManager& manager = Manager("Russian");
  EXPECT_EQ(manager.game_object().name(), "LocalizationManager");
  EXPECT_EQ(LocalizationManager::Instance(), &manager);
  game.engine().scenes().LoadScene("Menu");
  game.RunUntilSceneLoaded("Menu");
  ASSERT_TRUE(LocalizationManager::HasInstance());
  EXPECT_EQ(LocalizationManager::Instance(), &manager);
  // Enabled again, it takes the system language again without adding its rows twice.
  game.platform().SetSystemLanguage("Ukrainian");
  // Disabling and enabling runs the language choice again on the same manager. Adding the built-in
  // rows a second time would meet the duplicate check, hence the test for no throw.
  manager.SetEnabled(false);
  EXPECT_NO_THROW(manager.SetEnabled(true));
  EXPECT_EQ(manager.LocalizationDictionary.size(), BuiltInStrings().size());
  EXPECT_EQ(Text("NO"), "НІ");
}

// Labels follow the player's language, and a key without a row keeps the scene's own text.
TEST_F(LocalizationManagerTest, LocalizedLabelsFollowTheLanguage) {
  Manager("Ukrainian");
  // Inside the fixture the plain name Text means its helper method, so the component type has to
  // be written torva::Text. The key is set only after the component is added, so a frame must run
  // before the label's text is checked.
  auto label = [&](const char* name, const char* key) -> torva::Text& {
    GameObject& o = game.engine().CreateObject(name);
    torva::Text& text = o.AddComponent<torva::Text>();
    text.SetText("scene text");
    o.AddComponent<LocalizedText>().key = key;
    return text;
  };
  torva::Text& rate = label("Rate", "RATE");
  torva::Text& none = label("None", "NO SUCH ROW");
  game.RunFrames(1);
  EXPECT_EQ(rate.text(), "ОЦІНИТИ");
  EXPECT_EQ(none.text(), "scene text");
  LocalizationManager::Instance()->ChangeLanguage("Russian");
  EXPECT_EQ(rate.text(), "ОЦЕНИТЬ");
  LocalizationManager::Instance()->ChangeLanguage("German");  // no texts: the last one stays
  EXPECT_EQ(rate.text(), "ОЦЕНИТЬ");
  rate.game_object().SetActive(false);
  LocalizationManager::Instance()->ChangeLanguage("English");
  EXPECT_EQ(rate.text(), "ОЦЕНИТЬ");  // a hidden label does not listen
  // Showing the label again makes it catch up with the change to English that it missed while
  // hidden.
  rate.game_object().SetActive(true);
  EXPECT_EQ(rate.text(), "RATE");
}

}  // namespace
}  // namespace torva
