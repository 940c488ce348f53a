// The level list on the headless engine, scrolled and pressed as a player would: the rows it
// shows, its completed marks, the glide to the player's progress, the rebuild for another
// difficulty, the level a button starts, and a pool that runs out of rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/headless/headless_game.h"
#include "engine/key.h"
#include "engine/rect_transform.h"
#include "engine/scroll_view.h"
#include "engine/text.h"
#include "levels/game_manager.h"
#include "persistence/progress.h"
#include "scenes/game_scenes.h"
#include "scenes/level_list_panel.h"
#include "scenes/menu_scene.h"
#include "scenes/scene_widgets.h"
#include "screens/level_item.h"
#include "screens/levels_controller.h"
#include "screens/list_view_item_pool.h"
#include "screens/menu_controller.h"

namespace torva {
namespace {

constexpr int kRowsBuilt = 15;  // eight rows fill the 1,400-high view, seven more are the buffer

class LevelListTest : public ::testing::Test {
 protected:
  ~LevelListTest() override { GameManager::ResetSelection(); }

  // A scene with only the level panel, hidden, as the menu holds it before a difficulty is
  // chosen; "GameLevel" and "RateUs" are empty.
  void Boot() {
    HeadlessGame::Options options;
    options.resources_root = TORVA_RESOURCES_DIR;
    game = std::make_unique<HeadlessGame>(options);
    game->RegisterScene("LevelList", [](Engine& e) {
      GameObject& canvas = e.CreateObject("Canvas");
      canvas.AddComponent<RectTransform>();
      canvas.AddComponent<Canvas>();
      GameObject& panel = Stretch(e, canvas, "PanelLevels");
      BuildLevelList(e, panel);
      panel.SetActive(false);
    });
    game->RegisterScene("GameLevel", [](Engine&) {});
    game->RegisterScene("RateUs", [](Engine&) {});
    game->Boot("LevelList");
    game->RunFrames(1);
  }

  void Complete(Difficulty dif, int first, int last) {
    for (int n = first; n <= last; ++n) Progress::game().SetLevel(dif, n - 1);
  }

  // What the menu does when a difficulty button is pressed: choose it, then show the panel.
  // Waits for the build and any glide to end.
  void Open(Difficulty dif) {
    GameManager::CurrentDifficulty = dif;
    Object("PanelLevels").SetActive(true);
    game->RunUntil([&] { return list().rows() > 0 && list().settled(); }, 300, "the list builds");
  }
  void Close() {
    Object("PanelLevels").SetActive(false);
    game->RunFrames(1);
  }

  GameObject& Object(std::string_view name) const {
    for (RectTransform* rt : game->engine().FindComponents<RectTransform>(true))
      if (rt->game_object().name() == name) return rt->game_object();
    throw std::runtime_error("no object named '" + std::string(name) + "'");
  }
  LevelsController& list() const {
    return Object("PanelLevels").RequireComponent<LevelsController>();
  }
  ScrollView& scroll() const { return Object("ScrollLevels").RequireComponent<ScrollView>(); }
  ListViewItemPool& pool() const {
    return Object("LevelRowPool").RequireComponent<ListViewItemPool>();
  }
  float position() const { return scroll().vertical_normalized_position(); }
  RectTransform& RectOf(std::string_view name) const {
    return Object(name).RequireComponent<RectTransform>();
  }
  const std::vector<Transform*>& RowObjects() const {
    return RectOf("Content").transform().children();
  }

  // A row as the player reads it: the number of each shown button, "-" for a hidden one, and
  // "*" after a number whose completed mark shows.
  static std::string Read(const Transform& row) {
    std::string out;
    for (int k = 1; k <= 4; ++k) {
      const std::string n = std::to_string(k);
      const Transform* button = row.Find("buttonLevel" + n);
      if (!out.empty()) out += ' ';
      if (button == nullptr || !button->game_object().active_self()) {
        out += '-';
        continue;
      }
      out += button->Find("LevelNumber" + n)->game_object().RequireComponent<Text>().text();
      if (button->Find("Confirm" + n)->game_object().active_self()) out += '*';
    }
    return out;
  }
  std::vector<std::string> Rows(std::size_t count) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count && i < RowObjects().size(); ++i)
      out.push_back(Read(*RowObjects()[i]));
    return out;
  }
  // The row of Content whose first button carries this number.
  const Transform* RowStartingWith(int number) const {
    for (const Transform* row : RowObjects())
      if (row->game_object().RequireComponent<LevelItem>().number_level() == number) return row;
    return nullptr;
  }

