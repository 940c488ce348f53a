// Switching the hit areas of the shown objects off and on with the pop-up panel.
#include "screens/pop_up.h"

#include "engine/box_hit_area_2d.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace torva {

void PopUp::OnEnable() {
  SetHitAreasEnabled(false);
}

void PopUp::OnDisable() {
  SetHitAreasEnabled(true);
}

void PopUp::SetHitAreasEnabled(bool enabled) {
  // Disabled areas are not live, so the search takes them all and keeps the shown objects'.
  for (BoxHitArea2D* area : engine().FindComponents<BoxHitArea2D>(/*include_inactive=*/true))
    if (area->game_object().active_in_hierarchy()) area->SetEnabled(enabled);
}

}  // namespace torva
