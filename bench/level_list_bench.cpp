// Scrolling the 290 levels of ALIEN from the top to the end and back, frame by frame, with
// finger strokes: row objects, allocations per scrolled frame and time per scrolled frame,
// against frames of the same scene at rest, and the list at rest against a frame of the
// engine's 200-sprite scene measured in the same run.
//
//   level_list_bench [--rounds N] [--rest-only]
//
// --rest-only skips the scrolling, for a short run under callgrind (Bench::Rest against
// SpriteBench::Rest, inclusive).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <string_view>

#include "bench/sprite_scene.h"

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/headless/allocation_counter.h"
#include "engine/headless/headless_game.h"
#include "engine/rect_transform.h"
#include "engine/scroll_view.h"
#include "levels/game_manager.h"
#include "persistence/progress.h"
#include "scenes/level_list_panel.h"
#include "scenes/scene_widgets.h"
#include "screens/level_item.h"
#include "screens/levels_controller.h"

namespace {

using namespace torva;
using Clock = std::chrono::steady_clock;

struct Tally {
  long frames = 0;
  long allocations = 0;
  double seconds = 0;
  double PerFrameMicroseconds() const { return frames > 0 ? seconds * 1e6 / frames : 0; }
  double AllocationsPerFrame() const {
    return frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  }
};

class Bench {
 public:
  Bench() {
    game_.emplace();  // nothing is pressed, so no sound and no level file is read
    game_->RegisterScene("LevelList", [](Engine& e) {
      GameObject& canvas = e.CreateObject("Canvas");
      canvas.AddComponent<RectTransform>();
      canvas.AddComponent<Canvas>();
      GameObject& panel = Stretch(e, canvas, "PanelLevels");
      BuildLevelList(e, panel);
      panel.SetActive(false);
    });
    game_->Boot("LevelList");
    // Every tenth level completed, so the ticks come and go as rows are refilled.
    for (int i = 9; i < 290; i += 10) Progress::game().SetLevel(Difficulty::ALIEN, i);
    GameManager::CurrentDifficulty = Difficulty::ALIEN;
    Find("PanelLevels").SetActive(true);
    game_->RunUntil([&] { return list().rows() > 0 && list().settled(); }, 600, "the build");
    content_ = &Find("DragDetection").RequireComponent<RectTransform>();
    scroll_ = &Find("ScrollLevels").RequireComponent<ScrollView>();
  }

  std::size_t objects() const { return game_->engine().object_count(); }
  int rows() const { return list().rows(); }
  std::size_t row_components() const {
    return game_->engine().FindComponents<LevelItem>(true).size();
  }

  // Frames with nothing to do but draw the list.
  Tally Rest(int frames) {
    Tally t;
    for (int i = 0; i < frames; ++i)
      Measure(
          t, [&] { game_->RunFrames(1); }, true);
    return t;
  }

  // To the end of the list and back to the top; only frames in which the list moved count.
  Tally ScrollDownAndUp() {
    Tally t;
    for (int i = 0; i < 200 && scroll_->vertical_normalized_position() > 0.0005f; ++i)
      Stroke(t, 1100);
    Settle(t);
    for (int i = 0; i < 200 && scroll_->vertical_normalized_position() < 0.9995f; ++i)
      Stroke(t, -1100);
    Settle(t);
    return t;
  }

 private:
  GameObject& Find(const char* name) const {
    for (RectTransform* rt : game_->engine().FindComponents<RectTransform>(true))
      if (rt->game_object().name() == name) return rt->game_object();
    std::fprintf(stderr, "no object %s\n", name);
    std::exit(1);
  }
  LevelsController& list() const {
    return Find("PanelLevels").RequireComponent<LevelsController>();
  }

