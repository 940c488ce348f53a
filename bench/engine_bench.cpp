// Headless frame cost: 10,000 frames of a scene with 200 objects.
#include <benchmark/benchmark.h>

#include "bench/sprite_scene.h"
#include "engine/headless/headless_game.h"

namespace {

using namespace torva;

// Times 10,000 frames per iteration on a freshly booted scene, with the benchmark argument
// choosing whether its objects update or rest.
void Frames10k(benchmark::State& state) {
  const bool moving = state.range(0) != 0;
  for (auto _ : state) {
    // Pausing keeps construction and boot out of the measured time.
    state.PauseTiming();
    HeadlessGame game;
    game.RegisterScene("Bench", [moving](Engine& e) { bench::BuildSpriteScene(e, moving); });
    game.Boot("Bench");
    state.ResumeTiming();
    game.RunFrames(10000);
    benchmark::DoNotOptimize(game.display_list().size());
  }
  state.SetLabel(moving ? "200 objects, each updating" : "200 objects at rest");
  // kIsRate divides this total by the elapsed time: 3 iterations count as 30,000 frames.
  state.counters["frames/s"] = benchmark::Counter(10000.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

BENCHMARK(Frames10k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
