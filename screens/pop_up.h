// Makes everything behind a pop-up panel untouchable while the panel is shown.
#pragma once

#include "engine/component.h"

namespace torva {

// Sits on the panel's own object. Shown, it disables the 2D box hit area of every shown object
// (blocks, sprite buttons), so no press or drag reaches them; hidden, it enables every such area
// again, including one disabled before, because nothing else in the game disables hit areas.
// Two pop-ups shown at once are not told apart: hiding either enables every area.
class PopUp : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetHitAreasEnabled(bool enabled);
};

}  // namespace torva
