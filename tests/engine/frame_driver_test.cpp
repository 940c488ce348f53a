// The frame every front end runs: the sound advanced once a frame, a frame painted only when it
// shows something new, how long the engine may go without a frame, and the real-time pacing.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "engine/frame_driver.h"
#include "engine/frame_pacing.h"
#include "engine/headless/headless_game.h"
#include "engine/text.h"
#include "tests/engine/scene_fixtures.h"

namespace torva {
namespace {

using namespace torva::testing;

// Does nothing itself. It gives the routines of the idle cases a component to run on, and serves
// as the late component that still has to start.
struct Owner : Component {};

// Options for a game whose every frame lasts the given time, so a test can work out how much time
// a number of frames takes.
HeadlessGame::Options Frames(float seconds) {
  HeadlessGame::Options o;
  o.frame_seconds = seconds;
  return o;
}

// ---- Sound -----------------------------------------------------------------------------------

struct ClipCase {
  float length;
  float frame_seconds;
};

// A clip plays until its length and no longer, whatever the frames: the sound's clock runs on
// once a frame, so a second advance (a clip "done" at half its length) fails here.
TEST(FrameDriverSound, AClipPlaysForItsLengthOnFramesOfAnyLength) {
  for (const ClipCase c : {ClipCase{1.0f, 1.0f / 60}, ClipCase{0.5f, 0.1f},
                           ClipCase{2.3f, 1.0f / 30}, ClipCase{0.25f, 0.02f}}) {
    SCOPED_TRACE(std::to_string(c.length) + " s at " + std::to_string(c.frame_seconds) + " s");
    HeadlessGame game(Frames(c.frame_seconds));
    const std::unique_ptr<AudioPlayer> player = game.engine().audio().CreatePlayer();
    player->SetClip(AudioClip{"Sounds/Probe", "", c.length});
    player->Play();
    // The last whole frame before the clip's end, then two more frames.
    const int before_end = static_cast<int>(std::floor(c.length / c.frame_seconds + 1e-4f)) - 1;
    // With 0.5 s at 0.1 s a frame, before_end is 5 - 1 = 4: the clip still plays at 0.4 s and has
    // ended at 0.6 s. The frame that falls on the end itself is not checked, as rounding may put
    // it on either side. The small term added before floor keeps a quotient just under a whole
    // number from losing a frame.
    game.RunFrames(before_end);
    EXPECT_TRUE(player->IsPlaying()) << "after " << before_end << " frames";
    game.RunFrames(2);
    EXPECT_FALSE(player->IsPlaying()) << "after " << before_end + 2 << " frames";
  }
}

// ---- Painting --------------------------------------------------------------------------------

// A world block, a label and a camera; each case changes them before some of ten frames.
struct Probe {
  Engine& engine;
  FrameDriver& driver;
  GameObject& block;
  Text& label;
  Camera& camera;
};

struct PaintCase {
  const char* name;
  std::function<void(Probe&, int frame)> change;  // before each frame, 1 to 10
  std::set<int> painted;                          // the frames a screen paints
};

// The frame numbers start after the unconditional first paint. A single change is expected to
// paint its own frame and none after it, since each frame is compared with the one before.
const PaintCase kPaintCases[] = {
    {"nothing changes", [](Probe&, int) {}, {}},
    {"a block moves every frame",
     [](Probe& p, int frame) {
       // Already differs from the starting position at frame 1 (0.01 against 0), so the first of
       // the ten frames counts as changed too.
       p.block.transform().SetPosition({0.01f * static_cast<float>(frame), 0, 0});
     },
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"a block moves once",
     [](Probe& p, int frame) {
       if (frame == 4) p.block.transform().SetPosition({1, 0, 0});
     },
     {4}},
    {"a block moves away and back",
     [](Probe& p, int frame) {
       if (frame == 5) p.block.transform().SetPosition({1, 0, 0});
       // Back at the original place, yet painted: the screen still shows the block where frame 5
       // put it.
       if (frame == 6) p.block.transform().SetPosition({0, 0, 0});
     },
     {5, 6}},
    {"a block is hidden",
     [](Probe& p, int frame) {
       if (frame == 7) p.block.SetActive(false);
     },
     {7}},
    {"a label takes a new text",
     [](Probe& p, int frame) {
       if (frame == 3) p.label.SetText("12:01");
     },
     {3}},
    {"a label is given the text it shows", [](Probe& p, int) { p.label.SetText("12:00"); }, {}},
    {"a label fades",
     [](Probe& p, int frame) {
       if (frame == 6) p.label.SetAlpha(0.5f);
     },
     {6}},
    {"the camera moves",
     [](Probe& p, int frame) {
       if (frame == 2) p.camera.transform().SetPosition({0, 1, -10});
     },
     {2}},
    {"the picture is lost",
     [](Probe& p, int frame) {
       // Nothing in the scene changes here. The driver has to paint because the picture on the
       // screen can no longer be relied on, and unchanged() must be false for this frame as well.
       if (frame == 8) p.driver.Invalidate();
     },
     {8}},
};

class FrameDriverPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(FrameDriverPaint, AFrameIsPaintedWhenItShowsSomethingNew) {
  HeadlessGame game;
  Engine& e = game.engine();
  Camera& camera = AddCamera(e);
  GameObject& block = AddBlock(e, "block", {0, 0, 0});
  GameObject& canvas = AddCanvas(e);
  Text& label = AddWidget(e, canvas, "label", {10, -10}, {300, 80}).AddComponent<Text>();
  label.SetText("12:00");
  // The frames are stepped by this driver and not by the game's RunFrames, so its count of painted
  // frames covers just the steps made below.
  FrameDriver driver(e);
  Probe probe{e, driver, block, label, camera};
  // Uses up the paint that comes without any change. Otherwise frame 1 would be painted in every
  // case, "nothing changes" included.
  ASSERT_TRUE(driver.Step(1.0 / 60)) << "the first frame is always painted";
  std::set<int> painted;
  for (int frame = 1; frame <= 10; ++frame) {
    // Applied before the step, so that a change made for a frame is shown by that same frame.
    GetParam().change(probe, frame);
    if (driver.Step(1.0 / 60)) painted.insert(frame);
    EXPECT_EQ(driver.unchanged(), !painted.contains(frame));
  }
  EXPECT_EQ(painted, GetParam().painted);
  EXPECT_EQ(driver.painted_frames(), 1 + painted.size());
}

INSTANTIATE_TEST_SUITE_P(Changes, FrameDriverPaint, ::testing::ValuesIn(kPaintCases),
                         [](const auto& info) {
                           // Test names may not contain spaces, so only letters and digits are
                           // kept: "a block moves once" becomes "ablockmovesonce". Two cases whose
                           // names differ only in spaces or punctuation would clash.
                           std::string name;
                           for (const char* c = info.param.name; *c != '\0'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// Records the step the engine was really given. The unscaled time is read so that the time scale
// has no part in it, and -1 is a value no clamped step can leave behind.
struct Delta : Component {
  void Update() override { seen = engine().time().unscaled_delta_time(); }
  float seen = -1;
};

TEST(FrameDriverStep, TheStepIsClampedAndATimeThatIsNoneCountsAsNothing) {
  HeadlessGame game;
  Delta& delta = game.engine().CreateObject("probe").AddComponent<Delta>();
  FrameDriver driver(game.engine());
  // Too long a step is cut to the limit, infinity included, while a negative time and NaN become
  // zero. NaN needs care because every ordered comparison with it is false, so a plain clamp could
  // let it through.
  for (const auto& [given, stepped] :
       {std::pair{0.02, 0.02f}, std::pair{5.0, FrameDriver::kMaxFrameSeconds},
        std::pair{-1.0, 0.0f}, std::pair{std::nan(""), 0.0f},
        std::pair{std::numeric_limits<double>::infinity(), FrameDriver::kMaxFrameSeconds}}) {
    driver.Step(given);
    EXPECT_FLOAT_EQ(delta.seen, stepped) << "given " << given;
  }
  EXPECT_THROW((void)FrameDriver(game.engine(), 0), std::invalid_argument);
}

// ---- How long the engine may go without a frame ---------------------------------------------

Routine EveryFrame() {
  for (;;) co_await NextFrame{};
}
Routine GameSeconds(float seconds) {
  co_await WaitSeconds{seconds};
}
Routine RealSeconds(float seconds) {
  co_await WaitRealSeconds{seconds};
}
Routine Condition() {
  // Never true, and the engine cannot foresee when a condition will change, so the routine has to
  // be asked on every frame.
  co_await WaitUntil{[] { return false; }};
}
// Makes a component inside a frame's routines, after that frame's starts, then waits long.
Routine CreateInAFrame(Engine* e) {
  co_await NextFrame{};
  e->CreateObject("late").AddComponent<Owner>();
  // On its own this wait would allow a long idle time. An answer of 0 can therefore come only from
  // the component that has yet to start.
  co_await WaitSeconds{100};
}

struct IdleCase {
  const char* name;
  float time_scale;
  std::function<void(Engine&, Owner&)> start;
  double idle;  // after one frame of 0.1 s
};

TEST(FrameDriverIdle, TheEngineSaysHowLongNothingItSchedulesIsDue) {
  const double never = std::numeric_limits<double>::infinity();
  // A wait of 2 s has 1.9 s left after the frame of 0.1 s. At half speed that frame uses only 0.05
  // s of game time, and the remaining 1.95 s take 3.9 s of real time. With game time stopped the
  // wait never falls due, so the answer is infinity.
  const IdleCase cases[] = {
      {"nothing waits", 1, [](Engine&, Owner&) {}, never},
      {"a routine on every frame", 1, [](Engine&, Owner& o) { o.StartRoutine(EveryFrame()); }, 0},
      {"a routine on a condition", 1, [](Engine&, Owner& o) { o.StartRoutine(Condition()); }, 0},
      {"a wait of game time", 1, [](Engine&, Owner& o) { o.StartRoutine(GameSeconds(2)); }, 1.9},
      {"the nearest of two waits", 1,
       [](Engine&, Owner& o) {
         o.StartRoutine(GameSeconds(2));
         o.StartRoutine(RealSeconds(0.5f));
       },
       0.4},
      {"game time at half speed", 0.5f, [](Engine&, Owner& o) { o.StartRoutine(GameSeconds(2)); },
       3.9},
      {"real time at half speed", 0.5f, [](Engine&, Owner& o) { o.StartRoutine(RealSeconds(2)); },
       1.9},
      {"game time stopped", 0, [](Engine&, Owner& o) { o.StartRoutine(GameSeconds(2)); }, never},
      {"a tween", 1,
       [](Engine& e, Owner&) {
         GameObject& canvas = AddCanvas(e);
         auto& rt = *AddWidget(e, canvas, "panel", {0, 0}, {10, 10}).GetComponent<RectTransform>();
         // A running tween moves its target on every frame, so the engine may not skip any until
         // it ends.
         e.tweens().AnchorPosX(rt, 500, 1);
       },
       0},
      {"a component to start", 1, [](Engine& e, Owner& o) { o.StartRoutine(CreateInAFrame(&e)); },
       0},
  };
  for (const IdleCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessGame game(Frames(0.1f));
    Engine& e = game.engine();
    e.time().SetTimeScale(c.time_scale);
    Owner& owner = e.CreateObject("owner").AddComponent<Owner>();
    // The owner starts in this frame, before it is given a routine. The next frame is then the
    // only one that uses up part of the wait, which the expected times rely on.
    game.RunFrames(1);
    c.start(e, owner);
    game.RunFrames(1);
    // Infinity is checked apart because the difference of two infinities is NaN, which EXPECT_NEAR
    // would not accept.
    if (std::isinf(c.idle))
      EXPECT_TRUE(std::isinf(e.IdleSeconds())) << e.IdleSeconds();
    else
      EXPECT_NEAR(e.IdleSeconds(), c.idle, 1e-5);
  }
}

// ---- Pacing ----------------------------------------------------------------------------------

struct PacingCase {
  const char* name;
  // Seconds since the frame began, with the work already done in it.
  double since_began;
  bool unchanged;
  // Counted from the beginning of the frame as well, with infinity when nothing is due.
  double idle;
  // The part of the frame's turn still to be passed, before any waiting for an event.
  double hold;
  // How long to wait for an event once the turn is over; 0 means the next frame follows at once.
  double wait;
};

TEST(FramePacing, AFrameWaitsForItsTurnAndAtRestForAnEventOrTheNextTimer) {
  constexpr double f = FramePacing::kFrameSeconds, rest = FramePacing::kRestSeconds;
  const double never = std::numeric_limits<double>::infinity();
  // Hold and wait together reach the due time: for a timer at 0.030 and 0.002 already spent, the
  // hold ends at f and the wait covers 0.030 - f. A timer at 0.010 falls within the turn and
  // leaves no wait. A negative elapsed time counts as 0, so the hold is one turn and not a second
  // longer.
  const PacingCase cases[] = {
      {"a quick painted frame is held to 60 a second", 0.004, false, never, f - 0.004, 0},
      {"a present that waited for vsync holds nothing", f + 0.0005, false, never, 0, 0},
      {"a slow frame holds nothing", 0.030, false, never, 0, 0},
      {"a frame that needs the next waits no event", 0.002, true, 0, f - 0.002, 0},
      {"at rest: its turn, then an event, for the rest of the longest wait", 0.002, true, never,
       f - 0.002, rest - f},
      {"at rest: a timer due soon shortens the wait", 0.002, true, 0.030, f - 0.002, 0.030 - f},
      {"at rest: a timer due within the turn waits no event", 0.002, true, 0.010, f - 0.002, 0},
      {"at rest after a slow frame", 0.040, true, never, 0, rest - 0.040},
      {"at rest after a frame longer than the longest wait", 0.080, true, never, 0, 0},
      {"a clock that went back holds one turn", -1, false, never, f, 0},
      {"an idle time that is none is no wait", 0.002, true, std::nan(""), f - 0.002, 0},
  };
  for (const PacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FramePacing p = FramePacing::After(c.since_began, c.unchanged, c.idle);
    EXPECT_NEAR(p.hold, c.hold, 1e-9);
    EXPECT_NEAR(p.wait, c.wait, 1e-9);
  }
}

}  // namespace
}  // namespace torva
