// Start-up: reminders once per installation, then the menu.
#include "screens/init_controller.h"

#include <optional>
#include <string>

#include "engagement/notifications_wrapper.h"
#include "engine/engine.h"
#include "localisation/localization_manager.h"
#include "navigation/level_navigation.h"
#include "persistence/progress.h"

namespace torva {

void InitController::Start() {
  SetupNotifications();
  OnInitialize(true);
}

void InitController::SetupNotifications() {
  Progress::Game& game = Progress::game();
  if (game.SetupNotifications) return;
  game.SetupNotifications = true;

  NotificationsWrapper& wrapper = NotificationsWrapper::instance();
  // The first lookup creates the manager, which fills its table in the system's language.
  const auto text = [](const char* key) {
    return LocalizationManager::Instance()->GetLocalizedElement(key).value_or(std::string());
  };
  const std::string title = text(kTitleKey);
  const std::string message = text(kMessageKey);
  const std::string message2 = text(kMessage2Key);
  game.NotificationID = wrapper.ScheduleLocalNotification(title, message, message2);
}

void InitController::OnInitialize(bool /*IsInitialize*/) {
  engine().scenes().LoadScene(LevelNavigation::kMenuScene);
}

}  // namespace torva
