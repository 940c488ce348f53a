// The rows of the level list that are not in use: hidden children of the pool's object.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace torva {

class Engine;
class GameObject;
class LevelItem;

// The scene data fills `levels` with the rows it built under the pool's object, and BuildRow
// with the way to build one more. A pool that runs out builds a row rather than fail the list.
class ListViewItemPool : public Component {
 public:
  using RowBuilder = std::function<LevelItem&(Engine&, GameObject& pool)>;

  std::vector<Ref<LevelItem>> levels;
  // Builds a hidden row under `pool`; used only when every row is lent.
  RowBuilder BuildRow;

  // The pool's first waiting row, counted as lent. When the pool has lent as many rows as it
  // holds, it first builds one more with BuildRow and writes one warning line;
  // std::logic_error when it cannot (no BuildRow).
  GameObject& ItemBorrow();
  // Hides the row, puts it back under the pool at anchored (0, 0). Lent rows stay counted
  // until the pool is enabled again.
  void ItemReturn(GameObject& go);

  // Rows lent since the pool was last enabled.
  int lent() const { return head; }

 protected:
  void OnEnable() override;

 private:
  GameObject& Grow();

  int head = 0;
};

}  // namespace torva