  // What a frame of scrolling must keep: the rows in Content cover consecutive levels from
  // dataHead + 1, and wherever there are levels above or below the view, rows reach past its
  // edge, so the player never sees a gap in the list.
  void CheckRows() const {
    const LevelsController& l = list();
    ASSERT_EQ(static_cast<int>(RowObjects().size()), l.rows());
    ASSERT_EQ(l.data_tail(), l.data_head() + 4 * l.rows());
    for (std::size_t i = 0; i < RowObjects().size(); ++i)
      ASSERT_EQ(RowObjects()[i]->game_object().RequireComponent<LevelItem>().number_level(),
                l.data_head() + 1 + 4 * static_cast<int>(i))
          << "row " << i;
    const auto view = RectOf("Viewport").canvas_rect();
    const auto& first = RowObjects().front()->game_object().RequireComponent<RectTransform>();
    const auto& last = RowObjects().back()->game_object().RequireComponent<RectTransform>();
    if (l.data_head() > 0) {
      ASSERT_GE(first.canvas_rect().Top(), view.Top() - 0.5f) << "a gap above the rows";
    }
    if (l.data_tail() < l.count_level()) {
      ASSERT_LE(last.canvas_rect().Bottom(), view.Bottom() + 0.5f) << "a gap below the rows";
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      game->RunFrames(1);
      CheckRows();
    }
  }
  // One stroke of the finger across the list (up by positive pixels: on towards the last
  // level), a steady pull released in the frame after, and a moment for the list to slow.
  void Stroke(float pixels) {
    const float from = pixels > 0 ? 400.0f : 1400.0f;
    game->Press({540, from});
    for (int i = 1; i <= 10; ++i) {
      game->DragTo({540, from + pixels * static_cast<float>(i) / 10}, 1);
      CheckRows();
    }
    game->Release();
    Frames(20);
  }
  void ScrollToEnd() {
    for (int i = 0; i < 60 && position() > 0.0005f; ++i) Stroke(1000);
    Frames(180);  // the pull back from past the end
    ASSERT_NEAR(position(), 0, 0.001f);
  }
  void ScrollToTop() {
    for (int i = 0; i < 60 && position() < 0.9995f; ++i) Stroke(-1000);
    Frames(180);
    ASSERT_NEAR(position(), 1, 0.001f);
  }

  // Whether the label with this text is drawn inside the view in this frame.
  bool Drawn(std::string_view text) const {
    const auto view = RectOf("Viewport").canvas_rect();
    for (const DisplayItem& item : game->display_list().items())
      if (item.kind == DisplayItem::Kind::Text && item.name == text &&
          view.Contains(item.rect.Center()))
        return true;
    return false;
  }

  // Taps the middle of button k (1 to 4) of the row that starts with `number`, after checking
  // that the pointer would hit that very button there.
  void TapButton(int number, int k) {
    const Transform* row = RowStartingWith(number);
    ASSERT_NE(row, nullptr) << "no row starts with " << number;
    const Transform* button = row->Find("buttonLevel" + std::to_string(k));
    const auto& rt = button->game_object().RequireComponent<RectTransform>();
    const Vector2 at = rt.canvas()->CanvasToScreen(rt.canvas_rect().Center());
    const Graphic* hit = game->engine().CanvasHit(at);
    ASSERT_NE(hit, nullptr);
    ASSERT_TRUE(hit->transform().IsChildOf(*button) || &hit->transform() == button)
        << "the button is covered by " << hit->game_object().name();
    game->Tap(at);
  }

  std::unique_ptr<HeadlessGame> game;
};

TEST_F(LevelListTest, FirstStartOfEasyListsRowsOfFourWithoutMarksOrGlide) {
  Boot();
  Open(Difficulty::EASY);
  EXPECT_EQ(Rows(3), (std::vector<std::string>{"1 2 3 4", "5 6 7 8", "9 10 11 12"}));
  EXPECT_EQ(Rows(kRowsBuilt).back(), "57 58 59 60");
  EXPECT_EQ(list().rows(), kRowsBuilt);
  EXPECT_EQ(list().data_head(), 0);
  EXPECT_EQ(list().data_tail(), 60);
  EXPECT_FLOAT_EQ(RectOf("DragDetection").size().y, 18348);
  EXPECT_FLOAT_EQ(position(), 1);
  EXPECT_TRUE(Drawn("1"));
  EXPECT_TRUE(Drawn("20"));   // the fifth row is in view
  EXPECT_FALSE(Drawn("60"));  // the last row waits below it
  for (const std::string& row : Rows(kRowsBuilt)) EXPECT_EQ(row.find('*'), std::string::npos);
}

