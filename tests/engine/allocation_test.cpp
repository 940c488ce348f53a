// A scene at rest allocates nothing per frame: operator new is counted across frames.
#include <gtest/gtest.h>

#include <string>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/button.h"
#include "engine/headless/allocation_counter.h"
#include "engine/headless/headless_game.h"
#include "engine/scroll_view.h"
#include "engine/text.h"
#include "tests/engine/scene_fixtures.h"

namespace torva {
namespace {

using namespace torva::testing;

struct Ticker : Component {
  int frames = 0;
  void Update() override { ++frames; }
};

Routine Forever(int* steps) {
  for (;;) {
    ++*steps;
    co_await NextFrame{};
  }
}

// Without this, a counter that was never linked in would pass every check below.
TEST(Allocation, TheCounterSeesAnAllocation) {
  const long before = AllocationCount();
  std::string text(200, 'x');  // beyond any small-string buffer
  text += std::to_string(before);
  EXPECT_GT(AllocationCount(), before) << text.size();
}

TEST(Allocation, ASceneAtRestAllocatesNothingPerFrame) {
  HeadlessGame game;
  int steps = 0;
  game.RegisterScene("Rest", [&](Engine& e) {
    AddCamera(e);
    for (int i = 0; i < 200; ++i) {
      // Long names, beyond any small-string buffer, so a copy per frame would show.
      GameObject& o = AddBlock(e, "a block with a rather long name " + std::to_string(i),
                               {static_cast<float>(i % 6), static_cast<float>(-(i / 6)), 0});
      o.AddComponent<Ticker>();
    }
    GameObject& canvas = AddCanvas(e);
    GameObject& view = AddWidget(e, canvas, "list", {0, 0}, {1080, 800});
    auto& scroll = view.AddComponent<ScrollView>();
    GameObject& content = AddWidget(e, view, "content", {0, 0}, {1080, 3000});
    scroll.SetContent(MakeRef(*content.GetComponent<RectTransform>()));
    scroll.SetViewport(MakeRef(*view.GetComponent<RectTransform>()));
    for (int i = 0; i < 10; ++i) {
      GameObject& row = AddWidget(e, content, "row " + std::to_string(i),
                                  {0, -300.0f * static_cast<float>(i)}, {1080, 250});
      row.AddComponent<Text>().SetText("a label long enough to need the heap " + std::to_string(i));
      row.AddComponent<Button>();
    }
  });
  game.Boot("Rest");
  game.engine().Find("list")->GetComponent<ScrollView>()->StartRoutine(Forever(&steps));
  game.RunFrames(10);  // warm-up: starts, display list records, first late updates

  const long before = AllocationCount();
  game.RunFrames(100);
  const long during = AllocationCount() - before;
  EXPECT_EQ(during, 0) << "allocations in 100 frames at rest";
  EXPECT_EQ(steps, 111);
  EXPECT_EQ(game.display_list().size(), 200u + 3u);  // the rows below the viewport are clipped
}

}  // namespace
}  // namespace torva
