// The desktop's notification schedule file: written, cancelled, reloaded, and robust to
// whatever is found in its place.
#include "platform/desktop/notification_schedule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

#include "engine/headless/memory_log.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/platform/fifo_in_place.h"
#include "tests/support/temp_folder.h"

namespace torva {
namespace {

using testing::ExpectNoWaitOn;
using testing::MakeFifo;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Drives the notification schedule through DesktopPlatform and checks the identifiers it returns,
// what is left in the data folder and the lines in the log. Tests that need a bad or blocked path
// put it there before the platform's first use, because the schedule is read then and not on
// construction. A second platform over the same folder plays the part of a restarted game. The
// fixture's log is shared by the platforms a test makes, so its line counts add up across them.
const NotificationChannel kChannel{"default_channel", "Default Channel", "Generic notifications"};

// Fires at 20:00 on the given day of January 2024, so reminders for different days compare unequal
// after a reload.
LocalNotification Reminder(int day, std::string text = "Daily level is waiting for you!") {
  return {"TORVA",          std::move(text), "", "icon_0", LocalDateTime{2024, 1, day, 20, 0, 0},
          "default_channel"};
}

class NotificationScheduleTest : public ::testing::Test {
 protected:
  // Each call gives a new platform over the same folder and log, which therefore loads what an
  // earlier one saved.
  DesktopPlatform MakePlatform() {
    return DesktopPlatform(log, {.data_folder = folder.path() / "data", .environment = {}});
  }
  std::filesystem::path File() const { return folder.path() / "data" / "notifications.txt"; }
  // Adds to the full file name instead of replacing the extension: notifications.txt becomes
  // notifications.txt.corrupt.
  std::filesystem::path Corrupt(const char* suffix = ".corrupt") const {
    return File().string() + suffix;
  }

