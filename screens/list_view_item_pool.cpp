// Lending and taking back the level list's rows.
#include "screens/list_view_item_pool.h"

#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "screens/level_item.h"

namespace torva {

void ListViewItemPool::OnEnable() {
  // Only the count starts over. Rows still out are not fetched back, so the pool can be childless
  // while the count is 0.
  head = 0;
}

GameObject& ListViewItemPool::ItemBorrow() {
  // Returning a row does not lower the count, so after seven of seven rows were lent the next call
  // builds an eighth, even if some are back. The child test covers rows still out from before the
  // last enable.
  const bool out = head >= static_cast<int>(levels.size()) || transform().child_count() == 0;
  // The row stays the pool's child until the borrower moves it. Two calls without a move between
  // them can give the same row twice.
  GameObject& row = out ? Grow() : transform().GetChild(0).game_object();
  head += 1;
  return row;
}

GameObject& ListViewItemPool::Grow() {
  if (!BuildRow)
    throw std::logic_error("ListViewItemPool '" + game_object().name() +
                           "': every row is lent and there is no way to build another");
  LevelItem& item = BuildRow(engine(), game_object());
  GameObject& row = item.game_object();
  if (row.transform().parent() != &transform()) row.transform().SetParent(&transform(), false);
  row.SetActive(false);
  levels.push_back(MakeRef(item));
  engine().log().Warning("ListViewItemPool: every row was lent; built row " +
                         std::to_string(levels.size()));
  return row;
}

void ListViewItemPool::ItemReturn(GameObject& go) {
  go.SetActive(false);
  go.transform().SetParent(&transform(), false);
  if (auto* rt = go.GetComponent<RectTransform>()) rt->SetAnchoredPosition({0, 0});
}

}  // namespace torva
