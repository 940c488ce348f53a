// Routines: the first step inside the start, then once per frame; waits against the clocks;
// stopping with the owner.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/engine.h"
#include "engine/headless/headless_game.h"

namespace torva {
namespace {

// Pins down when routines step and what ends them. A component starts a coroutine through
// StartRoutine, which runs it up to its first wait; each later step happens inside a RunFrames
// call, when the awaited frame, clock, condition or other routine allows it. The returned handle
// reports whether the routine still runs and can stop it. Most checks count steps, or read a flag
// the coroutine sets through a pointer, after a known number of frames. The timing tests use
// frames of 0.1 s so that waits come out as small frame counts.
struct Owner : Component {};

HeadlessGame::Options TenthSecondFrames() {
  HeadlessGame::Options o;
  o.frame_seconds = 0.1f;
  return o;
}

// Records the frame of every step.
Routine Steps(std::vector<std::int64_t>* frames, const Engine* engine) {
  // The loop has no exit, so a list that stops growing proves that the routine was ended from
  // outside.
  for (;;) {
    frames->push_back(engine->time().frame_count());
    co_await NextFrame{};
  }
}

TEST(Routines, FirstStepRunsInsideTheStartThenOncePerFrame) {
  HeadlessGame game(TenthSecondFrames());
  Owner& owner = game.engine().CreateObject("o").AddComponent<Owner>();
  game.RunFrames(2);
  std::vector<std::int64_t> frames;
  owner.StartRoutine(Steps(&frames, &game.engine()));
  // Two frames ran before the start, and the first step records frame 2 without waiting for a
  // third.
  EXPECT_EQ(frames, (std::vector<std::int64_t>{2}));
  game.RunFrames(3);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{2, 3, 4, 5}));
}

struct WaitCase {
  const char* name;
  std::function<Routine(bool*)> routine;
  float time_scale;
  int frames_until_done;  // frames after the start (at 0.1 s per frame)
};

class WaitTiming : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitTiming, ResumesInTheFrameTheClockSays) {
  // All frames but the last must leave the flag unset, so a wait that ends too early fails as
  // surely as one that ends too late. With a count of 1 the loop is skipped and only the last
  // frame is checked.
  const WaitCase& c = GetParam();
  HeadlessGame game(TenthSecondFrames());
  // The scale slows only the game clock: at 0.5 a frame adds 0.05 s to it, so 0.3 s takes six
  // frames, while WaitRealSeconds still needs three.
  game.engine().time().SetTimeScale(c.time_scale);
  Owner& owner = game.engine().CreateObject("o").AddComponent<Owner>();
  bool done = false;
  owner.StartRoutine(c.routine(&done));
  for (int frame = 1; frame < c.frames_until_done; ++frame) {
    game.RunFrames(1);
    ASSERT_FALSE(done) << "finished early, after " << frame << " frames";
  }
  game.RunFrames(1);
  EXPECT_TRUE(done) << "not finished after " << c.frames_until_done << " frames";
}

