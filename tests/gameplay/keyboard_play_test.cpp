// A level played by keys only, as a player without a pointer does: Tab chooses a car, the
// arrows slide it a cell a press (the presses on one car, one after another, making one slide),
// Enter presses the HUD's buttons; and the same level dragged a slide at a time, which the keys
// must match move for move.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/level_play.h"
#include "engine/keyboard_focus.h"
#include "gameplay/hud.h"
#include "gameplay/panel_level_complete.h"
#include "tests/gameplay/game_scene_fixture.h"

namespace torva::testing {
namespace {

// One slide of the plan: the block and the cells it goes (positive right or down).
struct Step {
  std::size_t block;
  int cells;
};

// The level's fewest-slides plan from the board as it stands.
std::vector<Step> SlidesOfThePlan(const LevelPlay& level) {
  const BoardSolution plan = level.HintPlan();
  if (!plan.Moves) throw std::runtime_error("the level has no way out");
  std::vector<Step> steps;
  LevelPlay walk = level;
  for (std::size_t k = 1; k < plan.Moves->size(); ++k) {
    const std::optional<BlockSlide> slide = walk.SlideTo((*plan.Moves)[k]);
    if (!slide) throw std::runtime_error("the plan is not one slide a board");
    walk.Apply(slide->Index, slide->To);
    steps.push_back({slide->Index, slide->To - slide->From});
  }
  return steps;
}

class KeyboardPlayTest : public GameSceneTest {
 protected:
  KeyboardFocus& focus() const { return *game->engine().FindComponent<KeyboardFocus>(); }
  std::string Focused() const {
    const GameObject* o = focus().focused();
    return o != nullptr ? o->name() : "";
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (const GameObject* o : focus().Order()) names.push_back(o->name());
    return names;
  }
  // Tab until the focus rests on the named object; fails when it never comes.
  void TabTo(const std::string& name) {
    for (int i = 0; i < 40 && Focused() != name; ++i) game->PressKey(Key::Tab);
    ASSERT_EQ(Focused(), name) << "Tab never reached it";
  }
  Key Arrow(const Step& s) const {
    if (BoardBlock(s.block).IsHorizontal()) return s.cells > 0 ? Key::Right : Key::Left;
    return s.cells > 0 ? Key::Down : Key::Up;
  }
  std::size_t Clicks(const std::string& clip) const {
    return static_cast<std::size_t>(std::count_if(
        game->audio().events().begin(), game->audio().events().end(), [&](const auto& e) {
          return e.kind == RecordingAudioDevice::Event::Kind::Play && e.clip == "Sounds/" + clip;
        }));
  }
  // What the player sees after each step: the board, the moves, the HUD's count.
  struct Seen {
    std::string board;
    int moves;
    bool operator==(const Seen&) const = default;
    friend void PrintTo(const Seen& s, std::ostream* out) { *out << s.board << " / " << s.moves; }
  };
  Seen Look() const { return {Notation(), controller().PlayerMoves()}; }

