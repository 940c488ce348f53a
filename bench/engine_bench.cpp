// Headless frame cost: 10,000 frames of a scene with 200 objects.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/box_hit_area_2d.h"
#include "engine/camera.h"
#include "engine/headless/headless_game.h"
#include "engine/sprite_renderer.h"

namespace {

using namespace torva;

// A block that drifts a little each frame, as a gliding car would.
struct Drifter : Component {
  float phase = 0;
  void Update() override {
    phase += engine().time().delta_time();
    Vector3 p = transform().position();
    p.x += (phase < 1 ? 0.001f : -0.001f);
    if (phase > 2) phase = 0;
    transform().SetPosition(p);
  }
};

void BuildScene(Engine& e, bool moving) {
  GameObject& cam = e.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  for (int i = 0; i < 200; ++i) {
    GameObject& o = e.CreateObject("block " + std::to_string(i));
    o.transform().SetPosition({static_cast<float>(i % 6), -static_cast<float>(i / 6), 0});
    o.AddComponent<SpriteRenderer>().SetSprite(Sprite{"Car", 200, 100});
    o.AddComponent<BoxHitArea2D>();
    if (moving) o.AddComponent<Drifter>();
  }
}

void Frames10k(benchmark::State& state) {
  const bool moving = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessGame game;
    game.RegisterScene("Bench", [moving](Engine& e) { BuildScene(e, moving); });
    game.Boot("Bench");
    state.ResumeTiming();
    game.RunFrames(10000);
    benchmark::DoNotOptimize(game.display_list().size());
  }
  state.SetLabel(moving ? "200 objects, each updating" : "200 objects at rest");
  state.counters["frames/s"] = benchmark::Counter(10000.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

BENCHMARK(Frames10k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
