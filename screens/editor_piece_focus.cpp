// The editor's pieces under the keyboard.
#include "screens/editor_piece_focus.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/graphic.h"
#include "screens/editor_controller.h"

namespace torva {

std::optional<Rect> EditorPieceFocus::ScreenRect() const {
  const auto* rect = GetComponent<RectTransform>();
  const Canvas* on = canvas.get();
  if (rect == nullptr || on == nullptr) return std::nullopt;
  const Rect r = rect->canvas_rect();
  const Vector2 lo = on->CanvasToScreen({r.Left(), r.Bottom()});
  const Vector2 hi = on->CanvasToScreen({r.Right(), r.Top()});
  return Rect::FromEdges(lo.x, lo.y, hi.x, hi.y);
}

bool EditorPieceFocus::CanFocus() const {
  const EditorController* owner = editor.get();
  const std::optional<Rect> screen = ScreenRect();
  if (!is_active_and_enabled() || owner == nullptr || !screen) return false;
  // What a tap at the piece's middle reaches: the editor's layer, unless a panel lies over it.
  const Graphic* hit = engine().CanvasHit(screen->Center());
  return hit != nullptr && &hit->game_object() == &owner->game_object();
}

bool EditorPieceFocus::OnArrow(Key arrow) {
  EditorController* owner = editor.get();
  return owner != nullptr && owner->Nudge(index, arrow);
}

}  // namespace torva
