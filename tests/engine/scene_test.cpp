// Scene loads: persistence, unknown names, the driver's waits, and exact repetition.
#include <gtest/gtest.h>

#include "core/core_log.h"
#include "engine/button.h"
#include "engine/headless/headless_game.h"
#include "engine/scene_manager.h"
#include "engine/text.h"
#include "tests/engine/scene_fixtures.h"
#include "tests/engine/test_components.h"

namespace torva {
namespace {

using namespace torva::testing;
using Journal = std::vector<std::string>;

// Checks scene changes from the request to the finished load, and that a scripted run repeats
// exactly. The fixture registers two scenes whose Probe components write into one journal, so the
// order of teardown, creation and load hooks can be compared. LoadScene only asks for a change,
// which happens at the end of a frame, so the tests run frames before they look at the result. The
// last two tests stand apart: one plays the same script in two fresh games, the other follows core
// log lines into the engine log.
class Scenes : public ::testing::Test {
 protected:
  Scenes() {
    game.RegisterScene("Startup", [this](Engine& e) {
      GameObject& keeper = e.CreateObject("keeper");
      keeper.DontDestroyOnLoad();
      keeper.AddComponent<Probe>(&journal, "keeper");
      // Not marked persistent itself: it must survive a load because its parent does.
      e.CreateObject("kept child", keeper);
      e.CreateObject("temp").AddComponent<Probe>(&journal, "temp");
    });
    game.RegisterScene("Menu", [this](Engine& e) {
      e.CreateObject("menu").AddComponent<Probe>(&journal, "menu");
    });
  }
  HeadlessGame game;
  Journal journal;
};

TEST_F(Scenes, ALoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  game.Boot("Startup");
  game.RunFrames(1);
  journal.clear();
  game.engine().scenes().LoadScene("Menu");
  EXPECT_NE(game.engine().Find("temp"), nullptr);  // not yet
  game.RunFrames(1);
  // The old scene is torn down before the new one is built, and the load hook comes last, for
  // persistent objects as well as new ones. There is no menu.Start, as the load comes too late in
  // the frame for it.
  EXPECT_EQ(WithoutFrames(journal),
            (Journal{"temp.OnDisable", "temp.OnDestroy", "menu.Awake", "menu.OnEnable",
                     "keeper.OnSceneLoaded(Menu)", "menu.OnSceneLoaded(Menu)"}));
  EXPECT_EQ(game.engine().Find("temp"), nullptr);
  EXPECT_NE(game.engine().Find("keeper"), nullptr);
  EXPECT_NE(game.engine().Find("kept child"), nullptr);
  EXPECT_EQ(game.engine().scenes().current_scene(), "Menu");
}

TEST_F(Scenes, AnUnknownSceneLogsOneLineAndTheCurrentSceneStays) {
  game.SetFailOnErrorLog(false);
  game.Boot("Startup");
  game.engine().scenes().LoadScene("Nowhere");
  game.RunFrames(2);
  EXPECT_EQ(game.engine().scenes().current_scene(), "Startup");
  EXPECT_NE(game.engine().Find("temp"), nullptr);
  // Two frames ran after the request, so a count of one also shows that the failed load is not
  // tried again.
  EXPECT_EQ(game.log().Count("Nowhere"), 1u);
  EXPECT_TRUE(game.log().Contains(
      "LoadScene: no scene named 'Nowhere' is registered; staying in 'Startup'"));
  // Unlike LoadScene, which logs and carries on, booting an unknown scene throws, and so does
  // registering a name twice.
  EXPECT_THROW(game.Boot("Nowhere"), std::invalid_argument);
  EXPECT_THROW(game.RegisterScene("Menu", [](Engine&) {}), std::invalid_argument);
}

TEST_F(Scenes, RunUntilSceneLoadedWaitsForTheLoadOrSaysWhatWasWaited) {
  struct LoadsMenuOnStart : Component {
    void Start() override { engine().scenes().LoadScene("Menu"); }
  };
  game.RegisterScene("Boot",
                     [](Engine& e) { e.CreateObject("init").AddComponent<LoadsMenuOnStart>(); });
  game.Boot("Boot");
  game.RunUntilSceneLoaded("Menu", 5);
  EXPECT_EQ(game.engine().time().frame_count(), 1);  // Start asked, the same frame loaded
  try {
    // Nothing asks for this scene, so the wait uses up its three frames and must fail with the
    // wanted scene, the limit and the current scene in the message.
    game.RunUntilSceneLoaded("Startup", 3);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(
                  "Scene 'Startup' was not loaded within 3 frames; the current scene is 'Menu'"),
              std::string::npos)
        << e.what();
  }
}

TEST(Determinism, TheSameScriptGivesTheSameFramesDisplayListsAndLogs) {
  struct Wanderer : Component {
    void Update() override {
      Vector3 p = transform().position();
      // Five wanderers draw from the engine's one random source, so a change in update order or in
      // the number of draws would shift the later positions and log lines.
      p.x += engine().random().Range(-1.0f, 1.0f);
      transform().SetPosition(p);
      if (engine().time().frame_count() % 7 == 0)
        engine().log().Info("step " + std::to_string(engine().random().Range(0, 100)));
    }
  };
  auto run = [] {
    HeadlessGame game;
    game.RegisterScene("S", [](Engine& e) {
      AddCamera(e);
      for (int i = 0; i < 5; ++i)
        AddBlock(e, "b" + std::to_string(i), {static_cast<float>(i), 0, 0})
            .AddComponent<Wanderer>();
      GameObject& canvas = AddCanvas(e);
      GameObject& b = AddWidget(e, canvas, "Go", {10, -10}, {100, 100});
      b.AddComponent<Text>().SetText("go");
      b.AddComponent<Button>().on_click().Add([&e] { e.log().Info("clicked"); });
    });
    game.Boot("S");
    std::vector<std::string> frames;
    for (int i = 0; i < 30; ++i) {
      if (i == 10) game.PressButton("Go");
      if (i == 20) game.Flick({600, 900}, {900, 900}, 3);
      game.RunFrames(1);
      frames.push_back(game.display_list().Describe());
    }
    // The pair holds copies, which is needed because the game and its log end with this call.
    return std::pair{frames, game.log().texts()};
  };
  const auto first = run();
  const auto second = run();
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  // Guards against an empty success: two runs would also match if nothing moved or the button
  // press never arrived.
  EXPECT_NE(first.first.front(), first.first.back());
  EXPECT_NE(std::find(first.second.begin(), first.second.end(), "clicked"), first.second.end());
}

TEST(CoreLog, LinesOfThePuzzleCoreReachTheEngineLog) {
  {
    HeadlessGame game;
    CoreLog::Write("Load Level 57");
    // No frame has run, so the line must arrive during the Write call itself.
    EXPECT_TRUE(game.log().Contains("Load Level 57"));
  }
  CoreLog::Write("nobody listens");  // the engine disconnected itself
}

}  // namespace
}  // namespace torva
