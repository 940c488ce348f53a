// The page's pointer and key reports, held until the frame that may see them.
#pragma once

#include <vector>

#include "engine/input.h"
#include "engine/key.h"
#include "engine/vector2.h"

namespace torva {

class PointerQueue {
 public:
  enum class Kind { Move, Down, Up, Touches, Key, Scroll };
  struct Report {
    Kind kind = Kind::Move;
    Vector2 at;  // screen pixels, origin bottom-left
    bool held = false;
    int touches = 0;
    Key key = Key::Back;
    float scroll = 0;  // screen pixels
  };

  void Push(const Report& report) { reports_.push_back(report); }
  // Hands the reports to the frame's input, at most one press or release per frame, so a quick
  // click (down and up between two frames) is still seen as a press and then a release, and
  // each key at most once; the rest waits for the next frame.
  void Deliver(Input& input);
  bool empty() const { return reports_.empty(); }

 private:
  std::vector<Report> reports_;
};

}  // namespace torva
