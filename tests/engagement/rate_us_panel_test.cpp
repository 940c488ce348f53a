// The scene "RateUs" as a player meets it between two levels: stars by touch and drag, the rate
// button, the feedback offer, the back key, and the level that follows.
#include "engagement/rate_us_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engagement/game_links.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/headless/headless_game.h"
#include "engine/rect_transform.h"
#include "levels/game_manager.h"
#include "navigation/level_navigation.h"
#include "persistence/progress.h"
#include "scenes/game_scenes.h"

namespace torva {
namespace {

const std::string kMail =
    "mailto:" + std::string(GameLinks::kFeedbackMail) + "?subject=FEEDBACK/SUGGESTION&body=";

class RateUsTest : public ::testing::Test {
 protected:
  ~RateUsTest() override { GameManager::ResetSelection(); }

  // A run of the game that the navigation has just sent to "RateUs" on its way to EASY 6.
  void Boot(bool touch_screen = true, const std::string& language = "English") {
    GameManager::CurrentDifficulty = Difficulty::EASY;
    GameManager::CurrentLevel = 15;
    GameManager::IsDailyLevel = false;
    HeadlessGame::Options options;
    options.resources_root = TORVA_RESOURCES_DIR;
    options.touch_screen = touch_screen;
    game = std::make_unique<HeadlessGame>(options);
    game->platform().SetSystemLanguage(language);
    RegisterGameScenes(game->engine().scenes());
    game->Boot("RateUs");
    game->RunFrames(1);
  }

  GameObject& Object(const std::string& name) const {
    GameObject* o = game->engine().Find(name);
    if (o == nullptr) throw std::runtime_error("no active object '" + name + "'");
    return *o;
  }
  // Where a marker stands on the screen.
  Vector2 Marker(const std::string& name) const {
    const auto& rt = Object(name).RequireComponent<RectTransform>();
    return rt.canvas()->CanvasToScreen(rt.canvas_map().offset);
  }
  Vector2 Centre(const std::string& name) const {
    const auto& rt = Object(name).RequireComponent<RectTransform>();
    return rt.canvas()->CanvasToScreen(rt.canvas_rect().Center());
  }
  // A point of the star row: `fraction` of the way from the left marker to the right one, at
  // the row's middle height (or at `height`, 0 for the bottom marker and 1 for the top one).
  Vector2 Along(float fraction, float height = 0.5f) const {
    const float left = Marker("LeftMarker").x;
    const float right = Marker("RightMarker").x;
    const float bottom = Marker("BottomMarker").y;
    const float top = Marker("TopMarker").y;
    return {left + fraction * (right - left), bottom + height * (top - bottom)};
  }
  // The stars lit as the player sees them.
  int LitStars() const {
    int lit = 0;
    for (int i = 1; i <= 5; ++i)
      if (game->display_list().FindByObject("Star" + std::to_string(i) + "On") != nullptr) ++lit;
    return lit;
  }
  bool Shows(const std::string& object) const {
    return game->display_list().FindByObject(object) != nullptr;
  }
  // Whether the rate button takes a press: PressButton refuses one that is not interactable.
  bool RateButtonTakesAPress() {
    try {
      game->PressButton("ButtonRateYes");
      return true;
    } catch (const std::runtime_error&) {
      return false;
    }
  }
  std::string scene() const { return game->engine().scenes().current_scene(); }
  // The level the navigation was on its way to starts, and the rate-us scene is gone.
  void ExpectTheLevelStarts() {
    game->RunUntilSceneLoaded("GameLevel", 10);
    game->RunFrames(2);
    EXPECT_EQ(GameManager::CurrentLevel, 15);
    EXPECT_EQ(GameManager::CurrentDifficulty, Difficulty::EASY);
    EXPECT_NE(game->display_list().FindText("EASY 6"), nullptr) << game->display_list().Describe();
    EXPECT_EQ(game->engine().FindComponent<RateUsPanel>(), nullptr);
  }
  std::string StoredGame() { return game->store().GetString("Progress+Game+_game").value_or(""); }