Routine AfterNextFrame(bool* done) {
  co_await NextFrame{};
  *done = true;
}
Routine AfterGameSeconds(bool* done) {
  co_await WaitSeconds{0.3f};
  *done = true;
}
Routine AfterRealSeconds(bool* done) {
  co_await WaitRealSeconds{0.3f};
  *done = true;
}
Routine AfterZeroSeconds(bool* done) {
  co_await WaitSeconds{0};
  *done = true;
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, WaitTiming,
    ::testing::Values(WaitCase{"next_frame", AfterNextFrame, 1, 1},
                      WaitCase{"game_seconds", AfterGameSeconds, 1, 3},
                      // Half speed: 0.3 s of game time takes six frames of 0.1 s.
                      WaitCase{"game_seconds_half_speed", AfterGameSeconds, 0.5f, 6},
                      WaitCase{"real_seconds_half_speed", AfterRealSeconds, 0.5f, 3},
                      WaitCase{"zero_seconds_still_waits_a_frame", AfterZeroSeconds, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routines, WaitUntilChecksFromTheNextFrameAndAwaitingAHandleWaitsForItsEnd) {
  HeadlessGame game(TenthSecondFrames());
  Owner& owner = game.engine().CreateObject("o").AddComponent<Owner>();
  int counter = 0;
  bool inner_done = false, outer_done = false;
  // State comes in as parameters, not captures: a coroutine copies its parameters into its own
  // frame, whereas captures stay in the lambda object, which must then outlive every suspended
  // step.
  auto inner = [](int* counter, bool* done) -> Routine {
    co_await WaitUntil{[counter] { return *counter >= 3; }};
    *done = true;
  };
  RoutineHandle h = owner.StartRoutine(inner(&counter, &inner_done));
  auto outer = [](RoutineHandle h, bool* done) -> Routine {
    co_await h;
    *done = true;
  };
  owner.StartRoutine(outer(h, &outer_done));
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(inner_done);
    // The counter is raised before each frame, so it reads 1, 2 and 3 when the condition is
    // checked, and the third frame ends the wait.
    ++counter;
    game.RunFrames(1);
  }
  EXPECT_TRUE(inner_done);
  EXPECT_FALSE(h.IsRunning());
  game.RunFrames(1);  // the outer routine notices in the next frame
  EXPECT_TRUE(outer_done);
}

// Each case stops the routine a different way; none may step again.
struct StopCase {
  const char* name;
  std::function<void(Engine&, GameObject&, RoutineHandle&)> stop;
};

class StoppedRoutines : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppedRoutines, CallNothingMore) {
  HeadlessGame game(TenthSecondFrames());
  GameObject& o = game.engine().CreateObject("o");
  Owner& owner = o.AddComponent<Owner>();
  std::vector<std::int64_t> frames;
  RoutineHandle h = owner.StartRoutine(Steps(&frames, &game.engine()));
  game.RunFrames(1);
  // One step inside the start and one in the frame that followed.
  ASSERT_EQ(frames.size(), 2u);
  GetParam().stop(game.engine(), o, h);
  // Checked before another frame runs: each way of stopping must take effect at once, even Destroy
  // on the owner.
  EXPECT_FALSE(h.IsRunning());
  game.RunFrames(3);
  EXPECT_EQ(frames.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StoppedRoutines,
    ::testing::Values(
        StopCase{"handle", [](Engine&, GameObject&, RoutineHandle& h) { h.Stop(); }},
        StopCase{"owner_destroyed", [](Engine& e, GameObject& o, RoutineHandle&) { e.Destroy(o); }},
        StopCase{"owner_deactivated",
                 [](Engine&, GameObject& o, RoutineHandle&) { o.SetActive(false); }},
        StopCase{
            "owner_component_destroyed",
            [](Engine& e, GameObject& o, RoutineHandle&) { e.Destroy(*o.GetComponent<Owner>()); }},
        StopCase{"stop_all", [](Engine&, GameObject& o,
                                RoutineHandle&) { o.GetComponent<Owner>()->StopAllRoutines(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routines, ReactivatingTheOwnerDoesNotRevive) {
  HeadlessGame game;
  GameObject& o = game.engine().CreateObject("o");
  std::vector<std::int64_t> frames;
  RoutineHandle h = o.AddComponent<Owner>().StartRoutine(Steps(&frames, &game.engine()));
  o.SetActive(false);
  o.SetActive(true);
  game.RunFrames(2);
  // Only the step inside the start was taken; a revived routine would have added two more.
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_FALSE(h.IsRunning());
}

TEST(Routines, StartingOnAnInactiveOrDestroyedOwnerIsAClearError) {
  HeadlessGame game;
  GameObject& o = game.engine().CreateObject("sleeper");
  Owner& owner = o.AddComponent<Owner>();
  o.SetActive(false);
  std::vector<std::int64_t> frames;
  try {
    owner.StartRoutine(Steps(&frames, &game.engine()));
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("'sleeper', which is inactive"), std::string::npos);
  }
  o.SetActive(true);
  game.engine().Destroy(o);
  EXPECT_THROW(owner.StartRoutine(Steps(&frames, &game.engine())), std::logic_error);
  // The coroutines were created as arguments before StartRoutine refused them. That nothing was
  // recorded shows that creating a routine runs none of its body.
  EXPECT_TRUE(frames.empty());
}

TEST(Routines, AnErrorEndsTheRoutineWithALogLine) {
  HeadlessGame game;
  game.SetFailOnErrorLog(false);
  Owner& owner = game.engine().CreateObject("thrower").AddComponent<Owner>();
  auto faulty = []() -> Routine {
    // Waiting first moves the throw out of StartRoutine and into RunFrames, which must turn it
    // into a log line and not let it through to the caller.
    co_await NextFrame{};
    throw std::runtime_error("bad step");
  };
  RoutineHandle h = owner.StartRoutine(faulty());
  game.RunFrames(1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(game.log().Contains("A routine of 'thrower' ended with an error: bad step"));
}

TEST(Routines, HandlesOutliveTheirEngineSafely) {
  RoutineHandle h;
  {
    HeadlessGame game;
    std::vector<std::int64_t> frames;
    h = game.engine().CreateObject("o").AddComponent<Owner>().StartRoutine(
        Steps(&frames, &game.engine()));
    EXPECT_TRUE(h.IsRunning());
  }
  EXPECT_FALSE(h.IsRunning());
  // The engine is gone by now, so this call has nothing to stop and must simply return.
  h.Stop();
}

TEST(Routines, ARoutineMayStopItselfAndStartOthers) {
  HeadlessGame game;
  Owner& owner = game.engine().CreateObject("o").AddComponent<Owner>();
  auto self_stopping = [](RoutineHandle* self, Owner* owner, int* steps) -> Routine {
    for (;;) {
      ++*steps;
      // The first step runs before StartRoutine has returned and assigned the handle, so the
      // routine may use self only from its second step on.
      if (*steps == 2) {
        owner->StartRoutine([](int* steps) -> Routine {
          *steps += 100;
          // Without a wait, this keyword is what makes the lambda a coroutine; it finishes inside
          // its own start.
          co_return;
        }(steps));
        // Stop is called while this very body is running, so control comes back here and goes on
        // to the wait below, from which it is never resumed.
        self->Stop();
      }
      co_await NextFrame{};
    }
  };
  RoutineHandle self;
  int steps = 0;
  self = owner.StartRoutine(self_stopping(&self, &owner, &steps));
  game.RunFrames(4);
  // The start makes it 1, the first frame 2, and the nested routine adds 100 at once. The other
  // three frames must add nothing.
  EXPECT_EQ(steps, 102);
  EXPECT_FALSE(self.IsRunning());
}

}  // namespace
}  // namespace torva
