// Building the display list: what each frame draws, the canvases behind the world first, then
// the world's sprites, then the other canvases.
#include <cstdint>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/canvas_walk.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/image.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"

namespace torva {

// Rebuilds the frame's display list from scratch: the camera's view, then the root canvases with a
// negative sort order, the world's sprites, and the root canvases at zero or above. Canvas items
// keep the order they are appended in; only the world's slice is sorted afterwards. AppendCanvases
// picks the canvases of one side in order and hands each to AppendCanvas, which walks its tree and
// adds an item for each graphic that can be drawn.
void Engine::BuildDisplayList() {
  display_.Clear();
  const Camera* camera = main_camera();
  display_.SetCameraView(camera != nullptr ? camera->view_rect() : Rect{});
  AppendCanvases(true);
  // Marks where the sprites begin, so that SortWorld leaves the canvas items already appended
  // alone.
  const std::size_t world_begin = display_.size();
  for (const SpriteRenderer* r : renderers_) {
    if (!r->is_active_and_enabled() || r->destroy_pending() || !r->sprite()) continue;
    // Records of earlier frames may be reused, so fields a sprite has no use for are reset too.
    DisplayItem& item = display_.Append();
    item.kind = DisplayItem::Kind::Sprite;
    item.space = DisplayItem::Space::World;
    item.name.assign(r->sprite()->name);
    item.object.assign(r->game_object().name());
    item.rect = r->bounds();
    item.color = r->color();
    item.alpha = item.color.a;
    item.order = r->sorting_order();
    item.font_size = 0;
    item.clipped = false;
    item.clip = {};
    item.sequence = r->sequence_;
  }
  display_.SortWorld(world_begin, display_.size());
  AppendCanvases(false);
}

void Engine::AppendCanvases(bool behind_world) {
  // Canvases in sort order, then creation order; there are only a few.
  std::size_t drawn = 0;
  int last_order = 0;
  std::uint64_t last_sequence = 0;
  while (true) {
    Canvas* next = nullptr;
    for (Canvas* c : canvases_) {
      if (!c->is_active_and_enabled() || c->destroy_pending() || !IsRootCanvas(*c)) continue;
      if ((c->sort_order() < 0) != behind_world) continue;
      // Each pass picks the smallest (order, sequence) pair above the last one drawn, so nothing
      // is sorted or stored. With pairs (0, 5), (0, 9) and (2, 1) the passes draw them in that
      // order, and a fourth finds none.
      const bool after_last = drawn == 0 || c->sort_order() > last_order ||
                              (c->sort_order() == last_order && c->sequence_ > last_sequence);
      if (!after_last) continue;
      if (next == nullptr || c->sort_order() < next->sort_order() ||
          (c->sort_order() == next->sort_order() && c->sequence_ < next->sequence_))
        next = c;
    }
    if (next == nullptr) break;
    AppendCanvas(next->game_object(), next->sort_order(), false, Rect{});
    last_order = next->sort_order();
    last_sequence = next->sequence_;
    ++drawn;
  }
}

void Engine::AppendCanvas(GameObject& root, int order, bool clipped, const Rect& clip) {
  std::uint64_t sequence = 0;
  auto visit = [&](GameObject& o, const Rect& r, bool is_clipped, const Rect& clip_rect) {
    for (const auto& c : o.components()) {
      const auto* g = dynamic_cast<const Graphic*>(c.get());
      if (g == nullptr || !g->is_active_and_enabled() || g->destroy_pending()) continue;
      // Without overlap nothing would show; an item that overlaps in part stays and carries the
      // clip.
      if (is_clipped && !r.Overlaps(clip_rect)) continue;
      DisplayItem& item = display_.Append();
      item.space = DisplayItem::Space::Canvas;
      if (const auto* text = dynamic_cast<const Text*>(g)) {
        item.kind = DisplayItem::Kind::Text;
        item.name.assign(text->text());
        item.font_size = text->font_size();
      } else {
        const auto* image = dynamic_cast<const Image*>(g);
        item.kind = DisplayItem::Kind::Image;
        if (image != nullptr && image->sprite())
          item.name.assign(image->sprite()->name);
        else
          item.name.clear();
        item.font_size = 0;
      }
      item.object.assign(o.name());
      item.rect = r;
      item.color = g->color();
      item.alpha = item.color.a;
      item.order = order;
      item.clipped = is_clipped;
      item.clip = is_clipped ? clip_rect : Rect{};
      // Counts from 1 in each canvas, in the order of the walk.
      item.sequence = ++sequence;
    }
  };
  WalkCanvas(root, clipped, clip, visit);
}

}  // namespace torva