TEST_F(LevelListTest, TheBuildTakesOneRowPerFrame) {
  Boot();
  GameManager::CurrentDifficulty = Difficulty::EASY;
  Object("PanelLevels").SetActive(true);
  std::vector<int> rows;
  for (int i = 0; i < kRowsBuilt + 2; ++i) {
    game->RunFrames(1);
    rows.push_back(static_cast<int>(RowObjects().size()));
  }
  EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 15}));
}

TEST_F(LevelListTest, PracticeShowsTenButtonsAndDoesNotScroll) {
  Boot();
  Open(Difficulty::PRACTICE);
  EXPECT_FLOAT_EQ(RectOf("DragDetection").size().y, 804);
  const std::vector<std::string> rows = Rows(kRowsBuilt);
  EXPECT_EQ(rows[0], "1 2 3 4");
  EXPECT_EQ(rows[2], "9 10 - -");
  for (std::size_t i = 3; i < rows.size(); ++i) EXPECT_EQ(rows[i], "- - - -") << "row " << i;
  Stroke(1000);
  Frames(120);
  EXPECT_NEAR(RectOf("DragDetection").anchored_position().y, 0, 0.01f);
  EXPECT_EQ(list().data_head(), 0);
  EXPECT_EQ(Rows(1)[0], "1 2 3 4");
}

TEST_F(LevelListTest, TwentyCompletedGlideForOneSecondNineteenStay) {
  struct Case {
    int completed;
    float target;  // normalized position the list ends at
  };
  for (const Case c : {Case{20, 1 - 1285.0f / 18348}, Case{19, 1}, Case{0, 1}}) {
    SCOPED_TRACE(c.completed);
    Boot();
    Complete(Difficulty::EASY, 1, c.completed);
    GameManager::CurrentDifficulty = Difficulty::EASY;
    Object("PanelLevels").SetActive(true);
    int first_moved = -1, arrived = -1;
    float previous = 1;
    for (int frame = 0; frame < 180; ++frame) {
      game->RunFrames(1);
      const float p = position();
      ASSERT_LE(p, previous + 1e-6f) << "the glide goes one way, frame " << frame;
      if (p < 1 && first_moved < 0) first_moved = frame;
      if (arrived < 0 && std::abs(p - c.target) < 1e-5f) arrived = frame;
      previous = p;
    }
    EXPECT_NEAR(position(), c.target, 1e-5f);
    EXPECT_EQ(list().count_completed(), c.completed);
    if (c.target < 1) {
      // After the build of fifteen rows, one second at 60 frames a second.
      EXPECT_GE(first_moved, kRowsBuilt);
      EXPECT_NEAR(arrived - first_moved, 60, 2);
      EXPECT_NEAR(RectOf("Content").anchored_position().y,
                  LevelsController::kContentTop + RectOf("DragDetection").anchored_position().y,
                  0.01f);
      EXPECT_EQ(Rows(1)[0], "1* 2* 3* 4*");
    } else {
      EXPECT_EQ(first_moved, -1);
    }
  }
}

TEST_F(LevelListTest, TheLastLevelOfADifficultyShowsItsMarkAtTheEndOfTheList) {
  struct Case {
    Difficulty dif;
    int last;
    float height;
    const char* last_row;  // the row of the last level, as read
  };
  for (const Case c : {Case{Difficulty::EASY, 280, 18348, "277 278 279 280*"},
                       Case{Difficulty::ALIEN, 290, 18864, "289 290* - -"}}) {
    SCOPED_TRACE(c.last);
    Boot();
    Complete(c.dif, c.last, c.last);
    Open(c.dif);
    EXPECT_FLOAT_EQ(RectOf("DragDetection").size().y, c.height);
    ScrollToEnd();
    const Transform* row = RowStartingWith(c.last - (c.last - 1) % 4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Read(*row), c.last_row);
    EXPECT_TRUE(Drawn(std::to_string(c.last)));
    EXPECT_FALSE(Drawn(std::to_string(c.last + 1)));
    // Only that level is marked.
    for (const Transform* r : RowObjects())
      if (r != row) {
        EXPECT_EQ(Read(*r).find('*'), std::string::npos) << Read(*r);
      }
  }
}