  std::unique_ptr<HeadlessGame> game;
};

TEST_F(RateUsTest, EachFifthOfTheRowIsOneStarBoundsIncluded) {
  const struct {
    float fraction;
    float height;
    int stars;
  } cases[] = {
      {0, 0.5f, 1},  // exactly on the left marker
      {1, 0.5f, 5},  // exactly on the right marker
      {0.59f, 0.5f, 3}, {0.19f, 0.5f, 1}, {0.21f, 0.5f, 2},
      {0.6f, 0.5f, 4},                                   // a fifth's edge is the next star's
      {0.79f, 0.5f, 4}, {0.8f, 0.5f, 5},  {0.5f, 0, 3},  // exactly on the bottom marker's height
      {0.3f, 1, 2},                                      // exactly on the top marker's height
  };
  Boot();
  EXPECT_EQ(LitStars(), 0);
  for (const auto& c : cases) {
    game->Tap(Along(c.fraction, c.height));
    EXPECT_EQ(LitStars(), c.stars) << c.fraction << " across, " << c.height << " up";
    EXPECT_EQ(Object("RateUsCanvas").RequireComponent<RateUsPanel>().countOfStars, c.stars - 1);
  }
}

TEST_F(RateUsTest, TheRateButtonWaitsForTheFirstTouchOnTheStars) {
  Boot();
  EXPECT_FALSE(RateButtonTakesAPress());
  // Just outside each edge of the star area, and elsewhere on the panel.
  for (const Vector2 outside : {Along(-0.01f), Along(1.01f), Along(0.5f, -0.05f),
                                Along(0.5f, 1.05f), Centre("ButtonRateYes")}) {
    game->Tap(outside);
    EXPECT_EQ(LitStars(), 0) << outside.x << ", " << outside.y;
    EXPECT_FALSE(RateButtonTakesAPress()) << outside.x << ", " << outside.y;
  }
  EXPECT_EQ(scene(), "RateUs");
  game->Tap(Along(0.1f));
  EXPECT_TRUE(RateButtonTakesAPress());
}

TEST_F(RateUsTest, NotNowShowsOnlyAfterTwoSecondsGrowingToFullSize) {
  Boot();
  const float frame = game->frame_seconds();
  for (int i = 0; i < static_cast<int>(RateUsPanel::kRateNoDelaySeconds / frame) - 2; ++i) {
    ASSERT_FALSE(Shows("ButtonRateNo")) << "frame " << i;
    game->RunFrames(1);
  }
  game->RunSeconds(0.1f);
  ASSERT_TRUE(Shows("ButtonRateNo"));
  const float growing = game->display_list().FindByObject("ButtonRateNo")->rect.width;
  EXPECT_GT(growing, 0);
  EXPECT_LT(growing, 460);
  game->RunSeconds(RateUsPanel::kRateNoGrowSeconds);
  EXPECT_FLOAT_EQ(game->display_list().FindByObject("ButtonRateNo")->rect.width, 460);

  // Declining leads to the feedback offer, not away.
  game->PressButton("ButtonRateNo");
  EXPECT_TRUE(Shows("ObjFeedback"));
  EXPECT_FALSE(Shows("ObjRateUs"));
  EXPECT_NE(game->display_list().FindText("PLEASE LEAVE YOUR FEEDBACK SO WE CAN IMPROVE OUR APP"),
            nullptr);
  EXPECT_EQ(scene(), "RateUs");
}

TEST_F(RateUsTest, FourStarsAndRateOpenTheStoreAndStartTheLevelForGood) {
  Boot();
  game->Tap(Along(0.7f));
  ASSERT_EQ(LitStars(), 4);
  game->PressButton("ButtonRateYes");
  EXPECT_EQ(game->platform().opened_urls(),
            std::vector<std::string>{std::string(GameLinks::kStorePage)});
  EXPECT_TRUE(Progress::game().IsRateUs);
  ExpectTheLevelStarts();
  // Written when the level loaded, so the next run asks no more either.
  EXPECT_NE(StoredGame().find("<IsRateUs>true</IsRateUs>"), std::string::npos);
  // The next rate-us level (EASY 16, global 25) chosen from the list goes straight to play.
  LevelNavigation::LoadLevelFromShop(16);
  game->RunUntilSceneLoaded("GameLevel", 10);
  EXPECT_EQ(GameManager::CurrentLevel, 25);
}

// With no browser to show the store page the player has not rated: the level starts all the
// same, and the panel asks again ten levels on.
TEST_F(RateUsTest, AStorePageThatCannotOpenLeavesThePlayerUnrated) {
  Boot();
  game->platform().SetOpenUrlFails(true);
  game->Tap(Along(0.9f));
  ASSERT_EQ(LitStars(), 5);
  game->PressButton("ButtonRateYes");
  EXPECT_EQ(game->platform().opened_urls(),
            std::vector<std::string>{std::string(GameLinks::kStorePage)});
  EXPECT_FALSE(Progress::game().IsRateUs);
  ExpectTheLevelStarts();
  EXPECT_NE(StoredGame().find("<IsRateUs>false</IsRateUs>"), std::string::npos);
  LevelNavigation::LoadLevelFromShop(16);
  game->RunUntilSceneLoaded("RateUs", 10);
  EXPECT_EQ(GameManager::CurrentLevel, 25);
}

TEST_F(RateUsTest, ThreeStarsOfferFeedbackAndItsYesOpensTheMailThenTheLevel) {
  Boot();
  game->Tap(Along(0.59f));
  ASSERT_EQ(LitStars(), 3);
  game->PressButton("ButtonRateYes");
  EXPECT_TRUE(Shows("ObjFeedback"));
  EXPECT_FALSE(Shows("ObjRateUs"));
  EXPECT_TRUE(game->platform().opened_urls().empty());
  EXPECT_EQ(scene(), "RateUs");

  game->PressButton("ButtonFeedbackYes");
  EXPECT_EQ(game->platform().opened_urls(), std::vector<std::string>{kMail});
  ExpectTheLevelStarts();
  EXPECT_FALSE(Progress::game().IsRateUs);
  EXPECT_NE(StoredGame().find("<IsRateUs>false</IsRateUs>"), std::string::npos);
  // So the panel asks again ten levels on.
  LevelNavigation::LoadLevelFromShop(16);
  game->RunUntilSceneLoaded("RateUs", 10);
  EXPECT_EQ(GameManager::CurrentLevel, 25);
}

TEST_F(RateUsTest, FeedbackNoStartsTheLevelWithoutOpeningAnything) {
  Boot();
  game->Tap(Along(0.3f));
  game->PressButton("ButtonRateYes");
  game->PressButton("ButtonFeedbackNo");
  ExpectTheLevelStarts();
  EXPECT_TRUE(game->platform().opened_urls().empty());
  EXPECT_FALSE(Progress::game().IsRateUs);
}

TEST_F(RateUsTest, BackClosesFromEitherViewOneFrameLater) {
  for (const bool fromFeedback : {false, true}) {
    SCOPED_TRACE(fromFeedback ? "feedback view" : "rating view");
    Boot();
    if (fromFeedback) {
      game->Tap(Along(0.1f));
      game->PressButton("ButtonRateYes");
      ASSERT_TRUE(Shows("ObjFeedback"));
    }
    const int loads = game->engine().scenes().load_count();
    game->PressKey(Key::Back);
    EXPECT_EQ(scene(), "RateUs");  // the panel waits one frame before it goes on
    game->RunFrames(1);
    EXPECT_EQ(scene(), "GameLevel");
    game->RunFrames(3);
    EXPECT_EQ(game->engine().scenes().load_count(), loads + 1);
    EXPECT_EQ(GameManager::CurrentLevel, 15);
    EXPECT_FALSE(Progress::game().IsRateUs);
    EXPECT_TRUE(game->platform().opened_urls().empty());
  }
}

TEST_F(RateUsTest, ADragAlongTheStarsFollowsTheFingerUntilItLifts) {
  Boot();
  game->Press(Along(0.1f));
  EXPECT_EQ(LitStars(), 1);
  game->DragTo(Along(0.5f), 4);
  EXPECT_EQ(LitStars(), 3);
  game->DragTo(Along(0.9f), 4);
  EXPECT_EQ(LitStars(), 5);
  // Off the row the finger still rates, held to the first or last star.
  game->DragTo(Along(1.4f, 3), 4);
  EXPECT_EQ(LitStars(), 5);
  game->DragTo(Along(-0.5f, -2), 4);
  EXPECT_EQ(LitStars(), 1);
  game->DragTo(Along(0.7f, 2), 4);
  EXPECT_EQ(LitStars(), 4);
  game->Release();
  EXPECT_EQ(LitStars(), 4);
  // A new press outside the row does not rate.
  game->Press(Along(0.1f, 2));
  game->DragTo(Along(0.3f, 2), 3);
  game->Release();
  EXPECT_EQ(LitStars(), 4);
  game->PressButton("ButtonRateYes");
  EXPECT_EQ(game->platform().opened_urls(),
            std::vector<std::string>{std::string(GameLinks::kStorePage)});
}

TEST_F(RateUsTest, WithAMouseOnlyPressesInsideTheRowRate) {
  Boot(/*touch_screen=*/false);
  game->Press(Along(0.1f));
  game->DragTo(Along(0.5f), 4);
  EXPECT_EQ(LitStars(), 3);
  game->DragTo(Along(0.9f, 3), 4);  // left the row: the rating stays where it was
  EXPECT_EQ(LitStars(), 3);
  game->Release();
  EXPECT_EQ(LitStars(), 3);
}

TEST_F(RateUsTest, EveryTextIsInThePlayersLanguage) {
  Boot(true, "Ukrainian");
  for (const char* text :
       {"ПОДОБАЄТЬСЯ TORVA?", "ОЦІНІТЬ ГРУ - ТАК МИ ЗМОЖЕМО ЧАСТІШЕ ВИПУСКАТИ ОНОВЛЕННЯ",
        "НАЖМІТЬ НА ЗІРОЧКИ", "ОЦІНИТИ"})
    EXPECT_NE(game->display_list().FindText(text), nullptr) << text;
  game->RunSeconds(RateUsPanel::kRateNoDelaySeconds + RateUsPanel::kRateNoGrowSeconds + 0.1f);
  EXPECT_NE(game->display_list().FindText("НЕ ЗАРАЗ"), nullptr);
  game->PressButton("ButtonRateNo");
  for (const char* text :
       {"ЗВОРОТНІЙ ЗВ'ЯЗОК", "БУДЬ ЛАСКА НАПИШІТЬ ЯК НАМ ПОКРАЩИТИ ГРУ", "ТАК", "НІ"})
    EXPECT_NE(game->display_list().FindText(text), nullptr) << text;
}

}  // namespace
}  // namespace torva
