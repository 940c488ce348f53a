// The start-up scene's one job: the reminders on the first start, then the menu.
#pragma once

#include "engine/component.h"

namespace torva {

// When it starts, in one frame and without waiting: SetupNotifications(), then OnInitialize.
class InitController : public Component {
 public:
  static constexpr const char* kTitleKey = "Notification1_Title";
  static constexpr const char* kMessageKey = "Notification1_Message";
  static constexpr const char* kMessage2Key = "Notification2_Message";

  // Schedules the reminder series once per installation, with the three texts in the player's
  // language, and keeps its identifier in the progress record. The flag is set before the
  // scheduling, so a failure on the way never schedules a second series on a later start.
  void SetupNotifications();
  // Loads "Menu"; the flag has no other effect.
  void OnInitialize(bool IsInitialize);

 protected:
  void Start() override;
};

}  // namespace torva