TEST_F(LevelListTest, ScrollingToTheEndAndBackKeepsTheSameRows) {
  Boot();
  Open(Difficulty::EASY);
  std::vector<const Transform*> before(RowObjects().begin(), RowObjects().end());
  const std::size_t objects = game->engine().object_count();
  ScrollToEnd();
  EXPECT_EQ(Read(*RowStartingWith(277)), "277 278 279 280");
  EXPECT_TRUE(Drawn("280"));
  EXPECT_EQ(game->engine().object_count(), objects);
  ScrollToTop();
  EXPECT_EQ(list().data_head(), 0);
  EXPECT_EQ(Rows(2), (std::vector<std::string>{"1 2 3 4", "5 6 7 8"}));
  EXPECT_TRUE(Drawn("1"));
  std::vector<const Transform*> after(RowObjects().begin(), RowObjects().end());
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before) << "the same row objects, refilled";
  EXPECT_EQ(game->engine().object_count(), objects);
  EXPECT_EQ(game->log().Count("ListViewItemPool"), 0u);
}

TEST_F(LevelListTest, ShowingThePanelAgainRebuildsForTheNewDifficultyFromLevelOne) {
  Boot();
  Open(Difficulty::EASY);
  for (int i = 0; i < 6; ++i) Stroke(1000);
  ASSERT_GT(list().data_head(), 0);
  Close();
  EXPECT_EQ(RowObjects().size(), 0u) << "every row went back to the pool";
  EXPECT_EQ(Object("LevelRowPool").transform().child_count(), static_cast<std::size_t>(kRowsBuilt));
  EXPECT_FLOAT_EQ(RectOf("Content").anchored_position().y, LevelsController::kContentTop);

  Complete(Difficulty::ALIEN, 2, 2);
  Open(Difficulty::ALIEN);
  EXPECT_EQ(list().count_level(), 290);
  EXPECT_EQ(list().data_head(), 0);
  EXPECT_EQ(Rows(2), (std::vector<std::string>{"1 2* 3 4", "5 6 7 8"}));
  EXPECT_EQ(list().rows(), kRowsBuilt);
  EXPECT_FLOAT_EQ(RectOf("DragDetection").size().y, 18864);
  EXPECT_FLOAT_EQ(position(), 1);
  // Scrolling works again on the rebuilt list.
  Stroke(1000);
  EXPECT_LT(position(), 1);
  EXPECT_EQ(game->log().Count("ListViewItemPool"), 0u);
}

TEST_F(LevelListTest, ATapStartsItsLevelADragDoesNot) {
  Boot();
  Open(Difficulty::EASY);
  // A stroke that begins on a button scrolls the list and starts nothing.
  const auto& rt =
      RowStartingWith(9)->Find("buttonLevel3")->game_object().RequireComponent<RectTransform>();
  const Vector2 on_button = rt.canvas()->CanvasToScreen(rt.canvas_rect().Center());
  game->Press(on_button);
  game->DragTo({on_button.x, on_button.y + 300}, 10);
  game->Release();
  EXPECT_EQ(game->log().Count(" Click"), 0u);
  Stroke(-1000);
  Frames(60);
  ASSERT_EQ(list().data_head(), 0);

  TapButton(9, 3);
  EXPECT_TRUE(game->log().Contains("Level 11 Click"));
  EXPECT_TRUE(game->log().Contains("Load level 11 -> 20 | EASY"));
  EXPECT_EQ(GameManager::CurrentLevel, 20);
  EXPECT_FALSE(GameManager::IsDailyLevel);
  EXPECT_EQ(Progress::game().LastLevelPlayed, 20);
  game->RunFrames(1);
  EXPECT_EQ(game->engine().scenes().current_scene(), "GameLevel");
}