  // One frame; it counts when it moved the list (or always, for the rest frames).
  void Measure(Tally& t, const std::function<void()>& frame, bool always = false) {
    const float y = content_->anchored_position().y;
    const long a = AllocationCount();
    const auto start = Clock::now();
    frame();
    const auto end = Clock::now();
    const long used = AllocationCount() - a;
    if (always || content_->anchored_position().y != y) {
      t.frames += 1;
      t.allocations += used;
      t.seconds += std::chrono::duration<double>(end - start).count();
    }
  }
  // A finger stroke of `pixels` over eleven frames, released, then the list coasts.
  void Stroke(Tally& t, float pixels) {
    const float from = pixels > 0 ? 300.0f : 1450.0f;
    Measure(t, [&] { game_->Press({540, from}); });
    for (int i = 1; i <= 11; ++i)
      Measure(t, [&] { game_->DragTo({540, from + pixels * static_cast<float>(i) / 11}, 1); });
    Measure(t, [&] { game_->Release(); });
    for (int i = 0; i < 20; ++i) Measure(t, [&] { game_->RunFrames(1); });
  }
  void Settle(Tally& t) {
    for (int i = 0; i < 180; ++i) Measure(t, [&] { game_->RunFrames(1); });
  }

  mutable std::optional<HeadlessGame> game_;
  RectTransform* content_ = nullptr;
  ScrollView* scroll_ = nullptr;
};

// The engine's reference frame: 200 sprites with hit areas, nothing moving.
class SpriteBench {
 public:
  SpriteBench() {
    game_.RegisterScene("Sprites", [](Engine& e) { bench::BuildSpriteScene(e, false); });
    game_.Boot("Sprites");
    game_.RunFrames(10);
  }
  Tally Rest(int frames) {
    Tally t;
    for (int i = 0; i < frames; ++i) {
      const long a = AllocationCount();
      const auto start = Clock::now();
      game_.RunFrames(1);
      const auto end = Clock::now();
      t.frames += 1;
      t.allocations += AllocationCount() - a;
      t.seconds += std::chrono::duration<double>(end - start).count();
    }
    return t;
  }

 private:
  HeadlessGame game_;
};

void Add(Tally& sum, const Tally& t) {
  sum.frames += t.frames;
  sum.allocations += t.allocations;
  sum.seconds += t.seconds;
}

void Print(const char* what, const Tally& t) {
  std::printf("%-34s %6ld frames  %8.3f allocations/frame  %8.2f us/frame\n", what, t.frames,
              t.AllocationsPerFrame(), t.PerFrameMicroseconds());
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  bool scroll = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--rest-only") {
      scroll = false;
    } else if (arg == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: level_list_bench [--rounds N] [--rest-only]\n");
      return 2;
    }
  }
  // The sprite scene's engine first: the list's game services reach the engine made last.
  SpriteBench sprites;
  Bench bench;
  const std::size_t objects = bench.objects();
  std::printf("ALIEN, 290 levels; %d rows in the list, %zu row components, %zu scene objects\n",
              bench.rows(), bench.row_components(), objects);

  const Tally first = scroll ? bench.ScrollDownAndUp() : Tally{};
  const std::size_t objects_after_first = bench.objects();
  Tally rest{}, scrolled{}, sprite_rest{};
  for (int round = 0; round < rounds; ++round) {
    Add(rest, bench.Rest(600));
    Add(sprite_rest, sprites.Rest(600));
    if (scroll) Add(scrolled, bench.ScrollDownAndUp());
  }

  if (scroll) Print("first scroll down and up", first);
  Print("at rest (baseline)", rest);
  if (scroll) {
    char label[40];
    std::snprintf(label, sizeof label, "scrolled, %d times down and up", rounds);
    Print(label, scrolled);
    std::printf("scrolled frame / rest frame: %.2f\n",
                rest.PerFrameMicroseconds() > 0
                    ? scrolled.PerFrameMicroseconds() / rest.PerFrameMicroseconds()
                    : 0.0);
  }
  Print("200 sprites at rest (engine_bench)", sprite_rest);
  std::printf("list at rest / 200 sprites at rest: %.2f\n",
              sprite_rest.PerFrameMicroseconds() > 0
                  ? rest.PerFrameMicroseconds() / sprite_rest.PerFrameMicroseconds()
                  : 0.0);
  std::printf("scene objects: %zu before, %zu after the first pass, %zu at the end\n", objects,
              objects_after_first, bench.objects());
  return 0;
}