  // Plays the steps by keys (a car chosen with Tab, slid with an arrow a cell a press) or by
  // drags, with an undo and its step again after `undo_after` steps, until the level completes
  // (the plan may take the car further than the exit's first cell).
  std::vector<Seen> PlaySteps(const std::vector<Step>& steps, bool keys, std::size_t undo_after) {
    std::vector<Seen> seen;
    bool undone = false;
    for (std::size_t k = 0; k < steps.size() && !controller().LevelCompleted(); ++k) {
      const Step& s = steps[k];
      if (keys) {
        TabTo(BlockObject(s.block).name());
        for (int cell = 0; cell < std::abs(s.cells) && !controller().LevelCompleted(); ++cell) {
          game->PressKey(Arrow(s));
          WaitGlide();
        }
      } else {
        Slide(s.block, static_cast<float>(s.cells));
      }
      // A car in the last column drives out by itself, so the keys stop a cell short of the
      // exit the drag may reach: only the count is compared there.
      seen.push_back(controller().LevelCompleted() ? Seen{"out", controller().PlayerMoves()}
                                                   : Look());
      if (!undone && k + 1 == undo_after) {
        undone = true;
        if (keys) {
          TabTo("ButtonUndo");
          game->PressKey(Key::Enter);
        } else {
          game->PressButton("ButtonUndo");
        }
        game->RunFrames(1);
        seen.push_back(Look());
        --k;  // the same step again
      }
    }
    return seen;
  }
};

TEST_F(KeyboardPlayTest, KeysPlayTheLevelToItsEndExactlyAsDragsDoAndReachPar) {
  struct Run {
    std::vector<Seen> seen;
    LevelResult result;
    std::vector<std::string> log;
    std::size_t car_clicks = 0;
    std::size_t button_clicks = 0;
  };
  std::vector<Run> runs;
  for (const bool keys : {true, false}) {
    SCOPED_TRACE(keys ? "by keys" : "by drags");
    Play(Difficulty::PRACTICE, 7, false, /*shipped=*/true);
    const std::vector<Step> steps = SlidesOfThePlan(controller().Level());
    ASSERT_GE(steps.size(), 3u);
    ASSERT_TRUE(std::any_of(steps.begin(), steps.end(), [](const Step& s) {
      return std::abs(s.cells) > 1;
    })) << "some slide takes several presses";
    Run run;
    run.seen = PlaySteps(steps, keys, 2);
    ASSERT_TRUE(controller().LevelCompleted());
    ASSERT_TRUE(controller().Result());
    run.result = *controller().Result();
    run.log = game->log().texts();
    run.car_clicks = Clicks("Car_Click");
    run.button_clicks = Clicks("Click_1");
    // Every slide of the plan one move, however many presses it took; the undone one taken
    // back, so the level ends at par.
    const auto played = static_cast<int>(run.seen.size()) - 2;  // less the undo and its redo
    EXPECT_EQ(played, static_cast<int>(steps.size()));
    EXPECT_EQ(run.result.moves, played);
    EXPECT_EQ(run.result.moves, run.result.par);
    EXPECT_EQ(run.result.stars, 3);
    runs.push_back(run);
  }
  EXPECT_EQ(runs[0].seen, runs[1].seen);
  EXPECT_EQ(runs[0].result.moves, runs[1].result.moves);
  EXPECT_EQ(runs[0].result.stars, runs[1].result.stars);
  EXPECT_EQ(runs[0].log, runs[1].log);
  EXPECT_GT(runs[0].car_clicks, runs[1].car_clicks) << "a click a press, a click a drag";
  EXPECT_EQ(runs[0].button_clicks, runs[1].button_clicks) << "Undo clicks either way";
}

TEST_F(KeyboardPlayTest, TabGoesThroughTheCarsThenTheHudAndThePanelOnceTheLevelIsDone) {
  WriteLevel(7, "H 2 0 2, V 0 2 3, H 5 3 3, V 3 5 2");
  Play(Difficulty::PRACTICE, 7);
  const std::vector<std::string> hud{"ButtonHint", "ButtonUndo", "ButtonRestart", "ButtonHome"};
  std::vector<std::string> expected{"0", "1", "2", "3"};
  expected.insert(expected.end(), hud.begin(), hud.end());
  EXPECT_EQ(Order(), expected);
  game->PressKey(Key::Up);  // nothing chosen: an arrow chooses the first car
  EXPECT_EQ(Focused(), "0");
  game->PressKey(Key::ShiftTab);
  EXPECT_EQ(Focused(), "ButtonHome") << "back from the first: round to the last";

  // The red car out: the vertical car in its way goes down three, then the car four cells
  // right onto the exit.
  TabTo("1");
  for (int i = 0; i < 3; ++i) {
    game->PressKey(Key::Down);
    WaitGlide();
  }
  TabTo("0");
  for (int i = 0; i < 4; ++i) {
    game->PressKey(Key::Right);
    WaitGlide();
  }
  ASSERT_TRUE(controller().LevelCompleted());
  game->RunUntil([&] { return controller().HUD->PanelLevelComplete->game_object().active_self(); },
                 600, "the panel shows");
  game->RunFrames(1);
  EXPECT_EQ(Order(), (std::vector<std::string>{"ButtonNext", "ButtonPanelHome", "ButtonMusic"}));
  EXPECT_EQ(Focused(), "") << "the car it rested on is done";
}

TEST_F(KeyboardPlayTest, AnArrowAcrossTheAxisOrIntoABlockMovesNothingAndKeepsTheFocus) {
  WriteLevel(7, "H 2 0 2, V 0 2 3, H 5 3 3, V 3 5 2");
  Play(Difficulty::PRACTICE, 7);
  struct Case {
    const char* car;
    Key arrow;
    const char* why;
  };
  const Case cases[] = {
      {"0", Key::Up, "across a horizontal car"},  {"0", Key::Down, "across it the other way"},
      {"1", Key::Left, "across a vertical car"},  {"0", Key::Left, "against the board's edge"},
      {"0", Key::Right, "into the vertical car"}, {"1", Key::Up, "up against the edge"},
  };
  const std::string before = Notation();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TabTo(c.car);
    const std::size_t clicks = Clicks("Car_Click");
    game->PressKey(c.arrow);
    WaitGlide();
    EXPECT_EQ(Notation(), before);
    EXPECT_EQ(controller().PlayerMoves(), 0);
    EXPECT_EQ(Clicks("Car_Click"), clicks) << "no slide, no slide's sound";
    EXPECT_EQ(Focused(), c.car);
  }
}

TEST_F(KeyboardPlayTest, PressesOnOneCarMakeOneSlideUntilAnythingElseHappens) {
  WriteLevel(7, "H 2 0 2, V 0 2 3, H 5 3 3, V 3 5 2");
  struct Press {
    const char* car;  // "undo" for the HUD's UNDO
    Key arrow;
  };
  struct Case {
    const char* what;
    std::vector<Press> presses;
    bool wait;   // each glide lands before the next press
    int column;  // where car 2 ends
    int moves;
  };
  const Case cases[] = {
      {"two left and one back, faster than the glide",
       {{"2", Key::Left}, {"2", Key::Left}, {"2", Key::Right}},
       false,
       2,
       1},
      {"three left, each landed",
       {{"2", Key::Left}, {"2", Key::Left}, {"2", Key::Left}},
       true,
       0,
       1},
      {"back where it began: no slide", {{"2", Key::Left}, {"2", Key::Right}}, true, 3, 0},
      {"another car between", {{"2", Key::Left}, {"3", Key::Up}, {"2", Key::Left}}, true, 1, 3},
      {"an undo between", {{"2", Key::Left}, {"undo", Key::Enter}, {"2", Key::Left}}, true, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(Difficulty::PRACTICE, 7);
    for (const Press& p : c.presses) {
      if (std::string(p.car) == "undo") {
        TabTo("ButtonUndo");
        game->PressKey(Key::Enter);
        game->RunFrames(1);
        continue;
      }
      TabTo(p.car);
      game->PressKey(p.arrow);
      if (c.wait) WaitGlide();
    }
    WaitGlide();
    EXPECT_EQ(BoardBlock(2).Column, c.column);
    EXPECT_EQ(controller().PlayerMoves(), c.moves);
    EXPECT_EQ(controller().blockpositionList().size(), static_cast<std::size_t>(c.moves));
    EXPECT_EQ(controller().Level().MoveCount(), c.moves);
  }
  // An undo takes the whole of a slide of several presses back.
  Play(Difficulty::PRACTICE, 7);
  const std::string start = Notation();
  TabTo("2");
  for (int i = 0; i < 3; ++i) {
    game->PressKey(Key::Left);
    WaitGlide();
  }
  controller().Undo();
  EXPECT_EQ(Notation(), start);
  EXPECT_EQ(controller().PlayerMoves(), 0);
}

TEST_F(KeyboardPlayTest, InHintModeOnlyTheHintedCarCanBeChosenAndMoved) {
  Play(Difficulty::PRACTICE, 7, false, /*shipped=*/true);
  TabTo("ButtonHint");
  game->PressKey(Key::Enter);
  game->RunFrames(2);
  ASSERT_TRUE(controller().HintMode());
  const std::optional<std::size_t> hinted = HintedBlock();
  ASSERT_TRUE(hinted);
  const std::vector<std::string> order = Order();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), BlockObject(*hinted).name());
  for (std::size_t i = 0; i < controller().gameObjs().size(); ++i)
    if (i != *hinted)
      EXPECT_EQ(std::count(order.begin(), order.end(), BlockObject(i).name()), 0) << "block " << i;

  // The hint's way, a cell a press, reaches the ghost as a drag onto it does.
  const Block target = *controller().HintTarget();
  TabTo(BlockObject(*hinted).name());
  const Block& now = BoardBlock(*hinted);
  const int cells = now.IsHorizontal() ? target.Column - now.Column : target.Row - now.Row;
  const Step step{*hinted, cells};
  for (int i = 0; i < std::abs(cells); ++i) {
    game->PressKey(Arrow(step));
    WaitGlide();
  }
  EXPECT_EQ(BoardBlock(*hinted), target);
  EXPECT_EQ(controller().PlayerMoves(), 1) << "one step of the hint, one move";
  EXPECT_NE(HintedBlock(), hinted) << "the hint moved on to its next slide";
}

}  // namespace
}  // namespace torva::testing