  // The folder and the log are fixture members, so they outlive the platforms a test body holds as
  // locals.
  TempFolder folder;
  MemoryLog log;
};

TEST_F(NotificationScheduleTest, ScheduledNotificationsSurviveARestartAndIdsKeepCounting) {
  {
    DesktopPlatform platform = MakePlatform();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data")) << "nothing before first use";
    platform.RegisterNotificationChannel(kChannel);
    EXPECT_EQ(platform.ScheduleNotification(Reminder(2)), 1);
    EXPECT_EQ(platform.ScheduleNotification(Reminder(3)), 2);
    EXPECT_EQ(platform.ScheduleNotification(Reminder(4)), 3);
    platform.CancelNotification(2);
    platform.CancelNotification(99);  // unknown: ignored
  }
  // Three identifiers were handed out, so next-id is 4; cancelling 2 removed its record and left 1
  // and 3 with their numbers. The channel's last six fields are the values kChannel leaves at
  // their defaults. An empty text still takes its place between two tabs, as before icon_0.
  EXPECT_EQ(ReadFile(File()),
            "torva-notifications 1\n"
            "next-id\t4\n"
            "channel\tdefault_channel\tDefault Channel\tGeneric notifications\t4\t0\t0\t0\t1\t1\n"
            "notification\t1\t2024-01-02 20:00:00\tdefault_channel\tTORVA\t"
            "Daily level is waiting for you!\t\ticon_0\n"
            "notification\t3\t2024-01-04 20:00:00\tdefault_channel\tTORVA\t"
            "Daily level is waiting for you!\t\ticon_0\n");
  {
    DesktopPlatform platform = MakePlatform();
    // A reference into the platform, so the cancelling below shows in pending() without asking for
    // it again.
    NotificationSchedule& schedule = platform.notifications();
    ASSERT_EQ(schedule.pending().size(), 2u);
    EXPECT_EQ(schedule.pending()[0], (NotificationSchedule::Entry{1, Reminder(2)}));
    EXPECT_EQ(schedule.pending()[1], (NotificationSchedule::Entry{3, Reminder(4)}));
    EXPECT_EQ(schedule.channels().at("default_channel"), kChannel);
    platform.CancelAllNotifications();
    EXPECT_TRUE(schedule.pending().empty());
    // An identifier handed out once is not handed out again, even after cancelling everything.
    EXPECT_EQ(platform.ScheduleNotification(Reminder(5)), 4);
  }
  // The streamed front() is evaluated only when the expectation fails, which is when there is a
  // line to show.
  EXPECT_TRUE(log.lines().empty()) << log.texts().front();
  // Only the schedule is left in the folder: no temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "data"), {}), 1);
}

// Tabs separate fields and line breaks separate records, so both have to be escaped on saving and
// restored on loading.
TEST_F(NotificationScheduleTest, AnyTextRoundTrips) {
  // Holds a real line break and also a backslash followed by the letter n. If the backslash were
  // not escaped too, the second would load as a line break.
  const std::string hostile = "tab\there\nnew line\\n not an escape\r\\\\ \"quoted\" Ω ЗВ'ЯЗОК";
  LocalNotification odd = Reminder(9, hostile);
  odd.title = "\t";
  // No channel of this name is registered; the notification is accepted and saved all the same.
  odd.channel_id = "\\";
  {
    DesktopPlatform platform = MakePlatform();
    // The numbers and flags all differ from the defaults, saved as 4 0 0 0 1 1 for kChannel, so a
    // field lost on the way would show. The -3 and -1 check that signs survive.
    platform.RegisterNotificationChannel(
        {"ch\tannel", "na\nme", "", -3, true, true, true, false, -1});
    platform.ScheduleNotification(odd);
  }
  DesktopPlatform platform = MakePlatform();
  ASSERT_EQ(platform.notifications().pending().size(), 1u);
  EXPECT_EQ(platform.notifications().pending()[0].notification, odd);
  EXPECT_EQ(platform.notifications().channels().at("ch\tannel"),
            (NotificationChannel{"ch\tannel", "na\nme", "", -3, true, true, true, false, -1}));
  EXPECT_TRUE(log.lines().empty());
}

// The name becomes the end of the test's name, so it must be unique and made of letters and
// digits. The content is a std::string because it may hold zero bytes.
struct CorruptCase {
  const char* name;
  std::string content;
};

// Each case runs as a test of its own with a new folder and log, so exactly one log line can be
// expected.
class CorruptSchedule : public NotificationScheduleTest,
                        public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSchedule, IsKeptAsideWithOneLogLineAndTheScheduleStartsEmpty) {
  std::filesystem::create_directories(File().parent_path());
  WriteFile(File(), GetParam().content);
  DesktopPlatform platform = MakePlatform();
  // This first use loads the file, so the checks of the log and of the copy have to come after it.
  EXPECT_TRUE(platform.notifications().pending().empty());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].severity, LogSeverity::Warning);
  EXPECT_NE(log.lines()[0].text.find("is unreadable"), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find(Corrupt().string()), std::string::npos);
  EXPECT_EQ(ReadFile(Corrupt()), GetParam().content) << "the unreadable file is kept unchanged";
  // The game goes on with a fresh schedule.
  EXPECT_EQ(platform.ScheduleNotification(Reminder(2)), 1);
  // A further platform reads what the call above saved. One entry and no second log line show that
  // a valid file now stands where the bad one was.
  EXPECT_EQ(MakePlatform().notifications().pending().size(), 1u);
  EXPECT_EQ(log.lines().size(), 1u);
}

// A valid file from which several cases are built. CutShort drops its last 20 bytes, which is
// everything after default_channel, so the record lacks its last four fields. ExtraField takes off
// the final line break first, so that the added field lands on the same record.
const std::string kGood =
    "torva-notifications 1\nnext-id\t2\n"
    "notification\t1\t2024-01-02 20:00:00\tdefault_channel\tTORVA\ttext\t\ticon_0\n";

