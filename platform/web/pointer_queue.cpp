// Delivering the page's reports to the engine's input, one pointer change per frame.
#include "platform/web/pointer_queue.h"

#include <bitset>
#include <cstddef>

namespace torva {

void PointerQueue::Deliver(Input& input) {
  bool changed = false;
  std::bitset<kKeyCount> pressed;
  std::size_t used = 0;
  for (; used < reports_.size(); ++used) {
    const Report& r = reports_[used];
    const bool change = r.kind == Kind::Down || r.kind == Kind::Up;
    if (change && changed) break;
    // A frame sees a key go down once; a second press of it waits for the next frame.
    if (r.kind == Kind::Key && pressed.test(static_cast<int>(r.key))) break;
    if (r.kind == Kind::Key) pressed.set(static_cast<int>(r.key));
    switch (r.kind) {
      case Kind::Move:
      case Kind::Down:
      case Kind::Up:
        input.SetPointer(r.at, r.held);
        input.SetTouchCount(r.touches);
        break;
      case Kind::Touches:
        input.SetTouchCount(r.touches);
        break;
      case Kind::Key:
        input.PressKey(r.key);
        break;
      case Kind::Scroll:
        input.AddScroll(r.scroll);
        break;
    }
    changed = changed || change;
  }
  reports_.erase(reports_.begin(), reports_.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace torva