TEST_F(LevelListTest, APoolThatRunsOutBuildsOneRowAtATimeWithALine) {
  Boot();
  pool().levels.resize(kRowsBuilt - 2);  // scene data that gave the pool two rows too few
  for (int i = 0; i < 2; ++i) {
    Transform& spare = Object("LevelRowPool").transform().GetChild(0);
    game->engine().Destroy(spare.game_object());
  }
  game->RunFrames(1);
  const std::size_t objects = game->engine().object_count();
  Open(Difficulty::EASY);
  EXPECT_EQ(list().rows(), kRowsBuilt);
  EXPECT_EQ(Rows(kRowsBuilt).back(), "57 58 59 60");
  EXPECT_EQ(game->log().Count("ListViewItemPool: every row was lent; built row "), 2u);
  EXPECT_TRUE(game->log().Contains("ListViewItemPool: every row was lent; built row 15"));
  EXPECT_EQ(pool().levels.size(), static_cast<std::size_t>(kRowsBuilt));
  const std::size_t grown = game->engine().object_count();
  EXPECT_GT(grown, objects);
  // The rows it built serve like the others: scrolling and a second build need no more.
  Stroke(1000);
  Close();
  Open(Difficulty::EASY);
  EXPECT_EQ(game->engine().object_count(), grown);
  EXPECT_EQ(game->log().Count("ListViewItemPool"), 2u);
  TapButton(9, 4);
  EXPECT_EQ(game->log().Count("Level 12 Click"), 1u) << "one press, one level";
}

TEST_F(LevelListTest, APoolWithNoWayToBuildARowRefusesClearly) {
  Boot();
  game->SetFailOnErrorLog(false);
  pool().levels.resize(kRowsBuilt - 1);
  pool().BuildRow = nullptr;
  Open(Difficulty::EASY);
  EXPECT_EQ(static_cast<int>(RowObjects().size()), kRowsBuilt - 1);
  EXPECT_EQ(game->log().error_count(), 1u);
  EXPECT_TRUE(game->log().lines().back().text.find("no way to build another") != std::string::npos)
      << game->log().lines().back().text;
}

TEST_F(LevelListTest, AfterAProgressResetTheListShowsEveryLevelOpenWithoutMarks) {
  Boot();
  Complete(Difficulty::EASY, 1, 3);
  Progress::ResetProgress();  // the developer's wipe: the completion lists stay empty until a
                              // restart
  Open(Difficulty::EASY);
  EXPECT_EQ(Rows(2), (std::vector<std::string>{"1 2 3 4", "5 6 7 8"}));
  EXPECT_EQ(list().count_completed(), 0);
  EXPECT_EQ(game->log().error_count(), 0u);
}

// The list on the menu's own level panel, reached through the menu's buttons.
TEST_F(LevelListTest, TheMenusLevelPanelListsTheChosenDifficulty) {
  HeadlessGame::Options options;
  options.resources_root = TORVA_RESOURCES_DIR;
  game = std::make_unique<HeadlessGame>(options);
  RegisterGameScenes(game->engine().scenes());
  game->Boot(MenuLayout::kSceneName);
  game->RunFrames(1);
  EXPECT_EQ(RowObjects().size(), 0u) << "no rows before the panel shows";

  game->PressButton("ButtonLevels");
  game->RunSeconds(MenuController::kSlideSeconds + 0.05f);
  game->PressButton("ButtonNORMAL");
  game->RunUntil([&] { return list().rows() > 0 && list().settled(); }, 300, "the list builds");
  EXPECT_EQ(list().count_level(), 280);
  EXPECT_EQ(Rows(3), (std::vector<std::string>{"1 2 3 4", "5 6 7 8", "9 10 11 12"}));
  Stroke(1000);
  EXPECT_LT(position(), 1);

  game->PressButton("ButtonBack");
  game->RunFrames(1);
  EXPECT_EQ(RowObjects().size(), 0u);
  game->PressButton("ButtonPRACTICE");
  game->RunUntil([&] { return list().rows() > 0 && list().settled(); }, 300, "the list builds");
  EXPECT_EQ(Rows(3), (std::vector<std::string>{"1 2 3 4", "5 6 7 8", "9 10 - -"}));

  TapButton(5, 2);
  EXPECT_TRUE(game->log().Contains("Level 6 Click"));
  game->RunFrames(1);
  EXPECT_EQ(game->engine().scenes().current_scene(), "GameLevel");
  EXPECT_EQ(GameManager::CurrentLevel, 5);
}

