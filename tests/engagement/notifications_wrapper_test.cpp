// The reminder series: which days, which texts, the channel, and a restart on the desktop.
#include "engagement/notifications_wrapper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/headless/headless_game.h"
#include "persistence/progress.h"
#include "platform/desktop/desktop_platform.h"

namespace torva {
namespace {

using Scheduled = RecordingPlatform::Scheduled;

// Sets the platform's clock first, because the fire times are counted from the moment of the call.
// Returns the wrapper's own result, which the tests below compare with the identifier of the last
// notification.
int Schedule(HeadlessGame& game, LocalDateTime now) {
  game.platform().SetNow(now);
  return NotificationsWrapper::instance().ScheduleLocalNotification("TORVA", "first", "second");
}

TEST(NotificationsWrapper, SchedulesTheSeriesOnCalendarDaysAtEightInTheEvening) {
  // The first two rows and the third sit on either side of the limit at seven in the morning: 6:59
  // still gets a notification the same evening and 22 in all, while 7:00 exactly starts tomorrow
  // with 21. The last two rows check that the next day comes from the calendar, over a year's end
  // and a 29 February.
  const struct {
    LocalDateTime now;
    LocalDateTime first;  // fire time of the first notification
    std::size_t count;
  } cases[] = {
      {{2024, 5, 10, 6, 59, 0}, {2024, 5, 10, 20, 0, 0}, 22},  // early: this evening as well
      {{2024, 5, 10, 0, 0, 0}, {2024, 5, 10, 20, 0, 0}, 22},
      {{2024, 5, 10, 7, 0, 0}, {2024, 5, 11, 20, 0, 0}, 21},
      {{2024, 5, 10, 21, 30, 0}, {2024, 5, 11, 20, 0, 0}, 21},
      {{2023, 12, 31, 23, 0, 0}, {2024, 1, 1, 20, 0, 0}, 21},  // across the year
      {{2024, 2, 28, 12, 0, 0}, {2024, 2, 29, 20, 0, 0}, 21},  // leap day
  };
  for (const auto& c : cases) {
    HeadlessGame game;
    const int id = Schedule(game, c.now);
    const std::vector<Scheduled>& pending = game.platform().pending_notifications();
    ASSERT_EQ(pending.size(), c.count);
    EXPECT_EQ(pending.front().notification.fire_time, c.first);
    // The last day is counted from the date of the call, not from the first notification, so it is
    // the same with 21 or 22 entries. 72000 seconds is 20 hours after midnight: a call on 10 May
    // 2024 ends on 8 August at 20:00.
    EXPECT_EQ(pending.back().notification.fire_time, c.now.Date().AddDays(90).AddSeconds(72000));
    EXPECT_EQ(id, pending.back().id) << "the identifier of day 90";
    EXPECT_EQ(NotificationsWrapper::instance().identifier, id);
  }
}

TEST(NotificationsWrapper, EachNotificationCarriesItsDaysTextAndTheFixedContent) {
  HeadlessGame game;
  // Five in the morning is early enough for day 0 to be part of the series, so the list below can
  // be checked in full.
  Schedule(game, {2024, 1, 1, 5, 0, 0});
  const std::vector<Scheduled>& pending = game.platform().pending_notifications();
  // Offsets in days from the date of the call: daily for the first week, then every five days to
  // 60, then every ten to 90. That makes 8 + 11 + 3 = 22 entries, in the order they are scheduled.
  const std::vector<int> days{0,  1,  2,  3,  4,  5,  6,  7,  10, 15, 20,
                              25, 30, 35, 40, 45, 50, 55, 60, 70, 80, 90};
  ASSERT_EQ(pending.size(), days.size());
  for (std::size_t i = 0; i < days.size(); ++i) {
    const LocalNotification& n = pending[i].notification;
    EXPECT_EQ(n.fire_time, (LocalDateTime{2024, 1, 1, 20, 0, 0}.AddDays(days[i])));
    // The text changes between day 7 and day 10, the two neighbouring offsets on either side of
    // the condition.
    EXPECT_EQ(n.text, days[i] < 10 ? "first" : "second") << "day " << days[i];
    EXPECT_EQ(n.title, "TORVA");
    EXPECT_EQ(n.large_icon, "icon_0");
    EXPECT_EQ(n.small_icon, "");
    EXPECT_EQ(n.channel_id, "default_channel");
  }
  // Asserted rather than expected, since at() below would throw if the channel had not been
  // registered.
  ASSERT_EQ(game.platform().channels().count("default_channel"), 1u);
  EXPECT_EQ(game.platform().channels().at("default_channel"),
            (NotificationChannel{"default_channel", "Default Channel", "Generic notifications", 4,
                                 false, false, false, true, 1}));
}

TEST(NotificationsWrapper, AnEarlierSeriesIsCancelledOnlyWhenTheProgressRecordsOne) {
  HeadlessGame game;
  Schedule(game, {2024, 1, 1, 12, 0, 0});
  EXPECT_EQ(game.platform().cancel_all_count(), 0) << "NotificationID was -1";
  // The test plays the caller's part here: scheduling alone does not record the series, and
  // without this line the second call would again find -1 and cancel nothing.
  Progress::game().NotificationID = NotificationsWrapper::instance().identifier;
  Schedule(game, {2024, 1, 1, 12, 0, 0});
  EXPECT_EQ(game.platform().cancel_all_count(), 1);
  // A call at noon skips day 0 and leaves 21 entries. Had the old series stayed there would be 42,
  // so the cancelling has to come before the new entries are added.
  EXPECT_EQ(game.platform().pending_notifications().size(), 21u) << "only the new series";
  EXPECT_EQ(Progress::game().NotificationID, -1) << "the caller stores the new identifier";
}

TEST(NotificationsWrapper, ClearCancelsTheLastScheduledNotification) {
  HeadlessGame game;
  const int id = Schedule(game, {2024, 1, 1, 12, 0, 0});
  NotificationsWrapper& wrapper = NotificationsWrapper::instance();
  wrapper.Clear();
  EXPECT_EQ(wrapper.identifier, -1);
  const std::vector<Scheduled>& pending = game.platform().pending_notifications();
  // Clear removes only the entry whose identifier the wrapper holds, that of day 90. The other 20
  // of the 21 stay pending.
  EXPECT_EQ(pending.size(), 20u);
  EXPECT_TRUE(std::none_of(pending.begin(), pending.end(),
                           [id](const Scheduled& s) { return s.id == id; }));
  wrapper.Clear();  // nothing left to clear
  EXPECT_EQ(pending.size(), 20u);
}

TEST(NotificationsWrapper, OneWrapperOnItsOwnObjectThatSurvivesSceneLoads) {
  HeadlessGame game;
  // The scene is empty, so the one wrapper counted at the end can only be the one made before the
  // load.
  game.RegisterScene("Menu", [](Engine&) {});
  NotificationsWrapper& wrapper = NotificationsWrapper::instance();
  EXPECT_EQ(wrapper.game_object().name(), "_notificationsWrapper");
  EXPECT_EQ(wrapper.identifier, -1);
  game.engine().scenes().LoadScene("Menu");
  game.RunUntilSceneLoaded("Menu");
  EXPECT_EQ(&NotificationsWrapper::instance(), &wrapper);
  EXPECT_EQ(game.engine().FindComponents<NotificationsWrapper>().size(), 1u);
}

// The desktop keeps the series in its data folder; a later run sees it and can replace it.
TEST(NotificationsWrapper, OnTheDesktopTheSeriesIsKeptAcrossRuns) {
  // The process id keeps test processes running at the same time out of each other's folder. The
  // folder is emptied first because a later process can be given an id that was used before.
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("torva-series-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  // Declared outside both blocks so that it outlives each engine. The progress saved in the first
  // run is still here for the second, while the platform and engine are destroyed and built anew.
  MemoryKeyValueStore store;
  FolderResources resources{std::filesystem::path()};
  RecordingAudioDevice audio;
  MemoryLog log;
  int first_id = 0;
  {
    DesktopPlatform platform(log, {.data_folder = folder});
    Engine engine(Services{store, resources, audio, log, platform});
    first_id = NotificationsWrapper::instance().ScheduleLocalNotification("TORVA", "a", "b");
    Progress::game().NotificationID = first_id;
    Progress::Save();
  }
  {
    DesktopPlatform platform(log, {.data_folder = folder});
    // A copy, taken before the second engine schedules anything, so the old series can still be
    // compared with the new one afterwards.
    const std::vector<NotificationSchedule::Entry> kept = platform.notifications().pending();
    // This test sets no clock, so the series may hold 21 or 22 entries depending on the hour it
    // runs.
    ASSERT_GE(kept.size(), 21u);
    EXPECT_EQ(kept.back().id, first_id);
    EXPECT_EQ(kept.back().notification.text, "b");

    Engine engine(Services{store, resources, audio, log, platform});
    const int second_id = NotificationsWrapper::instance().ScheduleLocalNotification("T", "c", "d");
    EXPECT_GT(second_id, first_id) << "identifiers keep counting across runs";
    const auto& pending = platform.notifications().pending();
    EXPECT_EQ(pending.size(), kept.size()) << "the old series was cancelled";
    EXPECT_EQ(pending.front().notification.title, "T");
  }
  EXPECT_EQ(log.error_count(), 0u);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace torva
