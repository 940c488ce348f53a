// A piece on the editor's board as a stop of the keyboard focus: Tab reaches it and the arrows
// move it a cell a press, as a drag would.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/canvas.h"
#include "engine/focus_stop.h"
#include "engine/rect_transform.h"
#include "engine/ref.h"

namespace torva {

class EditorController;

class EditorPieceFocus : public FocusStop {
 public:
  Ref<EditorController> editor;
  Ref<Canvas> canvas;
  std::size_t index = 0;  // the piece in the editor's draft

  // While nothing covers the board (MY PUZZLES shows over it).
  bool CanFocus() const override;
  bool OnArrow(Key arrow) override;
  std::optional<Rect> ScreenRect() const override;
};

}  // namespace torva