// Binary passes its length, 11, because the text starts with a zero byte and would otherwise be
// empty. NextIdTooLarge is INT_MAX plus one. NoSuchDate has a valid form, but February 2024 ends
// on the 29th. BadFlag has a 2 where only 0 or 1 fits. TooLarge adds nothing but blank lines,
// which are accepted in a small file, so its size alone is what makes it bad.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptSchedule,
    ::testing::Values(CorruptCase{"Empty", ""},
                      CorruptCase{"Binary", std::string("\0\xFF\xFE\x01garbage", 11)},
                      CorruptCase{"OtherVersion", "torva-notifications 2\nnext-id\t1\n"},
                      CorruptCase{"NoNextId", "torva-notifications 1\n"},
                      CorruptCase{"NextIdZero", "torva-notifications 1\nnext-id\t0\n"},
                      CorruptCase{"NextIdTooLarge", "torva-notifications 1\nnext-id\t2147483648\n"},
                      CorruptCase{"NextIdNotANumber", "torva-notifications 1\nnext-id\t7x\n"},
                      CorruptCase{"TwoNextIds", "torva-notifications 1\nnext-id\t1\nnext-id\t2\n"},
                      CorruptCase{"CutShort", kGood.substr(0, kGood.size() - 20)},
                      CorruptCase{"ExtraField", kGood.substr(0, kGood.size() - 1) + "\textra\n"},
                      CorruptCase{"NoSuchDate",
                                  "torva-notifications 1\nnext-id\t2\n"
                                  "notification\t1\t2024-02-30 20:00:00\tc\tt\tx\t\ti\n"},
                      CorruptCase{"BadHour",
                                  "torva-notifications 1\nnext-id\t2\n"
                                  "notification\t1\t2024-01-02 24:00:00\tc\tt\tx\t\ti\n"},
                      CorruptCase{"NegativeId",
                                  "torva-notifications 1\nnext-id\t2\n"
                                  "notification\t-1\t2024-01-02 20:00:00\tc\tt\tx\t\ti\n"},
                      CorruptCase{"DuplicateId", kGood + kGood.substr(kGood.find("notification"))},
                      CorruptCase{"UnknownEscape",
                                  "torva-notifications 1\nnext-id\t2\n"
                                  "notification\t1\t2024-01-02 20:00:00\tc\tt\t\\x41\t\ti\n"},
                      CorruptCase{"TrailingBackslash",
                                  "torva-notifications 1\nnext-id\t2\n"
                                  "notification\t1\t2024-01-02 20:00:00\tc\tt\tx\\\t\ti\n"},
                      CorruptCase{"BadFlag",
                                  "torva-notifications 1\nnext-id\t1\n"
                                  "channel\tc\tn\td\t4\t2\t0\t0\t1\t1\n"},
                      CorruptCase{"UnknownRecord", "torva-notifications 1\nnext-id\t1\nrm -rf /\n"},
                      CorruptCase{"TooLarge",
                                  kGood + std::string(NotificationSchedule::kMaxFileBytes, '\n')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationScheduleTest, AnOlderCorruptCopyIsNeverReplaced) {
  std::filesystem::create_directories(File().parent_path());
  WriteFile(File(), "first bad file");
  // The platform is made only for this call, which triggers the load; constructing it alone would
  // leave the bad file in place.
  MakePlatform().notifications();
  WriteFile(File(), "second bad file");
  MakePlatform().notifications();
  EXPECT_EQ(ReadFile(Corrupt()), "first bad file");
  EXPECT_EQ(ReadFile(Corrupt(".corrupt.2")), "second bad file");
  EXPECT_EQ(log.lines().size(), 2u);
}

// If the carriage return stayed on the line, the header would not match and the identifier would
// be no number, like 7x among the corrupt cases.
TEST_F(NotificationScheduleTest, WindowsLineEndsAndBlankLinesAreRead) {
  std::filesystem::create_directories(File().parent_path());
  WriteFile(File(), "torva-notifications 1\r\n\r\nnext-id\t5\r\n");
  DesktopPlatform platform = MakePlatform();
  EXPECT_EQ(platform.ScheduleNotification(Reminder(2)), 5);
  EXPECT_TRUE(log.lines().empty());
}

// 2147483647 is INT_MAX, so adding one would overflow. Counting starts again from the bottom
// instead: 1 belongs to the loaded notification and is passed over, which gives 2 and then 3.
TEST_F(NotificationScheduleTest, IdentifiersWrapBeforeOverflowingAndSkipPendingOnes) {
  std::filesystem::create_directories(File().parent_path());
  WriteFile(File(),
            "torva-notifications 1\nnext-id\t2147483647\n"
            "notification\t1\t2024-01-02 20:00:00\tc\tt\tx\t\ti\n");
  DesktopPlatform platform = MakePlatform();
  EXPECT_EQ(platform.ScheduleNotification(Reminder(2)), INT_MAX);
  EXPECT_EQ(platform.ScheduleNotification(Reminder(3)), 2) << "1 is still pending";
  EXPECT_EQ(platform.ScheduleNotification(Reminder(4)), 3);
}

TEST_F(NotificationScheduleTest, AnUnreadableScheduleIsLeftAloneAndTheRunGoesOn) {
  // A folder where the file should be cannot be read, and must not be written over.
  std::filesystem::create_directories(File());
  DesktopPlatform platform = MakePlatform();
  EXPECT_EQ(platform.ScheduleNotification(Reminder(2)), 1);
  EXPECT_EQ(platform.notifications().pending().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(File()));
  // One line covers the whole run: after the failed load, scheduling does not add a line about a
  // failed save.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("in memory only"), std::string::npos) << log.lines()[0].text;
}

TEST_F(NotificationScheduleTest, AFailedSaveIsLoggedAndKeepsTheScheduleInMemory) {
  // A folder in the place of the temporary file makes every save fail.
  const std::filesystem::path temporary = File().string() + ".tmp." + std::to_string(getpid());
  // The name must be the one the save uses, with this process's id at its end; under another name
  // the save would succeed. The call also creates the data folder, so only the temporary file is
  // in the way.
  std::filesystem::create_directories(temporary);
  DesktopPlatform platform = MakePlatform();
  EXPECT_EQ(platform.ScheduleNotification(Reminder(2)), 1);
  EXPECT_EQ(platform.ScheduleNotification(Reminder(3)), 2);
  EXPECT_EQ(platform.notifications().pending().size(), 2u);
  // A failed save does not stop the next attempt, so two calls give two lines, unlike a failed
  // load.
  EXPECT_EQ(log.Count("the schedule was not saved"), 2u);
  EXPECT_FALSE(std::filesystem::exists(File()));
}

// The schedule's parent is a plain file here, so neither the folder nor the schedule can be
// created.
TEST_F(NotificationScheduleTest, ADataFolderThatIsAFileLeavesTheFileAlone) {
  WriteFile(folder.path() / "data", "not a folder");
  DesktopPlatform platform = MakePlatform();
  EXPECT_EQ(platform.ScheduleNotification(Reminder(2)), 1);
  EXPECT_EQ(platform.notifications().pending().size(), 1u);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(ReadFile(folder.path() / "data"), "not a folder");
}

// A FIFO would make the game wait for ever for a writer or a reader that never comes: it is
// refused at once with one line, and the schedule goes on in memory.
TEST_F(NotificationScheduleTest, AFifoInPlaceOfTheScheduleOrItsTemporaryFileIsNeverWaitedOn) {
  const std::filesystem::path temporary = File().string() + ".tmp." + std::to_string(getpid());
  const struct {
    const char* name;
    std::filesystem::path fifo;
    // A FIFO at the schedule's own path fails the load, which turns saving off; one at the
    // temporary path fails only the save.
    const char* line;
  } cases[] = {
      {"the schedule", File(), "the schedule is kept in memory only for this run"},
      {"the temporary file", temporary, "the schedule was not saved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // Both rounds share the fixture's folder, so without this the second would still meet the
    // first one's FIFO at the schedule's path.
    std::filesystem::remove_all(folder.path() / "data");
    MakeFifo(c.fifo);
    DesktopPlatform platform = MakePlatform();  // reads nothing until it is first used
    // Capturing by reference works because the helper returns only once the call has ended, even
    // after a timeout; the log can then be read from this thread.
    ExpectNoWaitOn(c.fifo, [&] { EXPECT_EQ(platform.ScheduleNotification(Reminder(2)), 1); });
    EXPECT_EQ(platform.notifications().pending().size(), 1u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].severity, LogSeverity::Warning);
    EXPECT_NE(log.lines()[0].text.find("Not a regular file (a FIFO): " + c.fifo.string()),
              std::string::npos)
        << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(c.line), std::string::npos) << log.lines()[0].text;
    // symlink_status looks at the path without opening it, so the check itself cannot block. In
    // the second round nothing may appear there, since the save never got past its temporary file.
    EXPECT_EQ(std::filesystem::symlink_status(File()).type(),
              c.fifo == File() ? std::filesystem::file_type::fifo
                               : std::filesystem::file_type::not_found);
  }
}

TEST_F(NotificationScheduleTest, RefusesAFireTimeThatCannotExist) {
  DesktopPlatform platform = MakePlatform();
  LocalNotification bad = Reminder(2);
  // Must be refused before it is stored: a file with an impossible date is rejected whole on
  // loading, as NoSuchDate shows, and the other entries would go with it.
  bad.fire_time.month = 13;
  EXPECT_THROW(platform.ScheduleNotification(bad), std::invalid_argument);
  EXPECT_TRUE(platform.notifications().pending().empty());
}

}  // namespace
}  // namespace torva