// The level list without a finger: the wheel, the page keys, Home and End.
class LevelListKeysTest : public LevelListTest {
 protected:
  // DragDetection's y: how far the list has moved on from its top, in canvas units.
  float Offset() const { return RectOf("DragDetection").anchored_position().y; }
  // The most it can move on: the full height less the view's.
  float Furthest() const {
    return RectOf("DragDetection").size().y - RectOf("Viewport").canvas_rect().height;
  }
  Vector2 OverTheList() const { return {540, 900}; }
  void Key(torva::Key key) {
    game->PressKey(key);
    Frames(2);
  }
};

TEST_F(LevelListKeysTest, TheWheelMovesTheListByItsPixelsAndStopsAtBothEnds) {
  Boot();
  Open(Difficulty::EASY);
  struct Case {
    float pixels;
    float offset;  // after it
  };
  // Screen pixels are canvas units on the 1080 x 1920 screen.
  for (const Case c :
       {Case{120, 120}, Case{300.5f, 420.5f}, Case{-100, 320.5f}, Case{-1000, 0}, Case{-50, 0}}) {
    SCOPED_TRACE(c.pixels);
    game->Scroll(OverTheList(), c.pixels);
    Frames(2);
    EXPECT_NEAR(Offset(), c.offset, 0.01f);
  }
  for (int i = 0; i < 40; ++i) {
    game->Scroll(OverTheList(), 1000);
    CheckRows();
  }
  Frames(30);
  EXPECT_NEAR(Offset(), Furthest(), 0.01f);
  EXPECT_NEAR(position(), 0, 1e-4f);
  EXPECT_TRUE(Drawn("280"));
  // Beside the list (over the title), the wheel moves nothing.
  game->Scroll({540, 1850}, -500);
  Frames(2);
  EXPECT_NEAR(Offset(), Furthest(), 0.01f);
}

TEST_F(LevelListKeysTest, PageKeysMoveAViewLessARowHomeAndEndGoToTheEnds) {
  Boot();
  Open(Difficulty::EASY);
  const float page = LevelListLayout::kViewportSize.y - LevelsController::kRowHeight -
                     LevelsController::kSpacingBetweenRows;  // 1,400 less a row's pitch
  Key(torva::Key::PageDown);
  EXPECT_NEAR(Offset(), page, 0.01f);
  Key(torva::Key::PageDown);
  EXPECT_NEAR(Offset(), 2 * page, 0.01f);
  Key(torva::Key::PageUp);
  EXPECT_NEAR(Offset(), page, 0.01f);
  Key(torva::Key::PageUp);
  Key(torva::Key::PageUp);  // held at the top
  EXPECT_NEAR(Offset(), 0, 0.01f);
  EXPECT_TRUE(Drawn("1"));

  Key(torva::Key::End);  // all the way down in one frame: the rows follow
  EXPECT_NEAR(Offset(), Furthest(), 0.01f);
  EXPECT_TRUE(Drawn("280"));
  EXPECT_FALSE(Drawn("1"));
  Key(torva::Key::PageDown);  // held at the bottom
  EXPECT_NEAR(Offset(), Furthest(), 0.01f);
  Key(torva::Key::Home);
  EXPECT_NEAR(Offset(), 0, 0.01f);
  EXPECT_EQ(list().data_head(), 0);
  EXPECT_EQ(Rows(2), (std::vector<std::string>{"1 2 3 4", "5 6 7 8"}));
  EXPECT_TRUE(Drawn("1"));
}

TEST_F(LevelListKeysTest, AKeyStopsTheGlideToTheProgressAndAShortListStaysAtItsTop) {
  Boot();
  Complete(Difficulty::EASY, 1, 40);
  GameManager::CurrentDifficulty = Difficulty::EASY;
  Object("PanelLevels").SetActive(true);
  game->RunUntil([&] { return list().rows() == kRowsBuilt; }, 60, "the list builds");
  Frames(10);  // into the glide
  ASSERT_FALSE(list().settled());
  Key(torva::Key::Home);
  EXPECT_TRUE(list().settled());
  Frames(90);
  EXPECT_NEAR(Offset(), 0, 0.01f) << "the glide does not take the list back down";
  Close();

  Open(Difficulty::PRACTICE);  // ten levels: shorter than the view
  for (const torva::Key k : {torva::Key::End, torva::Key::PageDown, torva::Key::Home}) {
    Key(k);
    EXPECT_NEAR(Offset(), 0, 0.01f);
  }
  game->Scroll(OverTheList(), 800);
  Frames(2);
  EXPECT_NEAR(Offset(), 0, 0.01f);
}

}  // namespace
}  // namespace torva
